#pragma once

#include "platform/system_time.h"
#include "render/map_cache.h"
#include "render/output_size.h"
#include "render/rotate_image.h"
#include "render/save_request.h"

class CVOSettings;

namespace render {

// Draws the pictures of one series with its maps decoded and placed once, not once a picture:
// each picture equals the one a save request of its own (RenderSaveRequest) draws. The maps
// are let go with the composer. Used by one thread at a time.
class SeriesComposer {
public:
    // For a series of `settings` from `start`, `stepMinutes` apart. When its centre longitude
    // moves from one picture to the next ("Rotate"), the decoded maps are kept for placing
    // them anew; otherwise only the placed maps are kept.
    SeriesComposer(const CVOSettings& settings, const platform::SystemTime& start, int stepMinutes,
                   const ScreenFacts& screen);

    // Draws the picture of `request` with `settings`.
    ComposedPicture Compose(const CVOSettings& settings, const SaveRequest& request);

    // Takes back a picture drawn by Compose and no longer used, to draw a later one in.
    void GiveBack(QImage picture) { m_cache.GiveBackCanvas(std::move(picture)); }

    // The bytes of pixels kept between pictures.
    qint64 BytesHeld() const { return m_cache.BytesHeld(); }

private:
    ScreenFacts m_screen;
    MapCache m_cache;
};

} // namespace render
