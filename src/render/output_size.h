#pragma once

#include <QSize>

class CVOSettings;

namespace render {

// The size of a render's output: the save request's size when one is being served, otherwise
// the primary screen's size in device pixels (empty when there is no screen to ask).
QSize RenderOutputSize(const CVOSettings& settings);

} // namespace render
