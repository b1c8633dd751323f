#pragma once

#include "ui/dialog_template.h"
#include "ui/dialog_units.h"

#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>

// The templates' texts are English and translated when the controls are made, in this context
// of the program's translations: a template marks each text with
// QT_TRANSLATE_NOOP("DialogTemplate", "...") so that lupdate finds it.
inline constexpr char kTemplateTextContext[] = "DialogTemplate";

// A template's text (UTF-8, maybe null) in the user's language; empty for none.
QString TemplateText(const char* text);
// The text of `control` in the user's language, "&" marks and all.
QString ControlText(const DialogControl& control);

// Makes a widget of one's own for a control (a preview, say), or nullptr for the usual one.
// The builder still names, places and enables it.
using ControlFactory = std::function<QWidget*(const DialogControl& control, QWidget* parent)>;

// Creates the controls of a template as children of `parent`, in template order (which is
// also the tab order and, with later controls on top, the stacking order). Every control is
// named by its id as decimal text ("1035"; "-1" for fixed labels and group boxes) and placed
// at its rectangle converted with `base`. A label whose text has a mnemonic ("&") leads to the
// control created after it. The widgets made for each kind:
//   Static: QLabel (plain text, top-left)     GroupBox: QGroupBox
//   PushButton: QPushButton (in a dialog, Enter presses the focused button, else the default one)
//   CheckBox: QCheckBox     RadioButton: QRadioButton     Edit: QLineEdit
//   DropDownList: QComboBox (not editable; the rectangle's height is that of the open list,
//   the box itself takes its usual height)     ListView: QListWidget
//   BlackFrame: QFrame with a one-pixel black box     Icon: QLabel, 32 x 32 pixels
//   DatePicker: QDateEdit (short date, calendar pop-up)     TimePicker: QTimeEdit (HH:mm:ss)
//   ProgressBar: QProgressBar without text
// Every control gets an accessible name: its text without the mnemonic, the trailing colon and
// "...", or, for a control without text, that of the label, check box or radio button made just
// before it; a control named neither way (a "..." button, say) is named by its page.
// Edits and pickers with the RightAlign style show their text at the right. The radio buttons
// made form one exclusive group: Tab reaches the checked one, the arrows move within them.
void BuildDialogControls(QWidget* parent, const DialogTemplate& dialogTemplate,
                         DialogBaseUnits base, const ControlFactory& factory = {});

// Makes `dialog` the window of `dialogTemplate`: its caption, a title bar with a close box,
// the template's font, its controls and its fixed size, all from dialog units. Returns the
// base units the controls were placed with.
DialogBaseUnits BuildTemplateDialog(QDialog* dialog, const DialogTemplate& dialogTemplate);

// The object name of control `id`.
inline QString ControlName(int id) {
    return QString::number(id);
}

// The line of a BlackFrame: black on a light window, light grey on a dark one, so that a frame
// stays visible in a dark palette.
QColor FrameLineColor(const QPalette& palette);

// `text` as a control's accessible name: "&Font ..." is "Font", "Update Frequency:" is
// "Update Frequency".
QString AccessibleNameOfText(const QString& text);

// The control `id` among the direct children of `dialog`, or nullptr when there is none or
// it is not a T.
template <class T = QWidget> T* FindControl(const QWidget* dialog, int id) {
    return dialog->findChild<T*>(ControlName(id), Qt::FindDirectChildrenOnly);
}
