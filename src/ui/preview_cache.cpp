#include "ui/preview_cache.h"

#include "platform/background_pool.h"
#include "platform/file_status.h"
#include "platform/graphics.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

QImage DecodePreview(const QString& path, QSize size) {
    // The loader opens only a regular file: a FIFO or a device is refused at once.
    const QImage image = platform::LoadScaledBitmapFromFile(path, size);
    if (image.isNull())
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

CPreviewCache::CPreviewCache(QObject* parent) : QObject(parent), m_decoder(DecodePreview) {}

CPreviewCache::Key CPreviewCache::KeyOf(const QString& path, QSize size) {
    Key key{path, -1, 0, size};
    // A fresh look at the file, by its path's own bytes.
    if (const auto file = platform::IdentityOf(path)) {
        key.modified = file->modifiedNs / 1000000;
        key.length = file->size;
    }
    return key;
}

void CPreviewCache::Request(const QString& path, QSize size) {
    Key key = KeyOf(path, size);
    if (m_decoding) {
        // The decode running is either the one wanted or followed by it.
        if (key == *m_decoding)
            m_next.reset();
        else
            m_next = std::move(key);
        return;
    }
    if (key == m_shown)
        return;
    if (path.isEmpty()) { // nothing to read
        m_shown = std::move(key);
        m_image = QImage();
        emit imageReady();
        return;
    }
    StartDecode(std::move(key));
}

void CPreviewCache::StartDecode(Key key) {
    m_decoding = key;
    ++m_nDecodes;
    // The watcher, a child of this object, brings the picture to this object's thread, and
    // goes with it: a decode that ends after the cache is gone is dropped.
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
        watcher->deleteLater();
        OnDecoded(key, watcher->result());
    });
    watcher->setFuture(
        QtConcurrent::run(platform::BackgroundPool(), m_decoder, key.path, key.size));
}

void CPreviewCache::OnDecoded(const Key& key, const QImage& image) {
    m_decoding.reset();
    m_shown = key;
    m_image = image;
    if (m_next) {
        Key next = std::move(*m_next);
        m_next.reset();
        if (!(next == m_shown)) {
            if (!next.path.isEmpty()) {
                StartDecode(std::move(next));
                return;
            }
            m_shown = std::move(next);
            m_image = QImage();
        }
    }
    emit imageReady();
}
