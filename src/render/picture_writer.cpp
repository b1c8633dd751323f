#include "render/picture_writer.h"

#include <cassert>

namespace render {

void PictureWriter::Start(QImage picture, QString path) {
    assert(!m_thread.joinable());
    m_thread = std::thread([this, picture = std::move(picture), path = std::move(path)]() mutable {
        m_outcome = WriteSavedPicture(picture, path, m_encoder);
        picture = QImage(); // its memory goes back before the next picture is handed over
        if (m_written)
            m_written(m_outcome);
    });
}

std::optional<RenderOutcome> PictureWriter::Wait() {
    if (!m_thread.joinable())
        return std::nullopt;
    m_thread.join(); // everything the writer did is seen from here on
    return std::move(m_outcome);
}

} // namespace render
