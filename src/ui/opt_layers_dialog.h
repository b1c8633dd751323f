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

    // The file of each layer drawn that cannot be read, named (the path edits are marked).
    void CheckEntries(CEntryReport& report) override;

    // Each layer's controls are enabled exactly while its box is checked; the clouds colour
    // stays enabled. The moonlight's percentage is enabled while its box is checked. The path
    // edit of a layer drawn is marked when its file cannot be read.
    void UpdateLayerControls();

protected:
    void OnCreated() override;
    void OnFirstShow() override;
    QWidget* CreateControl(const DialogControl& control, QWidget* parent) override;

private:
    // Why the file of layer `index` cannot be read; empty when it can or the layer is off.
    QString LayerFileProblem(int index) const;
    void MarkUnreadableFiles();
    // Each colour button shows its colour as a swatch, each font button its text in its face.
    void ShowChosenColorsAndFonts();
    void BrowseForLayerFile(int index);
    void PickLayerColor(int index);
    void PickLayerFont(int index);
};
