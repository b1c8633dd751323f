#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// The picture file at `path` decoded straight to `size` device pixels, stretched without
// keeping its proportions and converted to sRGB when it carries another colour space. JPEG
// files are decoded at a reduced scale, so a full-size world map costs a fraction of a full
// decode. A null image when the path is not a regular file (a FIFO or a device is never
// opened), is unreadable or not a picture. Safe on any thread.
QImage DecodePreview(const QString& path, QSize size);

// One preview picture, decoded on a worker thread and kept until the file's path, its
// modification time, its length or the size asked for changes. A file that could not be decoded
// is remembered the same way, as a null image. Nothing here waits for a decode: the owner's
// thread asks, goes on, and hears `imageReady` when the picture is in. At most one decode runs
// at a time; a request made meanwhile is decoded after it, and only the last one asked for.
// Used from the thread that owns it; a decode that ends after the cache is gone is dropped.
class CPreviewCache : public QObject {
    Q_OBJECT
public:
    // What turns a file into its preview, run on a worker thread.
    using Decoder = std::function<QImage(const QString& path, QSize size)>;

    explicit CPreviewCache(QObject* parent = nullptr);

    // Replaces DecodePreview, for tests that hold or watch a decode.
    void SetDecoder(Decoder decoder) { m_decoder = std::move(decoder); }

    // Asks for the picture of the file as it is now (one look at its time and length): nothing
    // happens when that picture is kept or on the way; otherwise its decode starts, or follows
    // the one running. No path gives a null picture at once. Returns at once.
    void Request(const QString& path, QSize size);

    // The picture last decoded (null when none was, or when its file could not be decoded)
    // and the path it was decoded from.
    const QImage& Image() const { return m_image; }
    const QString& ImagePath() const { return m_shown.path; }
    // Whether a decode is running.
    bool Loading() const { return m_decoding.has_value(); }
    // How many decodes have been started, for tests and measurements.
    int Decodes() const { return m_nDecodes; }

signals:
    // A decode asked for last has ended: Image() holds its picture.
    void imageReady();

private:
    struct Key {
        QString path;
        qint64 modified = -1; // milliseconds since the epoch, -1 for a missing file
        qint64 length = 0;
        QSize size;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const QString& path, QSize size);

    void StartDecode(Key key);
    void OnDecoded(const Key& key, const QImage& image);

    Decoder m_decoder;
    Key m_shown; // the picture in m_image
    QImage m_image;
    std::optional<Key> m_decoding; // the decode running
    std::optional<Key> m_next;     // asked for while it runs
    int m_nDecodes = 0;
};
