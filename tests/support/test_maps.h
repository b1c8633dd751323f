#pragma once

#include <QImage>
#include <QString>

namespace testsupport {

// A 360 × 180 equirectangular map with the western hemisphere red and the eastern blue: where
// a column lands tells which longitude it shows.
QImage HalvesMap();

// The halves map as the day map "day.png" and an all-black night map "night.png" in `folder`.
void WriteDayAndNightMaps(const QString& folder);

// A QGuiApplication for the rest of the test program, for tests that draw text or ask for the
// screen. Made once; later calls do nothing.
void EnsureGuiApplication();

} // namespace testsupport
