/*
 * Fills the Advanced page's controls from the shared settings object and writes them back. The
 * control table gives the widgets their ids, and the methods look widgets up by id each time
 * instead of keeping pointers to them. User clicks arrive through the connections made in
 * OnFirstShow. A store writes the converted values first and ends with Validate, so the settings
 * may hold out-of-range numbers for a moment in between. Reset works in the other direction: it
 * changes the settings first and then reloads the controls from them.
 */
#include "ui/opt_advanced_dialog.h"

#include "net/service_hosts.h"
#include "platform/c_number.h"
#include "render/own_position.h"
#include "settings/vo_settings.h"
#include "ui/hyperlink_label.h"
#include "ui/message_box_caption.h"
#include "ui/save_world_image.h"
#include "ui/settings_window_interface.h"
#include "ui/text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// These ids tie the rows of kControls to the Control lookups below, so they must differ within the
// page. Another page may use the same number for something else: 1031 is the screen update box
// here and the fit-to-screen box on the General page.
enum : int {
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
    {kPageTitleId, ControlKind::Static, "Advanced", 7, 7, 286, 21},
    {kStaticId, ControlKind::GroupBox, " Advanced Settings ", 7, 35, 286, 73},
    {kNoBootUpdateCheck, ControlKind::CheckBox, "&Skip update when Orbilune first loads", 14, 49,
     137, 10},
    {kStaticId, ControlKind::Static, "Sunset/sunrise duration:", 68, 68, 80, 8},
    {kSunsetEdit, ControlKind::Edit, "", 150, 66, 36, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, "(Degrees, decimal (i.e 6.00))", 190, 68, 93, 8},
    {kStaticId, ControlKind::Static, "Maximum night image transparency:", 14, 89, 134, 8},
    {kMaxNightTransEdit, ControlKind::Edit, "", 150, 87, 36, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, "(0-100)", 190, 89, 25, 8},
    {kStaticId, ControlKind::GroupBox, " Geo-location ", 7, 115, 286, 70},
    {kGeoLocateCheck, ControlKind::CheckBox,
     "&Plot current location (click link to update database):", 14, 129, 180, 10},
    {kGeoServiceLink, ControlKind::Static, "", 208, 129, 78, 8, Notify},
    {kGeoNameEdit, ControlKind::Edit, "", 14, 146, 272, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, "Latitude:", 14, 166, 34, 8},
    {kGeoLatitudeEdit, ControlKind::Edit, "", 50, 164, 46, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, "Longitude:", 104, 166, 38, 8},
    {kGeoLongitudeEdit, ControlKind::Edit, "", 144, 164, 46, 14, AutoHScroll},
    {kStaticId, ControlKind::Static, "(Degrees; empty: find it)", 198, 166, 88, 8},
    {kStaticId, ControlKind::GroupBox, " Reset Settings ", 7, 192, 137, 38},
    {kResetButton, ControlKind::PushButton, "&Reset Settings", 14, 205, 67, 14},
    {kStaticId, ControlKind::GroupBox, " Save Images ", 155, 192, 138, 38},
    {kSaveImagesButton, ControlKind::PushButton, "Sa&ve Images", 162, 205, 67, 14},
    {kStaticId, ControlKind::GroupBox, " Diagnostics ", 7, 237, 286, 32},
    {kEnableLogCheck, ControlKind::CheckBox, "&Enable Diagnostic Logging", 14, 251, 99, 10},
    {kAltUpdateCheck, ControlKind::CheckBox, "&Alternative Screen Update", 127, 251, 101, 10},
};

// The fields after the empty title are the page's width and height, then the font's name and size.
// The controls' coordinates are in the same dialog units, so a new row has to fit inside 300 by
// 269.
constexpr DialogTemplate kTemplate{149, "", 300, 269, "MS Shell Dlg", 8, kControls};

// Matches the hint beside the edit: a stored 6 is shown as 6.00.
constexpr int kSunsetDecimals = 2;

} // namespace

COptAdvancedDialog::COptAdvancedDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "advanced.htm", parent) {}

const DialogTemplate& COptAdvancedDialog::PageTemplate() {
    return kTemplate;
}

// The geolocation box is connected through clicked, which Qt emits for a user's click but not for
// setChecked. A load therefore does not trigger UpdateGeoNameEdit and has to call it itself.
void COptAdvancedDialog::OnFirstShow() {
    FitTextControls(this);
    auto* link = Control<QLabel>(kGeoServiceLink);
    link->setText(net::GeoServiceUrl());
    SubclassHyperlink(link);
    connect(Control<QCheckBox>(kGeoLocateCheck), &QCheckBox::clicked, this,
            &COptAdvancedDialog::UpdateGeoNameEdit);
    connect(Control<QPushButton>(kResetButton), &QPushButton::clicked, this,
            &COptAdvancedDialog::OnResetSettings);
    connect(Control<QPushButton>(kSaveImagesButton), &QPushButton::clicked, this,
            &COptAdvancedDialog::OnSaveImages);
}

// The flags count as on only when they equal 1; another value shows as a clear box, and the next
// store then writes 0. The position is loaded as text, so it comes back exactly as it was kept.
void COptAdvancedDialog::LoadFromSettings() {
    Control<QCheckBox>(kNoBootUpdateCheck)->setChecked(m_pSettings->GetNoBootUpdate() == 1);
    Control<QCheckBox>(kAltUpdateCheck)->setChecked(m_pSettings->GetAltUpdate() == 1);
    Control<QCheckBox>(kEnableLogCheck)->setChecked(m_pSettings->GetEnableLog() == 1);
    Control<QCheckBox>(kGeoLocateCheck)->setChecked(m_pSettings->GetGeoLocate() == 1);
    Control<QLineEdit>(kGeoNameEdit)->setText(m_pSettings->GetGeoName());
    Control<QLineEdit>(kGeoLatitudeEdit)->setText(m_pSettings->GetGeoLatitude());
    Control<QLineEdit>(kGeoLongitudeEdit)->setText(m_pSettings->GetGeoLongitude());
    Control<QLineEdit>(kSunsetEdit)
        ->setText(platform::FormatFixed(m_pSettings->GetSunset(), kSunsetDecimals));
    Control<QLineEdit>(kMaxNightTransEdit)
        ->setText(QString::number(m_pSettings->GetMaxNightTrans()));
    // Must follow the setChecked for the geolocation box, because the edit's state is taken from
    // that box.
    UpdateGeoNameEdit();
}

// Reads the controls as they stand, whether or not the user changed them. Numbers are taken from
// the start of the text, so "6.5 deg" gives 6.5 for the twilight width, and "abc" gives 0.
void COptAdvancedDialog::StoreToSettings() {
    m_pSettings->SetNoBootUpdate(Control<QCheckBox>(kNoBootUpdateCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetAltUpdate(Control<QCheckBox>(kAltUpdateCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetEnableLog(Control<QCheckBox>(kEnableLogCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetGeoLocate(Control<QCheckBox>(kGeoLocateCheck)->isChecked() ? 1 : 0);
    m_pSettings->SetGeoName(Control<QLineEdit>(kGeoNameEdit)->text());
    // The position has its own method because its two edits are accepted or refused as a pair,
    // while the other values here are stored one by one.
    StoreOwnPosition();
    m_pSettings->SetSunset(
        float(platform::ParseLeadingNumber(Control<QLineEdit>(kSunsetEdit)->text())));
    // A negative number becomes a large unsigned one, which the range check makes 100.
    m_pSettings->SetMaxNightTrans(static_cast<uint32_t>(
        platform::ParseLeadingInteger(Control<QLineEdit>(kMaxNightTransEdit)->text())));
    // Has to come after the setters: a typed transparency of -5 is held as 4294967291 until this
    // call brings it down to 100.
    m_pSettings->Validate();
}

// Blanks around the text are dropped before the test, so an edit holding only spaces counts as
// empty. With 52.5 and 13.4 the pair is stored; with 95 and 10 the latitude is beyond 90, so
// neither setting is touched. Filling in just one edit does not clear the pair, since clearing
// needs both to be empty.
void COptAdvancedDialog::StoreOwnPosition() {
    const QString latitude = Control<QLineEdit>(kGeoLatitudeEdit)->text().trimmed();
    const QString longitude = Control<QLineEdit>(kGeoLongitudeEdit)->text().trimmed();
    // Both empty: the position is found. A pair the render would pass over is refused: the
    // stored pair stays, and the next load shows it again.
    if (latitude.isEmpty() && longitude.isEmpty()) {
        // Both settings are cleared together, so a lone latitude or longitude is not left behind.
        m_pSettings->SetGeoLatitude(QString());
        m_pSettings->SetGeoLongitude(QString());
    } else if (render::ParseManualPosition(latitude, longitude)) {
        // The trimmed text is stored, not the parsed numbers, so the user's own number of decimals
        // survives a load and a store.
        m_pSettings->SetGeoLatitude(latitude);
        m_pSettings->SetGeoLongitude(longitude);
    }
}

// Looks at the box and not at the settings, because a click changes the box at once while
// GeoLocate follows only when the page stores.
void COptAdvancedDialog::UpdateGeoNameEdit() {
    Control(kGeoNameEdit)->setEnabled(Control<QCheckBox>(kGeoLocateCheck)->isChecked());
}

// Yes is the preselected button, so pressing Enter confirms the reset. Any other answer leaves
// both the settings and the controls as they were.
void COptAdvancedDialog::OnResetSettings() {
    const auto answer = QMessageBox::question(
        this, QString::fromLatin1(kMessageBoxCaption),
        QStringLiteral("Are you sure you want to reset all settings to their defaults?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // The defaults must be in place before the reload below, which copies the settings into the
    // controls.
    m_pSettings->ResetToDefaults();
    // Every page shows the defaults now, so that a later store of any page keeps them.
    if (m_pWindow) {
        // Without a window to reach the other pages, the branch below can refresh this page alone.
        m_pWindow->ReloadAllPages();
        m_pWindow->EnableUpdateNow();
    } else {
        LoadFromSettings();
    }
}

// The dialog is given the settings object, not this page's controls, so text typed here counts for
// it only once it has been stored.
void COptAdvancedDialog::OnSaveImages() {
    CSaveWorldImage dialog(this);
    // Both pointers are set before exec, which blocks until the dialog is closed. The dialog lives
    // on the stack and is gone when this method returns.
    dialog.m_pSettings = m_pSettings;
    dialog.m_pWindow = m_pWindow;
    dialog.exec();
}
