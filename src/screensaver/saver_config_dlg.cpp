/*
 * Builds a one-button dialog from a constant template: caption, font, controls and size all come
 * from the same table. The constructor then adds what the table cannot hold: the icon's picture,
 * word wrap and the action of the OK button.
 */
#include "screensaver/saver_config_dlg.h"

#include "ui/dialog_builder.h"
#include "ui/program_files.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Icon and message share one ID, so looking up that ID finds both labels, and the constructor has
// to tell them apart by their text.
constexpr int kIconId = kStaticId;
constexpr int kTextId = kStaticId;
constexpr int kOkId = 1;

constexpr DialogControl kControls[] = {
    {kIconId, ControlKind::Icon, "", 7, 7, 21, 20},
    {kTextId, ControlKind::Static,
     QT_TRANSLATE_NOOP("DialogTemplate",
                       "Run Vantrel Orbilune Settings to configure your desktop wallpaper. This "
                       "screensaver will display the current image from Vantrel Orbilune."),
     37, 7, 218, 27},
    {kOkId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 106, 39, 50, 14,
     ControlStyle::DefaultButton},
};

constexpr DialogTemplate kTemplate{
    2003,
    QT_TRANSLATE_NOOP("DialogTemplate", "Vantrel Orbilune Screensaver"),
    262,
    60,
    "MS Shell Dlg",
    8,
    kControls};

constexpr int kIconPixels = 32;

} // namespace

const DialogTemplate& CSaverConfigDlg::DialogTemplateOf() {
    return kTemplate;
}

CSaverConfigDlg::CSaverConfigDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TemplateText(kTemplate.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The font must be set before the base units are taken, since they are measured from it and
    // scale every control and the dialog itself.
    setFont(DialogFont(kTemplate));
    const DialogBaseUnits base = BaseUnitsOf(font());
    BuildDialogControls(this, kTemplate, base);
    setFixedSize(DialogSizeToPixels(QSize(kTemplate.cx, kTemplate.cy), base));

    // The icon is the fixed label without text, the message the one with it.
    for (auto* label : findChildren<QLabel*>(ControlName(kStaticId), Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty())
            label->setPixmap(ApplicationIcon().pixmap(kIconPixels, kIconPixels));
        else
            label->setWordWrap(true);
    }
    // Focus goes to OK so that the keyboard can close the dialog at once.
    if (auto* ok = FindControl<QPushButton>(this, kOkId)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        ok->setFocus();
    }
}
