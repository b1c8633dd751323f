#include "render/output_size.h"

#include "settings/vo_settings.h"

#include <QGuiApplication>
#include <QScreen>

namespace render {

QSize RenderOutputSize(const CVOSettings& settings) {
    if (settings.m_bSaveMode == 1)
        return {settings.m_nSaveWidth, settings.m_nSaveHeight};
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->geometry().size() * screen->devicePixelRatio();
}

} // namespace render
