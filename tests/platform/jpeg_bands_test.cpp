#include "platform/graphics.h"
#include "platform/jpeg_bands.h"
#include "support/temp_home.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

using platform::GpStatus;

namespace {

// A picture of noise and gradients, large enough to be decoded in bands on two cores, at an
// odd size so that the last row of chroma blocks is partly outside the picture.
QImage Picture(QImage::Format format = QImage::Format_RGB32) {
    QImage image(1201, 703, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) ^ y, (y * 3 + (x >> 4)) & 255, (x * y) >> 9 & 255));
    return image.convertToFormat(format);
}

QByteArray Encoded(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QString Saved(const char* name, const QByteArray& bytes) {
    const QString path = QDir::homePath() + "/" + name;
    testsupport::WriteFile(path, bytes);
    return path;
}

// The pixels a top-to-bottom decode gives, as 32-bit ARGB.
QImage DecodedWhole(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

TEST(JpegBands, GiveThePixelsOfADecodeFromTopToBottom) {
    const QByteArray bytes = Encoded(Picture());
    const QString path = Saved("map.jpg", bytes);
    QSize size;
    ASSERT_TRUE(platform::IsBandDecodableJpeg(path, size));
    EXPECT_EQ(size, QSize(1201, 703));
    QImage banded(size, QImage::Format_ARGB32);
    banded.fill(0);
    ASSERT_TRUE(platform::DecodeJpegInBands(path, banded));
    EXPECT_EQ(banded, DecodedWhole(bytes));

    // And through the loader, which takes this path for such a file.
    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, loaded), GpStatus::Ok);
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32);
    EXPECT_EQ(loaded, banded);
}

// Windows of rows: each row of the picture is handed on as the own row of one window, with the
// pixels of a whole decode, and own rows keep their margin inside the window.
TEST(JpegBands, WindowsHandOnEveryRowOnceWithItsMargin) {
    const QByteArray bytes = Encoded(Picture());
    const QString path = Saved("map.jpg", bytes);
    const QImage whole = DecodedWhole(bytes);
    const int height = whole.height();
    for (const int margin : {0, 3, 150}) {
        for (const int maxBands : {1, 8}) {
            SCOPED_TRACE(testing::Message() << "margin " << margin << ", bands " << maxBands);
            std::mutex mutex;
            std::vector<int> owners(size_t(height), 0);
            int windows = 0, wrongRows = 0, shortMargins = 0;
            ASSERT_TRUE(platform::DecodeJpegInWindows(
                path, whole.size(), margin, maxBands, [&](const platform::JpegWindow& window) {
                    // The window is a picture of its own rows: it may be copied or converted
                    // like any other.
                    const QImage copied = window.rows.convertToFormat(QImage::Format_ARGB32);
                    int wrong = copied.size() != QSize(whole.width(), window.end - window.first);
                    for (int row = window.first; row < window.end; ++row)
                        wrong += std::memcmp(window.rows.constScanLine(row - window.first),
                                             whole.constScanLine(row), whole.width() * 4) != 0;
                    const bool marginAbove =
                        window.ownFirst - margin >= window.first || window.first == 0;
                    const bool marginBelow =
                        window.ownEnd + margin <= window.end || window.end == height;
                    const std::lock_guard lock(mutex);
                    ++windows;
                    wrongRows += wrong;
                    shortMargins += !marginAbove || !marginBelow;
                    for (int row = window.ownFirst; row < window.ownEnd; ++row)
                        ++owners[size_t(row)];
                }));
            EXPECT_GT(windows, 2);
            EXPECT_EQ(wrongRows, 0);
            EXPECT_EQ(shortMargins, 0);
            EXPECT_EQ(owners, std::vector<int>(size_t(height), 1));
        }
    }
}

TEST(JpegBands, LeaveToTheGeneralPathWhatTheyDoNotTake) {
    QImage profiled = Picture();
    profiled.setColorSpace(QColorSpace(QColorSpace::ProPhotoRgb));
    const QByteArray whole = Encoded(Picture());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"progressive", Encoded(Picture(), true)},
        {"grey", Encoded(Picture(QImage::Format_Grayscale8))},
        {"colour profile", Encoded(profiled)},
        {"not a JPEG", QByteArray("GIF89a and then nothing")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Saved("other.jpg", c.bytes);
        QSize size;
        EXPECT_FALSE(platform::IsBandDecodableJpeg(path, size));
        QImage target(1201, 703, QImage::Format_ARGB32);
        EXPECT_FALSE(platform::DecodeJpegInBands(path, target));
        EXPECT_FALSE(platform::DecodeJpegInWindows(path, target.size(), 3, 8,
                                                   [](const platform::JpegWindow&) {}));
    }
    QImage target(1201, 703, QImage::Format_ARGB32);
    EXPECT_FALSE(platform::DecodeJpegInBands(QDir::homePath() + "/missing.jpg", target));
}

// The rows of a JPEG decoded in bands, window by window, put together.
QImage DecodedInWindows(const QString& path, QSize size, int maxBands,
                        platform::JpegReduction reduction) {
    QImage out(size, QImage::Format_ARGB32);
    out.fill(0);
    uchar* const bits = out.bits();
    const bool decoded = platform::DecodeJpegInWindows(
        path, size, 3, maxBands,
        [&](const platform::JpegWindow& window) {
            for (int row = window.ownFirst; row < window.ownEnd; ++row)
                std::memcpy(bits + qsizetype(row) * out.bytesPerLine(),
                            window.rows.constScanLine(row - window.first),
                            size_t(size.width()) * 4);
        },
        reduction);
    return decoded ? out : QImage();
}

// Damage the decoder works round (a file cut short) is made up as a decode from the top to the
// bottom makes it up, whichever rows a band starts at: one decode is all such a file needs.
TEST(JpegBands, MakeUpTheRowsOfAFileCutShortAsADecodeFromTheTopDoes) {
    const QByteArray whole = Encoded(Picture());
    const QByteArray cut = whole.left(whole.size() * 2 / 3);
    const QString path = Saved("cut.jpg", cut);
    const QImage expected = DecodedWhole(cut);
    ASSERT_EQ(expected.size(), QSize(1201, 703));
    QImage bands(expected.size(), QImage::Format_ARGB32);
    ASSERT_TRUE(platform::DecodeJpegInBands(path, bands));
    EXPECT_TRUE(bands == expected);
    for (const int maxBands : {1, 8}) {
        SCOPED_TRACE(maxBands);
        EXPECT_TRUE(DecodedInWindows(path, expected.size(), maxBands, {}) == expected);
    }
    QImage loaded;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, loaded), GpStatus::Ok);
    EXPECT_TRUE(loaded == expected);
}

TEST(JpegReduction, IsTheStrongestThatStillGivesTheSizeAsked) {
    const struct {
        QSize full, minimum;
        int denominator;
        QSize reduced;
    } cases[] = {
        {{4096, 2048}, {1920, 1080}, 1, {4096, 2048}}, // 1024 rows would be too few
        {{4096, 2048}, {1366, 768}, 2, {2048, 1024}},
        {{4096, 2048}, {0, 500}, 4, {1024, 512}},      // the height alone counts
        {{4096, 2048}, {4096, 2048}, 1, {4096, 2048}}, // exactly the size: no reduction
        {{4096, 2048}, {5000, 3000}, 1, {4096, 2048}}, // smaller than asked: as it is
        {{4096, 2048}, {}, 1, {4096, 2048}},           // nothing asked: the full size
        {{16384, 16384}, {1920, 1080}, 8, {2048, 2048}},
        {{5401, 2701}, {2701, 1351}, 2, {2701, 1351}}, // rounded up, as libjpeg rounds
        {{5401, 2701}, {2702, 1}, 1, {5401, 2701}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full.width() << " x " << c.full.height() << " for "
                                        << c.minimum.width() << " x " << c.minimum.height());
        const auto reduction = platform::JpegReduction::Keeping(c.full, c.minimum);
        EXPECT_EQ(reduction.Denominator(), c.denominator);
        EXPECT_EQ(reduction.Of(c.full), c.reduced);
    }
}

// A reduced decode in bands or windows gives the pixels of libjpeg's reduced decode from the top
// to the bottom, as Qt's reader makes it for the same size.
TEST(JpegBands, DecodeReducedInTheDctAsTheGeneralReaderDoes) {
    const QImage picture = Picture().copy(0, 0, 1200, 696);
    const QByteArray bytes = Encoded(picture);
    const QString path = Saved("map.jpg", bytes);
    for (const int denominator : {2, 4, 8}) {
        SCOPED_TRACE(denominator);
        const QSize reducedSize = picture.size() / denominator;
        const auto reduction = platform::JpegReduction::Keeping(picture.size(), reducedSize);
        ASSERT_EQ(reduction.Of(picture.size()), reducedSize);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "jpeg");
        reader.setScaledSize(reducedSize);
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        QImage bands(reducedSize, QImage::Format_ARGB32);
        ASSERT_TRUE(platform::DecodeJpegInBands(path, bands, reduction));
        EXPECT_TRUE(bands == expected);
        EXPECT_TRUE(DecodedInWindows(path, reducedSize, 8, reduction) == expected);
        QImage loaded;
        ASSERT_EQ(platform::LoadBitmapFromFile(path, loaded, reducedSize), GpStatus::Ok);
        EXPECT_TRUE(loaded == expected);
    }
}

} // namespace
