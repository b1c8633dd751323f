#include "platform/graphics.h"
#include "render/composite_day_night.h"
#include "render/day_night_rows.h"
#include "render/map_placement.h"
#include "render/place_map_image.h"
#include "render/reference_composite.h"
#include "render/series_composer.h"
#include "settings/vo_settings.h"
#include "support/program_folder_override.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstring>

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

// A map of noise and gradients, large enough to be decoded in bands on two cores.
QImage NoiseMap(int width, int height, uint32_t seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           0xFF000000u | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * seed) >> 8));
    return image;
}

QString SavedJpeg(const QImage& image, const QString& name) {
    const QString path = QDir::homePath() + "/" + name;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
}

// The day/night pass over an output large enough to be shaded in bands on every core: the
// pixels of the pass written straight from its description, one pixel at a time.
TEST(RenderThreads, TheDayNightPassInBandsGivesThePixelsOfThePassDoneInOneGo) {
    CVOSettings settings;
    QImage day(1024, 600, QImage::Format_ARGB32), night(day.size(), QImage::Format_ARGB32),
        clouds(day.size(), QImage::Format_ARGB32);
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x) {
            day.setPixel(x, y, 0xFF000000u | uint32_t(x * 2654435761u ^ y));
            night.setPixel(x, y, 0xFF000000u | uint32_t(y * 40503u ^ x));
            clouds.setPixel(x, y, 0xFF000000u | uint32_t((x + y) * 0x010101u));
        }
    const platform::SystemTime utc{2006, 12, 4, 21, 6, 0, 0, 0};
    const render::DayNightMix mix = render::MakeDayNightMix(
        settings.GetSunset(), settings.GetMaxNightTrans(), settings.GetColorClouds());
    for (const bool withClouds : {false, true}) {
        SCOPED_TRACE(withClouds ? "clouds" : "no clouds");
        QImage banded = day.copy(), reference = day.copy();
        render::CompositeDayNight(banded, night, utc, -180.0f, 360.0f / 1024, settings, clouds,
                                  withClouds ? 1 : 0);
        testsupport::ReferenceComposite(reference, night, utc, -180.0f, 360.0f / 1024, mix,
                                        withClouds ? &clouds : nullptr);
        EXPECT_NE(banded, day) << "the pass changed nothing, so this compares nothing";
        EXPECT_TRUE(banded == reference);
    }
}

// Rows of two bitmaps made up as placements hand them on: `bands` bands of windows of `window`
// rows, the bands' windows taken in turn, so that the rows come in no order.
std::vector<std::pair<int, int>> PlacedRows(int height, int bands, int window) {
    std::vector<std::pair<int, int>> rows;
    for (int step = 0; step * window < height; ++step)
        for (int band = 0; band < bands; ++band) {
            const int first = height * band / bands + step * window;
            const int end = std::min(height * (band + 1) / bands, first + window);
            if (first < end)
                rows.emplace_back(first, end);
        }
    return rows;
}

// The pass done as two maps are placed on two threads gives the pixels of the pass over the two
// placed maps: every row shaded once, whichever map places it last and in whatever order the
// rows come; and a night map that stops half-way leaves the rows it never placed as they were.
TEST(RenderThreads, TheDayNightPassDoneAsTheMapsArePlacedShadesEachRowOnce) {
    CVOSettings settings;
    const QImage day = NoiseMap(1024, 600, 11u).convertToFormat(QImage::Format_ARGB32);
    const QImage night = NoiseMap(1024, 600, 13u).convertToFormat(QImage::Format_ARGB32);
    const platform::SystemTime utc{2006, 12, 4, 21, 6, 0, 0, 0};
    const float left = -170.0f, perColumn = 360.0f / 1024;
    QImage whole = day.copy();
    render::CompositeDayNight(whole, night, utc, left, perColumn, settings, QImage(), 0);
    ASSERT_NE(whole, day) << "the pass changes nothing, so this compares nothing";

    for (const int stopAt : {600, 250}) {
        SCOPED_TRACE(testing::Message() << "the night map stops at row " << stopAt);
        QImage out(day.size(), QImage::Format_ARGB32), nightOut(day.size(), QImage::Format_ARGB32);
        out.fill(0);
        nightOut.fill(0);
        render::DayNightRows rows(out, nightOut, utc, settings);
        ASSERT_TRUE(rows.Ready());
        // Each thread copies its map's rows in, as a placement draws them, and reports them.
        // The bitmaps' pixels are taken before the threads share them.
        const auto place = [&](const QImage& map, uchar* target, render::DayNightRows::Map which,
                               int bands, int window, int end) {
            auto& progress = rows.ProgressOf(which);
            progress.Placed(left, perColumn);
            for (const auto& [first, last] : PlacedRows(map.height(), bands, window)) {
                if (first >= end)
                    continue;
                for (int y = first; y < std::min(last, end); ++y)
                    std::memcpy(target + qsizetype(y) * map.bytesPerLine(), map.constScanLine(y),
                                size_t(map.bytesPerLine()));
                progress.RowsDone(first, std::min(last, end));
            }
            rows.Done(which);
            rows.Shade();
        };
        uchar* const outBits = out.bits();
        uchar* const nightBits = nightOut.bits();
        std::thread nightThread(place, std::cref(night), nightBits,
                                render::DayNightRows::Map::Night, 3, 17, stopAt);
        place(day, outBits, render::DayNightRows::Map::Day, 2, 9, day.height());
        nightThread.join();

        EXPECT_TRUE(rows.ShadedAny());
        EXPECT_TRUE(out.copy(0, 0, 1024, stopAt) == whole.copy(0, 0, 1024, stopAt));
        if (stopAt < day.height()) {
            EXPECT_TRUE(out.copy(0, stopAt, 1024, 600 - stopAt) ==
                        day.copy(0, stopAt, 1024, 600 - stopAt))
                << "rows the night map never placed were shaded";
        }
    }
}

// A JPEG map placed while it is decoded, a window of rows at a time in bands, gives the pixels
// and the geometry of the map decoded whole and then placed: shrunk, stretched, wrapped round
// and repeated.
TEST(RenderThreads, AJpegMapPlacedWhileDecodedGivesThePixelsOfTheWholeMapPlaced) {
    const QString path = SavedJpeg(NoiseMap(1201, 703, 40503u), "map.jpg");
    QImage decoded;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, decoded), platform::GpStatus::Ok);
    const struct {
        int width, height;
        bool fit;
        float centre;
    } cases[] = {
        {1000, 560, true, 0.0f},   {1920, 1080, true, 100.0f}, {600, 900, false, -170.0f},
        {3000, 400, false, 50.0f}, {1201, 703, true, 0.0f},    {333, 2001, true, 179.0f},
    };
    for (const auto& c : cases) {
        for (const int bands : {1, 8}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", fit " << c.fit
                                            << ", centre " << c.centre << ", bands " << bands);
            CVOSettings settings;
            settings.SetFitScreen(c.fit ? 1 : 0);
            settings.SetRotate(0);
            settings.SetCenterLatitude(c.centre);
            QImage streamed(c.width, c.height, QImage::Format_ARGB32);
            streamed.fill(0xFF00FF00);
            QImage whole = streamed.copy();
            float left = 0, perColumn = 0, wholeLeft = 0, wholePerColumn = 0;
            ASSERT_EQ(render::PlaceMapImage(path, streamed, settings, {}, left, perColumn, bands),
                      1);
            ASSERT_TRUE(render::PlaceDecodedMap(decoded, whole, c.centre, c.fit, wholeLeft,
                                                wholePerColumn));
            EXPECT_TRUE(streamed == whole);
            EXPECT_EQ(left, wholeLeft);
            EXPECT_EQ(perColumn, wholePerColumn);
        }
    }
}

// A JPEG cut short is noticed part-way through: the general reader then places what it makes
// of the file, over the rows already drawn.
TEST(RenderThreads, ADamagedJpegMapIsPlacedAsTheGeneralReaderReadsIt) {
    const QString whole = SavedJpeg(NoiseMap(1201, 703, 7u), "whole.jpg");
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString path = QDir::homePath() + "/cut.jpg";
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    ASSERT_EQ(cut.write(bytes.left(bytes.size() * 2 / 3)), bytes.size() * 2 / 3);
    cut.close();

    QImage decoded;
    ASSERT_EQ(platform::LoadBitmapFromFile(path, decoded), platform::GpStatus::Ok);
    CVOSettings settings;
    QImage placed(900, 500, QImage::Format_ARGB32), expected(900, 500, QImage::Format_ARGB32);
    placed.fill(0);
    expected.fill(0);
    float left = 0, perColumn = 0;
    // Placed, and said to be damaged.
    ASSERT_EQ(render::PlaceMapImage(path, placed, settings, {}, left, perColumn),
              render::kPlacedDamaged);
    ASSERT_TRUE(render::PlaceDecodedMap(decoded, expected, render::CentreLongitude(settings, {}),
                                        settings.GetFitScreen() == 1, left, perColumn));
    EXPECT_TRUE(placed == expected);
}

// A save request places its night map (or, with monthly images, next month's map) on a second
// thread while it places the day map: its picture is the one a series draws from maps placed
// one after the other.
TEST(RenderThreads, ASaveRequestPlacesTwoMapsAtOnceAndDrawsWhatASeriesDraws) {
    const QString program = QDir::homePath() + "/program";
    QDir().mkpath(program + "/bm2");
    for (const int month : {12, 1})
        SavedJpeg(NoiseMap(1024, 512, 97u * uint32_t(month)),
                  QStringLiteral("program/bm2/%1.jpg").arg(month, 2, 10, QChar('0')));
    const testsupport::ScopedProgramFolder folder(program);
    CVOSettings settings;
    settings.SetImg(SavedJpeg(NoiseMap(1024, 512, 3u), "day.jpg"));
    settings.SetImg2(SavedJpeg(NoiseMap(1024, 512, 5u), "night.jpg"));
    settings.SetTerminator(1);
    settings.SetDrawClouds(0);
    settings.SetDrawBorders(0);
    settings.SetDrawZones(0);
    settings.SetDrawLocations(0);
    settings.SetGeoLocate(0);
    const platform::SystemTime utc{2006, 12, 4, 21, 6, 0, 0, 0};
    const render::SaveRequest request{utc, QSize(900, 480), QDir::homePath() + "/out.png"};
    for (const int monthly : {0, 1}) {
        SCOPED_TRACE(monthly ? "monthly images" : "one day map");
        settings.SetAutoBM2(monthly);
        render::SeriesComposer series(settings, utc, 60, {});
        const render::ComposedPicture fromSeries = series.Compose(settings, request);
        ASSERT_FALSE(fromSeries.image.isNull());

        const render::ComposedPicture alone =
            render::ComposePicture(settings, render::RenderRequest::Saved(request, {}));
        ASSERT_FALSE(alone.image.isNull());
        EXPECT_TRUE(alone.image == fromSeries.image);
    }
}

} // namespace
