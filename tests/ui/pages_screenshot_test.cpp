// Pictures of the Images and Layers pages with the shipped data, for looking at: written to
// tests/screenshots/ in the build folder.

#include "ui/opt_images_dialog.h"
#include "ui/opt_layers_dialog.h"

#include "support/held_gate.h"
#include "support/program_folder_override.h"
#include "ui/image_preview_frame.h"
#include "ui/page_fixture.h"
#include "ui/preview_ready.h"
#include "ui/vantrel_orbilune_dlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts a page on a window of its own, with the program folder pointed at the build folder, and
// saves what it shows as a PNG. The fixture already loads the page once while it is being made, so
// each test changes the settings afterwards and then calls show(), which loads them again.
// Previews are decoded in the background: one test waits for them before taking its picture,
// another holds the decoder at a gate to catch the page while it is still loading.
QString ScreenshotPath(const char* name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    return folder + "/" + name;
}

// The build folder, where the shipped data lies, one up from the tests.
QString BuildFolder() {
    // absolutePath() also removes the "..", so a program in /x/tests gives /x.
    return QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
}

TEST(PagesScreenshot, ImagesPageWithTheShippedMaps) {
    // Must come first: BuildFolder() asks for the application's directory, which needs the
    // application object, and it runs before the fixture could create one.
    testsupport::EnsureWidgetApplication();
    testsupport::ScopedProgramFolder folder(BuildFolder());
    testsupport::PageOnWindow<COptImagesDialog> p;
    p.settings.ResetToDefaults(); // the shipped maps
    p.page.show();
    // Without this wait the grab could catch previews that are still empty, and the pixel checks
    // below would depend on timing.
    ASSERT_TRUE(testsupport::PreviewsShownIn(&p.page));
    const QImage shot = p.page.grab().toImage();
    ASSERT_TRUE(testsupport::SaveScreenshot(&p.page, ScreenshotPath("images-page.png")));
    for (int id : {1049, 1050}) {
        const QRect preview = p.Control(id)->geometry();
        EXPECT_NE(shot.pixelColor(preview.center()), QColor(Qt::black))
            << id << ": a shipped map shows";
    }
}

TEST(PagesScreenshot, ImagesPageWhileItsPreviewsLoad) {
    testsupport::EnsureWidgetApplication();
    testsupport::ScopedProgramFolder folder(BuildFolder());
    // Declared before the page so that it is destroyed after it, since the decoders installed
    // below keep a reference to it.
    testsupport::HeldGate gate;
    testsupport::PageOnWindow<COptImagesDialog> p;
    for (auto* preview : p.page.findChildren<CImagePreviewFrame*>())
        preview->Cache().SetDecoder([&gate](const QString& path, QSize size) {
            gate.Pass();
            return DecodePreview(path, size);
        });
    // Copies of the shipped maps: files the page has not named yet.
    p.settings.ResetToDefaults();
    p.settings.SetAutoBM2(0);
    const QTemporaryDir copies;
    QString day, night;
    p.settings.GetImg(day);
    p.settings.GetImg2(night);
    ASSERT_TRUE(QFile::copy(day, copies.filePath("day.jpg")));
    ASSERT_TRUE(QFile::copy(night, copies.filePath("night.jpg")));
    p.settings.SetImg(copies.filePath("day.jpg"));
    p.settings.SetImg2(copies.filePath("night.jpg"));

    p.page.show();
    // Runs the event loop until a decoder stands at the gate, so the picture is taken while a
    // preview is certainly unfinished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Reached(); }, 10'000));
    ASSERT_TRUE(testsupport::SaveScreenshot(&p.page, ScreenshotPath("images-page-loading.png")));
    EXPECT_TRUE(gate.Holding()) << "the page waited for a preview";
}

TEST(PagesScreenshot, LayersPage) {
    testsupport::EnsureWidgetApplication();
    testsupport::ScopedProgramFolder folder(BuildFolder());
    testsupport::PageOnWindow<COptLayersDialog> p;
    p.settings.ResetToDefaults(); // the shipped layers
    p.settings.SetDrawLocations(1);
    p.settings.SetDrawBorders(0);
    p.settings.SetDrawZones(1);
    p.page.show();
    ASSERT_TRUE(testsupport::SaveScreenshot(&p.page, ScreenshotPath("layers-page.png")));
}

// The settings window as a new user first sees it, the preview drawn from the shipped maps: the
// picture of the window in the README (docs/settings-window.png is a copy of it).
TEST(PagesScreenshot, SettingsWindowWithItsPreview) {
    testsupport::EnsureWidgetApplication();
    testsupport::ScopedProgramFolder folder(BuildFolder());
    CVantrelOrbiluneDlg window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(testsupport::WallpaperPreviewShown(window.Preview()));
    EXPECT_TRUE(window.Preview()->Problem().isEmpty()) << window.Preview()->Problem().toStdString();
    ASSERT_TRUE(testsupport::SaveScreenshot(&window, ScreenshotPath("settings-window.png")));
}

} // namespace
