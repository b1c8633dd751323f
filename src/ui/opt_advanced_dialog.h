#pragma once

#include "ui/settings_page.h"

// The last page: skipping the first update, the twilight width, the night image's
// transparency, the own-position marker, Reset Settings, Save Images and diagnostics.
//
// The check boxes and edits reach the settings when the page stores; a store converts the
// edits the way the C runtime reads numbers (text that is no number reads 0) and then lets the
// settings bring every value into its range, without showing the clamped values until the next
// load. Reset Settings asks first and then has every page of the window load the defaults.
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
    // Asks, and on Yes puts every setting back to its default and reloads every page.
    void OnResetSettings();
    // Saves world images for chosen moments.
    void OnSaveImages();
};
