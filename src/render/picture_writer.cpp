/*
 * Hands one picture at a time to a thread: Start fills the members and launches it, and Wait joins
 * it before touching them again.
 */
#include "render/picture_writer.h"

#include "render/picture_save.h"

#include <cassert>

namespace render {

void PictureWriter::Start(QImage picture, QString path) {
    // Assigning over a thread that is still joinable would end the program, so Wait has to come
    // first.
    assert(!m_thread.joinable());
    m_picture = std::move(picture);
    m_path = std::move(path);
    m_thread = std::thread([this] {
        m_outcome = WriteSavedPicture(m_picture, m_path, m_encoder);
        if (m_written)
            m_written(m_outcome);
    });
}

std::optional<RenderOutcome> PictureWriter::Wait(QImage* written) {
    if (!m_thread.joinable())
        return std::nullopt;
    m_thread.join(); // everything the writer did is seen from here on
    if (written)
        *written = std::move(m_picture);
    m_picture = QImage();
    return std::move(m_outcome);
}

} // namespace render
