#include "ui/opt_layers_dialog.h"

namespace {

constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, "Layers", 7, 7, 286, 21},
};

constexpr DialogTemplate kTemplate{147, "", 300, 270, "MS Shell Dlg", 8, kControls};

} // namespace

COptLayersDialog::COptLayersDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "layers.htm", parent) {}

const DialogTemplate& COptLayersDialog::PageTemplate() {
    return kTemplate;
}

void COptLayersDialog::LoadFromSettings() {}

void COptLayersDialog::StoreToSettings() {}
