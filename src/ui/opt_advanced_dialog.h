#pragma once

#include "ui/settings_page.h"

// The last page: skipping the first update, the twilight width, the night image's
// transparency, the own-position marker, Reset Settings, Save Images and diagnostics.
//
// The check boxes and edits reach the settings when the page stores; a store converts the
// edits the way the C runtime reads numbers (text that is no number reads 0) and then lets the
// settings bring every value into its range, without showing the clamped values until the next
// load. The own position's latitude and longitude are kept as typed when they make a position
// (decimal degrees with a full stop, within -90..90 and -180..180), both empty meaning "find it";
// another pair is refused and the stored one stays. Reset Settings asks first and then has every
// page of the window load the defaults.
class COptAdvancedDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptAdvancedDialog(QWidget* parent = nullptr);

    // The page's dialog template (149).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;

protected:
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
