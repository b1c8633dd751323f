#include "render/find_encoder.h"

#include <QImageWriter>
#include <QSaveFile>

#include <array>

namespace render {
namespace {

struct Encoder {
    const char* mimeType;
    const char* qtFormat;
    EncoderId id;
};

constexpr std::array<Encoder, 3> kEncoders = {{
    {"image/bmp", "bmp", EncoderId::Bmp},
    {"image/jpeg", "jpeg", EncoderId::Jpeg},
    {"image/png", "png", EncoderId::Png},
}};

} // namespace

int FindEncoderClsid(const QString& mimeType, EncoderId* clsid) {
    const QList<QByteArray> available = QImageWriter::supportedImageFormats();
    for (size_t i = 0; i < kEncoders.size(); ++i) {
        if (mimeType != QLatin1String(kEncoders[i].mimeType) ||
            !available.contains(kEncoders[i].qtFormat))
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
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return QStringLiteral("the picture could not be encoded or written in full");
}

} // namespace render
