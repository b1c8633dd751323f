/*
 * Runs the dialog that saves one picture or a timed series as files. OnSave checks the entries,
 * turns them into a plan and hands it to BeginSeries, which takes the claim in m_saving and then
 * waits, by timer if need be, until no wallpaper render is running. The series then reports its
 * progress by signals, and OnSeriesFinished gives back the claim, frees the fields and tells the
 * result. Closing during a series is put off: done() notes the wish and asks for a stop, and
 * OnSeriesFinished closes the dialog at the end.
 */
#include "ui/save_world_image.h"

#include "platform/c_number.h"
#include "render/save_request.h"
#include "settings/vo_settings.h"
#include "ui/message_box_caption.h"
#include "ui/program_files.h"
#include "ui/settings_window_interface.h"
#include "ui/text_fit.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVariant>

namespace {

using Id = CSaveWorldImage;

// The ids tie each row to the Control() lookups below, so a row and its id constant change
// together. QT_TRANSLATE_NOOP merely marks a text for the translation files and leaves the literal
// as it is, which lets the table stay constexpr.
constexpr DialogControl kControls[] = {
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Date:"), 15, 10, 19, 8},
    {Id::kDateId, ControlKind::DatePicker, "", 38, 7, 68, 15, ControlStyle::RightAlign},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Time:"), 135, 10, 18, 8},
    {Id::kTimeId, ControlKind::TimePicker, "", 157, 7, 68, 15, ControlStyle::RightAlign},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Images:"), 7, 32, 27, 8},
    {Id::kImagesId, ControlKind::Edit, "", 38, 29, 68, 14,
     ControlStyle::RightAlign | ControlStyle::AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Step (mins):"), 113, 32,
     40, 8},
    {Id::kStepId, ControlKind::Edit, "", 157, 29, 68, 14,
     ControlStyle::RightAlign | ControlStyle::AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Height:"), 10, 53, 24, 8},
    {Id::kHeightId, ControlKind::Edit, "", 38, 50, 68, 14,
     ControlStyle::RightAlign | ControlStyle::AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Width:"), 131, 53, 22, 8},
    {Id::kWidthId, ControlKind::Edit, "", 157, 50, 68, 14,
     ControlStyle::RightAlign | ControlStyle::AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Path:"), 16, 74, 18, 8},
    {Id::kPathId, ControlKind::Edit, "", 38, 71, 170, 14, ControlStyle::AutoHScroll},
    {Id::kBrowseId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 211, 71,
     14, 14},
    {Id::kSaveId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Save"), 7, 92, 50,
     14, ControlStyle::DefaultButton},
    {Id::kProgressId, ControlKind::ProgressBar, "", 61, 92, 163, 14},
    {Id::kCloseId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Close"), 242, 7,
     50, 14},
    {Id::kHelpId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Help"), 242, 25,
     50, 14},
};

constexpr DialogTemplate kTemplate{
    151,
    QT_TRANSLATE_NOOP("DialogTemplate", "Vantrel Orbilune - Save World Image"),
    299,
    113,
    "MS Shell Dlg",
    8,
    kControls};

// Marked here and translated in OnChoosePath, under the same context "BrowseForFile"; the double
// semicolon separates the two filters.
constexpr char kJpegFilter[] =
    QT_TRANSLATE_NOOP("BrowseForFile", "JPEG Files (*.jpg);;All Files (*)");
constexpr int kRenderCheckMs = 100;

// The typed path as a file: "~" is the home folder, and a path that is not absolute is taken
// from the home folder, whatever folder the program was started in.
QString ResolvePath(const QString& typed) {
    // With the home folder /home/user, "~/maps/a.jpg" becomes /home/user/maps/a.jpg, since mid(1)
    // drops the tilde and keeps the slash, and "maps/a.jpg" ends at the same file through the
    // second test. A name such as "~x/a.jpg" is not expanded; it counts as a relative path under
    // the home folder.
    QString path = typed;
    if (path == u'~' || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QFileInfo(path).isRelative())
        path = QDir::home().filePath(path);
    return QDir::cleanPath(path);
}

// The file of picture `index` of a series in `folder`: 00000001.jpg for the first.
QString SeriesFile(const QString& folder, int index) {
    // Index 11 gives 00000012.jpg: the number is one more than the index, in base 10, filled with
    // zeros to eight digits.
    return folder + QStringLiteral("/%1.jpg").arg(index + 1, 8, 10, QChar(u'0'));
}

// The property of the settings window under which the tool keeps its entries while that
// window is open: date, time, images, step, height, width and path.
constexpr char kEntriesProperty[] = "voSaveWorldImageEntries";

} // namespace

const DialogTemplate& CSaveWorldImage::DialogTemplateOf() {
    return kTemplate;
}

CSaveWorldImage::CSaveWorldImage(QWidget* parent) : QDialog(parent) {
    // Comes first, because everything below finds its control by id among the widgets built here.
    BuildTemplateDialog(this, kTemplate);
    FitTextControls(this);

    // The pickers hold the moments the Sun's position can be worked out for, in UTC.
    Control(kBrowseId)->setAccessibleName(tr("Choose the file to save"));
    Control(kBrowseId)->setToolTip(tr("Choose the file to save"));
    Control(kProgressId)->setAccessibleName(tr("Progress"));
    Control(kStepId)->setToolTip(tr("Minutes between two pictures of a series"));
    Control(kPathId)->setToolTip(
        tr("One picture is saved as this file; a series as 00000001.jpg, 00000002.jpg, ... in "
           "its folder"));
    auto* date = Control<QDateEdit>(kDateId);
    date->setDateRange(QDate(1900, 3, 1), QDate(2099, 12, 31));
    // The quotes make the format show UTC as plain text. It is a label and converts nothing;
    // PlanFromEntries is what reads the fields as UTC.
    date->setDisplayFormat(date->displayFormat() + QStringLiteral(" 'UTC'"));
    auto* time = Control<QTimeEdit>(kTimeId);
    time->setDisplayFormat(time->displayFormat() + QStringLiteral(" 'UTC'"));
    connect(Control<QPushButton>(kBrowseId), &QPushButton::clicked, this,
            &CSaveWorldImage::OnChoosePath);
    connect(Control<QPushButton>(kSaveId), &QPushButton::clicked, this, &CSaveWorldImage::OnSave);
    // accept() ends in the virtual done(), as Escape does through reject(), so each of these ways
    // out meets the check for a running series.
    connect(Control<QPushButton>(kCloseId), &QPushButton::clicked, this, &QDialog::accept);
    connect(Control<QPushButton>(kHelpId), &QPushButton::clicked, this,
            [] { OpenHelpPage(QStringLiteral("save.htm")); });

    m_waitForRender.setInterval(kRenderCheckMs);
    connect(&m_waitForRender, &QTimer::timeout, this, &CSaveWorldImage::StartSeriesOnceIdle);
}

CSaveWorldImage::~CSaveWorldImage() {
    // Deleted here rather than left to the parent's clean-up, which comes after the members are
    // gone: this way m_saving is still held while the last picture ends. Without a series the
    // pointer is null and nothing happens.
    delete m_series; // waits for the picture in progress
}

void CSaveWorldImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled in at the first showing, so hiding the dialog and showing it again keeps what was
    // typed.
    if (!m_defaultsSet) {
        m_defaultsSet = true;
        SetDefaults();
    }
}

void CSaveWorldImage::SetDefaults() {
    const QVariantList last = parentWidget()
                                  ? parentWidget()->window()->property(kEntriesProperty).toList()
                                  : QVariantList();
    // Two pickers and five edits make seven entries. A window without the property gives an empty
    // list, which leads to the defaults below.
    if (last.size() == 7) {
        Control<QDateEdit>(kDateId)->setDate(last[0].toDate());
        Control<QTimeEdit>(kTimeId)->setTime(last[1].toTime());
        // Entries 2 to 6 follow the order in which KeepEntriesForSession writes them; the two
        // lists of ids must stay the same.
        int i = 2;
        for (int id : {kImagesId, kStepId, kHeightId, kWidthId, kPathId})
            Control<QLineEdit>(id)->setText(last[i++].toString());
        return;
    }
    const QDate today = QDate::currentDate();
    Control<QDateEdit>(kDateId)->setDate(QDate(today.year(), 1, 1));
    Control<QTimeEdit>(kTimeId)->setTime(QTime(12, 0));
    Control<QLineEdit>(kImagesId)->setText(QStringLiteral("1"));
    // 24 hours of 60 minutes make 1440, one picture a day. The path gets no default, so Save asks
    // for one until it is filled in.
    Control<QLineEdit>(kStepId)->setText(QStringLiteral("1440"));
    Control<QLineEdit>(kHeightId)->setText(QStringLiteral("200"));
    Control<QLineEdit>(kWidthId)->setText(QStringLiteral("400"));
}

void CSaveWorldImage::OnChoosePath() {
    auto* path = Control<QLineEdit>(kPathId);
    QFileDialog chooser(this, tr("Save As"), path->text(),
                        QCoreApplication::translate("BrowseForFile", kJpegFilter));
    chooser.setObjectName(QStringLiteral("saveFileChooser"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending gets one: "world" becomes "world.jpg".
    chooser.setDefaultSuffix(QStringLiteral("jpg")); // asks before it overwrites, by default
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        path->setText(chooser.selectedFiles().constFirst());
}

int CSaveWorldImage::EnteredNumber(int id) const {
    return platform::ParseLeadingInteger(Control<QLineEdit>(id)->text());
}

QString CSaveWorldImage::EntryErrors() const {
    // Gathers every problem instead of stopping at the first, so one message shows them all. Text
    // without digits reads as 0 and so fails the same tests as a number that is too small. The
    // step is checked even for a single image.
    QStringList errors;
    if (EnteredNumber(kImagesId) < 1)
        errors << tr("Number of images must be at least 1.");
    if (EnteredNumber(kStepId) < 1)
        errors << tr("Step size must be at least 1 minute.");
    if (EnteredNumber(kHeightId) < 1)
        errors << tr("Height must be at least 1 pixel.");
    if (EnteredNumber(kWidthId) < 1)
        errors << tr("Width must be at least 1 pixel.");
    if (Control<QLineEdit>(kPathId)->text().isEmpty())
        errors << tr("Save path missing or invalid.");
    return errors.join(u'\n');
}

SeriesPlan CSaveWorldImage::PlanFromEntries() const {
    SeriesPlan plan;
    // Rebuilt from hours, minutes and seconds below, so a fraction of a second in the picker does
    // not reach the plan.
    const QTime time = Control<QTimeEdit>(kTimeId)->time();
    plan.start = render::ToSystemTime(QDateTime(Control<QDateEdit>(kDateId)->date(),
                                                QTime(time.hour(), time.minute(), time.second()),
                                                QTimeZone::utc()));
    plan.count = EnteredNumber(kImagesId);
    plan.stepMinutes = EnteredNumber(kStepId);
    plan.size = QSize(EnteredNumber(kWidthId), EnteredNumber(kHeightId));
    const QString path = ResolvePath(Control<QLineEdit>(kPathId)->text());
    // A single picture uses the path as typed, whatever the index. A series keeps just its folder:
    // /home/user/world.jpg leads to /home/user/00000001.jpg and so on. Both functions hold their
    // own copy of the text, so later edits of the field do not move the files.
    if (plan.count == 1)
        plan.pathOf = [path](int) { return path; };
    else
        plan.pathOf = [folder = QFileInfo(path).path()](int index) {
            return SeriesFile(folder, index);
        };
    return plan;
}

void CSaveWorldImage::OnSave() {
    // While m_saving is held, a second Save does nothing, so there is one series at a time.
    if (m_saving || !m_pSettings)
        return;
    const QString errors = EntryErrors();
    if (!errors.isEmpty()) {
        QMessageBox::warning(this, QString::fromLatin1(kMessageBoxCaption),
                             tr("Please correct the following errors:") + u'\n' + errors);
        return;
    }
    SeriesPlan plan = PlanFromEntries();
    // The date picker bounds the start alone, but a series runs on from there: 10 images 60
    // minutes apart end 540 minutes later.
    if (!render::IsDrawableSeries(render::ToDateTime(plan.start), plan.count, plan.stepMinutes)) {
        QMessageBox::warning(this, QString::fromLatin1(kMessageBoxCaption),
                             tr("Pictures can only show moments between %1 (UTC), and the last "
                                "image of this series would be later.\nChoose fewer images, a "
                                "shorter step or an earlier date.")
                                 .arg(render::DrawableRangeText()));
        return;
    }
    BeginSeries(std::move(plan));
}

void CSaveWorldImage::SetEntriesEnabled(bool enabled) {
    // Close and Help are left out of the list, so a running series can still be stopped.
    for (int id :
         {kDateId, kTimeId, kImagesId, kStepId, kHeightId, kWidthId, kPathId, kBrowseId, kSaveId})
        Control(id)->setEnabled(enabled);
}

void CSaveWorldImage::BeginSeries(SeriesPlan plan) {
    // Kept as a member because the series may start much later, from the timer, and Destination()
    // needs the plan again for the closing message.
    m_plan = std::move(plan);
    // From here on no wallpaper render starts until the series ends.
    m_saving.emplace();
    SetEntriesEnabled(false);
    setCursor(Qt::BusyCursor);
    auto* progress = Control<QProgressBar>(kProgressId);
    // One step for each picture, so the text reads "3 of 10" once pictureSaved brings 3.
    progress->setRange(0, m_plan.count);
    progress->setValue(0);
    progress->setFormat(tr("%v of %m"));
    progress->setTextVisible(true);
    StartSeriesOnceIdle();
}

// Called by BeginSeries, by each tick of the timer and by done(). Each call gives up, waits for
// another tick or starts the series.
void CSaveWorldImage::StartSeriesOnceIdle() {
    if (m_closeWhenStopped) { // closed while waiting for the wallpaper render: nothing drawn
        m_waitForRender.stop();
        SeriesOutcome nothing;
        nothing.count = m_plan.count;
        // Marked as stopped, so OnSeriesFinished tells it like any stopped series and then closes
        // the dialog.
        nothing.stopped = true;
        OnSeriesFinished(nothing);
        return;
    }
    // A wallpaper render that began before Save ends first.
    if (m_pWindow && m_pWindow->LiveRenderRunning()) {
        m_waitForRender.start();
        return;
    }
    // Without this the next tick would come here again and start a second series over the first.
    m_waitForRender.stop();
    m_series = new CSaveSeries(*m_pSettings, m_plan, render::MeasurePrimaryScreen(), this);
    // Connected before Start(), so no signal of the series can be missed.
    connect(m_series, &CSaveSeries::pictureSaved, Control<QProgressBar>(kProgressId),
            &QProgressBar::setValue);
    connect(m_series, &CSaveSeries::finished, this, &CSaveWorldImage::OnSeriesFinished);
    m_series->Start();
}

QString CSaveWorldImage::Destination() const {
    return m_plan.count == 1 ? m_plan.pathOf(0) : QFileInfo(m_plan.pathOf(0)).path();
}

void CSaveWorldImage::OnSeriesFinished(const SeriesOutcome& outcome) {
    auto* progress = Control<QProgressBar>(kProgressId);
    progress->setTextVisible(false);
    progress->setValue(0);
    unsetCursor();
    // The pointer is null when the wait was given up before a series began; the live settings then
    // keep the request they had.
    if (m_series) { // the request of the last picture stays, as after any save
        const CVOSettings& last = m_series->Settings();
        m_pSettings->m_stSaveTime = last.m_stSaveTime;
        m_pSettings->m_nSaveWidth = last.m_nSaveWidth;
        m_pSettings->m_nSaveHeight = last.m_nSaveHeight;
        m_pSettings->m_csSavePath = last.m_csSavePath;
    }
    if (m_series) {
        m_series->deleteLater(); // it is still sending this signal
        m_series = nullptr;
    }
    // Released before the message boxes below, which block until they are answered, so wallpaper
    // renders need not wait for the user.
    m_saving.reset();
    SetEntriesEnabled(true);

    const QString where = Destination();
    // A failure is told ahead of a stop, so an outcome with both shows the reason for the failure.
    if (!outcome.failure.isEmpty()) {
        const QString saved = outcome.count == 1     ? tr("The image was not saved.")
                              : outcome.written == 0 ? tr("No image was saved.")
                                                     : tr("%1 of %2 images were saved in %3.")
                                                           .arg(outcome.written)
                                                           .arg(outcome.count)
                                                           .arg(where);
        QMessageBox::warning(this, QString::fromLatin1(kMessageBoxCaption),
                             saved + QStringLiteral("\n\n") + outcome.failure);
    } else if (outcome.stopped) {
        QMessageBox::information(this, QString::fromLatin1(kMessageBoxCaption),
                                 tr("Saving stopped: %1 of %2 images were saved in\n%3")
                                     .arg(outcome.written)
                                     .arg(outcome.count)
                                     .arg(where));
    } else {
        QMessageBox::information(
            this, QString::fromLatin1(kMessageBoxCaption),
            tr("Save Complete.\n\n") +
                (outcome.count == 1
                     ? tr("The image was saved as %1.").arg(where)
                     : tr("%1 images were saved in %2.").arg(outcome.count).arg(where)));
    }
    if (m_closeWhenStopped) {
        // Cleared first, or the next series of a dialog opened again would give up at once. The
        // base class's done() is called directly, as this class's own has already kept the
        // entries.
        m_closeWhenStopped = false;
        QDialog::done(m_closeResult);
    }
}

void CSaveWorldImage::KeepEntriesForSession() const {
    if (!parentWidget())
        return;
    QVariantList entries{Control<QDateEdit>(kDateId)->date(), Control<QTimeEdit>(kTimeId)->time()};
    for (int id : {kImagesId, kStepId, kHeightId, kWidthId, kPathId})
        entries << Control<QLineEdit>(id)->text();
    parentWidget()->window()->setProperty(kEntriesProperty, entries);
}

void CSaveWorldImage::done(int result) {
    // A dialog that was never shown has no entries filled in, and keeping them would replace good
    // ones from an earlier use.
    if (m_defaultsSet)
        KeepEntriesForSession();
    if (!m_saving) {
        QDialog::done(result);
        return;
    }
    // Set before either call below: StartSeriesOnceIdle reads it at once, and OnSeriesFinished
    // reads it when the stopped series ends. A second attempt to close just repeats the request
    // with the newer result.
    m_closeWhenStopped = true;
    m_closeResult = result;
    if (m_series)
        m_series->Stop();
    else
        StartSeriesOnceIdle(); // still waiting for the wallpaper render: give up now
}
