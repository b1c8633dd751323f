/*
 * Turns a constant dialog template into Qt widgets. BuildTemplateDialog sets the dialog's font,
 * measures the base units from it and hands them to BuildDialogControls. That makes each control
 * through the caller's factory or the standard switch, then names, places and enables it. Two
 * passes over the finished widgets follow, one to group the radio buttons and one to tie labels to
 * the control after them. Both need all the widgets to exist, and the second relies on their
 * template order.
 */
#include "ui/dialog_builder.h"

#include "ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <algorithm>
#include <vector>

QString TemplateText(const char* text) {
    if (!text || !*text)
        return QString();
    return QCoreApplication::translate(kTemplateTextContext, text);
}

QString ControlText(const DialogControl& control) {
    return TemplateText(control.text);
}

namespace {

constexpr int kIconPixels = 32;

// The locale's short date, always with the whole year: two digits would leave the century
// to guessing.
QString ShortDateFormat() {
    // "dd.MM.yy" becomes "dd.MM.yyyy". The check has to come first, because replacing each "yy"
    // inside "yyyy" would give eight letters.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

Qt::Alignment TextAlignment(const DialogControl& control) {
    return (control.style & ControlStyle::RightAlign) != 0 ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* MakeStandardControl(const DialogControl& control, QWidget* parent) {
    const QString text = ControlText(control);
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        // Left to itself, QLabel guesses the format and could read a text with tags as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text.trimmed(), parent);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault((control.style & ControlStyle::DefaultButton) != 0);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        edit->setAlignment(TextAlignment(control));
        return edit;
    }
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        return combo;
    }
    case ControlKind::ListView:
        return new QListWidget(parent);
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        // A plain QFrame draws its line in the palette's WindowText colour, so the line colour is
        // set there.
        palette.setColor(QPalette::WindowText, FrameLineColor(palette));
        frame->setPalette(palette);
        return frame;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case ControlKind::DatePicker: {
        auto* date = new QDateEdit(parent);
        date->setDisplayFormat(ShortDateFormat());
        date->setCalendarPopup(true);
        date->setAlignment(TextAlignment(control));
        return date;
    }
    case ControlKind::TimePicker: {
        auto* time = new QTimeEdit(parent);
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        time->setAlignment(TextAlignment(control));
        return time;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    }
    // Each listed kind returns inside the switch. A kind added without a case gets a bare widget
    // here, so the builder never works on a null pointer.
    return new QWidget(parent);
}

// A control's text as a name: without the mnemonic's "&", the trailing colon and "...", and
// spaces around.
QString NameOfText(QString text) {
    // "&&" stands for a real ampersand, so it is parked as \x01 while the single marks are
    // removed: "Save && &Load:" ends as "Save & Load".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    text = text.trimmed();
    // The dots go before the colon, so "Name:..." loses both, while "Name...:" loses just its
    // colon. Trimming after each step lets "Font ..." end as "Font".
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The accessible name of a control without a text of its own: the text of the label, check box
// or radio button made just before it, which reads as its caption ("Update Frequency:" before
// its edit). Empty when the control before has no text or is a button.
QString NameFromCaption(const DialogControl* before) {
    if (!before || !before->text)
        return QString();
    switch (before->kind) {
    case ControlKind::Static:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return NameOfText(ControlText(*before));
    default:
        return QString();
    }
}

// Needs the finished widget, since a drop-down list is cut to its size hint: a converted height of
// 60 pixels with a hint of 24 gives 24. An icon keeps its converted position but not its converted
// size.
QRect PixelRect(const DialogControl& control, DialogBaseUnits base, const QWidget* widget) {
    QRect rect = DialogRectToPixels(QRect(control.x, control.y, control.cx, control.cy), base);
    if (control.kind == ControlKind::Icon)
        rect.setSize(QSize(kIconPixels, kIconPixels));
    else if (control.kind == ControlKind::DropDownList)
        rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
    return rect;
}

} // namespace

void BuildDialogControls(QWidget* parent, const DialogTemplate& dialogTemplate,
                         DialogBaseUnits base, const ControlFactory& factory) {
    std::vector<QWidget*> made;
    made.reserve(dialogTemplate.controls.size());
    const DialogControl* before = nullptr;
    for (const DialogControl& control : dialogTemplate.controls) {
        // An empty factory and one that returns nullptr both lead to the standard control, so a
        // factory need handle just the kinds it replaces.
        QWidget* widget = factory ? factory(control, parent) : nullptr;
        if (!widget)
            widget = MakeStandardControl(control, parent);
        widget->setObjectName(ControlName(control.id));
        const QString own = NameOfText(ControlText(control));
        widget->setAccessibleName(own.isEmpty() ? NameFromCaption(before) : own);
        // Moved on only after the name is taken; earlier, a control without text would look to
        // itself for its caption.
        before = &control;
        widget->setGeometry(PixelRect(control, base, widget));
        widget->setEnabled((control.style & ControlStyle::Disabled) == 0);
        made.push_back(widget);
    }
    // Chosen by widget type and not by the template's kind, so a radio button made by the factory
    // joins the group too.
    std::vector<QRadioButton*> radios;
    for (QWidget* widget : made) {
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            radios.push_back(radio);
    }
    GroupRadioButtons(parent, radios);
    // A label's mnemonic moves the focus to the control that follows it.
    for (size_t i = 0; i + 1 < made.size(); ++i) {
        // The last widget has no follower, so the loop stops one short. Writing the bound as i + 1
        // also keeps an empty template from wrapping the unsigned size.
        auto* label = qobject_cast<QLabel*>(made[i]);
        // The text tested is the translated one, so a translation without "&" sets no buddy.
        if (label && label->text().contains(u'&'))
            label->setBuddy(made[i + 1]);
    }
}

QColor FrameLineColor(const QPalette& palette) {
    constexpr int kLightWindow = 128;
    // Lightness runs from 0 to 255: a window at 128 gets a black line, one at 127 a grey one.
    return palette.color(QPalette::Window).lightness() >= kLightWindow ? QColor(Qt::black)
                                                                       : QColor(200, 200, 200);
}

QString AccessibleNameOfText(const QString& text) {
    return NameOfText(text);
}

DialogBaseUnits BuildTemplateDialog(QDialog* dialog, const DialogTemplate& dialogTemplate) {
    dialog->setWindowTitle(TemplateText(dialogTemplate.caption));
    // Replaces the whole set of flags. Qt hides a visible widget when its flags change, so build
    // the dialog before showing it.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    // Has to precede both the measuring and the making of controls: the base units come from this
    // font, and the children inherit it.
    dialog->setFont(DialogFont(dialogTemplate));
    const DialogBaseUnits base = BaseUnitsOf(dialog->font());
    BuildDialogControls(dialog, dialogTemplate, base);
    // Uses the same base units as the controls, so both scale together. With base units of 6 by
    // 13, a 220 by 89 template becomes 330 by 145 pixels (89 * 13 / 8 = 144.625, rounded).
    dialog->setFixedSize(DialogSizeToPixels(QSize(dialogTemplate.cx, dialogTemplate.cy), base));
    return base;
}
