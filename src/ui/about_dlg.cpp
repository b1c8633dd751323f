/*
 * Describes the About box as a constant table of controls and fills in what the table leaves
 * empty. The constructor has BuildTemplateDialog turn the table into child widgets first, then
 * looks them up by id to set the icon, the version text and the help link. Looking them up before
 * the build would find nothing.
 */
#include "ui/about_dlg.h"

#include "settings/version.h"
#include "ui/dialog_builder.h"
#include "ui/program_files.h"
#include "ui/vendor_link.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The lookup by this shared id works because the icon is the one control in the table that has it;
// a label added before it with kStaticId would receive the pixmap instead.
constexpr int kIconId = kStaticId;
constexpr int kVersionId = 1009;
constexpr int kAddressId = 1011;
constexpr int kOkId = 1;

constexpr DialogControl kControls[] = {
    {kIconId, ControlKind::Icon, "", 7, 7, 21, 20},
    {kVersionId, ControlKind::Static, "", 35, 7, 102, 8},
    {kAddressId, ControlKind::Static, "", 35, 37, 76, 8, ControlStyle::Notify},
    {kOkId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 84, 67, 50, 14,
     ControlStyle::DefaultButton},
};

// The template only views kControls through a span, so the table needs static storage just as the
// template does.
constexpr DialogTemplate kTemplate{100,
                                   QT_TRANSLATE_NOOP("DialogTemplate", "About Vantrel Orbilune"),
                                   220,
                                   89,
                                   "MS Sans Serif",
                                   8,
                                   kControls};

constexpr int kIconPixels = 32;

} // namespace

const DialogTemplate& CAboutDlg::DialogTemplateOf() {
    return kTemplate;
}

QString CAboutDlg::VersionText() {
    // The minor number is not padded: 2 and 5 would give "2.5".
    return tr("Vantrel Orbilune Version %1")
        .arg(QStringLiteral("%1.%2").arg(VO_VERSION_MAJOR).arg(VO_VERSION_MINOR));
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    BuildTemplateDialog(this, kTemplate);

    if (auto* icon = FindControl<QLabel>(this, kIconId))
        icon->setPixmap(ApplicationIcon().pixmap(kIconPixels, kIconPixels));
    if (auto* version = FindControl<QLabel>(this, kVersionId))
        version->setText(VersionText());
    MakeVendorLink(FindControl<QLabel>(this, kAddressId), QString(), tr("Help pages"),
                   QStringLiteral("general.htm"));
    if (auto* ok = FindControl<QPushButton>(this, kOkId)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        ok->setFocus();
    }
}
