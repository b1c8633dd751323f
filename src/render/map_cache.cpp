#include "render/map_cache.h"

#include "platform/graphics.h"
#include "render/place_map_image.h"

#include <QFileInfo>

namespace render {

std::optional<PlacedMap> MapCache::Placed(const QString& path, QSize output, float centreLongitude,
                                          bool fit) {
    const QFileInfo info(path);
    const FileKey file{info.exists() ? info.size() : -1,
                       info.exists() ? info.lastModified() : QDateTime()};
    Entry& entry = m_entries[path];
    if (!(entry.file == file)) // another version of the file: nothing of the old one is used
    {
        entry = Entry();
        entry.file = file;
    }
    const bool samePlacement = !entry.placed.isNull() && entry.output == output &&
                               entry.centreLongitude == centreLongitude && entry.fit == fit;
    if (!samePlacement) {
        QImage decoded = entry.decoded;
        if (decoded.isNull() &&
            platform::LoadBitmapFromFile(path, decoded) != platform::GpStatus::Ok) {
            m_entries.erase(path);
            return std::nullopt;
        }
        // Drop the previous placement before making the next: one placed bitmap at a time.
        entry.placed = QImage();
        QImage placed;
        if (platform::CreateBitmap(output.width(), output.height(), placed) !=
                platform::GpStatus::Ok ||
            !PlaceDecodedMap(decoded, placed, centreLongitude, fit, entry.leftLongitude,
                             entry.degreesPerColumn)) {
            m_entries.erase(path);
            return std::nullopt;
        }
        entry.placed = std::move(placed);
        entry.output = output;
        entry.centreLongitude = centreLongitude;
        entry.fit = fit;
        entry.decoded = m_keepDecoded ? std::move(decoded) : QImage();
    }
    return PlacedMap{entry.placed, entry.leftLongitude, entry.degreesPerColumn};
}

qint64 MapCache::BytesHeld() const {
    qint64 bytes = 0;
    for (const auto& [path, entry] : m_entries)
        bytes += entry.decoded.sizeInBytes() + entry.placed.sizeInBytes();
    return bytes;
}

} // namespace render
