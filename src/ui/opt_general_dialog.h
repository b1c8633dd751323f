#pragma once

#include "ui/settings_page.h"

// The first page: the desktop mode, the update frequency, the day/night
// terminator, fitting the world to the screen and how the map is turned.
//
// The mode list and the two radio buttons write to the settings at once; the check boxes and
// the three edits reach the settings when the page stores. The edits read numbers in the user's
// locale and in C; CheckEntries refuses text that is no number or time and brings values into
// their range, and a store passes over an edit that holds no number and lets the settings bring
// every value into its range.
class COptGeneralDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptGeneralDialog(QWidget* parent = nullptr);

    // The page's dialog template (145).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;
    void CheckEntries(CEntryReport& report) override;

protected:
    QWidget* CreateControl(const DialogControl& control, QWidget* parent) override;
    void OnCreated() override;
    void OnFirstShow() override;

private:
    // The time at the centre: "hh:mm", at most 24:00.
    void CheckCenterTime(CEntryReport& report);
    // The map turns to a time of day: the time edit on, the longitude edit off; Rotate = 1.
    void OnRotateImage();
    // The map keeps a longitude in the middle: the mirror image; Rotate = 0.
    void OnFixLocation();
    // The hint under the monitors list says what the choice (and fitting) does.
    void UpdateMonitorsHint();
    // A mode chosen in the list: NewMode and Disabled at once, then "Update Now" follows.
    void OnModeChanged(int index);
    // Picks the longitude on a map, starting from the edit's value; OK puts the picked one
    // into the edit, Cancel leaves it.
    void OnPickLongitude();
};
