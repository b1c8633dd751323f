#pragma once

#include "ui/settings_page.h"

// The last page: skipping the first update, the twilight width, the night image's
// transparency, the own-position marker, Reset Settings, Save Images and diagnostics.
class COptAdvancedDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptAdvancedDialog(QWidget* parent = nullptr);

    // The page's dialog template (149).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;
};
