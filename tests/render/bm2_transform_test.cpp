/*
 * Checks how the date sets the blend between two monthly images and when the blended image kept on
 * disk is made again. The weight tests are plain calculations. The cache tests run
 * GetBM2TransformPath against a made-up program folder with small monthly images, replace the
 * cached file with a text marker, set its age, and see whether the marker survives the next call.
 */
#include "render/bm2_transform.h"

#include "platform/system_time.h"
#include "settings/vo_settings.h"
#include "support/program_folder_override.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <utime.h>

namespace {

struct WeightCase {
    uint16_t year, month, day;
    float weight;
    int opacity;
};

TEST(Bm2Transform, TheDayOfTheMonthWeighsNextMonthsImage) {
    // The weight is the day divided by the days in that month, and the opacity is 255 times that,
    // rounded down: 15 April gives 15/30 = 0.5 and 127.5 becomes 127. Leap years follow the
    // Gregorian rule, so 29 February 2000 and 28 February 1900 both reach 1. Month 13 gives 0, and
    // 31/30 for 31 June is capped at 1.
    const WeightCase cases[] = {
        {2006, 1, 1, 1.0f / 31.0f, 8},     {2006, 4, 15, 0.5f, 127}, {2008, 2, 29, 1.0f, 255},
        {2008, 2, 28, 28.0f / 29.0f, 246}, {2007, 2, 28, 1.0f, 255}, {2006, 12, 31, 1.0f, 255},
        {2000, 2, 29, 1.0f, 255},          {1900, 2, 28, 1.0f, 255}, {2006, 13, 1, 0.0f, 0},
        {2006, 6, 31, 1.0f, 255}, // no 31 June: counted and capped
    };
    for (const auto& c : cases) {
        platform::SystemTime date;
        date.wYear = c.year;
        date.wMonth = c.month;
        date.wDay = c.day;
        EXPECT_EQ(render::Bm2BlendWeight(date), c.weight)
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(render::Bm2Opacity(render::Bm2BlendWeight(date)), c.opacity)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// Twelve tiny monthly images: month m is a flat grey of 20 × m.
class Bm2Cache : public ::testing::Test {
protected:
    // The program folder override is a member with an initializer, so it is already in force when
    // SetUp fills the folder.
    void SetUp() override {
        QDir().mkpath(folder() + "/bm2");
        for (int month = 1; month <= 12; ++month) {
            QImage image(8, 4, QImage::Format_RGB32);
            image.fill(qRgb(20 * month, 20 * month, 20 * month));
            // The month is padded to two digits, so the files run from 01.jpg to 12.jpg.
            ASSERT_TRUE(image.save(
                QStringLiteral("%1/bm2/%2.jpg").arg(folder()).arg(month, 2, 10, QChar('0')), "jpeg",
                100));
        }
        // The missing-month test reads its failure message from the log file.
        settings.SetEnableLog(1);
    }
    static QString folder() { return QDir::homePath() + "/program"; }
    QString CachePath() const {
        return qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel Software/Orbilune/bm2xform.jpg";
    }
    // Sets the cache's last-write time to `secondsAgo` before now.
    void AgeCache(int secondsAgo) {
        const time_t when = time(nullptr) - secondsAgo;
        // Sets access and modification time alike. A negative secondsAgo puts both in the future.
        const utimbuf times{when, when};
        ASSERT_EQ(utime(CachePath().toLocal8Bit().constData(), &times), 0);
    }

    testsupport::ScopedProgramFolder program{folder()};
    CVOSettings settings;
};

TEST_F(Bm2Cache, ALiveRenderRenewsTheBlendOnceItIsADayOld) {
    QString path;
    GetBM2TransformPath(path, settings, platform::GetSystemTimeUtc()); // no cache yet: made now
    ASSERT_TRUE(QFileInfo::exists(CachePath()));
    testsupport::WriteFile(CachePath(), "marker");

    struct AgeCase {
        int secondsAgo;
        bool renewed;
    };
    // The second age is 86340 s, one minute short of a day, which leaves room for a slow run;
    // 86400 s is already too old. Times in the future are renewed too, since otherwise a cache
    // stamped half a year ahead would be kept until the clock caught up.
    for (const AgeCase c :
         {AgeCase{60, false}, AgeCase{23 * 3600 + 59 * 60, false}, AgeCase{24 * 3600, true},
          AgeCase{-60, true}, AgeCase{-180 * 24 * 3600, true}}) {
        // Needed in each pass, because a renewal in the previous one has replaced the marker with
        // an image.
        testsupport::WriteFile(CachePath(), "marker");
        AgeCache(c.secondsAgo);
        GetBM2TransformPath(path, settings, platform::GetSystemTimeUtc());
        // The marker is no image, yet a recent cache is kept: only its age decides here.
        EXPECT_EQ(testsupport::ReadFile(CachePath()) != "marker", c.renewed)
            << c.secondsAgo << " s old";
        // A blend made again bears the true time, so the next render keeps it. (The file system
        // stamps files by a clock that may run up to a tick ahead of time().)
        if (c.renewed) {
            EXPECT_LE(QFileInfo(CachePath()).lastModified().toSecsSinceEpoch(), time(nullptr) + 1);
        }
    }
}

TEST_F(Bm2Cache, AMissingMonthKeepsTheLiveBlend) {
    // With this month's image missing, a day-old cache is used again.
    testsupport::WriteFile(CachePath(), "previous blend");
    // At 25 hours the cache is due for renewal, so the call does try to blend and fails on the
    // missing image.
    AgeCache(25 * 3600);
    const int thisMonth = platform::GetSystemTimeUtc().wMonth;
    const QString missing =
        QStringLiteral("%1/bm2/%2.jpg").arg(folder()).arg(thisMonth, 2, 10, QChar('0'));
    QFile::remove(missing);
    QString path;
    GetBM2TransformPath(path, settings, platform::GetSystemTimeUtc());
    // The caller still gets a usable path, and the old content shows that the failed attempt did
    // not touch the file.
    EXPECT_EQ(path, CachePath());
    EXPECT_EQ(testsupport::ReadFile(CachePath()), "previous blend");

    const QByteArray log =
        testsupport::ReadFile(QDir::homePath() + "/Desktop/Vantrel Orbilune Log File.log");
    EXPECT_TRUE(log.contains(
        ("VOLOGIC_GenerateBM2Transform: Failed to load this month (" + missing + ").").toUtf8()));
}

} // namespace
