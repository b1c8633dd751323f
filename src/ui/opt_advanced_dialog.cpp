#include "ui/opt_advanced_dialog.h"

namespace {

constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, "Advanced", 7, 7, 286, 21},
};

constexpr DialogTemplate kTemplate{149, "", 300, 269, "MS Shell Dlg", 8, kControls};

} // namespace

COptAdvancedDialog::COptAdvancedDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "advanced.htm", parent) {}

const DialogTemplate& COptAdvancedDialog::PageTemplate() {
    return kTemplate;
}

void COptAdvancedDialog::LoadFromSettings() {}

void COptAdvancedDialog::StoreToSettings() {}
