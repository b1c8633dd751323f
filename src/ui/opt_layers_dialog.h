#pragma once

#include "ui/settings_page.h"

// The third page: the four overlay layers (places, borders, time zones, clouds), their
// files, colours and fonts, and the sky's lights (the Moon, the Sun's point, moonlight with its
// percentage, the aurora).
class COptLayersDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptLayersDialog(QWidget* parent = nullptr);

    // The page's dialog template (147).
    static const DialogTemplate& PageTemplate();

    // The layer switches, three paths and the moonlight from the settings, then the enabling.
    void LoadFromSettings() override;
    // The switches and the paths as typed into the settings; nothing is checked here.
    // (Fonts and colours are written when chosen.)
    void StoreToSettings() override;

    // Each layer's controls are enabled exactly while its box is checked; the clouds colour
    // stays enabled. The moonlight's percentage is enabled while its box is checked.
    void UpdateLayerControls();

protected:
    void OnFirstShow() override;
    QWidget* CreateControl(const DialogControl& control, QWidget* parent) override;

private:
    void BrowseForLayerFile(int index);
    void PickLayerColor(int index);
    void PickLayerFont(int index);
};
