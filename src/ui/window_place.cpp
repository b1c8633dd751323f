/*
 * Keeps a window's position between runs in an ini file, as a screen name and an offset from that
 * screen's available area. The offset is relative, so the place still fits after the screens are
 * rearranged. Reading gives nullopt when a value is missing or no present screen has the stored
 * name.
 */
#include "ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace {

QString PlaceFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vantrel-orbilune/window.ini");
}

constexpr char kScreenKey[] = "Window/Screen";
constexpr char kOffsetKey[] = "Window/Offset";

} // namespace

void SaveWindowPlace(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QSettings file(PlaceFile(), QSettings::IniFormat);
    file.setValue(QLatin1String(kScreenKey), screen->name());
    file.setValue(QLatin1String(kOffsetKey), window.pos() - screen->availableGeometry().topLeft());
}

std::optional<QPoint> RememberedWindowPlace(QSize size) {
    const QSettings file(PlaceFile(), QSettings::IniFormat);
    const QString name = file.value(QLatin1String(kScreenKey)).toString();
    if (name.isEmpty() || !file.contains(QLatin1String(kOffsetKey)))
        return std::nullopt;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() != name)
            continue;
        const QRect area = screen->availableGeometry();
        const QPoint at = area.topLeft() + file.value(QLatin1String(kOffsetKey)).toPoint();
        // Never beyond the area's right or bottom edge, and never above or left of it, where
        // the window manager's frame would hide.
        const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width()));
        // QRect::bottom() is top + height - 1, hence the + 1: for an area from 0 to 1079 and a
        // height of 700, y is at most 380. The outer max makes a window taller than the area start
        // at its top.
        const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()));
        return QPoint(x, y);
    }
    return std::nullopt;
}
