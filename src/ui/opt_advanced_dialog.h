#pragma once

#include "ui/settings_page.h"

// The last page: skipping the first update, the twilight width, the night image's
// transparency, the own-position marker, Reset Settings, Save Images and diagnostics.
//
// The check boxes and edits reach the settings when the page stores. The edits read numbers in
// the user's locale and in C ("8,5" is 8.5); CheckEntries refuses text that is no number and
// brings values into their range, and a store passes over an edit that holds no number. The own
// position's latitude and longitude are kept as typed when they make a position (decimal
// degrees, written with a full stop, within -90..90 and -180..180), both empty meaning "find
// it"; CheckEntries refuses another pair, and a store keeps the stored one. Reset Settings asks
// first and then has every page of the window load the defaults.
class COptAdvancedDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptAdvancedDialog(QWidget* parent = nullptr);

    // The page's dialog template (149).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;
    void CheckEntries(CEntryReport& report) override;

protected:
    void OnCreated() override;
    void OnFirstShow() override;

private:
    // The location name edit is enabled exactly while "Plot current location" is checked.
    void UpdateGeoNameEdit();
    // Stores the typed own position, or clears it, or keeps the stored one (see above).
    void StoreOwnPosition();
    // Asks, and on Yes puts every setting back to its default and reloads every page.
    void OnResetSettings();
    // Saves world images for chosen moments.
    void OnSaveImages();
};
