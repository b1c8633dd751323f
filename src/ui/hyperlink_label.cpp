/*
 * Turns a plain text label into a clickable link by means of an event filter. SubclassHyperlink
 * first restyles the label, then attaches a CHyperlinkLabel that watches its events. Left clicks
 * and the opening keys go through Open, which runs the stored callback or falls back to
 * OpenWebAddress with the label's text. Paint events are handled here while the label has focus,
 * so that a focus frame can be drawn over the finished text.
 */
#include "ui/hyperlink_label.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Set on the label itself, so a second SubclassHyperlink call finds it and adds no second filter.
constexpr char kSubclassedProperty[] = "voHyperlink";

} // namespace

bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address typed without a scheme is refused too, since its scheme is then empty.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        qWarning("vantrel-orbilune: not a web address, not opened: \"%s\"",
                 qUtf8Printable(address));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool SubclassHyperlink(QLabel* label, std::function<void()> open) {
    if (!label || label->property(kSubclassedProperty).toBool())
        return false;
    label->setProperty(kSubclassedProperty, true);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // The disabled group is left out, so a disabled link keeps its usual greyed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, palette.color(group, QPalette::Link));
    label->setPalette(palette);
    // Plain text keeps the characters shown equal to those Open passes on and to those the focus
    // frame is measured by.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link, which then shows the focus frame of the style and opens with
    // Enter or Space.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setFrameStyle(QFrame::NoFrame);
    if (label->accessibleName().isEmpty())
        label->setAccessibleName(label->text());
    // Not leaked: the constructor makes the label its parent, which deletes it.
    new CHyperlinkLabel(label, std::move(open));
    return true;
}

CHyperlinkLabel::CHyperlinkLabel(QLabel* label, std::function<void()> open)
    : QObject(label), m_open(std::move(open)) {
    label->installEventFilter(this);
}

// Without a callback the text is read at the moment of opening, so a later setText changes the
// target as well.
void CHyperlinkLabel::Open(QObject* watched) {
    if (m_open)
        m_open();
    else if (auto* label = qobject_cast<QLabel*>(watched))
        OpenWebAddress(label->text());
}

bool CHyperlinkLabel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        Open(watched);
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter are separate keys in Qt. Consuming them keeps them from
        // reaching the dialog's default button.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            break;
        Open(watched);
        return true;
    }
    case QEvent::Paint: {
        // The label paints itself, then the focus rectangle goes around its text.
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || !label->hasFocus())
            break;
        // sendEvent runs event filters again, so with this one still installed the paint would
        // come back here without end.
        label->removeEventFilter(this);
        QCoreApplication::sendEvent(label, event);
        label->installEventFilter(this);
        // Created after the label's own paint has ended, as two painters may not be active on one
        // widget.
        QPainter painter(label);
        QStyleOptionFocusRect option;
        option.initFrom(label);
        // Text 80 pixels wide gives a frame of 82 in a label 200 wide, but 60 in one 60 wide.
        const int width =
            std::min(label->width(), label->fontMetrics().horizontalAdvance(label->text()) + 2);
        option.rect = QRect(0, 0, width, label->height());
        label->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, label);
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The repaint draws or removes the frame; the event still goes on to the label.
        if (auto* label = qobject_cast<QLabel*>(watched))
            label->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
