/*
 * Shows the wallpaper mode, update interval, map options and centering on the General page and
 * carries changes back to the settings. The control table lays the page out, CreateControl fills
 * the two lists, and LoadFromSettings puts the stored values into the controls. OnRotateImage and
 * OnFixLocation serve both the radio buttons and the load, so a load writes Rotate back as well.
 * CheckEntries judges the typed text and reports on it, while StoreToSettings limits the numbers
 * itself and does not depend on a check having run. These paths work on m_pSettings, which must be
 * set before the page is loaded, stored or clicked.
 */
#include "ui/opt_general_dialog.h"

#include "settings/vo_settings.h"
#include "ui/center_time_text.h"
#include "ui/entry_report.h"
#include "ui/pick_lat_dialog.h"
#include "ui/settings_window_interface.h"
#include "ui/text_fit.h"
#include "ui/typed_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// Each id ties a row of kControls to the Control() calls below, so the two must change together.
// An id needs to be unique only within its page: 1048 is the hint label here and a browse button
// on the Images page.
enum ControlId {
    kTerminatorCheck = 1039,
    kFitScreenCheck = 1031,
    kModeCombo = 1037,
    kUpdateFreqEdit = 1038,
    kRotateRadio = 1040,
    kFixLocationRadio = 1041,
    kCenterTimeEdit = 1042,
    kLongitudeEdit = 1043,
    kPickLongitudeButton = 1044,
    kCenterTimeLabel = 1045,
    kLongitudeLabel = 1046,
    kMonitorsCombo = 1047,
    kMonitorsHelp = 1048,
};

using namespace ControlStyle;

// A row gives id, kind, text, then x, y, width and height in dialog units, and optional style
// flags. The texts are only marked for translation, under the "DialogTemplate" context, since a
// constexpr table cannot hold a translated string. kStaticId is shared by captions and group boxes
// that this code does not look up. A control should end inside its group box: the hint label
// reaches 233 + 16 = 249 and its box 204 + 50 = 254.
constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "General"), 7, 7, 286,
     21},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Update Behavior "), 7,
     35, 286, 48},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Orbilune Mode:"), 25, 50,
     52, 8},
    {kModeCombo, ControlKind::DropDownList, "", 81, 46, 189, 30, VScroll | Sort},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Update Frequency:"), 14,
     65, 63, 8},
    {kUpdateFreqEdit, ControlKind::Edit, "", 81, 62, 32, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "(minutes)"), 117, 65, 31,
     8},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " General Appearance "),
     7, 90, 286, 46},
    {kTerminatorCheck, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate",
                       "&Display combined day and night image (calculate terminator)"),
     14, 105, 208, 10},
    {kFitScreenCheck, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate",
                       "&Fit the whole map to each monitor's shape (stretched or squeezed)"),
     14, 119, 240, 10},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Rotation "), 7, 143,
     286, 54},
    {kRotateRadio, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Rotate image:"),
     14, 160, 61, 10},
    {kCenterTimeEdit, ControlKind::Edit, "", 77, 158, 52, 14, AutoHScroll},
    {kCenterTimeLabel, ControlKind::Static,
     QT_TRANSLATE_NOOP("DialogTemplate", "(hh:mm, time at center of screen)"), 133, 162, 109, 8},
    {kFixLocationRadio, ControlKind::RadioButton,
     QT_TRANSLATE_NOOP("DialogTemplate", "Fix &location:"), 14, 178, 55, 10},
    {kLongitudeEdit, ControlKind::Edit, "", 77, 177, 52, 14, AutoHScroll},
    {kPickLongitudeButton, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 133,
     177, 13, 14},
    {kLongitudeLabel, ControlKind::Static,
     QT_TRANSLATE_NOOP("DialogTemplate", "(longitude at center of screen)"), 150, 180, 99, 8},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Several Monitors "), 7,
     204, 286, 50},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "&Monitors:"), 43, 219, 34,
     8},
    {kMonitorsCombo, ControlKind::DropDownList, "", 81, 215, 189, 30, VScroll},
    {kMonitorsHelp, ControlKind::Static, "", 14, 233, 272, 16},
};

constexpr DialogTemplate kTemplate{145, "", 300, 270, "MS Shell Dlg", 8, kControls};

// The monitors list; an entry's position is its "Monitors" value.
constexpr const char* kMonitorsNames[] = {
    QT_TRANSLATE_NOOP("COptGeneralDialog", "The primary monitor's picture on each"),
    QT_TRANSLATE_NOOP("COptGeneralDialog", "Each monitor its own Earth"),
    QT_TRANSLATE_NOOP("COptGeneralDialog", "One Earth across all monitors"),
};

// The mode list; an entry's position is its mode value. Every mode that draws keeps the
// wallpaper current; the screen saver modes also set up the screen saver.
constexpr const char* kModeNames[] = {
    QT_TRANSLATE_NOOP("COptGeneralDialog", "Disabled"),
    QT_TRANSLATE_NOOP("COptGeneralDialog", "Desktop Wallpaper"),
    QT_TRANSLATE_NOOP("COptGeneralDialog", "Screen Saver (and the wallpaper)"),
    QT_TRANSLATE_NOOP("COptGeneralDialog", "Desktop Wallpaper and Screen Saver"),
};

// Shared by the load, the check and the map picker, so that the edit shows a longitude with the
// same precision whichever of them wrote it.
constexpr int kLongitudeDecimals = 2;
// 24 * 60. The limit is inclusive: 1440 stands for 24:00 and passes both the check and the store.
constexpr uint32_t kMinutesPerDay = 1440;

} // namespace

COptGeneralDialog::COptGeneralDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "general.htm", parent) {}

const DialogTemplate& COptGeneralDialog::PageTemplate() {
    return kTemplate;
}

// Builds the two drop-down lists here because their positions carry meaning; nullptr leaves any
// other row to the base class. The parent passed to the combo box owns it.
QWidget* COptGeneralDialog::CreateControl(const DialogControl& control, QWidget* parent) {
    if (control.id != kModeCombo && control.id != kMonitorsCombo)
        return nullptr;
    // The entries are there from the start, so that a page stored before it was ever shown
    // stores the value it loaded rather than "no selection".
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    // A span lets one loop fill from arrays of different length, three monitor choices or four
    // modes. The entries must stay in array order, as the position is the stored value: sorted by
    // name, "Desktop Wallpaper and Screen Saver" would move from 3 to 1 and stand for another
    // mode.
    std::span<const char* const> names(kMonitorsNames);
    if (control.id == kModeCombo)
        names = kModeNames;
    // tr() searches the context of this class, which is the one the arrays name in
    // QT_TRANSLATE_NOOP; a different context there would leave the entries untranslated.
    for (const char* name : names)
        combo->addItem(tr(name));
    return combo;
}

// Gives the two center edits and the "..." button names that a screen reader can announce, because
// their own text does not say what they are for.
void COptGeneralDialog::OnCreated() {
    Control(kModeCombo)
        ->setToolTip(tr("Every mode but Disabled keeps the desktop wallpaper current; the "
                        "screen saver modes also set up the Vantrel Orbilune screen saver."));
    Control(kFitScreenCheck)
        ->setToolTip(tr("On: the whole world on every monitor, stretched or squeezed to its "
                        "shape. Off: the map keeps its proportions and is cut at the edges."));
    Control(kCenterTimeEdit)->setAccessibleName(tr("Time at the center of the screen"));
    Control(kLongitudeEdit)->setAccessibleName(tr("Longitude at the center of the screen"));
    Control(kPickLongitudeButton)->setAccessibleName(tr("Pick the longitude on a map"));
    Control(kPickLongitudeButton)->setToolTip(tr("Pick the longitude on a map"));
    Control(kUpdateFreqEdit)->setToolTip(tr("Minutes between two pictures, from 1 to 1440"));
    Control(kCenterTimeEdit)
        ->setToolTip(tr("The time of day shown in the middle of the screen, as hh:mm"));
    Control(kLongitudeEdit)
        ->setToolTip(tr("The longitude kept in the middle of the screen, -180 to 180 degrees"));
}

// Connects the handlers at the first show. A load before that runs without them, so
// LoadFromSettings may not rely on signals.
void COptGeneralDialog::OnFirstShow() {
    FitTextControls(this);
    // setChecked does not emit clicked, so the handlers can set both radio buttons without being
    // called again.
    connect(Control<QRadioButton>(kRotateRadio), &QRadioButton::clicked, this,
            &COptGeneralDialog::OnRotateImage);
    connect(Control<QRadioButton>(kFixLocationRadio), &QRadioButton::clicked, this,
            &COptGeneralDialog::OnFixLocation);
    // activated reports a user's choice and stays silent for setCurrentIndex, so a load does not
    // write NewMode and Disabled.
    connect(Control<QComboBox>(kModeCombo), &QComboBox::activated, this,
            &COptGeneralDialog::OnModeChanged);
    connect(Control<QPushButton>(kPickLongitudeButton), &QPushButton::clicked, this,
            &COptGeneralDialog::OnPickLongitude);
    // These two signals also fire when the program changes the value. The slot takes no argument,
    // and Qt drops the index or state they carry.
    connect(Control<QComboBox>(kMonitorsCombo), &QComboBox::currentIndexChanged, this,
            &COptGeneralDialog::UpdateMonitorsHint);
    connect(Control<QCheckBox>(kFitScreenCheck), &QCheckBox::toggled, this,
            &COptGeneralDialog::UpdateMonitorsHint);
}

// Reads the two controls rather than the settings, since neither choice is stored until the page
// stores.
void COptGeneralDialog::UpdateMonitorsHint() {
    const bool fit = Control<QCheckBox>(kFitScreenCheck)->isChecked();
    QString hint;
    // Position 0 gives one text whatever the fitting box says. The default branch covers position
    // 1 and also -1, no selection.
    switch (Control<QComboBox>(kMonitorsCombo)->currentIndex()) {
    case 0:
        hint = tr("One picture at the primary monitor's size, stretched over every monitor.");
        break;
    case 2:
        hint = fit ? tr("One picture spans all monitors, the whole map fitted to the desktop's "
                        "shape; each monitor shows its part.")
                   : tr("One picture spans all monitors, the map in its own proportions and cut "
                        "at the edges; each monitor shows its part.");
        break;
    default:
        hint = fit ? tr("Each monitor gets a picture made at its own size, the whole map fitted "
                        "to that monitor's shape.")
                   : tr("Each monitor gets a picture made at its own size, the map in its own "
                        "proportions and cut at the edges.");
        break;
    }
    auto* label = Control<QLabel>(kMonitorsHelp);
    label->setWordWrap(true);
    label->setText(hint);
}

// A flag counts as set only when it equals 1; another nonzero value shows as a clear box, and the
// next store writes 0.
void COptGeneralDialog::LoadFromSettings() {
    Control<QComboBox>(kModeCombo)->setCurrentIndex(int(m_pSettings->GetNewMode()));
    Control<QComboBox>(kMonitorsCombo)->setCurrentIndex(int(m_pSettings->GetMonitors()));
    Control<QLineEdit>(kUpdateFreqEdit)->setText(QString::number(m_pSettings->GetUpdateFreq()));
    Control<QCheckBox>(kTerminatorCheck)->setChecked(m_pSettings->GetTerminator() == 1);
    Control<QCheckBox>(kFitScreenCheck)->setChecked(m_pSettings->GetFitScreen() == 1);
    // Needed although the signals could do it: before the first show they are not connected, and a
    // value equal to the present one emits nothing.
    UpdateMonitorsHint();
    // Sets the radio buttons and enables the matching edit in one go. Both edits are filled below,
    // the disabled one too, so that switching over shows a value at once.
    if (m_pSettings->GetRotate() == 1)
        OnRotateImage();
    else
        OnFixLocation();
    Control<QLineEdit>(kCenterTimeEdit)->setText(FormatCenterTime(m_pSettings->GetCenterTime()));
    // The longitude lives in the setting named CenterLatitude; the store writes the same one.
    Control<QLineEdit>(kLongitudeEdit)
        ->setText(FormatTypedNumber(m_pSettings->GetCenterLatitude(), kLongitudeDecimals));
}

// Rotate is not written here because the radio handlers have already done so.
void COptGeneralDialog::StoreToSettings() {
    // No selection stores -1, which the settings' range check makes 3.
    m_pSettings->SetNewMode(static_cast<uint32_t>(Control<QComboBox>(kModeCombo)->currentIndex()));
    // With no selection currentIndex is -1, which max turns into 0, the primary monitor's picture;
    // cast directly it would become 4294967295.
    m_pSettings->SetMonitors(
        static_cast<uint32_t>(std::max(0, Control<QComboBox>(kMonitorsCombo)->currentIndex())));
    // The clamp works on int before the cast, so a typed -5 becomes the minimum instead of a huge
    // unsigned number.
    if (const auto freq = ReadTypedWholeNumber(Control<QLineEdit>(kUpdateFreqEdit)->text()))
        m_pSettings->SetUpdateFreq(static_cast<uint32_t>(
            std::clamp(*freq, int(CVOSettings::kMinUpdateFreq), int(CVOSettings::kMaxUpdateFreq))));
    m_pSettings->SetTerminator(Control<QCheckBox>(kTerminatorCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetFitScreen(Control<QCheckBox>(kFitScreenCheck)->isChecked() ? 1 : 0);
    if (const auto minutes = ReadCenterTime(Control<QLineEdit>(kCenterTimeEdit)->text()))
        m_pSettings->SetCenterTime(std::min(*minutes, kMinutesPerDay));
    // A longitude out of range is cut off, not wrapped round: 200 becomes 180, not -160.
    if (const auto longitude = ReadTypedNumber(Control<QLineEdit>(kLongitudeEdit)->text()))
        m_pSettings->SetCenterLatitude(float(std::clamp(*longitude, -180.0, 180.0)));
    // The edits keep their text as typed; the next load shows the values as kept.
    m_pSettings->Validate();
}

// The limits passed here must agree with the clamps in StoreToSettings, or a value that passed the
// check would still change when stored.
void COptGeneralDialog::CheckEntries(CEntryReport& report) {
    CheckWholeEntry(report, Control<QLineEdit>(kUpdateFreqEdit), tr("Update Frequency"),
                    int(CVOSettings::kMinUpdateFreq), int(CVOSettings::kMaxUpdateFreq));
    CheckCenterTime(report);
    CheckNumberEntry(report, Control<QLineEdit>(kLongitudeEdit), tr("Longitude"), -180.0, 180.0,
                     kLongitudeDecimals);
}

// Checks the time only while its edit is enabled, that is, while the map turns; text left over
// under "Fix location" is not reported.
void COptGeneralDialog::CheckCenterTime(CEntryReport& report) {
    auto* edit = Control<QLineEdit>(kCenterTimeEdit);
    if (!edit->isEnabled())
        return;
    const std::optional<uint32_t> minutes = ReadCenterTime(edit->text());
    if (!minutes) {
        report.Add(CEntryReport::Kind::Refused, edit,
                   tr("Rotate image: “%1” is not a time of day (hh:mm).").arg(edit->text()));
    } else if (*minutes > kMinutesPerDay) {
        // The typed text is saved before the edit is overwritten, so that the message can quote
        // it. A reading of 1500 minutes is above 1440 and is replaced; exactly 1440 passes
        // unchanged.
        const QString typed = edit->text().trimmed();
        edit->setText(FormatCenterTime(kMinutesPerDay));
        report.Add(CEntryReport::Kind::Adjusted, edit,
                   tr("Rotate image: %1 is later than 24:00, so 24:00 is kept.").arg(typed));
    }
}

// Sets both buttons explicitly because a load also comes through here, and then no click has
// changed them.
void COptGeneralDialog::OnRotateImage() {
    for (int id : {kCenterTimeEdit, kCenterTimeLabel})
        Control(id)->setEnabled(true);
    for (int id : {kLongitudeEdit, kPickLongitudeButton, kLongitudeLabel})
        Control(id)->setEnabled(false);
    m_pSettings->SetRotate(1);
    Control<QRadioButton>(kRotateRadio)->setChecked(true);
    Control<QRadioButton>(kFixLocationRadio)->setChecked(false);
}

// A control added to one of the two modes must go into the lists of both functions, or it keeps
// its old state after a switch.
void COptGeneralDialog::OnFixLocation() {
    for (int id : {kLongitudeEdit, kPickLongitudeButton, kLongitudeLabel})
        Control(id)->setEnabled(true);
    for (int id : {kCenterTimeEdit, kCenterTimeLabel})
        Control(id)->setEnabled(false);
    m_pSettings->SetRotate(0);
    Control<QRadioButton>(kRotateRadio)->setChecked(false);
    Control<QRadioButton>(kFixLocationRadio)->setChecked(true);
}

// Position 0 is the Disabled entry, so it sets Disabled to 1 and another mode sets it to 0. Both
// values are written before the window is told, so that it finds the new ones. m_pWindow may be
// null, and then only the settings change.
void COptGeneralDialog::OnModeChanged(int index) {
    const auto mode = static_cast<uint32_t>(index);
    m_pSettings->SetNewMode(mode);
    m_pSettings->SetDisabled(mode == 0 ? 1 : 0);
    if (m_pWindow)
        m_pWindow->EnableUpdateNow();
}

// Starts at 0 degrees when the edit holds no number. exec() returns once the user has decided, and
// the dialog object lives on until its longitude has been read.
void COptGeneralDialog::OnPickLongitude() {
    auto* edit = Control<QLineEdit>(kLongitudeEdit);
    CPickLatDialog dialog(this);
    dialog.m_fLongitude = float(ReadTypedNumber(edit->text()).value_or(0.0));
    dialog.m_pSettings = m_pSettings;
    // The settings are not touched: the longitude reaches them when the page stores.
    if (dialog.exec() == QDialog::Accepted)
        edit->setText(FormatTypedNumber(dialog.m_fLongitude, kLongitudeDecimals));
}
