#pragma once

#include "platform/system_time.h"
#include "ui/preview_picture.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class CVOSettings;

// The preview's pictures, drawn one at a time on a worker thread: the owner's thread asks and
// goes on, and hears `pictureReady` when the picture of its latest request is in. While one
// picture is drawn, a newer request waits, replacing any that waited before it; a picture that
// ends after a newer request was made is dropped unseen, and that request is drawn next. Used
// from the thread that owns it; a picture that ends after the queue is gone is dropped.
class CPreviewRenderQueue : public QObject {
    Q_OBJECT
public:
    // What draws one picture, run on a worker thread with a copy of the settings of its own.
    using Renderer = std::function<PreviewPicture(CVOSettings& settings,
                                                  const platform::SystemTime& utc, QSize size)>;

    // Draws with DrawPreviewPicture, keeping the maps decoded from one picture to the next.
    explicit CPreviewRenderQueue(QObject* parent = nullptr);

    // Replaces the renderer, for tests that hold or watch a picture being drawn.
    void SetRenderer(Renderer renderer) { m_renderer = std::move(renderer); }

    // Asks for the picture of `settings` (a copy no one else changes) at the moment `utc` and
    // `size` pixels. Returns at once.
    void Request(std::shared_ptr<CVOSettings> settings, const platform::SystemTime& utc,
                 QSize size);

    // The picture of the latest request drawn; empty before the first.
    const PreviewPicture& Picture() const { return m_picture; }
    // Whether a picture is being drawn, and whether a request waits for it.
    bool Drawing() const { return m_drawing; }
    bool Waiting() const { return m_waiting.has_value(); }
    // How many pictures were started, and how many ended after a newer request (dropped).
    int Started() const { return m_nStarted; }
    int Dropped() const { return m_nDropped; }

signals:
    // The picture of the latest request is in Picture().
    void pictureReady();

private:
    struct Job {
        std::shared_ptr<CVOSettings> settings;
        platform::SystemTime utc;
        QSize size;
    };
    void Start(Job job);
    void OnDrawn(const PreviewPicture& picture);

    Renderer m_renderer;
    PreviewPicture m_picture;
    bool m_drawing = false;
    std::optional<Job> m_waiting;
    int m_nStarted = 0;
    int m_nDropped = 0;
};
