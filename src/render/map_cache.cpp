#include "render/map_cache.h"

#include "platform/graphics.h"
#include "render/place_map_image.h"

#include <QFileInfo>

namespace render {

MapCache::FileKey MapCache::KeyOf(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? FileKey{info.size(), info.lastModified()} : FileKey{};
}

void MapCache::Prefetch(const QString& path) {
    m_prefetch.reset(); // an earlier one is waited for and dropped
    m_prefetch = Prefetched{path, KeyOf(path), std::async(std::launch::async, [path] {
                                QImage decoded;
                                platform::LoadBitmapFromFile(path, decoded);
                                return decoded;
                            })};
}

std::optional<PlacedMap> MapCache::Placed(const QString& path, QSize output, float centreLongitude,
                                          bool fit) {
    const FileKey file = KeyOf(path);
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
        if (decoded.isNull() && m_prefetch && m_prefetch->path == path) {
            QImage fetched = m_prefetch->decoded.get();
            if (m_prefetch->file == file)
                decoded = std::move(fetched);
            m_prefetch.reset();
        }
        if (decoded.isNull() &&
            platform::LoadBitmapFromFile(path, decoded) != platform::GpStatus::Ok) {
            m_entries.erase(path);
            return std::nullopt;
        }
        // Every map is placed on a clear bitmap; the previous placement's is cleared and reused
        // when it is the size needed and no longer shared, else it goes before the next is made.
        QImage placed = std::move(entry.placed);
        entry.placed = QImage();
        if (placed.size() == output && placed.isDetached())
            placed.fill(0);
        else
            placed = QImage();
        if ((placed.isNull() && platform::CreateBitmap(output.width(), output.height(), placed) !=
                                    platform::GpStatus::Ok) ||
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

QImage MapCache::TakeCanvas(QSize size) {
    QImage canvas = std::move(m_canvas);
    m_canvas = QImage();
    if (canvas.size() == size && canvas.isDetached())
        return canvas;
    canvas = QImage();
    platform::CreateBitmap(size.width(), size.height(), canvas);
    return canvas;
}

void MapCache::GiveBackCanvas(QImage bitmap) {
    if (!bitmap.isNull())
        m_canvas = std::move(bitmap);
}

qint64 MapCache::BytesHeld() const {
    qint64 bytes = m_canvas.sizeInBytes();
    for (const auto& [path, entry] : m_entries)
        bytes += entry.decoded.sizeInBytes() + entry.placed.sizeInBytes();
    return bytes;
}

} // namespace render
