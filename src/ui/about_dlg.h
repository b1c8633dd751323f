#pragma once

#include "ui/dialog_template.h"

#include <QDialog>

// The About box: the application icon, the program's version and the vendor's web address as
// a hyperlink.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // The dialog's template (100).
    static const DialogTemplate& DialogTemplateOf();
    // "Vantrel Orbilune Version 2.22".
    static QString VersionText();
};
