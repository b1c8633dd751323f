#pragma once

#include "ui/settings_page.h"

// The second page: the day and night images with their previews, and the automatic
// monthly day images.
class COptImagesDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptImagesDialog(QWidget* parent = nullptr);

    // The page's dialog template (146).
    static const DialogTemplate& PageTemplate();

    // The monthly box from the settings, then the previews.
    void LoadFromSettings() override;
    // The monthly box into the settings (the image paths are written when chosen).
    void StoreToSettings() override;
    // The day and night images that cannot be read, named.
    void CheckEntries(CEntryReport& report) override;

    // Shows the day image (while the monthly box is checked, this month's monthly image
    // blended with next month's as the render blends them, in UTC) and the night image in the
    // previews; the day "..." button is enabled exactly when the monthly box is clear.
    void DrawPreviews();

protected:
    void OnCreated() override;
    void OnFirstShow() override;
    QWidget* CreateControl(const DialogControl& control, QWidget* parent) override;

private:
    // Asks for the day (false) or night (true) image; a chosen file is set at once.
    void BrowseForImage(bool night);
    // Moves the link right where "Find more pictures:" needs the room, leaving a gap of a few
    // dialog units between the two.
    void KeepLinkClearOfItsLabel();
};
