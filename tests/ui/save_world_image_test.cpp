// Save World Image: its defaults, the entry checks, series written by number at each step and
// the same as the command-line renderer's pictures, moments in UTC across daylight saving,
// failures told as failures, Close stopping a series and the wait for a wallpaper render.

#include "render/save_request.h"
#include "settings/vo_settings.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "ui/modal_dialog.h"
#include "ui/opt_advanced_dialog.h"
#include "ui/page_host.h"
#include "ui/save_world_image.h"
#include "ui/settings_window_interface.h"
#include "ui/url_catcher.h"
#include "ui/window_fixture.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace {

using Dlg = CSaveWorldImage;

// The window as far as the dialog asks it: whether a wallpaper render is under way.
struct FakeWindow : ISettingsWindow {
    // The dialog learns of a wallpaper render only by asking LiveRenderRunning(), so a test sets
    // this before clicking Save to hold the series back and clears it to let the series go on.
    bool rendering = false;
    void EnableUpdateNow() override {}
    void ReloadAllPages() override {}
    bool LiveRenderRunning() const override { return rendering; }
};

QString Home() {
    return QDir::homePath();
}

// Drives one shown dialog on settings freshly loaded from the quick hive. The tests fill the
// fields with Enter() and Start(), then either let Save() run to the closing message or click the
// buttons themselves when they must look at a series under way.
class SaveWorldImage : public ::testing::Test {
protected:
    // The order matters: the application has to exist before any widget, the hive has to be
    // written before it is loaded, and the dialog gets its settings and window before it is shown.
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        testsupport::WriteQuickHive();
        settings.LoadFromRegistry();
        dialog = std::make_unique<Dlg>();
        dialog->m_pSettings = &settings;
        dialog->m_pWindow = &window;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Controls carry their numeric id as object name, so id 1079 is found as "1079". The type must
    // match as well: a child of another class counts as missing and is reported with its id.
    template <class T = QLineEdit> T* Control(int id) {
        T* control = dialog->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }
    // Height comes before width, as in "50", "100" for a picture 100 pixels wide and 50 high.
    void Enter(const QString& images, const QString& step, const QString& height,
               const QString& width, const QString& path) {
        Control(Dlg::kImagesId)->setText(images);
        Control(Dlg::kStepId)->setText(step);
        Control(Dlg::kHeightId)->setText(height);
        Control(Dlg::kWidthId)->setText(width);
        Control(Dlg::kPathId)->setText(path);
    }
    // The date and time go into the pickers as they stand, without conversion, so the argument
    // must already be in UTC, as Utc() gives it.
    void Start(const QDateTime& utc) {
        Control<QDateEdit>(Dlg::kDateId)->setDate(utc.date());
        Control<QTimeEdit>(Dlg::kTimeId)->setTime(utc.time());
    }
    // Clicks Save and answers the message box that ends it: "caption|text".
    QString Save(int seconds = 60) {
        // In place before the click, so that a box opening during the click itself is caught too.
        testsupport::MessageBoxCatcher box(seconds);
        QTest::mouseClick(Control<QPushButton>(Dlg::kSaveId), Qt::LeftButton);
        testsupport::WaitUntil([&] { return box.seen(); }, seconds);
        return box.text();
    }

    // The dialog holds pointers to these settings and to the window. Both are declared before it
    // and so outlive it, since members are destroyed in reverse order.
    CVOSettings settings;
    FakeWindow window;
    std::unique_ptr<Dlg> dialog;
};

QDateTime Utc(int year, int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

TEST(SaveWorldImageFromAdvancedPage, OpensWithItsDefaultsOnTheLiveSettings) {
    testsupport::EnsureWidgetApplication();
    testsupport::PageHost host;
    auto* page = host.AddPage<COptAdvancedDialog>();
    host.ShowPage(page);
    // The checks in the handler run only if the dialog opens; without this flag the test would
    // pass when the click opened nothing.
    bool opened = false;
    testsupport::WhenDialogOpens<Dlg>([&](Dlg* dialog) {
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), "Vantrel Orbilune - Save World Image");
        // Compares addresses: the dialog works on the very settings object of the pages, not on a
        // copy.
        EXPECT_EQ(dialog->m_pSettings, &host.settings);
        auto text = [dialog](int id) {
            return dialog->findChild<QLineEdit*>(QString::number(id))->text();
        };
        EXPECT_EQ(dialog->findChild<QDateEdit*>("1079")->date(),
                  QDate(QDate::currentDate().year(), 1, 1));
        EXPECT_EQ(dialog->findChild<QTimeEdit*>("1042")->time(), QTime(12, 0));
        EXPECT_EQ(text(Dlg::kImagesId), "1");
        // 1440 minutes, one picture a day.
        EXPECT_EQ(text(Dlg::kStepId), "1440");
        EXPECT_EQ(text(Dlg::kHeightId), "200");
        EXPECT_EQ(text(Dlg::kWidthId), "400");
        EXPECT_EQ(text(Dlg::kPathId), "");
        EXPECT_TRUE(testsupport::SaveScreenshot(
            dialog, testsupport::ScreenshotPath("dialog-save-world-image.png")));
        // The dialog is open during the click below, which returns only once it has been closed
        // here.
        dialog->reject();
    });
    QTest::mouseClick(page->Control<QPushButton>(1067), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(SaveWorldImage, CollectsEveryEntryErrorInOneWarningAndSavesNothing) {
    struct Case {
        const char *images, *step, *height, *width, *path;
        QString expected;
    };
    const QString kImages = "Number of images must be at least 1.",
                  kStep = "Step size must be at least 1 minute.",
                  kHeight = "Height must be at least 1 pixel.",
                  kWidth = "Width must be at least 1 pixel.",
                  kPath = "Save path missing or invalid.";
    // The third row fails every check at once: a letter, a negative number after a space, an empty
    // field, a hexadecimal number and no path. The messages keep the order of the checks,
    // whichever fields are wrong.
    const Case cases[] = {
        {"0", "1440", "200", "0", "a.jpg", kImages + "\n" + kWidth},
        {"1", "1440", "200", "400", "", kPath},
        {"x", " -5", "", "0x9", "", QStringList{kImages, kStep, kHeight, kWidth, kPath}.join("\n")},
        {"3", "0", "-1", "400", "a.jpg", kStep + "\n" + kHeight},
    };
    // One dialog takes all the cases in turn, so it must stay usable after each warning.
    for (const Case& c : cases) {
        Enter(c.images, c.step, c.height, c.width, c.path);
        EXPECT_EQ(Save(), "Vantrel Orbilune|Please correct the following errors:\n" + c.expected)
            << c.images;
    }
    // A path without a folder is taken relative to the home, so a picture saved by mistake would
    // be here.
    EXPECT_FALSE(QFileInfo::exists(Home() + "/a.jpg"));
    EXPECT_FALSE(SaveSeriesRuns());
}

TEST_F(SaveWorldImage, WritesASeriesByNumberAtEachStepAsTheRendererDraws) {
    QDir().mkpath(Home() + "/out");
    Start(Utc(2026, 1, 1, 12));
    // Three pictures an hour apart: 12:00, 13:00 and 14:00. In a series the number takes the place
    // of the name "world"; only the folder and the extension are kept.
    Enter("3", "60", "50", "100", Home() + "/out/world.jpg");
    EXPECT_EQ(Save(),
              "Vantrel Orbilune|Save Complete.\n\n3 images were saved in " + Home() + "/out.");
    EXPECT_EQ(QDir(Home() + "/out").entryList(QDir::Files),
              QStringList({"00000001.jpg", "00000002.jpg", "00000003.jpg"}));
    // The request of the last picture stays in the live settings, the series has ended.
    EXPECT_FALSE(SaveSeriesRuns());
    // The last of three is two steps after the start: 12:00 + 2 x 60 minutes = 14:00.
    EXPECT_EQ(render::ToDateTime(settings.m_stSaveTime), Utc(2026, 1, 1, 14));
    EXPECT_EQ(settings.m_csSavePath, Home() + "/out/00000003.jpg");

    // The second picture is the renderer's picture of 13:00.
    QProcess renderer;
    renderer.start(RENDER_PROGRAM_PATH,
                   {"--utc", "2026-01-01 13:00", "--size", "100x50", Home() + "/cli.jpg"});
    ASSERT_TRUE(renderer.waitForFinished(60'000));
    ASSERT_EQ(renderer.exitCode(), 0) << renderer.readAllStandardError().toStdString();
    // Compared byte for byte, so the JPEG encoding has to agree as well as the drawing.
    EXPECT_EQ(testsupport::ReadFile(Home() + "/out/00000002.jpg"),
              testsupport::ReadFile(Home() + "/cli.jpg"));
}

TEST_F(SaveWorldImage, ADateBefore1970IsDrawnAndAPathWithoutAFolderIsInTheHome) {
    Start(Utc(1969, 7, 20, 20, 17));
    // A single picture keeps the name entered and gets no number.
    Enter("1", "1440", "50", "100", "moon-landing.jpg");
    EXPECT_EQ(Save(), "Vantrel Orbilune|Save Complete.\n\nThe image was saved as " + Home() +
                          "/moon-landing.jpg.");
    EXPECT_TRUE(QImage(Home() + "/moon-landing.jpg").size() == QSize(100, 50));
    EXPECT_EQ(render::ToDateTime(settings.m_stSaveTime), Utc(1969, 7, 20, 20, 17));
}

TEST_F(SaveWorldImage, TurnsAwayASeriesThatRunsPastTheMomentsItCanDraw) {
    Start(Utc(2099, 12, 31, 12));
    // The first picture, at noon on 31 December 2099, could be drawn; the second would fall on 1
    // January 2100. The whole series is checked before anything is written, so the first is not
    // saved either.
    Enter("2", "1440", "50", "100", Home() + "/late.jpg");
    const QString answer = Save();
    EXPECT_TRUE(answer.startsWith("Vantrel Orbilune|Pictures can only show moments between 1 "
                                  "March 1900 and 31 December 2099 (UTC)"))
        << answer.toStdString();
    EXPECT_TRUE(QDir(Home()).entryList({"*.jpg"}, QDir::Files).isEmpty());
    // The pickers hold nothing earlier than that either.
    EXPECT_EQ(Control<QDateEdit>(Dlg::kDateId)->minimumDate(), QDate(1900, 3, 1));
}

TEST_F(SaveWorldImage, TellsWhichPictureCouldNotBeSavedAndWhy) {
    // A file where the folder should be fails whoever runs the test.
    testsupport::WriteFile(Home() + "/blocker", "not a folder");
    Enter("2", "60", "50", "100", Home() + "/blocker/world.jpg");
    const QString answer = Save();
    // Only the beginning is compared, because the reason follows the path. The path is the
    // numbered one of the first picture, not the name entered.
    EXPECT_TRUE(answer.startsWith("Vantrel Orbilune|No image was saved.\n\nFailed to save " +
                                  Home() + "/blocker/00000001.jpg"))
        << answer.toStdString();
    EXPECT_FALSE(answer.contains("Save Complete."));
    EXPECT_FALSE(SaveSeriesRuns());
    EXPECT_TRUE(Control<QPushButton>(Dlg::kSaveId)->isEnabled());
}

TEST_F(SaveWorldImage, CloseStopsASeriesAfterThePictureInProgress) {
    QDir().mkpath(Home() + "/long");
    // So many pictures that the series cannot end by itself before Close is clicked.
    Enter("100000", "1", "50", "100", Home() + "/long/x.jpg");
    // Clicked directly, as Save() would wait for the box that ends the series.
    QTest::mouseClick(Control<QPushButton>(Dlg::kSaveId), Qt::LeftButton);
    auto* progress = Control<QProgressBar>(Dlg::kProgressId);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return progress->value() >= 1; }, 60));
    EXPECT_TRUE(SaveSeriesRuns()); // no wallpaper render meanwhile
    EXPECT_FALSE(Control<QLineEdit>(Dlg::kPathId)->isEnabled());
    EXPECT_TRUE(testsupport::SaveScreenshot(
        dialog.get(), testsupport::ScreenshotPath("dialog-save-world-image-saving.png")));

    testsupport::MessageBoxCatcher box;
    QTest::mouseClick(Control<QPushButton>(Dlg::kCloseId), Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return box.seen(); }, 30));
    // Counted only after the box has appeared, when no further picture is being written, so the
    // number in the message must equal the files in the folder.
    const auto written = QDir(Home() + "/long").entryList(QDir::Files).size();
    // The folder on a line of its own, whole, so that wrapping never breaks it.
    EXPECT_EQ(box.text(), QString("Vantrel Orbilune|Saving stopped: %1 of 100000 images were "
                                  "saved in\n%2/long")
                              .arg(written)
                              .arg(Home()));
    EXPECT_GE(written, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(SaveSeriesRuns());
}

TEST_F(SaveWorldImage, WaitsForAWallpaperRenderBeforeTheFirstPicture) {
    window.rendering = true;
    Enter("1", "1440", "50", "100", Home() + "/after.jpg");
    QTest::mouseClick(Control<QPushButton>(Dlg::kSaveId), Qt::LeftButton);
    EXPECT_TRUE(dialog->seriesRunning());
    EXPECT_TRUE(SaveSeriesRuns()); // and none starts from now on
    // Several rounds of events give a series that failed to wait the chance to show itself.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(Home() + "/after.jpg"));

    testsupport::MessageBoxCatcher box;
    // Nothing notifies the dialog of this change; it has to ask the window again by itself.
    window.rendering = false;
    ASSERT_TRUE(testsupport::WaitUntil([&] { return box.seen(); }, 30));
    EXPECT_TRUE(box.text().contains("Save Complete.")) << box.text().toStdString();
    EXPECT_TRUE(QFileInfo::exists(Home() + "/after.jpg"));
}

TEST_F(SaveWorldImage, MomentsStepInUtcAcrossDaylightSaving) {
    testsupport::ScopedEnv zone("TZ", QByteArray("Europe/Berlin"));
    // Makes the C library take up the TZ just set.
    tzset();
    Start(Utc(2026, 1, 1, 12));
    Enter("365", "1440", "200", "400", Home() + "/year/x.jpg");
    // Works out the series without drawing it, so a year of pictures costs nothing and the folder
    // need not exist.
    const SeriesPlan plan = dialog->PlanFromEntries();
    ASSERT_EQ(plan.count, 365);
    // Berlin moves its clocks on 29 March and 25 October 2026; the pictures do not move.
    for (int i = 0; i < plan.count; ++i)
        ASSERT_EQ(render::ToDateTime(render::SeriesInstant(plan.start, i, plan.stepMinutes)),
                  Utc(2026, 1, 1, 12).addDays(i))
            << i;
    // Indexes count from 0 and file names from 1, so index 364 is number 365.
    EXPECT_EQ(plan.pathOf(364), Home() + "/year/00000365.jpg");
    tzset();
}

TEST_F(SaveWorldImage, ChoosesTheFileWithAJpegSaveDialog) {
    testsupport::WhenDialogOpens<QFileDialog>([](QFileDialog* chooser) {
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(chooser->defaultSuffix(), "jpg");
        EXPECT_EQ(chooser->nameFilters(), QStringList({"JPEG Files (*.jpg)", "All Files (*)"}));
        EXPECT_FALSE(chooser->testOption(QFileDialog::DontConfirmOverwrite));
        // Chosen without an extension, so that the default suffix has to turn "chosen" into
        // "chosen.jpg".
        chooser->selectFile(Home() + "/chosen");
        // QFileDialog declares accept() protected while QDialog has it public; the call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(chooser)->accept(); // as the Save button does
    });
    QTest::mouseClick(Control<QPushButton>(Dlg::kBrowseId), Qt::LeftButton);
    EXPECT_EQ(Control(Dlg::kPathId)->text(), Home() + "/chosen.jpg");
}

TEST_F(SaveWorldImage, HelpOpensItsPage) {
    testsupport::WindowTestFolder folder;
    testsupport::UrlCatcher catcher({"file"});
    QTest::mouseClick(Control<QPushButton>(Dlg::kHelpId), Qt::LeftButton);
    // Stops the test here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(folder.path() + "/help/save.htm"));
}

} // namespace
