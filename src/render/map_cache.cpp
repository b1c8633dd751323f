/*
 * Keeps, for each map file, the map placed for the last output asked for and, when decoded maps
 * are kept, the decoded picture as well. Prefetch may start that work on another thread; Placed
 * then picks up the result, or does the work itself when there is none that fits. An entry counts
 * only while the file's identity stays the same. A single spare canvas is lent out and given back
 * separately.
 */
#include "render/map_cache.h"

#include "platform/file_status.h"
#include "platform/graphics.h"
#include "render/map_decode_hook.h"
#include "render/place_map_image.h"

namespace render {

MapCache::FileKey MapCache::KeyOf(const QString& path) {
    return platform::IdentityOf(path);
}

void MapCache::Prefetch(const QString& path, QSize output, float centreLongitude, bool fit) {
    // Nothing is started when the entry already holds what Placed would need: the decoded picture
    // when those are kept, else the exact placement.
    if (const auto held = m_entries.find(path);
        held != m_entries.end() &&
        (m_keepDecoded ? held->second.DecodedFor(MapSizeNeeded(output, fit))
                       : held->second.PlacedAs(output, centreLongitude, fit)))
        return;
    m_prefetch.reset(); // an earlier one is waited for and dropped
    // Copied to a local so that the worker does not read the member while it runs.
    const bool decodeOnly = m_keepDecoded;
    const int bands = HalfTheCores(); // the caller works on the rest
    // The file's identity is taken before the decoding starts. A file replaced in the meantime
    // then no longer matches in TakePrefetched, and the result is dropped.
    m_prefetch = Prefetched{
        path, KeyOf(path), output, centreLongitude, fit, std::async(std::launch::async, [=] {
            BeforeMapDecode(path);
            Fetched fetched;
            if (decodeOnly) {
                fetched.failed = platform::LoadBitmapFromFile(path, fetched.decoded,
                                                              MapSizeNeeded(output, fit)) !=
                                 platform::GpStatus::Ok;
                return fetched;
            }
            if (platform::CreateBitmap(output.width(), output.height(), fetched.placed) !=
                platform::GpStatus::Ok)
                fetched.placed = QImage(); // the bitmap, not the file, failed: tried again
            else if (!PlaceMapFile(path, fetched.placed, centreLongitude, fit,
                                   fetched.leftLongitude, fetched.degreesPerColumn, bands, nullptr,
                                   &fetched.damaged)) {
                fetched.placed = QImage();
                fetched.failed = true;
            }
            return fetched;
        })};
}

std::optional<MapCache::Fetched> MapCache::TakePrefetched(const QString& path, const FileKey& file,
                                                          QSize output, float centreLongitude,
                                                          bool fit) {
    // A prefetch for another path is left in place for its own caller.
    if (!m_prefetch || m_prefetch->path != path)
        return std::nullopt;
    // Waits for the worker if it is still running. The future can be read only once, so the
    // prefetch is reset below whether or not its result is of use.
    Fetched fetched = m_prefetch->fetched.get();
    const bool samePlacement = m_prefetch->output == output &&
                               m_prefetch->centreLongitude == centreLongitude &&
                               m_prefetch->fit == fit;
    const bool sameFile = m_prefetch->file == file;
    // What was decoded, and whether it could be, holds for every placement needing that size.
    const bool sameNeed =
        MapSizeNeeded(m_prefetch->output, m_prefetch->fit) == MapSizeNeeded(output, fit);
    m_prefetch.reset();
    if (!sameFile || !sameNeed)
        return std::nullopt;
    // With only the centre longitude changed, for example, the placed map is of no use, but the
    // decoded picture and a failure still hold.
    if (!samePlacement)
        fetched.placed = QImage();
    return fetched;
}

// Reuses the entry's old bitmap when it has the right size and nobody else shares its pixels. A
// picture still held by an earlier caller must stay as it is, so a new bitmap is made instead. A
// null result makes Placed give up.
QImage MapCache::ClearBitmap(Entry& entry, QSize output) {
    QImage placed = std::move(entry.placed);
    entry.placed = QImage();
    if (placed.size() == output && placed.isDetached())
        placed.fill(0);
    else
        placed = QImage(); // let go before the next is made
    if (placed.isNull())
        platform::CreateBitmap(output.width(), output.height(), placed);
    return placed;
}

std::optional<PlacedMap> MapCache::Placed(const QString& path, QSize output, float centreLongitude,
                                          bool fit) {
    const FileKey file = KeyOf(path);
    Entry& entry = m_entries[path];
    // The identity is compared on every call, so a file replaced under the same path is decoded
    // anew.
    if (!(entry.file == file)) // another version of the file: nothing of the old one is used
    {
        entry = Entry();
        entry.file = file;
    }
    // Work is done only for a new placement. The order runs from cheap to dear: a finished
    // prefetch, then a decoded picture, then the file itself.
    if (!entry.PlacedAs(output, centreLongitude, fit)) {
        std::optional<Fetched> fetched = TakePrefetched(path, file, output, centreLongitude, fit);
        const QSize needed = MapSizeNeeded(output, fit);
        QImage decoded = entry.DecodedFor(needed) ? entry.decoded : QImage();
        if (decoded.isNull() && fetched)
            decoded = std::move(fetched->decoded);
        bool placedOk = false;
        if (fetched && fetched->failed) {
            // Tried already for this picture: the failure stands.
        } else if (fetched && !fetched->placed.isNull()) {
            entry.placed = std::move(fetched->placed);
            entry.leftLongitude = fetched->leftLongitude;
            entry.degreesPerColumn = fetched->degreesPerColumn;
            entry.damaged = fetched->damaged;
            placedOk = true;
        } else if (QImage placed = ClearBitmap(entry, output); !placed.isNull()) {
            if (decoded.isNull())
                BeforeMapDecode(path);
            // Every map is placed on a clear bitmap. Without a decoded map to keep, it is placed
            // while it is decoded.
            if (decoded.isNull() && !m_keepDecoded)
                placedOk =
                    PlaceMapFile(path, placed, centreLongitude, fit, entry.leftLongitude,
                                 entry.degreesPerColumn, kEveryCore, nullptr, &entry.damaged);
            else
                placedOk =
                    (!decoded.isNull() || platform::LoadBitmapFromFile(path, decoded, needed) ==
                                              platform::GpStatus::Ok) &&
                    PlaceDecodedMap(decoded, placed, centreLongitude, fit, entry.leftLongitude,
                                    entry.degreesPerColumn);
            entry.placed = std::move(placed);
        }
        if (!placedOk) {
            // No half-filled entry stays behind, so the next call starts afresh. `entry` refers to
            // the erased element and must not be used after this.
            m_entries.erase(path);
            return std::nullopt;
        }
        // The placement is recorded only after success, since PlacedAs relies on it to call the
        // entry ready.
        entry.output = output;
        entry.centreLongitude = centreLongitude;
        entry.fit = fit;
        entry.decoded = m_keepDecoded ? std::move(decoded) : QImage();
        entry.decodedFor = needed;
    }
    // The returned image shares its pixels with the entry, which is why ClearBitmap looks for
    // other holders before it clears.
    return PlacedMap{entry.placed, entry.leftLongitude, entry.degreesPerColumn, entry.damaged};
}

// The canvas leaves the cache, so the caller is its only holder. A reused one still bears its old
// pixels; it is not cleared here.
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
    // A null bitmap does not displace the spare canvas already held.
    if (!bitmap.isNull())
        m_canvas = std::move(bitmap);
}

// Counts the spare canvas and the entries; the result of a prefetch counts only once Placed has
// taken it into an entry.
qint64 MapCache::BytesHeld() const {
    qint64 bytes = m_canvas.sizeInBytes();
    for (const auto& [path, entry] : m_entries)
        bytes += entry.decoded.sizeInBytes() + entry.placed.sizeInBytes();
    return bytes;
}

} // namespace render
