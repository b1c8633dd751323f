#include "render/find_encoder.h"

#include "platform/replacement_file.h"

#include <QBuffer>
#include <QImageWriter>

#include <array>

namespace render {
namespace {

struct Encoder {
    const char* mimeType;
    EncoderId id;
};

constexpr std::array<Encoder, 3> kEncoders = {{
    {"image/bmp", EncoderId::Bmp},
    {"image/jpeg", EncoderId::Jpeg},
    {"image/png", EncoderId::Png},
}};

// BMP and JPEG files are written by our own code; PNG by Qt's writer, which a Qt built without
// it lacks. Asked of that one writer alone: listing every format would load every plugin.
bool Available(EncoderId encoder) {
    if (encoder != EncoderId::Png)
        return true;
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    return QImageWriter(&probe, "png").canWrite();
}

} // namespace

int FindEncoderClsid(const QString& mimeType, EncoderId* clsid) {
    for (size_t i = 0; i < kEncoders.size(); ++i) {
        if (mimeType != QLatin1String(kEncoders[i].mimeType) || !Available(kEncoders[i].id))
            continue;
        if (clsid)
            *clsid = kEncoders[i].id;
        return static_cast<int>(i);
    }
    return -1;
}

QString MimeTypeOf(EncoderId encoder) {
    for (const Encoder& e : kEncoders) {
        if (e.id == encoder)
            return QString::fromLatin1(e.mimeType);
    }
    return QString();
}

platform::GpStatus SaveWithEncoder(const QImage& image, const QString& path, EncoderId encoder) {
    switch (encoder) {
    case EncoderId::Jpeg:
        return platform::SaveJpeg(image, path);
    case EncoderId::Bmp:
        return platform::SaveBmp32(image, path);
    case EncoderId::Png:
        return platform::SavePng(image, path);
    case EncoderId::None:
        break;
    }
    return platform::GpStatus::InvalidParameter;
}

QString SaveFailureReason(const QString& path) {
    platform::ReplacementFile probe(path);
    if (!probe.Open())
        return probe.Error();
    probe.Cancel();
    return QStringLiteral("the picture could not be encoded or written in full");
}

} // namespace render
