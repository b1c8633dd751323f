// The settings window's live preview: the wallpaper as the controls stand, drawn on a worker
// thread, following every change, never holding up the window, showing why when it cannot draw.

#include "settings/vo_settings.h"
#include "support/held_gate.h"
#include "support/http_server.h"
#include "ui/modal_dialog.h"
#include "ui/preview_render_queue.h"
#include "ui/settings_page.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/wallpaper_preview.h"
#include "ui/window_fixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

namespace {

using Dlg = CVantrelOrbiluneDlg;
constexpr int kBoundMs = 30'000;

class WallpaperPreview : public ::testing::Test {
protected:
    testsupport::WindowTestFolder folder;
};

// Shows the window and waits for its first preview picture.
void ShowAndWaitForPreview(Dlg& window) {
    QSignalSpy shown(window.Preview(), &CWallpaperPreview::pictureShown);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(shown.count() > 0 || shown.wait(kBoundMs));
}

// A picture of one colour, for renderers that only have to be told apart.
PreviewPicture Plain(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return {image, {}, {}};
}

TEST_F(WallpaperPreview, AControlChangeDrawsANewPictureOfTheSettingsAsEdited) {
    testsupport::WriteQuickHive();
    Dlg window;
    ShowAndWaitForPreview(window);
    CWallpaperPreview* preview = window.Preview();
    const QImage before = preview->Picture().image;
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(preview->Problem().isEmpty());
    // The primary monitor's shape (the test's screen is 1280 x 1024).
    EXPECT_NEAR(double(before.height()) / before.width(), 0.8, 0.02);
    EXPECT_FALSE(preview->accessibleName().isEmpty());
    EXPECT_FALSE(preview->toolTip().isEmpty());

    // Typed, not stored: the live settings keep their longitude, the preview shows the new one.
    QSignalSpy shown(preview, &CWallpaperPreview::pictureShown);
    auto* longitude = window.Page(0)->findChild<QLineEdit*>("1043");
    longitude->setText(QStringLiteral("90"));
    ASSERT_TRUE(shown.wait(kBoundMs));
    EXPECT_NE(preview->Picture().image, before) << "the map turned by 90 degrees";
    EXPECT_EQ(window.Settings().GetCenterLatitude(), 0.0f) << "nothing stored";
    EXPECT_EQ(window.EditedSettings()->GetCenterLatitude(), 90.0f);

    // Back to where it was: the same picture as at first.
    shown.clear();
    longitude->setText(QStringLiteral("0"));
    ASSERT_TRUE(shown.wait(kBoundMs));
    EXPECT_EQ(preview->Picture().image, before);
    EXPECT_FALSE(window.findChild<QLabel*>("previewCaption")->text().isEmpty());
}

// Every kind of control asks for a picture of the settings as edited: a text typed, a box
// ticked, a choice made, a number spun, a colour chosen in its dialog (which writes the settings
// without a control changing).
TEST_F(WallpaperPreview, EveryKindOfControlAsksForAPictureOfItsChange) {
    testsupport::WriteQuickHive();
    Dlg window;
    QString drawnFor; // the settings' dump the last picture was drawn from
    std::mutex drawn;
    window.Preview()->Queue().SetRenderer(
        [&](CVOSettings& settings, const platform::SystemTime&, QSize size) {
            const std::lock_guard lock(drawn);
            drawnFor = settings.Dump();
            return Plain(size, Qt::gray);
        });
    ShowAndWaitForPreview(window);
    auto* general = window.Page(0);
    auto* layers = window.Page(2);
    const struct {
        const char* what;
        std::function<void()> change;
        const char* dumped; // a line of the settings' dump after it
    } cases[] = {
        {"typed", [&] { general->findChild<QLineEdit*>("1043")->setText("45"); },
         "m_fCenterLatitude = 45.0"},
        {"ticked",
         [&] {
             auto* borders = layers->findChild<QCheckBox*>("1058");
             QTest::mouseClick(borders, Qt::LeftButton, {}, QPoint(4, borders->height() / 2));
         },
         "m_bDrawBorders = 1"},
        {"chosen", [&] { general->findChild<QComboBox*>("1047")->setCurrentIndex(0); },
         "m_dwMonitors = 0"},
        {"spun",
         [&] {
             layers->findChild<QCheckBox*>("1074")->setChecked(true);
             layers->findChild<QSpinBox*>("1075")->setValue(35);
         },
         "m_dwMoonlightPercent = 35"},
        {"coloured",
         [&] {
             testsupport::WhenDialogOpens<QColorDialog>([](QColorDialog* dialog) {
                 dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
                 dialog->accept();
             });
             QTest::mouseClick(layers->findChild<QPushButton*>("1061"), Qt::LeftButton);
         },
         "m_crColorBorders = 5649426"},
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Preview()->Queue().Drawing(); }, kBoundMs));
    // The Layers page shown, so that its buttons take clicks.
    auto* list = window.findChild<QListWidget*>("1035");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    ASSERT_EQ(window.CurrentPage(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy shown(window.Preview(), &CWallpaperPreview::pictureShown);
        c.change();
        ASSERT_TRUE(shown.wait(kBoundMs));
        const std::lock_guard lock(drawn);
        EXPECT_TRUE(drawnFor.contains(QString::fromLatin1(c.dumped))) << drawnFor.toStdString();
    }
}

TEST_F(WallpaperPreview, TheWindowGoesOnWhileAPictureIsDrawn) {
    testsupport::WriteQuickHive();
    testsupport::HeldGate gate;
    Dlg window;
    window.Preview()->Queue().SetRenderer(
        [&gate](CVOSettings&, const platform::SystemTime&, QSize size) {
            gate.Pass();
            return Plain(size, Qt::green);
        });
    QSignalSpy shown(window.Preview(), &CWallpaperPreview::pictureShown);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Holding(); }, kBoundMs));

    // The worker is held: timers fire, clicks tick boxes, the preview paints its placeholder.
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired; }, kBoundMs));
    auto* terminator = window.Page(0)->findChild<QCheckBox*>("1039");
    const bool wasChecked = terminator->isChecked();
    QTest::mouseClick(terminator, Qt::LeftButton, {}, QPoint(4, terminator->height() / 2));
    EXPECT_NE(terminator->isChecked(), wasChecked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Preview()->Queue().Waiting(); }, kBoundMs))
        << "the click's picture waits its turn";
    window.Preview()->repaint();
    EXPECT_TRUE(gate.Holding()) << "the window did not wait for the picture";
    EXPECT_EQ(shown.count(), 0);

    gate.Open();
    ASSERT_TRUE(shown.wait(kBoundMs));
    EXPECT_EQ(window.Preview()->Picture().image.pixelColor(0, 0), QColor(Qt::green));
}

// A picture that ends after a newer request is dropped unseen; of the requests that came while
// it was drawn only the newest is drawn.
TEST_F(WallpaperPreview, AStalePictureIsDroppedAndOnlyTheNewestRequestIsDrawn) {
    testsupport::HeldGate gate;
    CPreviewRenderQueue queue;
    // Each picture's colour is its settings' night transparency, so that it tells which
    // request it was drawn for.
    queue.SetRenderer([&gate](CVOSettings& settings, const platform::SystemTime&, QSize size) {
        gate.Pass();
        return Plain(size, QColor(int(settings.GetMaxNightTrans()), 0, 0));
    });
    auto request = [&queue](int trans) {
        auto settings = std::make_shared<CVOSettings>();
        settings->SetMaxNightTrans(uint32_t(trans));
        queue.Request(settings, platform::GetSystemTimeUtc(), QSize(16, 10));
    };
    QSignalSpy ready(&queue, &CPreviewRenderQueue::pictureReady);
    request(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Holding(); }, kBoundMs));
    request(20);
    request(30); // replaces 20, which is never drawn
    EXPECT_EQ(queue.Started(), 1);
    gate.Open();
    ASSERT_TRUE(ready.wait(kBoundMs));
    QTest::qWait(0);
    EXPECT_EQ(ready.count(), 1) << "only the newest picture is shown";
    EXPECT_EQ(queue.Picture().image.pixelColor(0, 0), QColor(30, 0, 0));
    EXPECT_EQ(queue.Started(), 2) << "10 and 30";
    EXPECT_EQ(queue.Dropped(), 1) << "10's picture, stale when it ended";
    EXPECT_FALSE(queue.Drawing());
}

// The preview asks no server: without a fresh clouds picture it goes without the clouds, and
// with the position to be found by the geolocation service it goes without the marker, and says
// both. The servers here take requests and never answer, so a preview that asked would wait.
TEST_F(WallpaperPreview, AsksNoServerAndSaysWhatItGoesWithout) {
    testsupport::HttpTestServer server;
    server.Serve("/api/get.html?position=true", testsupport::HttpTestServer::Route::Silent());
    server.Serve("/clouds.txt", testsupport::HttpTestServer::Route::Silent());
    qputenv("VANTREL_ORBILUNE_GEO_URL", server.Base().toUtf8());
    qputenv("VANTREL_ORBILUNE_VENDOR_URL", server.Base().toUtf8());
    testsupport::WriteQuickHive("\"GeoLocate\"=dword:00000001\n");
    {
        Dlg window;
        window.Page(2)->findChild<QCheckBox*>("1067")->setChecked(true); // the clouds
        ShowAndWaitForPreview(window);
        EXPECT_FALSE(window.Preview()->Picture().image.isNull());
        const QString caption = window.Preview()->Caption();
        EXPECT_TRUE(caption.contains("Without the clouds")) << caption.toStdString();
        EXPECT_TRUE(caption.contains("Without your position")) << caption.toStdString();
        EXPECT_TRUE(server.Requests().empty());
    }
    qunsetenv("VANTREL_ORBILUNE_GEO_URL");
    qunsetenv("VANTREL_ORBILUNE_VENDOR_URL");
}

// A day map that cannot be read: the preview says why, in words, instead of a black picture.
TEST_F(WallpaperPreview, AMapThatCannotBeReadShowsTheReason) {
    testsupport::WriteQuickHive();
    const QString text = QDir::home().filePath("notes.jpg");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all\n");
    file.close();
    Dlg window;
    window.Settings().SetImg(text);
    ShowAndWaitForPreview(window);
    CWallpaperPreview* preview = window.Preview();
    EXPECT_TRUE(preview->Picture().image.isNull());
    const QString problem = preview->Problem();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Day image: "))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(text)) << problem.toStdString();
    EXPECT_EQ(preview->accessibleDescription(), problem);
    EXPECT_TRUE(window.findChild<QLabel*>("previewCaption")->text().contains(problem));

    // The box shows the reason: its inside is the palette's base with text, never black.
    const QImage shot = preview->grab().toImage();
    const QRect inside = preview->contentsRect();
    int black = 0, text_ = 0;
    const QColor base = preview->palette().color(QPalette::Base);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            black += c == QColor(Qt::black);
            text_ += c != base;
        }
    EXPECT_LT(black, inside.width() * inside.height() / 10);
    EXPECT_GT(text_, 50) << "the reason is written";
}

} // namespace
