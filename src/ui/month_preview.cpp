/*
 * Builds one preview from two monthly images: it decodes this month's and the next one's, brings
 * both to the same pixel format and mixes them by the weight of the date. December is followed by
 * January.
 */
#include "ui/month_preview.h"

#include "render/bm2_transform.h"
#include "render/month_blend.h"
#include "settings/file_locations.h"
#include "ui/preview_cache.h"

QImage DecodeMonthBlendPreview(const platform::SystemTime& utc, QSize size) {
    const int month = utc.wMonth;
    const int next = month == 12 ? 1 : month + 1;
    QImage current = DecodePreview(GetBM2MonthPath(month), size);
    if (current.isNull())
        return current;
    current = current.convertToFormat(QImage::Format_ARGB32);
    QImage following = DecodePreview(GetBM2MonthPath(next), size);
    // The mix needs equal sizes, so otherwise this month's picture is returned unblended.
    if (following.isNull() || following.size() != current.size())
        return current;
    following = following.convertToFormat(QImage::Format_ARGB32);
    const uint8_t opacity = render::Bm2Opacity(render::Bm2BlendWeight(utc));
    render::BlendMonths(current, following, opacity, current);
    return current;
}
