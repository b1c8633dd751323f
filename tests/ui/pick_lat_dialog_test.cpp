// Pick Longitude: the longitude under the mouse in the caption, clicks strictly inside the map
// that move the marker, the marker kept two pixels inside the map's edges, the map stretched
// over the whole frame, and a day image that cannot be read.

#include "ui/pick_lat_dialog.h"

#include "platform/c_number.h"
#include "support/held_gate.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_units.h"
#include "ui/page_host.h"
#include "ui/ui_test_app.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr int kMapId = 1047;
const QString kCaption = QStringLiteral("Vantrel Orbilune - Pick Longitude");

// The caption for a longitude, as the dialog writes it.
QString CaptionFor(float longitude) {
    return kCaption + QStringLiteral(" (%1)").arg(platform::FormatFixed(longitude, 2));
}

// The longitude under dialog column x for the map `map`: 360 degrees over its width from -180.
float LongitudeAt(int x, const QRect& map) {
    return float(360.0 * (x - map.left()) / map.width() - 180.0);
}

class PickLongitude : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        testsupport::WriteDayAndNightMaps(home.path());
        settings.SetImg(home.path() + QStringLiteral("/day.png"));
    }

    // The dialog as the General page opens it, starting from `longitude`, shown on the screen.
    std::unique_ptr<CPickLatDialog> Open(float longitude) {
        auto dialog = std::make_unique<CPickLatDialog>();
        dialog->m_fLongitude = longitude;
        dialog->m_pSettings = &settings;
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->MapLoading(); }, 20'000));
        return dialog;
    }
    // The map's frame in the dialog's coordinates.
    static QRect Map(const CPickLatDialog& dialog) {
        return FindControl(&dialog, kMapId)->geometry();
    }
    // The mouse as the window system moves it (no button held) and clicks it, at a point
    // of the dialog: it reaches whatever widget is under it there.
    static void Move(CPickLatDialog& dialog, QPoint at) {
        QTest::mouseMove(dialog.windowHandle(), at);
    }
    static void Click(CPickLatDialog& dialog, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Move(dialog, at);
        QTest::mouseClick(dialog.windowHandle(), button, {}, at);
    }
    // What the dialog shows now, painted afresh.
    static QImage Shown(CPickLatDialog& dialog) {
        return dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A one-colour day map.
    void UseSolidMap(QColor color) {
        QImage map(360, 180, QImage::Format_RGB32);
        map.fill(color);
        const QString path = home.path() + QStringLiteral("/solid.png");
        ASSERT_TRUE(map.save(path));
        settings.SetImg(path);
    }

    testsupport::TempHome home;
    CVOSettings settings;
};

TEST(PickLongitudeArithmetic, ColumnsGiveLongitudesAndTheMarkerKeepsInside) {
    // Every even width: the middle column is exactly 0, the first column inside the frame's
    // line 360 / W east of -180; beyond the map, the nearer end.
    for (int width = 2; width <= 4096; width += 2) {
        ASSERT_EQ(CPickLatDialog::LongitudeAtColumn(width / 2, width), 0.0f) << width;
        ASSERT_EQ(CPickLatDialog::LongitudeAtColumn(1, width), float(360.0 / width - 180.0))
            << width;
    }
    for (int width : {525, 600}) {
        EXPECT_EQ(CPickLatDialog::LongitudeAtColumn(0, width), -180.0f);
        EXPECT_EQ(CPickLatDialog::LongitudeAtColumn(-40, width), -180.0f);
        EXPECT_EQ(CPickLatDialog::LongitudeAtColumn(width, width), 180.0f);
        EXPECT_EQ(CPickLatDialog::LongitudeAtColumn(width + 40, width), 180.0f);
    }
    EXPECT_EQ(CPickLatDialog::LongitudeAtColumn(10, 0), -180.0f);

    // The marker: two pixels inside the first and the last pixel of the map, whatever the
    // longitude, and on the column clicked (or the one before, the longitude being truncated).
    for (const QRect client : {QRect(0, 0, 525, 244), QRect(7, 9, 600, 300)}) {
        SCOPED_TRACE(client.width());
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const struct {
            double longitude;
            int column;
        } ends[] = {{-180, client.left() + 2}, {-1000, client.left() + 2},
                    {-inf, client.left() + 2}, {nan, client.left() + 2},
                    {180, client.right() - 2}, {500, client.right() - 2},
                    {inf, client.right() - 2}};
        for (const auto& end : ends)
            EXPECT_EQ(CPickLatDialog::MarkerColumn(end.longitude, client), end.column)
                << end.longitude;
        EXPECT_EQ(CPickLatDialog::MarkerColumn(0, client), client.left() + client.width() / 2);
        for (int offset = 2; offset < client.width() - 2; ++offset) {
            const int column = CPickLatDialog::MarkerColumn(
                CPickLatDialog::LongitudeAtColumn(offset, client.width()), client);
            ASSERT_LE(column, client.left() + offset) << offset;
            ASSERT_GE(column, client.left() + offset - 1) << offset;
        }
    }
}

// The desktop's font for the rest of a test, with dialog units that make the map an even or
// an odd number of pixels wide (75 horizontal base units).
class MapWidthFont {
public:
    explicit MapWidthFont(bool even) : m_saved(QApplication::font()) {
        for (int pixels = 8; pixels <= 30; ++pixels) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(pixels);
            if ((BaseUnitsOf(font).x % 2 == 0) == even) {
                QApplication::setFont(font);
                return;
            }
        }
        ADD_FAILURE() << "no font gives a map of that width";
    }
    ~MapWidthFont() { QApplication::setFont(m_saved); }
    MapWidthFont(const MapWidthFont&) = delete;
    MapWidthFont& operator=(const MapWidthFont&) = delete;

private:
    QFont m_saved;
};

TEST_F(PickLongitude, IsLaidOutInDialogUnitsOfTheDesktopFont) {
    for (bool even : {true, false}) {
        MapWidthFont font(even);
        auto dialog = Open(0.0f);
        const DialogBaseUnits base = BaseUnitsOf(QApplication::font());
        SCOPED_TRACE(base.x);
        EXPECT_EQ(dialog->windowTitle(), kCaption);
        EXPECT_EQ(dialog->size(), DialogSizeToPixels({372, 164}, base));
        EXPECT_EQ(Map(*dialog), DialogRectToPixels({7, 7, 300, 150}, base));
        auto* ok = FindControl<QPushButton>(dialog.get(), 1);
        auto* cancel = FindControl<QPushButton>(dialog.get(), 2);
        ASSERT_TRUE(ok && cancel);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->geometry(), DialogRectToPixels({315, 7, 50, 14}, base));
        EXPECT_EQ(cancel->text(), "Cancel");
        EXPECT_EQ(cancel->geometry(), DialogRectToPixels({315, 24, 50, 14}, base));
    }
}

TEST_F(PickLongitude, AClickStrictlyInsideTheMapPicksTheLongitudeUnderIt) {
    for (bool even : {true, false}) {
        SCOPED_TRACE(even ? "even width" : "odd width");
        MapWidthFont font(even);
        auto dialog = Open(42.5f);
        const QRect map = Map(*dialog);
        ASSERT_EQ(map.width() % 2 == 0, even);
        const int middleY = map.center().y();
        const int middleX = map.left() + map.width() / 2;
        const int quarterX = map.left() + map.width() / 4;
        const float unchanged = 42.5f;
        const struct {
            const char* where;
            QPoint at;
            float picked;
            Qt::MouseButton button = Qt::LeftButton;
        } cases[] = {
            {"the middle", {middleX, middleY}, even ? 0.0f : LongitudeAt(middleX, map)},
            {"one pixel inside the left line",
             {map.left() + 1, middleY},
             float(360.0 / map.width() - 180.0)},
            {"one pixel inside the right line",
             {map.right() - 1, middleY},
             LongitudeAt(map.right() - 1, map)},
            {"just below the top line", {quarterX, map.top() + 1}, LongitudeAt(quarterX, map)},
            {"just above the bottom line",
             {quarterX, map.bottom() - 1},
             LongitudeAt(quarterX, map)},
            {"on the left line", {map.left(), middleY}, unchanged},
            {"on the right line", {map.right(), middleY}, unchanged},
            {"on the top line", {middleX, map.top()}, unchanged},
            {"on the bottom line", {middleX, map.bottom()}, unchanged},
            {"beside the map", {map.right() + 4, middleY}, unchanged},
            {"below the map", {middleX, map.bottom() + 3}, unchanged},
            {"with the right button", {quarterX, middleY}, unchanged, Qt::RightButton},
        };
        for (const auto& c : cases) {
            dialog->m_fLongitude = unchanged;
            Click(*dialog, c.at, c.button);
            EXPECT_EQ(dialog->m_fLongitude, c.picked) << c.where << " at " << c.at.x();
            EXPECT_EQ(dialog->windowTitle(), CaptionFor(dialog->HoverLongitude())) << c.where;
        }
    }
}

TEST_F(PickLongitude, TheCaptionFollowsTheMouseWithinTheEnds) {
    auto dialog = Open(33.0f);
    EXPECT_EQ(dialog->windowTitle(), kCaption) << "the template's caption until the mouse moves";
    EXPECT_EQ(dialog->HoverLongitude(), 33.0f) << "starts at the value given";

    const QRect map = Map(*dialog);
    const int y = map.center().y();
    const QRegularExpression shape(
        QStringLiteral(R"(^Vantrel Orbilune - Pick Longitude \((-?\d+\.\d\d)\)$)"));
    // Across the whole dialog, the map's frame and the background beside it alike.
    for (int x = 0; x < dialog->width(); x += 5) {
        Move(*dialog, {x, y});
        const QString caption = dialog->windowTitle();
        const auto match = shape.match(caption);
        ASSERT_TRUE(match.hasMatch()) << caption.toStdString();
        const double shown = match.captured(1).toDouble();
        EXPECT_GE(shown, -180.0) << x;
        EXPECT_LE(shown, 180.0) << x;
        EXPECT_EQ(caption, CaptionFor(std::clamp(LongitudeAt(x, map), -180.0f, 180.0f))) << x;
    }
    // Beside the map the caption gives the nearer end; a move picks nothing.
    Move(*dialog, {map.left() - 3, map.top() - 2});
    EXPECT_EQ(dialog->windowTitle(), CaptionFor(-180.0f));
    Move(*dialog, {map.right() + 10, map.bottom() + 2});
    EXPECT_EQ(dialog->windowTitle(), CaptionFor(180.0f));
    Move(*dialog, {map.left() + map.width() / 4, y});
    EXPECT_EQ(dialog->windowTitle(), CaptionFor(LongitudeAt(map.left() + map.width() / 4, map)));
    EXPECT_EQ(dialog->m_fLongitude, 33.0f);
}

// The marker across one row of the map: 'L' the black frame line, 'k' the marker's black edge
// over the white map, 'r' its red line over the map, 'w' the map.
char Kind(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r < 40 && g < 40 && b < 40)
        return 'L';
    if (r > 240 && g > 240 && b > 240)
        return 'w';
    if (std::abs(r - 100) < 8 && std::abs(g - 100) < 8 && std::abs(b - 100) < 8)
        return 'k';
    if (r > 245 && std::abs(g - 100) < 8 && std::abs(b - 100) < 8)
        return 'r';
    return '?';
}

std::string Row(const QImage& shown, int y, int from, int to) {
    std::string kinds;
    for (int x = from; x <= to; ++x)
        kinds += Kind(shown.pixel(x, y));
    return kinds;
}

TEST_F(PickLongitude, TheMarkerKeepsTwoPixelsInsideTheEdgesAndOkKeepsTheValue) {
    UseSolidMap(Qt::white);
    const struct {
        float longitude;
        bool right; // which edge to look at
    } cases[] = {{500.0f, true}, {180.0f, true}, {-180.0f, false}, {-1000.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        auto dialog = Open(c.longitude);
        const QRect map = Map(*dialog);
        const QImage shown = Shown(*dialog);
        for (int y : {map.top() + 1, map.center().y(), map.bottom() - 1}) {
            if (c.right)
                EXPECT_EQ(Row(shown, y, map.right() - 5, map.right()), "wwkrkL") << y;
            else
                EXPECT_EQ(Row(shown, y, map.left(), map.left() + 5), "Lkrkww") << y;
        }
        // OK without a click hands back the value given, even one beyond the map.
        QTest::mouseClick(FindControl<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->m_fLongitude, c.longitude);
    }

    // A click moves the marker there; Cancel rejects.
    auto dialog = Open(-180.0f);
    const QRect map = Map(*dialog);
    const QPoint quarter(map.left() + map.width() / 4, map.center().y());
    Click(*dialog, quarter);
    const int x = map.left() + CPickLatDialog::MarkerColumn(dialog->m_fLongitude,
                                                            QRect(QPoint(0, 0), map.size()));
    EXPECT_NEAR(x, quarter.x(), 1);
    EXPECT_EQ(Row(Shown(*dialog), quarter.y(), x - 2, x + 2), "wkrkw");
    EXPECT_EQ(Row(Shown(*dialog), quarter.y(), map.left(), map.left() + 2), "Lww");
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), 2), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(PickLongitude, TheMapFillsTheFrameWestToEastAndIsLetGoWhenHidden) {
    auto dialog = Open(90.0f); // the marker three quarters across, in the blue half
    EXPECT_TRUE(dialog->HasMap());
    EXPECT_EQ(dialog->MapFailed(), 0);
    const QRect map = Map(*dialog);
    const QImage shown = Shown(*dialog);
    const QColor red(Qt::red), blue(Qt::blue), black(Qt::black);
    const int middle = map.left() + map.width() / 2;
    for (int y : {map.top() + 1, map.center().y(), map.bottom() - 1}) {
        EXPECT_EQ(shown.pixelColor(map.left(), y), black) << "the frame line, " << y;
        EXPECT_EQ(shown.pixelColor(map.left() + 1, y), red) << y;
        EXPECT_EQ(shown.pixelColor(middle - 3, y), red) << y;
        EXPECT_EQ(shown.pixelColor(middle + 3, y), blue) << y;
        EXPECT_EQ(shown.pixelColor(map.right() - 1, y), blue) << y;
        EXPECT_EQ(shown.pixelColor(map.right(), y), black) << "the frame line, " << y;
    }
    EXPECT_EQ(shown.pixelColor(middle, map.top()), black);
    EXPECT_EQ(shown.pixelColor(middle, map.bottom()), black);
    ASSERT_TRUE(testsupport::SaveScreenshot(dialog.get(),
                                            testsupport::ScreenshotPath("pick-longitude.png")));

    dialog->accept();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->HasMap()) << "the picture is let go when the dialog closes";
}

// The map is decoded on a worker thread: the dialog shows, paints and takes clicks while the
// decode is held, and a decode that ends after the dialog was closed is dropped.
TEST_F(PickLongitude, ShowingNeverWaitsForTheMapsDecode) {
    UseSolidMap(Qt::green);
    testsupport::HeldGate gate;
    std::atomic<QThread*> decodedOn = nullptr;
    auto dialog = std::make_unique<CPickLatDialog>();
    dialog->SetMapDecoder([&](const QString& path, QSize size) {
        decodedOn = QThread::currentThread();
        gate.Pass();
        return DecodePreview(path, size);
    });
    dialog->m_pSettings = &settings;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Reached(); }, 10'000));

    const QRect map = Map(*dialog);
    const QPoint quarter(map.left() + map.width() / 4, map.center().y());
    const QImage loading = Shown(*dialog);
    EXPECT_TRUE(gate.Holding()) << "the paint waited for the decode";
    EXPECT_TRUE(dialog->MapLoading());
    EXPECT_FALSE(dialog->HasMap());
    EXPECT_EQ(dialog->MapFailed(), 0);
    EXPECT_EQ(loading.pixelColor(quarter), dialog->palette().color(QPalette::Window));
    Click(*dialog, quarter);
    EXPECT_EQ(dialog->m_fLongitude, LongitudeAt(quarter.x(), map));

    gate.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->HasMap(); }, 20'000));
    EXPECT_NE(decodedOn.load(), dialog->thread()) << "decoded on the window's thread";
    EXPECT_EQ(Shown(*dialog).pixelColor(map.left() + map.width() / 8, map.center().y()),
              QColor(Qt::green));

    // Closed while its decode is held: the late picture is not taken.
    testsupport::HeldGate second;
    dialog->SetMapDecoder([&](const QString& path, QSize size) {
        second.Pass();
        return DecodePreview(path, size);
    });
    dialog->hide();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.Reached(); }, 10'000));
    dialog->hide();
    second.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.Passed(); }, 10'000));
    ASSERT_TRUE(platform::BackgroundPool()->waitForDone(30'000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->HasMap());
    EXPECT_FALSE(dialog->MapLoading());
}

TEST_F(PickLongitude, AOneBitPaletteMapShowsInItsColours) {
    // Larger than the map frame: the picture is scaled down, as day maps are.
    QImage mono(2000, 1000, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    const QString path = home.path() + QStringLiteral("/mono.png");
    ASSERT_TRUE(mono.save(path));
    settings.SetImg(path);

    auto dialog = Open(0.0f);
    EXPECT_EQ(dialog->MapFailed(), 0);
    const QRect map = Map(*dialog);
    const QImage shown = Shown(*dialog);
    const QColor red(Qt::red);
    // Left of the marker in the middle: the map alone.
    for (int y = map.top() + 1; y < map.bottom(); y += 5)
        for (int x = map.left() + 1; x < map.center().x() - 5; x += 5)
            ASSERT_EQ(shown.pixelColor(x, y), red) << x << "," << y;
}

TEST_F(PickLongitude, ADayImageThatCannotBeReadLeavesTheFrameEmptyAndClicksStillPick) {
    testsupport::WriteFile(home.path() + QStringLiteral("/broken.jpg"),
                           QByteArray("\xFF\xD8\xFF not a JPEG"));
    const QString paths[] = {home.path() + QStringLiteral("/broken.jpg"),
                             home.path() + QStringLiteral("/missing.png"), QString()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        settings.SetImg(path);
        auto dialog = Open(0.0f);
        EXPECT_EQ(dialog->MapFailed(), 1);
        const QRect map = Map(*dialog);
        const QColor background = dialog->palette().color(QPalette::Window);
        const QImage shown = Shown(*dialog);
        EXPECT_EQ(shown.pixelColor(map.left(), map.center().y()), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(map.left() + map.width() / 4, map.center().y()), background);

        const QPoint at(map.left() + map.width() / 4, map.center().y());
        Click(*dialog, at);
        EXPECT_EQ(dialog->m_fLongitude, LongitudeAt(at.x(), map));
        // The marker is drawn over the dialog's background.
        const QImage after = Shown(*dialog);
        const int x = map.left() + CPickLatDialog::MarkerColumn(dialog->m_fLongitude,
                                                                QRect(QPoint(0, 0), map.size()));
        const QColor line = after.pixelColor(x, at.y());
        EXPECT_GT(line.red(), line.green() + 60) << "red over the background";
        EXPECT_LT(after.pixelColor(x + 1, at.y()).lightness(), background.lightness() - 60);
        EXPECT_EQ(after.pixelColor(x + 2, at.y()), background);
    }
}

} // namespace
