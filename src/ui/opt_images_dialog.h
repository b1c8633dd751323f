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

    void LoadFromSettings() override;
    void StoreToSettings() override;
};
