// The shipped night map as the renderer shows it: the night side must look like night, a dark
// Earth whose light is its cities, not a grey copy of the day.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

QString DataPath(const char* name) {
    return QString::fromUtf8(VO_SOURCE_DATA_DIR) + QLatin1Char('/') + QString::fromUtf8(name);
}

// Renders 2026-12-21 00:00 UTC at 960 x 540 with the shipped day and night maps, without clouds
// or monthly images; `extra` adds settings. The map is pinned to the default placement (fitted,
// longitude 0 mid-picture), so the left edge is longitude -180 and each column 0.375 degrees.
QImage RenderNight(const QStringList& extra = {}) {
    const QString out = QDir::homePath() + QStringLiteral("/night.png");
    QStringList args = {"--utc",  "2026-12-21 00:00",
                        "--size", "960x540",
                        "--set",  "SrcImgPath=" + DataPath("Earth by day - ocean ice.jpg"),
                        "--set",  "Src2ImgPath=" + DataPath("Earth by night - city lights.jpg"),
                        "--set",  "DrawClouds=0",
                        "--set",  "AutoBM2=0",
                        "--set",  "Rotate=0",
                        "--set",  "CenterLatitude=0",
                        "--set",  "FitScreen=1"};
    for (const QString& setting : extra)
        args << "--set" << setting;
    QProcess process;
    process.start(QStringLiteral(RENDER_PATH), args + QStringList{out});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// Rec. 601 luminance of the sRGB values of every pixel whose centre lies in longitude -45..45,
// latitude -20..50: Europe, Africa north of the Congo, the Atlantic, all in full night then.
std::vector<double> BoxLuminance(const QImage& image) {
    std::vector<double> values;
    for (int y = 0; y < image.height(); ++y) {
        const double lat = 90.0 - (y + 0.5) * 180.0 / image.height();
        for (int x = 0; x < image.width(); ++x) {
            const double lon = -180.0 + (x + 0.5) * 360.0 / image.width();
            if (lat < -20 || lat > 50 || lon < -45 || lon > 45)
                continue;
            const QRgb c = image.pixel(x, y);
            values.push_back(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c));
        }
    }
    return values;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

TEST(NightSide, IsDarkWithTheCityLightsStandingOut) {
    const QImage night = RenderNight();
    const QImage day = RenderNight({"Terminator=0"});
    ASSERT_EQ(night.size(), QSize(960, 540));
    ASSERT_EQ(day.size(), QSize(960, 540));
    std::vector<double> lit = BoxLuminance(night);
    const double nightMean = Mean(lit), dayMean = Mean(BoxLuminance(day));
    ASSERT_GT(dayMean, 0);
    // With the default 25 % of day image, a black night map would give about 0.25.
    EXPECT_LE(nightMean / dayMean, 0.35) << "the night side is a dimmed day, not night";
    std::sort(lit.begin(), lit.end(), std::greater<>());
    const std::vector<double> brightest(lit.begin(), lit.begin() + lit.size() / 100);
    EXPECT_GE(Mean(brightest), 4 * nightMean) << "the brightest 1 % (the lights) do not stand out";
}

} // namespace
