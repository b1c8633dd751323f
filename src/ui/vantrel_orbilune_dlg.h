#pragma once

#include "app/render_scheduler.h"
#include "platform/fullscreen_watcher.h"
#include "settings/vo_settings.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"
#include "ui/settings_window_interface.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QTimer>

#include <array>
#include <memory>

class CEntryReport;
class CSettingsPage;
class CWallpaperPreview;
class QListWidget;
class QMenu;
class QPushButton;

// The settings window: the page list on the left, one page beside it, the wallpaper preview on
// the right, and the button row ("Update Now", OK, Cancel, Help). It owns the live settings, which
// every page edits, and a copy taken when it opened, which Cancel restores. OK stores every page,
// saves, keeps the wallpaper updating and starts a render that the window waits for when it is
// destroyed. A right click on the window offers the About box (also Shift+F1). The window opens
// where it last closed, on the screen it was on, else centred on the primary screen.
class CVantrelOrbiluneDlg : public QDialog, public ISettingsWindow {
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;
    // Control ids of the window's template (102).
    static constexpr int kPageListId = 1035;
    static constexpr int kUpdateNowId = 1004;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kHelpId = 57670;
    static constexpr int kAboutCommandId = 16;
    // The preview's column, in dialog units: its width, and the heading's and the picture's
    // distance from the top of the page.
    static constexpr int kPreviewWidth = 120;
    static constexpr int kPreviewHeadingTop = 35;
    static constexpr int kPreviewTop = 47;

    // Loads the settings, writes them back (so every value exists), loads them again and
    // keeps a copy; then builds the page list, the pages and the layout. Without a settings
    // file, a line beside the buttons says that OK starts keeping the wallpaper current.
    explicit CVantrelOrbiluneDlg(QWidget* parent = nullptr);
    // Waits for a running render.
    ~CVantrelOrbiluneDlg() override;

    static const DialogTemplate& WindowTemplate();

    void EnableUpdateNow() override;
    void ReloadAllPages() override;
    bool LiveRenderRunning() const override { return m_scheduler.renderRunning(); }

    int CurrentPage() const { return m_nPage; }
    CSettingsPage* Page(int index) const { return m_pages.at(size_t(index)); }
    CVOSettings& Settings() { return m_settings; }
    const CVOSettings& Backup() const { return m_settingsBackup; }
    CRenderScheduler& Scheduler() { return m_scheduler; }
    const QFont& TitleFont() const { return m_fontTitle; }
    // The preview of the wallpaper as the pages are edited; a new picture is asked for as soon
    // as a control changes (after the events of that change), and once a minute.
    CWallpaperPreview* Preview() const { return m_preview; }
    // The settings as the pages show them now: the live settings with every page's controls
    // stored into a copy of them. The live settings stay as they are.
    std::shared_ptr<CVOSettings> EditedSettings() const;

    // The help page of the page shown, in the program folder's help folder.
    QString HelpPath() const;
    // The right-click menu: "About Vantrel Orbilune...".
    QMenu* CreateContextMenu(QWidget* parent);
    void ShowAboutBox();
    // The process id of the updater OK started, or 0.
    qint64 StartedUpdaterPid() const { return m_updaterPid; }

public slots:
    // OK: the fields are checked (a field refused or brought into range keeps the window open,
    // and a file that cannot be read asks first), every page stores, what this window changed is
    // saved (values other processes saved meanwhile stay; the window stays open with a message
    // when that fails), the wallpaper is kept updating, a render of the saved settings starts and
    // the window closes.
    void accept() override;
    // Cancel, Escape and the close box: the settings as they were when the window opened are
    // restored; nothing is saved. When Update Now has changed the wallpaper, the picture of
    // the settings as stored takes its place.
    void reject() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Closing remembers where the window was, on which screen, for its next opening.
    void hideEvent(QHideEvent* event) override;
    // Showing draws the preview, and keeps it following the time while the window is open.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildContents();
    void SetUpPageList();
    // A smaller font for the page list where a page's name would not fit under its icon.
    void FitPageNames(QListWidget* list);
    void LayoutControls();
    // The preview's heading, box and caption, in the column beside the pages.
    void BuildPreview();
    void LayoutPreview(int left, int top);
    // A new picture of the settings as edited, asked for once the events of now are handled.
    void SchedulePreview();
    void RequestPreview();
    void ShowPage();
    void SelectPage(int page);
    // The page list's selection in full colour while it has the focus, muted while not.
    void ShowListFocus(bool focused);
    void OnUpdateNow();
    void OnHelp();
    // Every page's controls into the settings, in list order.
    void StoreAllPages();
    // Whether the page shown may be left: none of its fields is refused or was brought into
    // range (else the findings are shown and the field focused).
    bool PageEntriesReady();
    // Whether every page may be stored: nothing found, or only files that cannot be read and
    // the user answers Yes to `goOnQuestion`. The findings show the page of the first field.
    bool AllEntriesReady(const QString& goOnQuestion);
    // Shows the findings; true when the user chose to go on (only for files, with a question).
    bool ShowEntryReport(const CEntryReport& report, const QString& goOnQuestion = {});
    template <class T = QWidget> T* Control(int id) const { return FindControl<T>(this, id); }

    CVOSettings m_settings;
    CVOSettings m_settingsBackup;
    DialogBaseUnits m_baseUnits;
    int m_nPage = 0;
    std::array<CSettingsPage*, kPageCount> m_pages{};
    QFont m_fontTitle;
    QIcon m_hIcon;
    CRenderScheduler m_scheduler;
    platform::FullScreenWatcher m_fullScreen;
    CWallpaperPreview* m_preview = nullptr;
    QTimer m_previewSoon;   // a single shot, at once: the controls' changes of one event as one
    QTimer m_previewMinute; // the picture follows the time
    qint64 m_updaterPid = 0;
    bool m_firstRun = false;       // there was no settings file when the window opened
    bool m_wallpaperTried = false; // Update Now has rendered this window's settings
};
