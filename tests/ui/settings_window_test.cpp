// The settings window as a user drives it: start-up writes, OK, Cancel, Update Now, the page
// list, Help, About and the layout, on Xvfb in a temporary home.

#include "app/screen_saver_install.h"
#include "app/updater_autostart.h"
#include "net/service_hosts.h"
#include "platform/named_lock.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "ui/about_dlg.h"
#include "ui/application_font.h"
#include "ui/modal_answer.h"
#include "ui/page_navigation.h"
#include "ui/preview_ready.h"
#include "ui/settings_page.h"
#include "ui/url_catcher.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/wallpaper_preview.h"
#include "ui/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testsupport::ReadHive;
using Dlg = CVantrelOrbiluneDlg;

// Children are looked up by object name, which is the control id in decimal. findChild returns
// null when no child has that name, and the tests pass most results straight on, so an id that
// changes in the window shows up as a crash here and not as a failed check.
QPushButton* Button(const QWidget& window, int id) {
    return window.findChild<QPushButton*>(QString::number(id));
}
QListWidget* PageList(const QWidget& window) {
    return window.findChild<QListWidget*>(QString::number(Dlg::kPageListId));
}

// Key clicks and focus need an active window, hence the wait. A failing ASSERT in a helper returns
// from the helper alone: the calling test is marked as failed but goes on.
void ShowAndWait(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The values of the settings file, one "name"=value line each.
QList<QByteArray> HiveValues() {
    // Lines that do not begin with a quote, such as headers and blanks, are skipped. The file's
    // order is kept, so comparing two of these lists is sensitive to order unless both are sorted
    // first.
    QList<QByteArray> values;
    for (const QByteArray& line : ReadHive().split('\n'))
        if (line.startsWith('"'))
            values << line;
    return values;
}

class SettingsWindow : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this folder is made before the body runs and
    // goes away after it. Its path() is the program folder in which the tests expect the help
    // pages and the program names.
    testsupport::WindowTestFolder folder;
};

TEST_F(SettingsWindow, AFirstStartLeavesEveryValueInTheSettingsFileEvenAfterCancel) {
    ASSERT_FALSE(QFileInfo::exists(testsupport::HivePath()));
    auto window = std::make_unique<Dlg>();
    const QList<QByteArray> atStart = HiveValues();
    EXPECT_EQ(atStart.size(), 51);
    EXPECT_TRUE(atStart.contains("\"UpdateFreqMins\"=dword:0000000f"));
    EXPECT_TRUE(atStart.contains("\"MinorVer\"=dword:00000016"));

    ShowAndWait(*window);
    window->Settings().SetUpdateFreq(99);
    QTest::mouseClick(Button(*window, Dlg::kCancelId), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(HiveValues(), atStart);
    EXPECT_EQ(window->Settings().GetUpdateFreq(), 15u);
}

TEST_F(SettingsWindow, EscapeAfterUpdateNowRestoresTheSettingsFile) {
    testsupport::WriteQuickHive("\"UpdateFreqMins\"=dword:00000014\n"
                                "\"GeoLatitude\"=\"52.52\"\n\"GeoLongitude\"=\"13.40\"\n");
    auto window = std::make_unique<Dlg>();
    const QByteArray atStart = ReadHive();
    ShowAndWait(*window);

    window->Settings().SetUpdateFreq(33);   // as a page would store it
    window->Settings().SetGeoLatitude("0"); // as the settings file's own position could be
    QPushButton* updateNow = Button(*window, Dlg::kUpdateNowId);
    ASSERT_TRUE(updateNow->isEnabled());
    QTest::mouseClick(updateNow, Qt::LeftButton);
    EXPECT_TRUE(window->Scheduler().renderRunning());
    EXPECT_FALSE(updateNow->isEnabled()) << "while the render runs";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return updateNow->isEnabled(); }, 30))
        << "Update Now is offered again once the render has ended";
    EXPECT_TRUE(QFileInfo::exists(testsupport::CurrentImagePath()));
    EXPECT_EQ(ReadHive(), atStart) << "Update Now writes nothing";

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(window->Settings().GetUpdateFreq(), 20u);
    EXPECT_EQ(window->Settings().GetGeoLatitude(), "52.52");
    EXPECT_EQ(ReadHive(), atStart);
    EXPECT_TRUE(atStart.contains("\"GeoLatitude\"=\"52.52\"\n\"GeoLongitude\"=\"13.40\"\n"))
        << "the own position is kept through the window";
}

TEST_F(SettingsWindow, OkWritesTheSettingsStartsARenderAndKeepsTheUpdaterStarted) {
    testsupport::WriteQuickHive();
    // With any earlier image removed, the one found at the end of the first half must come from
    // the render that OK started.
    QFile::remove(testsupport::CurrentImagePath());
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    // Typed into the General page, which OK stores.
    auto* frequency = window->findChild<QLineEdit*>("1038");
    ASSERT_NE(frequency, nullptr);
    // The text sits in the control and not yet in the settings. OK has to collect it from the page
    // before it saves: 33 becomes dword 00000021.
    frequency->setText("33");
    QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(ReadHive().contains("\"UpdateFreqMins\"=dword:00000021\n"));
    EXPECT_TRUE(window->Scheduler().renderRunning());
    // Mode 1 renders: the autostart entry names the program; there is none in this program
    // folder, so no updater could be started.
    const QByteArray entry = testsupport::ReadFile(AutostartEntryPath());
    EXPECT_TRUE(entry.contains("Exec=" + QDir(folder.path()).filePath("vantrel-orbilune").toUtf8() +
                               " /s\n"))
        << entry.toStdString();
    // A pid of 0 means that this window started no updater.
    EXPECT_EQ(window->StartedUpdaterPid(), 0);
    window.reset(); // waits for the render
    // A null QImage would mean a missing file or one that cannot be decoded, so this asks for more
    // than the file's existence. It must come after the window is destroyed, or the render might
    // still be writing.
    EXPECT_FALSE(QImage(testsupport::CurrentImagePath()).isNull());

    // Mode 0 takes the autostart entry away again.
    window = std::make_unique<Dlg>();
    auto* mode = window->findChild<QComboBox*>("1037");
    ASSERT_NE(mode, nullptr);
    mode->setCurrentIndex(0); // disabled
    // Calling accept() takes the OK path without a click, so the window need not be shown. The
    // combo box index is the mode number, here 0.
    window->accept();
    EXPECT_FALSE(QFileInfo::exists(AutostartEntryPath()));
}

// Types into a field of the Advanced page, as the user would; OK stores every page.
void Type(Dlg& window, int id, const QString& text) {
    auto* field = window.Page(3)->findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(field, nullptr) << id;
    field->setText(text);
}
constexpr int kSunsetEdit = 1064;
constexpr int kMaxNightTransEdit = 1065;

// Another process saving one value, as the programs save: under the lock, merged, renamed.
void SaveFromAnotherProcess(const char* name, const char* value) {
    QProcess tool;
    tool.start(QStringLiteral(HIVE_TOOL_PATH),
               {"set", "Software\\Vantrel\\Vantrel Orbilune", name, value});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0);
}

// Two windows open at once, each saving what it changed, in either order: the file keeps both.
TEST_F(SettingsWindow, TwoWindowsSavingDifferentValuesKeepBoth) {
    for (const bool sunsetFirst : {false, true}) {
        SCOPED_TRACE(sunsetFirst ? "the Sunset window first" : "the night window first");
        testsupport::WriteQuickHive();
        auto sunsetWindow = std::make_unique<Dlg>();
        auto nightWindow = std::make_unique<Dlg>();
        Type(*sunsetWindow, kSunsetEdit, "8.50");
        Type(*nightWindow, kMaxNightTransEdit, "40");
        std::vector<Dlg*> order = {nightWindow.get(), sunsetWindow.get()};
        if (sunsetFirst)
            std::swap(order[0], order[1]);
        for (Dlg* window : order)
            window->accept();
        const QList<QByteArray> values = HiveValues();
        EXPECT_TRUE(values.contains("\"MaxNightTrans\"=dword:00000028"));
        EXPECT_TRUE(values.contains("\"Sunset\"=\"8.50\""));
    }
}

// What another process saved while the window was open stays through Cancel, through Update
// Now and Cancel, and through an OK that changed nothing, which writes nothing at all.
TEST_F(SettingsWindow, AValueSavedElsewhereWhileTheWindowIsOpenStays) {
    enum class Close { Cancel, UpdateNowThenCancel, OkUnchanged, OkOtherValue };
    for (const Close close :
         {Close::Cancel, Close::UpdateNowThenCancel, Close::OkUnchanged, Close::OkOtherValue}) {
        SCOPED_TRACE(int(close));
        testsupport::WriteQuickHive();
        auto window = std::make_unique<Dlg>();
        ShowAndWait(*window);
        SaveFromAnotherProcess("MaxNightTrans", "40");
        const QByteArray saved = ReadHive();
        const QFileInfo before(testsupport::HivePath());
        switch (close) {
        case Close::Cancel:
            Type(*window, kSunsetEdit, "9.00");
            window->reject();
            break;
        case Close::UpdateNowThenCancel:
            Type(*window, kSunsetEdit, "9.00");
            QTest::mouseClick(Button(*window, Dlg::kUpdateNowId), Qt::LeftButton);
            window->reject();
            break;
        case Close::OkUnchanged:
            window->accept();
            break;
        case Close::OkOtherValue:
            Type(*window, kSunsetEdit, "9.00");
            window->accept();
            break;
        }
        window.reset();
        const QByteArray after = ReadHive();
        EXPECT_TRUE(after.contains("\"MaxNightTrans\"=dword:00000028\n")) << after.toStdString();
        if (close == Close::OkOtherValue) {
            EXPECT_TRUE(after.contains("\"Sunset\"=\"9.00\"\n"));
        } else {
            EXPECT_EQ(after, saved);
            EXPECT_EQ(
                QFileInfo(testsupport::HivePath()).fileTime(QFileDevice::FileModificationTime),
                before.fileTime(QFileDevice::FileModificationTime))
                << "a save that changes nothing writes nothing";
        }
    }
}

// The mean brightness of the current image, 0 to 255.
double CurrentImageBrightness() {
    const QImage image =
        QImage(testsupport::CurrentImagePath()).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return -1;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (double(image.width()) * image.height());
}

// Update Now shows what the window holds; Cancel, or the close box, puts the picture of the
// stored settings back. The night half is black or shows the day map through, by the night
// transparency, so the pictures differ by their brightness.
TEST_F(SettingsWindow, CancelAfterUpdateNowPutsBackThePictureOfTheStoredSettings) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Cancel");
        testsupport::WriteQuickHive("\"MaxNightTrans\"=dword:00000000\n");
        QByteArray hive = ReadHive(); // with the terminator, which the quick settings leave out
        hive.replace("\"Terminator\"=dword:00000000", "\"Terminator\"=dword:00000001");
        testsupport::WriteFile(testsupport::HivePath(), hive);
        auto window = std::make_unique<Dlg>();
        ShowAndWait(*window);
        QPushButton* updateNow = Button(*window, Dlg::kUpdateNowId);
        QTest::mouseClick(updateNow, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return updateNow->isEnabled(); }, 60));
        const double stored = CurrentImageBrightness();

        Type(*window, kMaxNightTransEdit, "100");
        QTest::mouseClick(updateNow, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return updateNow->isEnabled(); }, 60));
        const double tried = CurrentImageBrightness();
        ASSERT_GT(tried, stored + 10) << "the night half shows the day map through";

        if (closeBox)
            window->close();
        else
            QTest::mouseClick(Button(*window, Dlg::kCancelId), Qt::LeftButton);
        EXPECT_EQ(window->result(), QDialog::Rejected);
        window.reset(); // waits for the render
        EXPECT_NEAR(CurrentImageBrightness(), stored, 2);
    }
}

// Without a settings file one line beside the buttons says what OK does; later starts do not.
TEST_F(SettingsWindow, AFirstRunSaysThatOkKeepsTheWallpaperCurrent) {
    const auto note = [](const QWidget& window) {
        return window.findChild<QLabel*>("firstRunNote", Qt::FindDirectChildrenOnly);
    };
    ASSERT_FALSE(QFileInfo::exists(testsupport::HivePath()));
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    ASSERT_NE(note(*window), nullptr);
    EXPECT_EQ(note(*window)->text(), "OK keeps the wallpaper current.");
    EXPECT_TRUE(note(*window)->isVisible());
    // On the button row, clear of Update Now and OK, its text whole on one line.
    const QRect line = note(*window)->geometry();
    EXPECT_GT(line.left(), Button(*window, Dlg::kUpdateNowId)->geometry().right());
    EXPECT_LT(line.right(), Button(*window, Dlg::kOkId)->geometry().left());
    EXPECT_EQ(line.top(), Button(*window, Dlg::kOkId)->geometry().top());
    EXPECT_LE(note(*window)->fontMetrics().horizontalAdvance(note(*window)->text()), line.width());
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    EXPECT_TRUE(
        testsupport::SaveScreenshot(window.get(), QStringLiteral(SCREENSHOT_DIR "/first-run.png")));
    window->reject();
    window = std::make_unique<Dlg>();
    EXPECT_EQ(note(*window), nullptr);
}

TEST_F(SettingsWindow, AFailingSaveKeepsTheWindowOpenAndSaysWhere) {
    testsupport::WriteQuickHive();
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    Type(*window, kSunsetEdit, "9.00"); // a save that changes nothing would write nothing
    // The settings folder replaced by a file: nothing can be written there, not even by root.
    const QString settingsFolder = QFileInfo(testsupport::HivePath()).absolutePath();
    ASSERT_TRUE(QDir().rename(settingsFolder, settingsFolder + ".moved"));
    testsupport::WriteFile(settingsFolder, "blocked");
    {
        testsupport::MessageBoxCatcher box;
        QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
        ASSERT_TRUE(box.seen());
        EXPECT_TRUE(box.text().startsWith("Vantrel Orbilune|The settings could not be saved to " +
                                          testsupport::HivePath() + ": "))
            << box.text().toStdString();
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), 0);
    EXPECT_FALSE(window->Scheduler().renderRunning());

    // Once the folder is back, OK goes through.
    QFile::remove(settingsFolder);
    ASSERT_TRUE(QDir().rename(settingsFolder + ".moved", settingsFolder));
    QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SettingsWindow, AFailingSaveNamesTheFolderOrSaysThereIsNone) {
    testsupport::WriteQuickHive();
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString configFolder = QString::fromLocal8Bit(config);
    Type(*window, kSunsetEdit, "9.00"); // a save that changes nothing would write nothing
    const struct {
        const char* what;
        std::function<void()> block, unblock;
        QString message;
    } cases[] = {
        {"the configuration folder is a file",
         [&] {
             ASSERT_TRUE(QDir().rename(configFolder, configFolder + ".moved"));
             testsupport::WriteFile(configFolder, "blocked");
         },
         [&] {
             QFile::remove(configFolder);
             ASSERT_TRUE(QDir().rename(configFolder + ".moved", configFolder));
         },
         "The settings could not be saved to " + configFolder +
             "/vantrel-orbilune/registry: the folder " + configFolder +
             "/vantrel-orbilune cannot be created"},
        {"neither HOME nor XDG_CONFIG_HOME is set",
         [&] {
             qunsetenv("HOME");
             qunsetenv("XDG_CONFIG_HOME");
         },
         [&] {
             qputenv("HOME", home);
             qputenv("XDG_CONFIG_HOME", config);
         },
         "The settings could not be saved: there is no configuration folder (neither "
         "XDG_CONFIG_HOME nor HOME names one)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        {
            testsupport::MessageBoxCatcher box;
            QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
            ASSERT_TRUE(box.seen());
            EXPECT_EQ(box.text(), "Vantrel Orbilune|" + c.message);
        }
        c.unblock();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->result(), 0);
    }
    QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SettingsWindow, OkSelectsTheScreenSaverOnlyWhenTheModeChanged) {
    testsupport::WriteQuickHive(); // mode 1
    const QString xscreensaver = QDir::home().filePath(".xscreensaver");
    // In the file each program entry ends with a literal \n and a backslash that continues the
    // line; the C++ string doubles those backslashes. "selected" counts the programs from 0, so 0
    // means maze.
    const QByteArray chosen = "mode:\t\tone\nselected:\t0\nprograms:\t\\\n\tmaze -root \\n\\\n\n";
    testsupport::WriteFile(xscreensaver, chosen);
    // Sets the combo box as a user's choice would leave it; the index is the mode itself. The
    // change reaches the settings when OK stores the page.
    const auto chooseMode = [](Dlg& window, int mode) {
        auto* combo = window.findChild<QComboBox*>("1037");
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(mode);
    };

    // Cancel touches nothing.
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    chooseMode(*window, 2);
    QTest::mouseClick(Button(*window, Dlg::kCancelId), Qt::LeftButton);
    EXPECT_EQ(testsupport::ReadFile(xscreensaver), chosen);

    // 1 -> 2 and OK: our saver is selected, the one before remembered in the settings file.
    window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    chooseMode(*window, 2);
    QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
    // The command is built by the same function the program offers for it, from the fixture's
    // folder, so the comparison holds for any temporary path.
    const QByteArray ours =
        ScreenSaverCommand(QDir(folder.path()).filePath("vantrel-orbilune-screensaver")).toUtf8();
    // Our entry is appended and not put in place of maze, so "selected" goes from 0 to 1 while the
    // mode line and the first entry stay as they were.
    EXPECT_EQ(testsupport::ReadFile(xscreensaver),
              "mode:\t\tone\nselected:\t1\nprograms:\t\\\n\tmaze -root \\n\\\n\t\t\t\t" + ours +
                  " \\n\\\n\n");
    EXPECT_TRUE(ReadHive().contains("\"OldSS\"=\"maze -root\"\n"));
    window.reset();

    // OK without a change of mode leaves a saver chosen meanwhile alone.
    testsupport::WriteFile(xscreensaver, chosen);
    // The settings file now holds mode 2 from the OK before, so this window opens with mode 2 and
    // closes with mode 2. The saver file again has maze selected, and OK must not change that.
    window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(testsupport::ReadFile(xscreensaver), chosen);
}

TEST_F(SettingsWindow, EnterPressesTheFocusedButtonElseOk) {
    testsupport::WriteQuickHive();
    {
        auto window = std::make_unique<Dlg>();
        ShowAndWait(*window);
        // Cancel is chosen because its result differs from that of OK: Rejected shows that Enter
        // went to the focused button and not to the default one.
        Button(*window, Dlg::kCancelId)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(window->result(), QDialog::Rejected);
    }
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    PageList(*window)->setFocus();
    // The key goes to the widget that really has the focus, as a keyboard's would. focusWidget()
    // is null without an active window, which is why the window is shown and waited for.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SettingsWindow, TheUpdaterIsStartedOnlyWhenNoneRuns) {
    // The real program this time.
    testsupport::ScopedProgramFolder program(QStringLiteral(BUILD_PROGRAM_DIR));
    testsupport::WriteQuickHive();
    auto first = std::make_unique<Dlg>();
    first->accept();
    const qint64 pid = first->StartedUpdaterPid();
    // An ASSERT, since the pid is passed to kill() below: kill(0, ...) would signal this test's
    // whole process group.
    ASSERT_GT(pid, 0);
    // The second window may be made only after this. Until the updater has announced itself, a
    // second accept() could find none running and start another.
    ASSERT_TRUE(testsupport::WaitUntil(UpdaterRunning, 30)) << "the updater announces itself";

    auto second = std::make_unique<Dlg>();
    second->accept();
    EXPECT_EQ(second->StartedUpdaterPid(), 0) << "one runs already";

    ::kill(pid_t(pid), SIGTERM);
    // The outcome is kept and checked with EXPECT so that the test reaches the SIGKILL when the
    // updater does not end.
    const bool ended = testsupport::WaitUntil([] { return !UpdaterRunning(); }, 30);
    EXPECT_TRUE(ended) << "the updater ends on SIGTERM";
    if (!ended)
        ::kill(pid_t(pid), SIGKILL); // else it would hold this test's output open
}

TEST(PageNavigation, ClicksBelowTheItemsAndKeys) {
    // With 4 pages each band is a quarter of the height: at 400 the bands are 100 high, so 99
    // gives page 0, 100 gives 1 and 299 gives 2. At y 402 of 401 the division would give 4, but
    // the answer stays at the last page, 3. A height of 3 leaves no whole pixel for a band and
    // gives page 0.
    struct Click {
        int y, height, page;
    } clicks[] = {{0, 400, 0},   {99, 400, 0},  {100, 400, 1}, {299, 400, 2},
                  {300, 400, 3}, {399, 400, 3}, {402, 401, 3}, {5, 3, 0}};
    for (const Click& c : clicks)
        EXPECT_EQ(PageForClickBelowItems(c.y, c.height, 4), c.page) << c.y << "/" << c.height;

    // No value means that the key does not change the page: Up on the first page, Down on the
    // last, and keys that are not for moving between pages. PageUp and PageDown go to the ends
    // like Home and End, not one page on.
    struct Key {
        int key, current;
        std::optional<int> page;
    } keys[] = {
        {Qt::Key_Up, 0, std::nullopt}, {Qt::Key_Up, 2, 1},       {Qt::Key_Down, 3, std::nullopt},
        {Qt::Key_Down, 1, 2},          {Qt::Key_Home, 2, 0},     {Qt::Key_PageUp, 3, 0},
        {Qt::Key_End, 0, 3},           {Qt::Key_PageDown, 1, 3}, {Qt::Key_Left, 2, std::nullopt},
        {Qt::Key_A, 2, std::nullopt}};
    for (const Key& k : keys)
        EXPECT_EQ(PageForKey(k.key, k.current, 4), k.page) << k.key << " on " << k.current;
}

TEST_F(SettingsWindow, ThePageListSwitchesPagesByClickAndKeys) {
    // Started from elsewhere, the window still finds its page icons in the program folder.
    const QString started = QDir::currentPath();
    QDir::setCurrent(QDir::rootPath());
    auto window = std::make_unique<Dlg>();
    QDir::setCurrent(started);
    ShowAndWait(*window);
    QListWidget* list = PageList(*window);
    ASSERT_EQ(list->count(), 4);
    const QStringList texts = {"General", "Images", "Layers", "Advanced"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->item(i)->text(), texts[i]);
        EXPECT_FALSE(list->item(i)->icon().pixmap(32, 32).isNull()) << "icon of " << i;
    }
    // True when exactly the given page is visible and both the window and the list name it as
    // current. Checking all four pages catches an old page that was left visible under the new
    // one.
    auto shows = [&](int page) {
        for (int i = 0; i < 4; ++i)
            if (window->Page(i)->isVisible() != (i == page))
                return false;
        return window->CurrentPage() == page && list->currentRow() == page;
    };
    EXPECT_TRUE(shows(0));
    // The pages follow the list in the tab order, the buttons follow the pages.
    QWidget* next = list->nextInFocusChain();
    // The list's own parts, such as its viewport and scroll bars, can stand in the focus chain
    // too. They are skipped to reach the first widget outside the list.
    while (list->isAncestorOf(next))
        next = next->nextInFocusChain();
    EXPECT_TRUE(next == window->Page(0) || window->Page(0)->isAncestorOf(next));
    EXPECT_TRUE(
        window->Page(3)->isAncestorOf(Button(*window, Dlg::kUpdateNowId)->previousInFocusChain()) ||
        Button(*window, Dlg::kUpdateNowId)->previousInFocusChain() == window->Page(3));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    EXPECT_TRUE(shows(2));

    list->setFocus();
    // Each step starts from the page the previous one left, beginning at page 2 from the click
    // above, so the order matters. Up on page 0, Down on page 3 and Left must leave the page as it
    // is.
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_Home, 0}, {Qt::Key_Up, 0},     {Qt::Key_Down, 1},
                 {Qt::Key_End, 3},  {Qt::Key_Down, 3},   {Qt::Key_Left, 3},
                 {Qt::Key_Up, 2},   {Qt::Key_PageUp, 0}, {Qt::Key_PageDown, 3}};
    for (const auto& step : steps) {
        QTest::keyClick(list, step.key);
        EXPECT_TRUE(shows(step.page)) << "key " << step.key << " should show " << step.page;
    }

    // A click below the last item selects the page of the band it falls in: the lowest band
    // is the last page.
    QTest::keyClick(list, Qt::Key_Home);
    // Home has put page 0 in front, so page 3 can only come from the click. Two pixels above the
    // lower edge lies in the last band: for a height of 400, y is 398 and 398 / 100 gives 3.
    const int bottom = list->viewport()->height() - 2;
    ASSERT_EQ(list->itemAt(QPoint(5, bottom)), nullptr) << "the items leave room below";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, bottom));
    EXPECT_TRUE(shows(3));
}

TEST_F(SettingsWindow, ResetFollowedByOkLeavesTheDefaultsOnEveryPage) {
    testsupport::WriteQuickHive("\"UpdateFreqMins\"=dword:00000021\n"
                                "\"CenterTime\"=dword:00000064\n\"Rotate\"=dword:00000001\n"
                                "\"DrawBorders\"=dword:00000001\n\"GeoName\"=\"Home\"\n"
                                "\"Sunset\"=\"12.00\"\n");
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    // Every page shown once, so that each holds the old values in its controls.
    QListWidget* list = PageList(*window);
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(window->CurrentPage(), 3);

    window->Settings().ResetToDefaults(); // what Reset Settings does, then:
    window->ReloadAllPages();
    // The test's program folder holds none of the shipped maps the defaults name: OK says so
    // and asks whether to save all the same.
    QString asked;
    testsupport::AnswerModal<QMessageBox>([&](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(Button(*window, Dlg::kOkId), Qt::LeftButton);
    EXPECT_TRUE(asked.contains("Save the settings all the same?")) << asked.toStdString();
    ASSERT_EQ(window->result(), QDialog::Accepted);
    window.reset();
    QList<QByteArray> saved = HiveValues();

    // What a save of the defaults writes, in a fresh file.
    QFile::remove(testsupport::HivePath());
    CVOSettings defaults;
    ASSERT_TRUE(defaults.SaveToRegistry());
    QList<QByteArray> expected = HiveValues();
    std::sort(saved.begin(), saved.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(saved, expected);
}

TEST_F(SettingsWindow, HelpOpensTheTopicOfThePageShown) {
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    // Collects the URLs of the schemes given, so the test can look at what the window asked to
    // open. It must be in place before the first click on Help.
    testsupport::UrlCatcher catcher({"file"});
    QListWidget* list = PageList(*window);
    list->setFocus();
    const char* topics[] = {"general.htm", "images.htm", "layers.htm", "advanced.htm"};
    for (int page = 0; page < 4; ++page) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("help/") + topics[page]);
        EXPECT_EQ(window->HelpPath(), path);
        EXPECT_TRUE(QFileInfo::exists(path)) << topics[page] << " ships with the program";
        QTest::mouseClick(Button(*window, Dlg::kHelpId), Qt::LeftButton);
        // The count shows that each click opened exactly one topic, and it keeps last() from being
        // called on an empty list.
        ASSERT_EQ(catcher.opened.size(), page + 1);
        EXPECT_EQ(catcher.opened.last(), QUrl::fromLocalFile(path));
        QTest::keyClick(list, Qt::Key_Down);
    }
    // The last Down left page 3 in front, so F1 there is the fifth topic opened, after the four
    // from the button.
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(catcher.opened.size(), 5);
}

TEST_F(SettingsWindow, TheRightClickMenuOpensTheAboutBox) {
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns once the handler has returned, and the menu is looked for after that. The
    // handler must therefore show the menu without waiting for it; a nested exec() would hold the
    // test here.
    QApplication::sendEvent(window.get(), &click);
    QMenu* menu = nullptr;
    // The assignment inside the lambda is intended: it keeps the menu for the checks below and its
    // null or non-null value ends the wait.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 30));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&About Vantrel Orbilune..."));
    menu->close();

    // The box is made directly, not through the menu. Being declared after the window it is
    // destroyed first; a parent that died earlier would delete this child, which lives on the
    // stack.
    CAboutDlg about(window.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vantrel Orbilune"));
    EXPECT_EQ(about.findChild<QLabel*>("1009")->text(),
              QStringLiteral("Vantrel Orbilune Version 2.22"));
    QLabel* address = about.findChild<QLabel*>("1011");
    // The built-in vendor address is this machine, which has no web site: the program's help.
    EXPECT_EQ(address->text(), QStringLiteral("Help pages"));
    EXPECT_TRUE(address->font().underline()) << "a hyperlink";
    testsupport::UrlCatcher catcher({"http", "https", "file"});
    QTest::mouseClick(address, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].toString().endsWith(QStringLiteral("/help/general.htm")))
        << catcher.opened[0].toString().toStdString();
    EXPECT_FALSE(about.findChild<QLabel*>("-1")->pixmap().isNull()) << "the application icon";
}

// The layout of the window follows the font: margins of 7 dialog units, 4 between the parts.
// (At 17 pixels the window would not fit the test's 1280-pixel screen and is made smaller,
// which ALargeFontKeepsTheWholeWindowOnTheScreen covers.)
TEST_F(SettingsWindow, LayoutControlsFollowsTheFontSize) {
    const QFont original = QApplication::font();
    std::vector<double> ratios;
    for (int pixels : {11, 16}) {
        QFont font = original;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        Dlg window;
        const DialogBaseUnits base = BaseUnitsOf(font);
        const int ux = HorizontalUnit(base), uy = VerticalUnit(base);
        const QSize L = DialogSizeToPixels({52, 270}, base);
        const QSize P = DialogSizeToPixels({300, 270}, base);
        const QSize B = DialogSizeToPixels({52, 14}, base);
        const int V = DialogSizeToPixels({Dlg::kPreviewWidth, 0}, base).width();
        SCOPED_TRACE(pixels);
        EXPECT_EQ(window.size(),
                  QSize(22 * ux + L.width() + P.width() + V, 18 * uy + P.height() + B.height()));
        EXPECT_EQ(PageList(window)->geometry(), QRect(QPoint(7 * ux, 7 * uy), L));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(window.Page(i)->geometry(), QRect(QPoint(11 * ux + L.width(), 7 * uy), P));
        // The preview beside the pages, as wide as its column, in the primary monitor's shape
        // (the test's screen is 1280 x 1024), below the height of the page's title.
        const QRect preview = window.Preview()->geometry();
        EXPECT_EQ(preview.topLeft(),
                  QPoint(15 * ux + L.width() + P.width(), 7 * uy + Dlg::kPreviewTop * uy));
        EXPECT_EQ(preview.width(), V);
        EXPECT_NEAR(double(preview.height() - 2) / (V - 2), 1024.0 / 1280.0, 0.02);
        EXPECT_LE(preview.right(), window.width() - 7 * ux);
        const int C = window.width(), y = 11 * uy + P.height();
        EXPECT_EQ(Button(window, Dlg::kUpdateNowId)->geometry(), QRect(QPoint(7 * ux, y), B));
        EXPECT_EQ(Button(window, Dlg::kOkId)->geometry(),
                  QRect(QPoint(C - 3 * (B.width() + 5 * ux), y), B));
        EXPECT_EQ(Button(window, Dlg::kCancelId)->geometry(),
                  QRect(QPoint(C - 2 * B.width() - 11 * ux, y), B));
        EXPECT_EQ(Button(window, Dlg::kHelpId)->geometry(),
                  QRect(QPoint(C - B.width() - 7 * ux, y), B));
        ratios.push_back(double(window.width()) / window.height());
    }
    QApplication::setFont(original);
    EXPECT_NEAR(ratios[0], ratios[1], 0.05) << "the same proportions at both sizes";
}

// A large desktop font never pushes the window, or its OK and Cancel buttons, off the screen:
// the window keeps its proportions and shrinks to the available area. The test program's
// screen is 1280 x 1024, so a 20-point font stands in for a 13-point one on a 1366 x 768
// laptop (both overflow by about a third).
TEST_F(SettingsWindow, ALargeFontKeepsTheWholeWindowOnTheScreen) {
    for (double points : {13.0, 20.0, 28.0}) {
        SCOPED_TRACE(points);
        // Declared before the window, so the font is set when the window is built and is given
        // back only after the window is gone.
        const testsupport::ApplicationFontSize large(points);
        Dlg window;
        ShowAndWait(window);
        const QRect area = window.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        for (int id : {Dlg::kOkId, Dlg::kCancelId}) {
            // The position is taken on the screen, because a button can lie outside the window's
            // visible part even when the frame itself fits the available area.
            QPushButton* button = Button(window, id);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(onScreen)) << id;
            EXPECT_TRUE(button->isVisible());
        }
        if (points == 28.0) {
            EXPECT_TRUE(testsupport::SaveScreenshot(
                &window, QStringLiteral(SCREENSHOT_DIR "/large-font-window.png")));
        }
    }
}

// Pictures for the eye of every page as a new user with a dark theme and a 13-point desktop
// font sees them: build/screenshots/dark-13pt-<page>.png.
TEST_F(SettingsWindow, ScreenshotsInADarkThemeWithALargeFont) {
    const QPalette originalPalette = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(225, 225, 225));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(225, 225, 225));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(225, 225, 225));
    dark.setColor(QPalette::Link, QColor(110, 180, 255));
    QApplication::setPalette(dark);
    {
        const testsupport::ApplicationFontSize large(13);
        Dlg window;
        ShowAndWait(window);
        ASSERT_TRUE(testsupport::WallpaperPreviewShown(window.Preview()));
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        QListWidget* list = PageList(window);
        const char* names[] = {"general", "images", "layers", "advanced"};
        for (int page = 0; page < 4; ++page) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(page)).center());
            QApplication::processEvents();
            EXPECT_TRUE(testsupport::SaveScreenshot(
                &window, QStringLiteral(SCREENSHOT_DIR "/dark-13pt-%1.png").arg(names[page])));
        }
        CAboutDlg about(&window);
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        EXPECT_TRUE(testsupport::SaveScreenshot(
            &about, QStringLiteral(SCREENSHOT_DIR "/dark-13pt-about.png")));
    }
    QApplication::setPalette(originalPalette);
}

// The page title grows with the desktop font: about twice the height of the text below it.
TEST_F(SettingsWindow, ThePageTitleGrowsWithTheFont) {
    for (double points : {8.0, 13.0}) {
        SCOPED_TRACE(points);
        const testsupport::ApplicationFontSize size(points);
        Dlg window;
        ShowAndWait(window);
        const QWidget* title = window.Page(0)->Control(kPageTitleId);
        ASSERT_NE(title, nullptr);
        // The cast makes this a floating-point division; with integers a title of 29 over a text
        // of 15 would give 1 instead of 1.93.
        const double ratio = double(QFontMetrics(title->font()).height()) /
                             QFontMetrics(window.Page(0)->font()).height();
        EXPECT_GT(ratio, 1.5);
        // A larger font alone is not enough: the title's control must also be at least one line
        // high, or the text would lose its lower part.
        EXPECT_GE(title->height(), QFontMetrics(title->font()).height()) << "not cut";
    }
}

// Pictures of every page for the eye (and the README): build/screenshots/<page>.png.
TEST_F(SettingsWindow, ScreenshotOfEveryPage) {
    auto window = std::make_unique<Dlg>();
    ShowAndWait(*window);
    ASSERT_TRUE(testsupport::WallpaperPreviewShown(window->Preview()));
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    QListWidget* list = PageList(*window);
    const char* names[] = {"general", "images", "layers", "advanced"};
    for (int page = 0; page < 4; ++page) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(page)).center());
        ASSERT_EQ(window->CurrentPage(), page);
        QApplication::processEvents();
        const QString path = QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(names[page]);
        EXPECT_TRUE(testsupport::SaveScreenshot(window.get(), path)) << path.toStdString();
    }
    CAboutDlg about(window.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_TRUE(testsupport::SaveScreenshot(&about, QStringLiteral(SCREENSHOT_DIR "/about.png")));
}

} // namespace
