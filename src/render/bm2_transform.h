#pragma once

#include "platform/system_time.h"

#include <QString>

#include <cstdint>

class CVOSettings;

namespace render {

// How far the day stands through its month, 0 < t <= 1: the weight of next month's image.
float Bm2BlendWeight(const platform::SystemTime& date);

// The opacity byte of next month's image for the weight t: truncation of t × 255.
uint8_t Bm2Opacity(float weight);

} // namespace render

// Sets `path` to the blended monthly day image of live renders, made first when needed for the
// date of `utc`: the cache "bm2xform.jpg" in the per-user data folder, blended anew when it is
// a day old or missing. (A saved picture blends for its own date in memory and never uses the
// cache.)
void GetBM2TransformPath(QString& path, const CVOSettings& settings,
                         const platform::SystemTime& utc);

// Blends this month's image towards next month's by the date of `utc` and saves it to `path`.
void VOLOGIC_GenerateBM2Transform(QString path, const CVOSettings& settings,
                                  const platform::SystemTime& utc);
