#include "platform/graphics.h"
#include "platform/jpeg_bands.h"
#include "platform/jpeg_bounds.h"
#include "platform/jpeg_whole.h"
#include "support/many_scans_jpeg.h"
#include "support/temp_home.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QString Saved(const QString& name, const QByteArray& bytes) {
    const QString path = QDir::homePath() + '/' + name;
    testsupport::WriteFile(path, bytes);
    return path;
}

// Every way a JPEG is decoded: a map or layer, a preview, the check of a downloaded clouds map.
struct Decodes {
    bool load, preview, whole;
};

Decodes DecodeEveryWay(const QString& path) {
    QImage image;
    return {platform::LoadBitmapFromFile(path, image) == platform::GpStatus::Ok,
            !platform::LoadScaledBitmapFromFile(path, QSize(64, 32)).isNull(),
            platform::JpegDecodesWhole(path)};
}

TEST(JpegBounds, AFileWithMoreScansThanAPictureHasIsRefusedByEveryDecoder) {
    const QSize size(2048, 1024);
    // A real progressive file, and one with extra scans still within the bounds, decode.
    const QString real = Saved("real.jpg", testsupport::ManyScansJpeg(size, 0));
    const Decodes fine = DecodeEveryWay(real);
    EXPECT_TRUE(fine.load && fine.preview && fine.whole);
    const QString few = Saved("few.jpg", testsupport::ManyScansJpeg(size, 200));
    EXPECT_TRUE(platform::ReadJpegHeader(few).WithinBounds());
    const Decodes within = DecodeEveryWay(few);
    EXPECT_TRUE(within.load && within.preview && within.whole);

    const QByteArray hostile = testsupport::ManyScansJpeg(size, 20000);
    ASSERT_EQ(hostile.size() - testsupport::ManyScansJpeg(size, 0).size(), 20000 * 14);
    const QString many = Saved("many.jpg", hostile);
    const platform::JpegHeader header = platform::ReadJpegHeader(many);
    EXPECT_TRUE(header.isJpeg);
    EXPECT_FALSE(header.WithinBounds());
    EXPECT_EQ(header.scans, platform::kMaxJpegScans + 1);
    const Decodes refused = DecodeEveryWay(many);
    EXPECT_FALSE(refused.load);
    EXPECT_FALSE(refused.preview);
    EXPECT_FALSE(refused.whole);
}

QByteArray Encoded(const QImage& image, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

TEST(JpegBounds, ADecodePastItsTimeIsGivenUp) {
    // Noise, so that the file is large and its decoder reads it a piece at a time.
    QImage picture(2048, 1024, QImage::Format_RGB32);
    quint32 noise = 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            picture.setPixel(x, y, noise >> 8);
        }
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "sequential");
        const QString path = Saved("timed.jpg", Encoded(picture, progressive));
        EXPECT_TRUE(DecodeEveryWay(path).load);
        // No decode of two million pixels of noise takes less than a millisecond.
        platform::SetJpegDecodeBudget(std::chrono::milliseconds(1));
        const Decodes late = DecodeEveryWay(path);
        platform::SetJpegDecodeBudget({});
        EXPECT_FALSE(late.load);
        EXPECT_FALSE(late.preview);
        EXPECT_FALSE(late.whole);
    }
}

} // namespace
