#pragma once

#include "render/find_encoder.h"
#include "render/rotate_image.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

namespace render {

// Encodes and writes the pictures of a series on a thread of its own, so that the next picture
// is drawn meanwhile. One picture is in flight at most: the caller waits for it before handing
// over the next, so the pictures are written in order and memory stays bounded.
class PictureWriter {
public:
    using Written = std::function<void(const RenderOutcome& outcome)>;

    // `written` (when set) is called on the writer's thread as soon as a picture is written or
    // has failed, with its outcome.
    explicit PictureWriter(EncoderId encoder, Written written = {})
        : m_encoder(encoder), m_written(std::move(written)) {}
    // Waits for the picture in flight.
    ~PictureWriter() { Wait(); }
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Starts writing `picture` to `path`; the picture before it must have been waited for.
    void Start(QImage picture, QString path);
    // Waits for the picture in flight: its outcome, or nothing when none was in flight. The
    // picture itself goes to `written` when given, for its bitmap to be used again.
    std::optional<RenderOutcome> Wait(QImage* written = nullptr);
    bool InFlight() const { return m_thread.joinable(); }

private:
    EncoderId m_encoder;
    Written m_written;
    std::thread m_thread;
    // The writer's until it is joined.
    QImage m_picture;
    QString m_path;
    RenderOutcome m_outcome;
};

} // namespace render
