// Map files that try to cost the renderer its time or its memory: tiny files declaring huge
// pictures, damaged files, FIFOs named as maps.
#include "render/live_render.h"
#include "render/map_cache.h"
#include "render/place_map_image.h"
#include "render/save_request.h"

#include "platform/data_file.h"
#include "platform/graphics.h"
#include "settings/vo_settings.h"
#include "support/fifo.h"
#include "support/temp_home.h"
#include "support/test_maps.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>

namespace {

QString Home() {
    return QDir::homePath();
}

QByteArray Jpeg(const QImage& image, bool progressive, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// A JPEG of a few hundred bytes whose frame header declares `side` x `side` pixels: its scans
// hold the data of a 16 x 16 picture, the rest is made up by the decoder.
QString TinyJpegDeclaring(int side, bool progressive, const QString& name) {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(0xFF3060A0);
    QByteArray bytes = Jpeg(small, progressive);
    const char frame = progressive ? '\xC2' : '\xC0';
    const qsizetype at = bytes.indexOf(QByteArray("\xFF") + frame);
    EXPECT_GT(at, 0);
    bytes[at + 5] = char(side >> 8); // height, then width, big-endian
    bytes[at + 6] = char(side & 0xFF);
    bytes[at + 7] = char(side >> 8);
    bytes[at + 8] = char(side & 0xFF);
    const QString path = Home() + "/" + name;
    testsupport::WriteFile(path, bytes);
    return path;
}

// A map of noise and gradients.
QImage NoiseMap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           0xFF000000u | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 7u) >> 8));
    return image;
}

// Counts the data files opened at `path` while it lives.
class OpenCounter {
public:
    explicit OpenCounter(const QString& path) {
        platform::SetDataFileOpenObserver([this, path](const QString& opened) {
            if (opened == path)
                ++m_opens;
        });
    }
    ~OpenCounter() { platform::SetDataFileOpenObserver({}); }
    int Opens() const { return m_opens; }

private:
    std::atomic<int> m_opens = 0;
};

// A tiny file declaring a map of 16384 x 16384 costs memory by the output's size: a sequential
// one is decoded reduced to what the output needs, a progressive one (whose decoder would hold
// every coefficient of the declared picture, whatever the reduction) is refused before anything
// is allocated.
TEST(HostileMaps, ATinyFileDeclaringAHugeMapCostsMemoryByTheOutputsSize) {
    const QSize output(1920, 1080);
    const qint64 outputBytes = qint64(output.width()) * output.height() * 4;
    const struct {
        const char* name;
        bool progressive;
        bool placed;
    } cases[] = {{"sequential", false, true}, {"progressive", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TinyJpegDeclaring(16384, c.progressive, QString(c.name) + ".jpg");
        ASSERT_LT(QFile(path).size(), 1000);
        // A cache that keeps the decoded map holds it and the placed one.
        render::MapCache cache(true);
        const auto placed = cache.Placed(path, output, 0.0f, true);
        EXPECT_EQ(placed.has_value(), c.placed);
        // The reduced map is less than twice the output each way: 4 outputs, and 1 placed.
        EXPECT_LE(cache.BytesHeld(), 5 * outputBytes);
        if (placed) {
            EXPECT_EQ(placed->image.pixel(960, 540) & 0xFF000000u, 0xFF000000u);
        }
    }
}

// A damaged JPEG is read once: placing it opens the file no more often than placing a whole one,
// and a cache whose prefetch failed on a file does not try it again for the same picture.
TEST(HostileMaps, AMapIsReadOncePerPictureWhateverItsDamage) {
    const QByteArray whole = Jpeg(NoiseMap(1201, 703), false);
    testsupport::WriteFile(Home() + "/whole.jpg", whole);
    testsupport::WriteFile(Home() + "/cut.jpg", whole.left(whole.size() * 2 / 3));
    testsupport::WriteFile(Home() + "/garbled.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
    const auto opensToPlace = [](const QString& name) {
        const QString path = Home() + "/" + name;
        const OpenCounter counter(path);
        QImage output(900, 500, QImage::Format_ARGB32);
        output.fill(0);
        float left = 0, perColumn = 0;
        render::PlaceMapFile(path, output, 0.0f, true, left, perColumn, 1);
        return counter.Opens();
    };
    const int wholeOpens = opensToPlace("whole.jpg");
    EXPECT_GE(wholeOpens, 1);
    EXPECT_EQ(opensToPlace("cut.jpg"), wholeOpens);

    for (const bool keepDecoded : {false, true}) {
        SCOPED_TRACE(keepDecoded ? "keeping decoded maps" : "keeping placed maps");
        const QString path = Home() + "/garbled.jpg";
        const int alone = opensToPlace("garbled.jpg");
        const OpenCounter counter(path);
        render::MapCache cache(keepDecoded);
        cache.Prefetch(path, QSize(900, 500), 0.0f, true);
        EXPECT_FALSE(cache.Placed(path, QSize(900, 500), 0.0f, true));
        EXPECT_LE(counter.Opens(), alone);
    }
}

double Psnr(const QImage& a, const QImage& b) {
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (const int shift : {0, 8, 16}) {
                const double d = double((p[x] >> shift) & 0xFF) - double((q[x] >> shift) & 0xFF);
                squares += d * d;
            }
    }
    const double mean = squares / (3.0 * a.width() * a.height());
    return 10.0 * std::log10(255.0 * 255.0 / std::max(mean, 1e-12));
}

// Decoding a map reduced makes its picture no worse: against the whole map averaged down to the
// output, the placed picture is at least as close as the whole map placed (the placement before
// maps were decoded reduced), on the common screen sizes, with the shipped day map.
TEST(HostileMaps, AMapDecodedReducedIsPlacedNoWorseThanTheWholeMap) {
    const QString path = QStringLiteral(VO_SOURCE_DATA_DIR "/Earth by day - ocean ice.jpg");
    QImage full;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, full), platform::GpStatus::Ok);
    for (const QSize output : {QSize(1920, 1080), QSize(1366, 768), QSize(3840, 2160)}) {
        SCOPED_TRACE(testing::Message() << output.width() << " x " << output.height());
        // Fit mode centred on longitude 0: the whole map, stretched over the whole output.
        const QImage reference =
            full.scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage placed(output, QImage::Format_ARGB32), before(output, QImage::Format_ARGB32);
        placed.fill(0);
        before.fill(0);
        float left = 0, perColumn = 0, beforeLeft = 0, beforePerColumn = 0;
        ASSERT_TRUE(render::PlaceMapFile(path, placed, 0.0f, true, left, perColumn));
        ASSERT_TRUE(render::PlaceDecodedMap(full, before, 0.0f, true, beforeLeft, beforePerColumn));
        const double now = Psnr(placed, reference), then = Psnr(before, reference);
        RecordProperty("psnr", std::to_string(now) + " dB against " + std::to_string(then));
        std::printf("%d x %d: %.3f dB, the whole map placed %.3f dB\n", output.width(),
                    output.height(), now, then);
        EXPECT_GE(now, then);
        EXPECT_EQ(left, beforeLeft);
        EXPECT_EQ(perColumn, beforePerColumn);
    }
}

// A FIFO named by any of the settings for the maps, the overlays or the places ends the render
// at once with the failure a file that cannot be loaded gives, instead of waiting for a writer.
TEST(HostileMaps, AFifoNamedAsADataFileEndsTheRenderAtOnce) {
    testsupport::EnsureGuiApplication();
    const struct {
        const char* name;
        std::function<void(CVOSettings&, const QString&)> point;
        QString line;
    } cases[] = {
        {"day map", [](CVOSettings& s, const QString& p) { s.SetImg(p); },
         "Failed to load the daytime image."},
        {"night map",
         [](CVOSettings& s, const QString& p) {
             s.SetTerminator(1);
             s.SetImg2(p);
         },
         "Failed to load the nighttime image."},
        {"borders",
         [](CVOSettings& s, const QString& p) {
             s.SetDrawBorders(1);
             s.SetPathBorders(p);
         },
         "Failed to load the borders image."},
        {"time zones",
         [](CVOSettings& s, const QString& p) {
             s.SetDrawZones(1);
             s.SetPathZones(p);
         },
         "Failed to load the timezone image."},
        {"places",
         [](CVOSettings& s, const QString& p) {
             s.SetDrawLocations(1);
             s.SetPathLocations(p);
         },
         "is not a regular file; the places were not drawn."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempHome home;
        testsupport::WriteDayAndNightMaps(Home());
        const testsupport::ScopedFifo fifo(Home() + "/fifo");
        ASSERT_TRUE(fifo.IsMade());
        CVOSettings settings;
        settings.SetImg(Home() + "/day.png");
        settings.SetImg2(Home() + "/night.png");
        settings.SetEnableLog(1);
        settings.SetTerminator(0);
        settings.SetDrawClouds(0);
        settings.SetDrawBorders(0);
        settings.SetDrawZones(0);
        settings.SetDrawLocations(0);
        settings.SetAutoBM2(0);
        settings.SetGeoLocate(0);
        const render::SaveRequest request{
            {2006, 12, 4, 21, 0, 0, 0, 0}, QSize(72, 36), Home() + "/out.png"};
        c.point(settings, fifo.Path());
        EXPECT_TRUE(testsupport::ReturnsPromptly(
            [&] {
                render::RenderSaveRequest(settings, request, render::MeasurePrimaryScreen(),
                                          render::EncoderId::Png);
            },
            fifo.Path()));
        const QByteArray log =
            testsupport::ReadFile(Home() + "/Desktop/Vantrel Orbilune Log File.log");
        EXPECT_TRUE(log.contains(c.line.toUtf8())) << log.right(600).toStdString();
    }
}

} // namespace
