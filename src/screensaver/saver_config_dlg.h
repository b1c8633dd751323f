#pragma once

#include <QDialog>

struct DialogTemplate;

// The screen saver's configuration dialog: it only tells the user where the settings are.
// OK, Enter and Escape close it; it changes nothing.
class CSaverConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSaverConfigDlg(QWidget* parent = nullptr);

    // The dialog's template (2003).
    static const DialogTemplate& DialogTemplateOf();
};
