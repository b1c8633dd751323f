#include "render/map_cache.h"

#include "support/test_maps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utime.h>

namespace {

QString MapPath() {
    return QDir::homePath() + "/map.bmp"; // uncompressed: every colour gives the same size
}

void WriteMap(QRgb colour, int width) {
    QImage map(width, width / 2, QImage::Format_RGB32);
    map.fill(colour);
    ASSERT_TRUE(map.save(MapPath()));
}

// Gives the file the modification time `when` (seconds since 1970).
void Touch(time_t when) {
    const utimbuf times{when, when};
    ASSERT_EQ(utime(MapPath().toLocal8Bit().constData(), &times), 0);
}

TEST(MapCache, APlacedMapIsKeptUntilItsFileOrItsPlacementChanges) {
    WriteMap(0xFFFF0000, 360);
    Touch(1000000000);
    render::MapCache cache(false);
    const QSize output(72, 36);
    const auto first = cache.Placed(MapPath(), output, 0.0f, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->image.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(first->leftLongitude, -180.0f);
    EXPECT_EQ(first->degreesPerColumn, 5.0f);
    EXPECT_EQ(cache.BytesHeld(), 72 * 36 * 4) << "only the placed map is kept";

    const auto again = cache.Placed(MapPath(), output, 0.0f, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->image.constBits(), first->image.constBits()) << "shared, not placed again";

    const auto moved = cache.Placed(MapPath(), output, 90.0f, true);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->leftLongitude, -90.0f);

    // The file changed between two pictures: same name, another picture, told by its size or
    // by its modification time alone.
    WriteMap(0xFF0000FF, 720);
    Touch(1000000000);
    auto changed = cache.Placed(MapPath(), output, 90.0f, true);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->image.pixel(10, 10), 0xFF0000FFu) << "a new size";
    WriteMap(0xFF00FF00, 720);
    Touch(1000000000);
    changed = cache.Placed(MapPath(), output, 90.0f, true);
    EXPECT_EQ(changed->image.pixel(10, 10), 0xFF0000FFu) << "the same size and time: kept";
    Touch(1000000060);
    changed = cache.Placed(MapPath(), output, 90.0f, true);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->image.pixel(10, 10), 0xFF00FF00u) << "a new modification time";

    // A file that is gone or cannot be decoded gives nothing, and nothing is kept of it.
    for (const QByteArray& content : {QByteArray(), QByteArray("not a picture")}) {
        QFile::remove(MapPath());
        if (!content.isEmpty()) {
            QFile file(MapPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        EXPECT_FALSE(cache.Placed(MapPath(), output, 90.0f, true)) << content.toStdString();
        EXPECT_EQ(cache.BytesHeld(), 0);
    }
}

TEST(MapCache, ACacheForAMovingCentreKeepsTheDecodedMapAndForgetsOnRequest) {
    WriteMap(0xFFFF0000, 360);
    Touch(1000000000);
    render::MapCache cache(true);
    ASSERT_TRUE(cache.Placed(MapPath(), QSize(72, 36), 0.0f, true));
    EXPECT_EQ(cache.BytesHeld(), 360 * 180 * 4 + 72 * 36 * 4);
    // Placed anew from the decoded map, not read again: a file of the same size and time
    // counts as the same.
    WriteMap(0xFF0000FF, 360);
    Touch(1000000000);
    const auto moved = cache.Placed(MapPath(), QSize(72, 36), 45.0f, true);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->image.pixel(10, 10), 0xFFFF0000u);
    cache.Forget(MapPath());
    EXPECT_EQ(cache.BytesHeld(), 0);
}

// A prefetch is used only for what it was made for: the same version of the file, and for a
// placed map the same placement; anything else is placed anew.
TEST(MapCache, APrefetchServesOnlyTheFileAndPlacementItWasMadeFor) {
    const QSize output(72, 36);
    for (const bool keepDecoded : {false, true}) {
        SCOPED_TRACE(keepDecoded ? "keeping decoded maps" : "keeping placed maps");
        WriteMap(0xFFFF0000, 360);
        Touch(1000000000);
        render::MapCache cache(keepDecoded);
        cache.Prefetch(MapPath(), output, 0.0f, true);
        const auto moved = cache.Placed(MapPath(), output, 90.0f, true);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->leftLongitude, -90.0f);

        cache.Prefetch(MapPath(), output, 90.0f, false);
        WriteMap(0xFF0000FF, 720); // changed before the picture asks for it
        Touch(1000000060);
        const auto changed = cache.Placed(MapPath(), output, 90.0f, false);
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->image.pixel(10, 10), 0xFF0000FFu);

        cache.Prefetch(MapPath(), output, 0.0f, true);
        const auto prefetched = cache.Placed(MapPath(), output, 0.0f, true);
        ASSERT_TRUE(prefetched);
        EXPECT_EQ(prefetched->leftLongitude, -180.0f);
        EXPECT_EQ(prefetched->image.pixel(10, 10), 0xFF0000FFu);
    }
}

} // namespace
