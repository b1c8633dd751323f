#include "platform/jpeg_encode.h"
#include "platform/jpeg_splice.h"
#include "platform/jpeg_whole.h"
#include "support/temp_home.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // Smooth gradients with a little noise, as a map's pixels are.
            row[x] = qRgb((x / 3 + (state >> 28)) & 255, (y / 2 + (state >> 29)) & 255,
                          ((x + y) / 5) & 255);
        }
    }
    return image;
}

QByteArray QtsFile(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

int RestartMarkers(const QByteArray& file) {
    int count = 0;
    for (qsizetype i = 0; i + 1 < file.size(); ++i)
        if (uchar(file[i]) == 0xFF && uchar(file[i + 1]) >= 0xD0 && uchar(file[i + 1]) <= 0xD7)
            ++count;
    return count;
}

// A picture encoded in bands is one file of the whole picture that decodes, without a warning,
// to exactly the pixels of Qt's writer's file: for heights that end in a part MCU row, for more
// bands than the picture has MCU rows, and for the RST numbers wrapping round after 8 bands.
TEST(JpegEncode, APictureEncodedInBandsDecodesToThePixelsOfQtsWriter) {
    const struct {
        int width, height, bands, restarts;
    } cases[] = {
        {1001, 777, 2, 1},
        {640, 64, 8, 3},
        {320, 300, 11, 9},
        {333, 100, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << ", " << c.bands << " bands");
        const QImage picture = Noise(c.width, c.height);
        const QByteArray ours = platform::EncodeJpegInBands(picture, 75, c.bands);
        const QByteArray qts = QtsFile(picture, 75);
        ASSERT_FALSE(ours.isEmpty());
        EXPECT_EQ(RestartMarkers(ours), c.restarts);
        if (c.restarts == 0) {
            EXPECT_TRUE(ours == qts);
        }
        const QString path = QDir::homePath() + "/banded.jpg";
        testsupport::WriteFile(path, ours);
        EXPECT_TRUE(platform::JpegDecodesWhole(path)) << "decoded to the end, without warnings";
        const QImage decoded = QImage::fromData(ours, "JPEG");
        ASSERT_EQ(decoded.size(), picture.size());
        EXPECT_TRUE(decoded == QImage::fromData(qts, "JPEG"));
    }
}

TEST(JpegEncode, BandsThatAreNotBaselineJpegFilesAreNotSpliced) {
    const QByteArray band = platform::EncodeJpegInBands(Noise(64, 32), 75, 1);
    QByteArray progressive = band;
    progressive[progressive.indexOf("\xFF\xC0") + 1] = char(0xC2);
    const struct {
        const char* name;
        QList<QByteArray> bands;
    } cases[] = {
        {"no bands", {}},
        {"not a JPEG file", {QByteArray("not a picture at all")}},
        {"cut short", {band.left(band.size() / 2)}},
        {"a first band without a restart interval", {band, band}},
        {"a progressive band", {progressive}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(platform::SpliceJpegBands(c.bands, 64).isEmpty());
    }
}

} // namespace
