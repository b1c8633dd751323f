#pragma once

#include "platform/system_time.h"

#include <QImage>
#include <QSize>

// The day preview of the monthly images as the render draws it: the month of `utc` and the
// month after, each decoded at `size`, blended by how far `utc` stands through its month. Null
// when this month's image cannot be decoded; this month's alone when next month's cannot. Safe
// on any thread.
QImage DecodeMonthBlendPreview(const platform::SystemTime& utc, QSize size);
