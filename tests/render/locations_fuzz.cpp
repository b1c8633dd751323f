// A libFuzzer target for the places file, read as a render reads it: whatever the bytes, the
// reader ends, every place it gives has a name without a comma and came from a line of its
// own, the limit on the file's size holds, and every place lands on a pixel (on the map or far
// off it) without overflowing.
#include "render/locations_file.h"
#include "render/map_point_to_pixel.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    // A limit within reach of small inputs, so that the cut-off is exercised too.
    const qint64 limit = 512;
    const qsizetype lines = bytes.count('\n') + 1;
    qsizetype places = 0;
    const render::LocationsEnd end =
        render::ReadLocations(file, limit, [&](const render::Place& place) {
            ++places;
            if (place.name.isEmpty() || place.name.contains(u',') || place.name.contains(u'\n'))
                __builtin_trap();
            // The whole world on a small output, and a window onto part of it on a large one.
            render::MapPointToPixel(place.longitude, place.latitude, -180.0f, 0.5f, 720, 360);
            render::MapPointToPixel(place.longitude, place.latitude, 100.0f, 0.01f, 3840, 2160);
        });
    if (places > lines)
        __builtin_trap();
    if ((end == render::LocationsEnd::TooLarge) != (bytes.size() > limit))
        __builtin_trap();
    if (end == render::LocationsEnd::Failed)
        __builtin_trap(); // a buffer in memory always reads
    return 0;
}
