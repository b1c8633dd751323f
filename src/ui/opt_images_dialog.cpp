#include "ui/opt_images_dialog.h"

namespace {

constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, "Images", 7, 7, 286, 21},
};

constexpr DialogTemplate kTemplate{146, "", 300, 270, "MS Shell Dlg", 8, kControls};

} // namespace

COptImagesDialog::COptImagesDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "images.htm", parent) {}

const DialogTemplate& COptImagesDialog::PageTemplate() {
    return kTemplate;
}

void COptImagesDialog::LoadFromSettings() {}

void COptImagesDialog::StoreToSettings() {}
