/*
 * Checks how a command line becomes RenderOptions and how the pictures of a series are named.
 * ParseRenderOptions returns either options or an error text, so accepted lines are tested field
 * by field, and refused ones for having no options and a non-empty error. SeriesOutputPath is
 * tested on its own, from a path, an index and a count.
 */
#include "cli/render_options.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Arguments separated by "|".
RenderOptionsResult Parse(const QString& line) {
    // Splitting an empty string gives a list holding one empty string, so the empty line is turned
    // into a list without arguments by hand.
    return ParseRenderOptions(line.isEmpty() ? QStringList() : line.split(u'|'));
}

TEST(RenderOptions, ReadsEveryOption) {
    const auto result = ParseRenderOptions(
        {"--utc", "2006-12-21 00:00", "--size", "1920x1080", "--set", "Terminator=0", "--set",
         "SrcImgPath=/data/a=b.png", "--series", "3", "--step", "90", "--log", "out/earth.png"});
    // Stops the test here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(result.options) << result.error.toStdString();
    const RenderOptions& o = *result.options;
    ASSERT_TRUE(o.utc);
    EXPECT_EQ(o.utc->wYear, 2006);
    EXPECT_EQ(o.utc->wMonth, 12);
    EXPECT_EQ(o.utc->wDay, 21);
    EXPECT_EQ(o.utc->wHour, 0);
    EXPECT_EQ(o.utc->wDayOfWeek, 4); // a Thursday
    EXPECT_EQ(o.size, QSize(1920, 1080));
    ASSERT_EQ(o.settings.size(), 2u);
    // Only the first "=" parts the name from the value; the second stays in the path. The settings
    // keep the order of the command line.
    EXPECT_EQ(o.settings[1], std::make_pair(QString("SrcImgPath"), QString("/data/a=b.png")));
    EXPECT_EQ(o.seriesCount, 3);
    EXPECT_EQ(o.stepMinutes, 90);
    EXPECT_TRUE(o.mirrorLog);
    EXPECT_EQ(o.output, "out/earth.png");

    const auto layout =
        ParseRenderOptions({"--monitors", "1920x1080+0+0,1280x1024+1920+0", "e.png"});
    ASSERT_TRUE(layout.options && layout.options->monitors) << layout.error.toStdString();
    // The bounds enclose both monitors: 1920 + 1280 = 3200 wide, and as high as the taller one,
    // 1080.
    EXPECT_EQ(layout.options->monitors->Bounds(), QRect(0, 0, 3200, 1080));

    const auto plain = ParseRenderOptions({"earth.JPEG"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->utc);
    EXPECT_FALSE(plain.options->size);
    EXPECT_EQ(plain.options->seriesCount, 1);
}

TEST(RenderOptions, RefusesBadArguments) {
    const char* refused[] = {
        "",                             // no output
        "a.jpg|b.jpg",                  // two outputs
        "earth.gif",                    // a format we do not write
        "earth",                        // no extension
        "--utc|2006-13-01 00:00|e.jpg", // no 13th month
        "--utc|2006-02-30 00:00|e.jpg", // no 30 February
        "--utc|2006-12-21|e.jpg",       // no time
        "--utc|2006-12-21 24:00|e.jpg",
        "--utc|2006-12-21 10:00:60|e.jpg",
        "--size|0x1080|e.jpg",
        "--size|1920x0|e.jpg",
        "--size|100000x100000|e.jpg", // far too large to allocate
        "--size|32768x32768|e.jpg",   // each side fits, the whole does not
        "--size|1920*1080|e.jpg",
        "--size|-5x10|e.jpg",
        "--set|NoSuchSetting=1|e.jpg",
        "--set|CenterTime=abc|e.jpg",
        "--set|=1|e.jpg",
        "--set|Terminator|e.jpg",
        "--series|3|e.jpg", // a series needs a step
        "--series|0|--step|5|e.jpg",
        "--series|2|--step|0|e.jpg",
        "--frobnicate|e.jpg",
        "e.jpg|--utc", // an option without its value
        "--monitors|1920x1080|e.jpg",
        "--monitors|1920x1080+0+0,|e.jpg",
        "--monitors|30000x1080+0+0,30000x1080+30000+0|e.jpg", // the whole is too wide
        "--monitors|1920x1080+0+0|--size|100x50|e.jpg",
    };
    for (const char* line : refused) {
        const auto result = Parse(QString::fromUtf8(line));
        // The line is printed on failure, since the loop gives the cases no names of their own.
        EXPECT_FALSE(result.options) << line;
        EXPECT_FALSE(result.error.isEmpty()) << line;
    }
}

TEST(RenderOptions, ASeriesNamesItsFiles) {
    EXPECT_EQ(SeriesOutputPath("/tmp/shots/earth.png", 0, 1), "/tmp/shots/earth.png");
    // The index counts from 0 and the file number from 1, padded to eight digits. The number
    // replaces the base name, while folder and extension stay. A count of 1 keeps the path as
    // given.
    EXPECT_EQ(SeriesOutputPath("/tmp/shots/earth.png", 0, 3), "/tmp/shots/00000001.png");
    EXPECT_EQ(SeriesOutputPath("/tmp/shots/earth.png", 2, 3), "/tmp/shots/00000003.png");
    EXPECT_EQ(SeriesOutputPath("earth.jpg", 9, 12), "./00000010.jpg");
}

} // namespace
