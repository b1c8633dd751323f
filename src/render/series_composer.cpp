/*
 * Draws a series' pictures through one shared map cache, whose mode is fixed at construction.
 */
#include "render/series_composer.h"

#include "render/map_placement.h"
#include "settings/vo_settings.h"

namespace render {
namespace {

// Compares only the first two instants and lets them stand for the whole series; a zero step makes
// them equal, giving false.
bool CentreMoves(const CVOSettings& settings, const platform::SystemTime& start, int stepMinutes) {
    return CentreLongitude(settings, SeriesInstant(start, 0, stepMinutes)) !=
           CentreLongitude(settings, SeriesInstant(start, 1, stepMinutes));
}

} // namespace

SeriesComposer::SeriesComposer(const CVOSettings& settings, const platform::SystemTime& start,
                               int stepMinutes, const ScreenFacts& screen)
    : m_screen(screen), m_cache(CentreMoves(settings, start, stepMinutes)) {}

ComposedPicture SeriesComposer::Compose(const CVOSettings& settings, const SaveRequest& request) {
    return ComposePicture(settings, RenderRequest::Saved(request, m_screen), &m_cache);
}

} // namespace render
