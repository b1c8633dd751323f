#pragma once

#include "app/save_series.h"
#include "app/save_series_claim.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_template.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class CVOSettings;
class ISettingsWindow;

// Save World Image: renders pictures of the world for chosen moments into JPEG files, with the
// current images, layers and rotation, instead of changing the wallpaper. A start date and
// time (UTC, as the fields say), a number of pictures, the minutes between them, a size and a path.
// One picture goes to the path itself; a series goes to 00000001.jpg, 00000002.jpg, ... in the
// path's folder. A path that is not absolute is taken from the home folder.
//
// The pictures render on a worker thread, one after another, while the dialog keeps painting
// and the progress bar moves; Close, Escape or the close box stop the series after the picture
// in progress. A wallpaper render that is under way is waited for first, and none starts until
// the series ends. The end is told as it was: how many pictures were saved and where, or which
// one failed and why. Enter in a field presses Save. The entries are kept for the session: the
// tool opens again on the entries it was closed with while the window it was opened from (the
// settings window) stays open.
class CSaveWorldImage : public QDialog {
    Q_OBJECT
public:
    // Control ids of the template (151).
    static constexpr int kDateId = 1079;
    static constexpr int kTimeId = 1042;
    static constexpr int kImagesId = 1081;
    static constexpr int kStepId = 1082;
    static constexpr int kHeightId = 1083;
    static constexpr int kWidthId = 1084;
    static constexpr int kPathId = 1085;
    static constexpr int kBrowseId = 1086;
    static constexpr int kSaveId = 1087;
    static constexpr int kProgressId = 1080;
    static constexpr int kCloseId = 1;
    static constexpr int kHelpId = 1078;

    explicit CSaveWorldImage(QWidget* parent = nullptr);
    // Waits for the picture in progress.
    ~CSaveWorldImage() override;

    static const DialogTemplate& DialogTemplateOf();

    // The live settings: read for every picture.
    CVOSettings* m_pSettings = nullptr;
    // Asked whether a wallpaper render is under way; none when nobody renders.
    ISettingsWindow* m_pWindow = nullptr;

    bool seriesRunning() const { return m_saving.has_value(); }
    // The series the entries ask for: its start in UTC, count, step, size and files.
    SeriesPlan PlanFromEntries() const;

public slots:
    // Closing while a series runs stops it after the picture in progress, tells how far it
    // came and then closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The entries of the last closing in this session (kept by the window the tool belongs
    // to); the first time noon on 1 January of this year, one picture a day, 400 x 200.
    void SetDefaults();
    void KeepEntriesForSession() const;
    void OnChoosePath();
    void OnSave();
    // The number in edit `id`, read as the C runtime reads whole numbers (no digits: 0).
    int EnteredNumber(int id) const;
    // The entry checks' messages, one a line, in order; empty when every entry is right.
    QString EntryErrors() const;
    void SetEntriesEnabled(bool enabled);
    void BeginSeries(SeriesPlan plan);
    void StartSeriesOnceIdle();
    void OnSeriesFinished(const SeriesOutcome& outcome);
    // Where the pictures go, for messages: the file of one, the folder of a series.
    QString Destination() const;
    template <class T = QWidget> T* Control(int id) const { return FindControl<T>(this, id); }

    SeriesPlan m_plan;
    CSaveSeries* m_series = nullptr; // while a series runs
    QTimer m_waitForRender;          // looks again whether the wallpaper render has ended
    // Held from Save until the series has ended: no wallpaper render starts meanwhile.
    std::optional<SaveSeriesClaim> m_saving;
    bool m_closeWhenStopped = false;
    int m_closeResult = 0;
    bool m_defaultsSet = false;
};
