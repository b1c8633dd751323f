#include "render/screen_layout.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace render {
namespace {

MonitorFacts FactsOf(const QScreen& screen) {
    const QRect whole = screen.geometry(), available = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    MonitorFacts facts;
    facts.name = screen.name();
    // Qt gives logical coordinates; the monitors' pixels start at their top left corner times
    // the ratio, which is where the desktop places them in device pixels.
    facts.geometry = QRect(whole.topLeft() * ratio, whole.size() * ratio);
    facts.panelAlongTop = available.top() > whole.top() && available.left() == whole.left() &&
                          available.width() == whole.width();
    facts.pixelRatio = ratio;
    return facts;
}

} // namespace

QRect ScreenLayout::Bounds() const {
    QRect bounds;
    for (const MonitorFacts& monitor : monitors)
        bounds = bounds.united(monitor.geometry);
    return bounds;
}

ScreenLayout MeasureScreenLayout() {
    ScreenLayout layout;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return layout;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return layout;
    layout.monitors.push_back(FactsOf(*primary));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary && !screen->geometry().isEmpty())
            layout.monitors.push_back(FactsOf(*screen));
    }
    return layout;
}

std::optional<ScreenLayout> ParseScreenLayout(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,5})x(\\d{1,5})\\+(-?\\d{1,5})\\+(-?\\d{1,5})$"));
    ScreenLayout layout;
    for (const QString& part : text.split(u',')) {
        const QRegularExpressionMatch match = pattern.match(part.trimmed());
        if (!match.hasMatch())
            return std::nullopt;
        const QRect rect(match.captured(3).toInt(), match.captured(4).toInt(),
                         match.captured(1).toInt(), match.captured(2).toInt());
        if (rect.isEmpty())
            return std::nullopt;
        MonitorFacts monitor;
        monitor.name = QStringLiteral("MONITOR-%1").arg(layout.monitors.size() + 1);
        monitor.geometry = rect;
        layout.monitors.push_back(monitor);
    }
    return layout;
}

} // namespace render
