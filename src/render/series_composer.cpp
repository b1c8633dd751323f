#include "render/series_composer.h"

#include "render/map_placement.h"
#include "settings/vo_settings.h"

namespace render {
namespace {

bool CentreMoves(const CVOSettings& settings, const platform::SystemTime& start, int stepMinutes) {
    return CentreLongitude(settings, SeriesInstant(start, 0, stepMinutes)) !=
           CentreLongitude(settings, SeriesInstant(start, 1, stepMinutes));
}

} // namespace

SeriesComposer::SeriesComposer(const CVOSettings& settings, const platform::SystemTime& start,
                               int stepMinutes, const ScreenFacts& screen)
    : m_screen(screen), m_cache(CentreMoves(settings, start, stepMinutes)) {}

ComposedPicture SeriesComposer::Compose(CVOSettings& settings, const SaveRequest& request) {
    ApplySaveRequest(settings, request);
    if (m_first && settings.GetTerminator() == 1) {
        // The night map is placed (or decoded, when the centre moves) on the second core while
        // the day map is placed; from the second picture on both come placed from the cache.
        QString night;
        settings.GetImg2(night);
        m_cache.Prefetch(night, RenderOutputSize(settings, m_screen),
                         CentreLongitude(settings, request.utc), settings.GetFitScreen() == 1);
    }
    m_first = false;
    ComposedPicture picture = ComposeSaveRequest(settings, m_screen, &m_cache);
    settings.m_bSaveMode = 0;
    return picture;
}

} // namespace render
