/*
 * Supplies small synthetic maps whose colours are known in advance, and the application object Qt
 * needs for drawing text.
 */
#include "support/test_maps.h"

#include <QGuiApplication>

#include <stdexcept>

namespace testsupport {

QImage HalvesMap() {
    QImage map(360, 180, QImage::Format_ARGB32);
    // Everything starts blue; the loop then turns columns 0 to 179 red, so column 180 is the first
    // blue one.
    map.fill(0xFF0000FF);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x)
            map.setPixel(x, y, 0xFFFF0000);
    return map;
}

void WriteDayAndNightMaps(const QString& folder) {
    QImage night(360, 180, QImage::Format_ARGB32);
    night.fill(0xFF000000);
    if (!HalvesMap().save(folder + "/day.png") || !night.save(folder + "/night.png"))
        throw std::runtime_error("cannot write the test maps");
}

void EnsureGuiApplication() {
    // Static because QGuiApplication keeps referring to argc and argv as long as it lives.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        static QGuiApplication app(argc, argv);
}

} // namespace testsupport
