#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <future>

// The picture file at `path` decoded straight to `size` device pixels, stretched without
// keeping its proportions and converted to sRGB when it carries another colour space. JPEG
// files are decoded at a reduced scale, so a full-size world map costs a fraction of a full
// decode. A null image when the file is missing, unreadable or not a picture. Safe on any
// thread.
QImage DecodePreview(const QString& path, QSize size);

// One preview picture, decoded once and kept until the file's path, its modification time,
// its length or the size asked for changes. A file that could not be decoded is remembered
// the same way, as a null image. Used from one thread; decodes may run on another.
class CPreviewCache {
public:
    CPreviewCache() = default;
    CPreviewCache(const CPreviewCache&) = delete;
    CPreviewCache& operator=(const CPreviewCache&) = delete;
    // Waits for a decode still running.
    ~CPreviewCache() = default;

    // Starts decoding the file on a thread of its own, unless its picture as the file is now
    // is already here or on the way; returns at once.
    void Prefetch(const QString& path, QSize size);

    // The picture of the file as it is now: the one kept, the one on the way (waiting for it)
    // or, when the file or the size changed, one decoded here and now.
    const QImage& Image(const QString& path, QSize size);

    // Waits for a decode on the way, if any; for tests and measurements.
    void Wait() const {
        if (m_pending.valid())
            m_pending.wait();
    }
    // How many times a file has been read, for tests and measurements.
    int Decodes() const { return m_nDecodes; }

private:
    struct Key {
        QString path;
        qint64 modified = -1; // milliseconds since the epoch, -1 for a missing file
        qint64 length = 0;
        QSize size;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const QString& path, QSize size);

    Key m_key;
    bool m_bValid = false;
    QImage m_image;
    std::future<QImage> m_pending; // the decode of m_key while it runs
    int m_nDecodes = 0;
};
