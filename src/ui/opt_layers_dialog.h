#pragma once

#include "ui/settings_page.h"

// The third page: the four overlay layers (places, borders, time zones, clouds), their
// files, colours and fonts.
class COptLayersDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptLayersDialog(QWidget* parent = nullptr);

    // The page's dialog template (147).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;
};
