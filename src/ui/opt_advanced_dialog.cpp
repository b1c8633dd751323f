/*
 * Runs the settings page for update options, twilight and night transparency, the user's own
 * position, resetting and saving images. A constant template lays out the controls, and the
 * handlers find them by their ids. LoadFromSettings fills the controls from m_pSettings and
 * StoreToSettings writes them back, while CheckEntries reports bad input without changing any
 * setting. Degrees typed for the position pass through AsCNumber and are stored only as a pair. A
 * reset changes the settings first and then reloads the pages from them.
 */
#include "ui/opt_advanced_dialog.h"

#include "net/service_hosts.h"
#include "render/own_position.h"
#include "settings/vo_settings.h"
#include "ui/entry_report.h"
#include "ui/hyperlink_label.h"
#include "ui/message_box_caption.h"
#include "ui/save_world_image.h"
#include "ui/settings_window_interface.h"
#include "ui/text_fit.h"
#include "ui/typed_number.h"
#include "ui/vendor_link.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// These ids tie a row of kControls to the Control() calls below, so a row and its handlers must
// use the same one. Labels and group boxes that no code looks up share kStaticId.
enum ControlId {
    kAltUpdateCheck = 1031,
    kNoBootUpdateCheck = 1063,
    kSunsetEdit = 1064,
    kMaxNightTransEdit = 1065,
    kResetButton = 1066,
    kSaveImagesButton = 1067,
    kGeoLocateCheck = 1070,
    kGeoNameEdit = 1072,
    kGeoServiceLink = 1073,
    kEnableLogCheck = 1074,
    kGeoLatitudeEdit = 1075,
    kGeoLongitudeEdit = 1076,
};

using namespace ControlStyle;

// The geolocation link's text is the service's address, set when the page is first shown.
constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Advanced"), 7, 7, 286,
     21},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Advanced Settings "),
     7, 35, 286, 73},
    {kNoBootUpdateCheck, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP(
         "DialogTemplate",
         "&Skip the first update: at login, and this window's first Update Now or OK"),
     14, 49, 272, 10},
    {kStaticId, ControlKind::Static,
     QT_TRANSLATE_NOOP("DialogTemplate", "Sunset/sunrise duration:"), 14, 68, 134, 8},
    {kSunsetEdit, ControlKind::Edit, "", 150, 66, 36, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "(degrees, e.g. 6.00)"),
     190, 68, 96, 8},
    {kStaticId, ControlKind::Static,
     QT_TRANSLATE_NOOP("DialogTemplate", "Maximum night image transparency:"), 14, 89, 134, 8},
    {kMaxNightTransEdit, ControlKind::Edit, "", 150, 87, 36, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "(0-100)"), 190, 89, 25,
     8},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Geo-location "), 7,
     115, 286, 70},
    {kGeoLocateCheck, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate", "&Plot current location (click link to update database):"),
     14, 129, 180, 10},
    {kGeoServiceLink, ControlKind::Static, "", 208, 129, 78, 8, Notify},
    {kGeoNameEdit, ControlKind::Edit, "", 14, 146, 272, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Latitude:"), 14, 166, 34,
     8},
    {kGeoLatitudeEdit, ControlKind::Edit, "", 50, 164, 46, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Longitude:"), 104, 166,
     38, 8},
    {kGeoLongitudeEdit, ControlKind::Edit, "", 144, 164, 46, 14, AutoHScroll},
    {kStaticId, ControlKind::Static,
     QT_TRANSLATE_NOOP("DialogTemplate", "(Degrees; empty: find it)"), 198, 166, 88, 8},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Reset Settings "), 7,
     192, 137, 38},
    {kResetButton, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Reset Settings"),
     14, 205, 67, 14},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Save Images "), 155,
     192, 138, 38},
    {kSaveImagesButton, ControlKind::PushButton,
     QT_TRANSLATE_NOOP("DialogTemplate", "Sa&ve Images"), 162, 205, 67, 14},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Diagnostics "), 7, 237,
     286, 32},
    {kEnableLogCheck, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate", "&Enable Diagnostic Logging"), 14, 251, 99, 10},
    {kAltUpdateCheck, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate", "&Alternative Screen Update"), 127, 251, 101, 10},
};

constexpr DialogTemplate kTemplate{149, "", 300, 269, "MS Shell Dlg", 8, kControls};

// CheckEntries and StoreToSettings both use these limits, so what is reported and what is clamped
// stay in step.
constexpr int kSunsetDecimals = 2;
constexpr double kMinSunset = 0.0;
constexpr double kMaxSunset = 90.0;
constexpr int kMaxNightTrans = 100;

// A number of degrees as typed, written the way the settings keep it (C's full stop, the
// digits as typed); other text trimmed and otherwise as it stands.
QString AsCNumber(const QString& typed) {
    const QString trimmed = typed.trimmed();
    // Text that is no number is handed back trimmed, so StoreOwnPosition can still tell an empty
    // field from a wrong one.
    const std::optional<double> value = ReadTypedNumber(trimmed);
    if (!value)
        return trimmed;
    QString c = trimmed;
    // Both the locale's decimal sign and a plain comma become a full stop, so 12,5 turns into
    // 12.5.
    c.replace(QLocale().decimalPoint(), QStringLiteral("."));
    c.replace(u',', u'.');
    // The rewritten text is kept only if it still reads as the same number, which preserves typed
    // digits such as the last zero of 6.50. If the replacement changed the meaning, for example by
    // turning a grouping comma into a second full stop, the value is written afresh with up to 12
    // significant digits.
    return ReadTypedNumber(c) == value ? c : QString::number(*value, 'g', 12);
}

} // namespace

COptAdvancedDialog::COptAdvancedDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "advanced.htm", parent) {}

const DialogTemplate& COptAdvancedDialog::PageTemplate() {
    return kTemplate;
}

void COptAdvancedDialog::OnCreated() {
    // The template puts no label beside this field, so a screen reader would otherwise have no
    // name to announce.
    Control(kGeoNameEdit)->setAccessibleName(tr("Location name"));
    Control(kGeoNameEdit)->setToolTip(tr("The name written beside your position on the map"));
    Control(kGeoLatitudeEdit)->setAccessibleName(tr("Your latitude"));
    Control(kGeoLongitudeEdit)->setAccessibleName(tr("Your longitude"));
    Control(kGeoLatitudeEdit)
        ->setToolTip(tr("Degrees north (negative: south); leave both empty to have it found"));
    Control(kGeoLongitudeEdit)
        ->setToolTip(tr("Degrees east (negative: west); leave both empty to have it found"));
    Control(kSunsetEdit)
        ->setToolTip(tr("How wide the twilight band between day and night is, in degrees"));
    Control(kMaxNightTransEdit)
        ->setToolTip(tr("How much of the day image shows through the night image, in percent"));
    Control(kAltUpdateCheck)
        ->setToolTip(tr("Keeps the picture as a JPEG file in your backgrounds folder instead of "
                        "the program folder"));
}

void COptAdvancedDialog::OnFirstShow() {
    FitTextControls(this);
    // The built-in address on this machine says nothing to a user: the link then reads as what
    // it is, and its tool tip holds the address.
    auto* link = Control<QLabel>(kGeoServiceLink);
    // The address is kept in its own variable because the link may show other words than the
    // address.
    const QString address = net::GeoServiceUrl();
    link->setText(IsLoopbackAddress(address) ? tr("Location service") : address);
    link->setToolTip(address);
    link->setAccessibleName(tr("Update the location database at %1").arg(address));
    // The callback holds its own copy of the address. Without it a click would try to open the
    // label's text, which fails when that reads "Location service".
    SubclassHyperlink(link, [address] { OpenWebAddress(address); });
    // clicked comes from the user's action and not from setChecked, which is why LoadFromSettings
    // calls UpdateGeoNameEdit itself.
    connect(Control<QCheckBox>(kGeoLocateCheck), &QCheckBox::clicked, this,
            &COptAdvancedDialog::UpdateGeoNameEdit);
    connect(Control<QPushButton>(kResetButton), &QPushButton::clicked, this,
            &COptAdvancedDialog::OnResetSettings);
    connect(Control<QPushButton>(kSaveImagesButton), &QPushButton::clicked, this,
            &COptAdvancedDialog::OnSaveImages);
}

void COptAdvancedDialog::LoadFromSettings() {
    // Only a stored 1 ticks a box here; another value shows it unticked, and the next store then
    // writes 0.
    Control<QCheckBox>(kNoBootUpdateCheck)->setChecked(m_pSettings->GetNoBootUpdate() == 1);
    Control<QCheckBox>(kAltUpdateCheck)->setChecked(m_pSettings->GetAltUpdate() == 1);
    Control<QCheckBox>(kEnableLogCheck)->setChecked(m_pSettings->GetEnableLog() == 1);
    Control<QCheckBox>(kGeoLocateCheck)->setChecked(m_pSettings->GetGeoLocate() == 1);
    Control<QLineEdit>(kGeoNameEdit)->setText(m_pSettings->GetGeoName());
    Control<QLineEdit>(kGeoLatitudeEdit)->setText(m_pSettings->GetGeoLatitude());
    Control<QLineEdit>(kGeoLongitudeEdit)->setText(m_pSettings->GetGeoLongitude());
    Control<QLineEdit>(kSunsetEdit)
        ->setText(FormatTypedNumber(m_pSettings->GetSunset(), kSunsetDecimals));
    Control<QLineEdit>(kMaxNightTransEdit)
        ->setText(QString::number(m_pSettings->GetMaxNightTrans()));
    // Must follow the setChecked call on kGeoLocateCheck, whose state it reads.
    UpdateGeoNameEdit();
}

// Writes the whole page back. A number that cannot be read leaves the stored value as it was, and
// one out of range is moved to the nearest limit instead of being dropped.
void COptAdvancedDialog::StoreToSettings() {
    m_pSettings->SetNoBootUpdate(Control<QCheckBox>(kNoBootUpdateCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetAltUpdate(Control<QCheckBox>(kAltUpdateCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetEnableLog(Control<QCheckBox>(kEnableLogCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetGeoLocate(Control<QCheckBox>(kGeoLocateCheck)->isChecked() ? 1 : 0);
    // Stored even while the field is disabled, so unticking the position box does not lose the
    // name.
    m_pSettings->SetGeoName(Control<QLineEdit>(kGeoNameEdit)->text());
    StoreOwnPosition();
    // With the limits above, 120 is stored as 90 and -5 as 0.
    if (const auto sunset = ReadTypedNumber(Control<QLineEdit>(kSunsetEdit)->text()))
        m_pSettings->SetSunset(float(std::clamp(*sunset, kMinSunset, kMaxSunset)));
    if (const auto trans = ReadTypedWholeNumber(Control<QLineEdit>(kMaxNightTransEdit)->text()))
        m_pSettings->SetMaxNightTrans(uint32_t(std::clamp(*trans, 0, kMaxNightTrans)));
    // Comes last, so that it sees all the values this page has just set.
    m_pSettings->Validate();
}

// Looks at the text in the fields as typed and stores nothing. The first two entries are checked
// against the same ranges StoreToSettings clamps to.
void COptAdvancedDialog::CheckEntries(CEntryReport& report) {
    CheckNumberEntry(report, Control<QLineEdit>(kSunsetEdit), tr("Sunset/sunrise duration"),
                     kMinSunset, kMaxSunset, kSunsetDecimals);
    CheckWholeEntry(report, Control<QLineEdit>(kMaxNightTransEdit),
                    tr("Maximum night image transparency"), 0, kMaxNightTrans);
    auto* latitude = Control<QLineEdit>(kGeoLatitudeEdit);
    auto* longitude = Control<QLineEdit>(kGeoLongitudeEdit);
    // Two empty fields are a valid choice, so there is nothing to report. With only one of them
    // empty, both go through the checks below.
    if (latitude->text().trimmed().isEmpty() && longitude->text().trimmed().isEmpty())
        return;
    // Out-of-range degrees are refused rather than clamped, since moving a position to the nearest
    // limit would put it somewhere the user never named. The limit itself passes: a latitude of 90
    // or -90 is accepted, 90.5 is not.
    const auto checkDegrees = [&report](QLineEdit* edit, const QString& name, double limit) {
        const std::optional<double> value = ReadTypedNumber(edit->text());
        if (!value)
            report.Add(CEntryReport::Kind::Refused, edit,
                       tr("%1: “%2” is not a number of degrees; leave both "
                          "fields empty to have the position found.")
                           .arg(name, edit->text()));
        else if (std::abs(*value) > limit)
            report.Add(CEntryReport::Kind::Refused, edit,
                       tr("%1: %2 is not between %3 and %4 degrees.")
                           .arg(name, edit->text().trimmed())
                           .arg(-limit)
                           .arg(limit));
    };
    checkDegrees(latitude, tr("Latitude"), 90.0);
    checkDegrees(longitude, tr("Longitude"), 180.0);
}

void COptAdvancedDialog::StoreOwnPosition() {
    // Converted before the test below, so that the text tested is exactly the text stored.
    const QString latitude = AsCNumber(Control<QLineEdit>(kGeoLatitudeEdit)->text());
    const QString longitude = AsCNumber(Control<QLineEdit>(kGeoLongitudeEdit)->text());
    // Both empty: the position is found. A pair the render would pass over is refused: the
    // stored pair stays, and the next load shows it again.
    if (latitude.isEmpty() && longitude.isEmpty()) {
        // Both fields are cleared together, as a single leftover coordinate would not make a
        // position.
        m_pSettings->SetGeoLatitude(QString());
        m_pSettings->SetGeoLongitude(QString());
    } else if (render::ParseManualPosition(latitude, longitude)) {
        // Latitude and longitude are written in the same branch, so a new value is never paired
        // with an old one.
        m_pSettings->SetGeoLatitude(latitude);
        m_pSettings->SetGeoLongitude(longitude);
    }
}

// Only the name follows the tick box; the latitude and longitude fields stay editable either way.
void COptAdvancedDialog::UpdateGeoNameEdit() {
    Control(kGeoNameEdit)->setEnabled(Control<QCheckBox>(kGeoLocateCheck)->isChecked());
}

void COptAdvancedDialog::OnResetSettings() {
    // Yes is the default button, so Enter confirms the reset. Closing the box with Escape counts
    // as No and leaves the settings alone.
    const auto answer =
        QMessageBox::question(this, QString::fromLatin1(kMessageBoxCaption),
                              tr("Are you sure you want to reset all settings to their defaults?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // Has to come before the reload, which would otherwise fill the controls with the old values
    // again.
    m_pSettings->ResetToDefaults();
    // Every page shows the defaults now, so that a later store of any page keeps them.
    if (m_pWindow) {
        m_pWindow->ReloadAllPages();
        // The settings have changed without an edit in a control, so the window is told here that
        // an update can be run.
        m_pWindow->EnableUpdateNow();
    } else {
        // Without a settings window there are no other pages to reach, so this one reloads itself.
        LoadFromSettings();
    }
}

void COptAdvancedDialog::OnSaveImages() {
    CSaveWorldImage dialog(this);
    // The dialog gets this page's settings and window before exec, which returns only once the
    // dialog is closed; until then the local object stays alive.
    dialog.m_pSettings = m_pSettings;
    dialog.m_pWindow = m_pWindow;
    dialog.exec();
}
