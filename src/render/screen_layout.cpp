#include "render/screen_layout.h"

#include <QGuiApplication>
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

} // namespace render
