#pragma once

#include "ui/settings_page.h"

// The first page: the desktop mode, the update frequency, the day/night
// terminator, fitting the world to the screen and how the map is turned.
class COptGeneralDialog : public CSettingsPage {
    Q_OBJECT
public:
    explicit COptGeneralDialog(QWidget* parent = nullptr);

    // The page's dialog template (145).
    static const DialogTemplate& PageTemplate();

    void LoadFromSettings() override;
    void StoreToSettings() override;
};
