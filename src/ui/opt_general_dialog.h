#pragma once

#include "ui/settings_page.h"

// The first page: the desktop mode, the update frequency, the day/night
// terminator, fitting the world to the screen and how the map is turned.
//
// The mode list and the two radio buttons write to the settings at once; the check boxes and
// the three edits reach the settings when the page stores. A store converts the edits the way
// the C runtime reads numbers (text that is no number reads 0) and then lets the settings bring
// every value into its range.
class COptGeneralDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptGeneralDialog(QWidget* parent = nullptr);

    // The page's dialog template (145).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;

protected:
    QWidget* CreateControl(const DialogControl& control, QWidget* parent) override;
    void OnFirstShow() override;

private:
    // The map turns to a time of day: the time edit on, the longitude edit off; Rotate = 1.
    void OnRotateImage();
    // The map keeps a longitude in the middle: the mirror image; Rotate = 0.
    void OnFixLocation();
    // A mode chosen in the list: NewMode and Disabled at once, then "Update Now" follows.
    void OnModeChanged(int index);
    // Picks the longitude on a map, starting from the edit's value; OK puts the picked one
    // into the edit, Cancel leaves it.
    void OnPickLongitude();
};
