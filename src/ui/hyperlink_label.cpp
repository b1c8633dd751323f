#include "ui/hyperlink_label.h"

#include "ui/dialog_units.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr int kLinkPoints = 8;
constexpr char kSubclassedProperty[] = "voHyperlink";

} // namespace

int HyperlinkPixelSize(int dotsPerInch) {
    return MulDiv(kLinkPoints, dotsPerInch, 72);
}

bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        qWarning("vantrel-orbilune: not a web address, not opened: \"%s\"",
                 qUtf8Printable(address));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool SubclassHyperlink(QLabel* label) {
    if (!label || label->property(kSubclassedProperty).toBool())
        return false;
    label->setProperty(kSubclassedProperty, true);
    QFont font = label->font();
    font.setPixelSize(HyperlinkPixelSize(label->logicalDpiY()));
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setCursor(Qt::PointingHandCursor);
    new CHyperlinkLabel(label);
    return true;
}

CHyperlinkLabel::CHyperlinkLabel(QLabel* label) : QObject(label) {
    label->installEventFilter(this);
}

bool CHyperlinkLabel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* label = qobject_cast<QLabel*>(watched))
            OpenWebAddress(label->text());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
