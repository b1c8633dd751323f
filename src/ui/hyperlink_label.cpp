/*
 * Turns a text label into a clickable link and opens web addresses in the browser.
 * SubclassHyperlink restyles the label, marks it with a dynamic property and attaches a
 * CHyperlinkLabel as event filter. On a left press the filter runs the caller's function or,
 * without one, passes the label's text to OpenWebAddress.
 */
#include "ui/hyperlink_label.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include <utility>

namespace {

constexpr char kSubclassedProperty[] = "voHyperlink";

} // namespace

bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host is checked separately because text such as "http:" has an accepted scheme but names
    // no server.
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
    // The mark makes a second call return early; a second filter would otherwise be stacked on the
    // same label.
    label->setProperty(kSubclassedProperty, true);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // The Disabled group is left alone, so a disabled link still looks disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, palette.color(group, QPalette::Link));
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setCursor(Qt::PointingHandCursor);
    // The label owns the filter as its QObject parent and deletes it, so no pointer is kept here.
    new CHyperlinkLabel(label, std::move(open));
    return true;
}

CHyperlinkLabel::CHyperlinkLabel(QLabel* label, std::function<void()> open)
    : QObject(label), m_open(std::move(open)) {
    label->installEventFilter(this);
}

bool CHyperlinkLabel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (m_open)
            m_open();
        else if (auto* label = qobject_cast<QLabel*>(watched))
            OpenWebAddress(label->text());
        // Returning true keeps the press from the label itself; other events pass through.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
