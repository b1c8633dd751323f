/*
 * Reads the primary screen's size, scale and top panel from Qt, or gives default facts without a
 * GUI application or screen.
 */
#include "render/output_size.h"

#include <QGuiApplication>
#include <QScreen>

namespace render {

ScreenFacts MeasurePrimaryScreen() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect whole = screen->geometry(), available = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    // A side panel would move the left edge or change the width, so both must be unchanged.
    return {whole.size() * ratio,
            available.top() > whole.top() && available.left() == whole.left() &&
                available.width() == whole.width(),
            ratio};
}

} // namespace render
