#include "ui/preview_render_queue.h"

#include "platform/background_pool.h"
#include "render/map_cache.h"
#include "settings/vo_settings.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

CPreviewRenderQueue::CPreviewRenderQueue(QObject* parent) : QObject(parent) {
    // The decoded maps stay from one picture to the next, so that a change of a layer or of
    // the time costs no decode; the cache goes with the last picture that uses it.
    auto cache = std::make_shared<render::MapCache>(true);
    m_renderer = [cache](CVOSettings& settings, const platform::SystemTime& utc, QSize size) {
        return DrawPreviewPicture(settings, utc, size, *cache);
    };
}

void CPreviewRenderQueue::Request(std::shared_ptr<CVOSettings> settings,
                                  const platform::SystemTime& utc, QSize size) {
    Job job{std::move(settings), utc, size};
    if (m_drawing) {
        m_waiting = std::move(job); // what waited before is no longer wanted
        return;
    }
    Start(std::move(job));
}

void CPreviewRenderQueue::Start(Job job) {
    m_drawing = true;
    ++m_nStarted;
    // The watcher, a child of this object, brings the picture to this object's thread, and goes
    // with it. The task holds its settings, and the renderer as it was, for as long as it runs.
    auto* watcher = new QFutureWatcher<PreviewPicture>(this);
    connect(watcher, &QFutureWatcher<PreviewPicture>::finished, this, [this, watcher] {
        watcher->deleteLater();
        OnDrawn(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(platform::BackgroundPool(),
                                         [renderer = m_renderer, job = std::move(job)] {
                                             return renderer(*job.settings, job.utc, job.size);
                                         }));
}

void CPreviewRenderQueue::OnDrawn(const PreviewPicture& picture) {
    m_drawing = false;
    if (m_waiting) {
        ++m_nDropped; // a newer request came meanwhile: its picture is the one wanted
        Job next = std::move(*m_waiting);
        m_waiting.reset();
        Start(std::move(next));
        return;
    }
    m_picture = picture;
    emit pictureReady();
}
