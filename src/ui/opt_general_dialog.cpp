#include "ui/opt_general_dialog.h"

namespace {

constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, "General", 7, 7, 286, 21},
};

constexpr DialogTemplate kTemplate{145, "", 300, 270, "MS Shell Dlg", 8, kControls};

} // namespace

COptGeneralDialog::COptGeneralDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "general.htm", parent) {}

const DialogTemplate& COptGeneralDialog::PageTemplate() {
    return kTemplate;
}

void COptGeneralDialog::LoadFromSettings() {}

void COptGeneralDialog::StoreToSettings() {}
