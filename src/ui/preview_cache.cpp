#include "ui/preview_cache.h"

#include "platform/graphics.h"

#include <QDateTime>
#include <QFileInfo>

QImage DecodePreview(const QString& path, QSize size) {
    const QImage image = platform::LoadScaledBitmapFromFile(path, size);
    if (image.isNull())
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

CPreviewCache::Key CPreviewCache::KeyOf(const QString& path, QSize size) {
    Key key{path, -1, 0, size};
    const QFileInfo info(path); // a fresh look at the file, not a cached one
    if (!path.isEmpty() && info.exists()) {
        key.modified = info.lastModified().toMSecsSinceEpoch();
        key.length = info.size();
    }
    return key;
}

void CPreviewCache::Prefetch(const QString& path, QSize size) {
    Key key = KeyOf(path, size);
    if (path.isEmpty() || (m_bValid && key == m_key))
        return; // nothing to read, or nothing new
    if (m_pending.valid())
        m_pending.wait(); // an earlier decode that nobody wants any more
    m_pending = std::async(std::launch::async, DecodePreview, path, size);
    ++m_nDecodes;
    m_key = std::move(key);
    m_bValid = true;
}

const QImage& CPreviewCache::Image(const QString& path, QSize size) {
    Key key = KeyOf(path, size);
    if (!m_bValid || key != m_key) {
        if (m_pending.valid())
            m_pending.wait();
        m_pending = {};
        m_image = DecodePreview(path, size);
        m_nDecodes += path.isEmpty() ? 0 : 1;
        m_key = std::move(key);
        m_bValid = true;
    }
    if (m_pending.valid())
        m_image = m_pending.get();
    return m_image;
}
