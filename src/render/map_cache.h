#pragma once

#include "platform/file_status.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <future>
#include <map>
#include <optional>

namespace render {

// A map placed on the output: the bitmap and the geometry the later steps of a render use.
struct PlacedMap {
    QImage image; // shared: read it through constBits()/constScanLine() so that it is not copied
    float leftLongitude = 0;
    float degreesPerColumn = 0;
    bool damaged = false; // the decoder made up part of the map (a file cut short)
};

// The maps of one series of pictures, decoded and placed once instead of once a picture.
// A map file is known by its path, inode, size and modification time: a file that changes between
// pictures is decoded again. A placed bitmap is reused while its file, the output size, the
// centre longitude and the fit stay the same. The decoded maps themselves are kept only when
// asked for (a series whose centre moves, so that it places them anew for every picture).
// Nothing is shared between caches; a cache is used by one thread at a time.
class MapCache {
public:
    explicit MapCache(bool keepDecoded) : m_keepDecoded(keepDecoded) {}

    // The map at `path` placed on an output of `output` pixels with `centreLongitude`
    // mid-output (the whole 360 degrees across it with `fit`), from the cache when it is there.
    // Nothing when the file cannot be decoded or the bitmap not allocated.
    std::optional<PlacedMap> Placed(const QString& path, QSize output, float centreLongitude,
                                    bool fit);

    // Starts, on a thread of its own, what a Placed() of the map at `path` with this placement
    // will need, while the caller does something else (the first picture of a series places its
    // day map meanwhile): the map placed while it is decoded, or for a cache that keeps decoded
    // maps, the map decoded. Nothing when the cache holds that already. Used by Placed() only if
    // the file has not changed since, and a placed map only for the same placement.
    void Prefetch(const QString& path, QSize output, float centreLongitude, bool fit);

    // A bitmap of `size` for a picture to be drawn in, with whatever pixels it held: one given
    // back before when there is one, else a new one. Null when it cannot be allocated.
    QImage TakeCanvas(QSize size);
    // Keeps `bitmap`, a picture no longer used anywhere else, for the next TakeCanvas.
    void GiveBackCanvas(QImage bitmap);

    // Lets go of everything kept for `path`.
    void Forget(const QString& path) { m_entries.erase(path); }

    // The bytes of pixels held: decoded, placed and given back.
    qint64 BytesHeld() const;

private:
    // What tells one version of a file from another (nothing for a missing file).
    using FileKey = std::optional<platform::FileIdentity>;
    struct Entry {
        FileKey file;
        QImage decoded;   // null unless kept
        QSize decodedFor; // the least size it was decoded at (see MapSizeNeeded)
        QImage placed;    // null until placed
        QSize output;
        float centreLongitude = 0;
        bool fit = false;
        float leftLongitude = 0;
        float degreesPerColumn = 0;
        bool damaged = false;

        bool DecodedFor(QSize needed) const { return !decoded.isNull() && decodedFor == needed; }
        bool PlacedAs(QSize size, float centre, bool fitted) const {
            return !placed.isNull() && output == size && centreLongitude == centre && fit == fitted;
        }
    };

    static FileKey KeyOf(const QString& path);

    // What a prefetch made: the decoded map or the placed one (null when it could not be made).
    struct Fetched {
        QImage decoded;
        QImage placed;
        float leftLongitude = 0;
        float degreesPerColumn = 0;
        bool damaged = false;
        bool failed = false; // the file could not be decoded or placed: not tried again
    };
    struct Prefetched {
        QString path;
        FileKey file;
        QSize output;
        float centreLongitude = 0;
        bool fit = false;
        std::future<Fetched> fetched;
    };
    // The prefetch of `path`, waited for and taken, when it was made of this version of the
    // file; its placed map only when it was placed as asked.
    std::optional<Fetched> TakePrefetched(const QString& path, const FileKey& file, QSize output,
                                          float centreLongitude, bool fit);
    // The bitmap to place a map of `entry` in: its previous placement's, cleared, when that is
    // the size needed and no longer shared, else a new one (null when it cannot be made).
    static QImage ClearBitmap(Entry& entry, QSize output);

    bool m_keepDecoded;
    std::optional<Prefetched> m_prefetch; // waited for, at the latest, by the destructor
    std::map<QString, Entry> m_entries;
    QImage m_canvas; // a picture's bitmap given back, drawn over by the next picture
};

} // namespace render
