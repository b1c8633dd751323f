/*
 * Blends this month's day image towards next month's by the day of the month and keeps the result
 * as a JPEG cache. GetBM2TransformPath checks the cache's age and, when needed, has
 * VOLOGIC_GenerateBM2Transform load both months, turn the date into a weight and then an opacity
 * byte, mix the pixels and save. If an image cannot be loaded or no encoder is found, nothing is
 * written and the caller is not told.
 */
#include "render/bm2_transform.h"

#include "platform/graphics.h"
#include "render/file_age.h"
#include "render/find_encoder.h"
#include "render/single.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <algorithm>

namespace render {
namespace {

// The blend is renewed once it is a day old.
constexpr int64_t kBlendLifetimeHours = 24;

// Returns 0 for a month outside 1 to 12, which keeps the table index in range and makes
// Bm2BlendWeight give no blend. 2000 and 2024 have a 29-day February, 1900 does not.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// One channel of this month's pixel with next month's laid over at opacity a (0…255).
inline uint32_t BlendChannel(uint32_t current, uint32_t next, uint32_t a) {
    // Adding 127 rounds to nearest: 100 and 200 at a = 127 give 38327 / 255 = 150, where plain
    // truncation would give 149.
    return (current * (255 - a) + next * a + 127) / 255;
}

// Lays `next` at opacity `a` over `current`, from the top-left corner, where they overlap.
void BlendInto(QImage& current, const QImage& next, uint32_t a) {
    const int width = std::min(current.width(), next.width());
    const int height = std::min(current.height(), next.height());
    for (int y = 0; y < height; ++y) {
        // The casts take four bytes per pixel, so both images must be in a 32-bit format.
        auto* out = reinterpret_cast<QRgb*>(current.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(next.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = out[x], n = in[x];
            // Alpha only grows: 255 stays 255, and 0 at a = 128 becomes 128.
            out[x] =
                qRgba(BlendChannel(qRed(c), qRed(n), a), BlendChannel(qGreen(c), qGreen(n), a),
                      BlendChannel(qBlue(c), qBlue(n), a), qAlpha(c) + (255 - qAlpha(c)) * a / 255);
        }
    }
}

} // namespace

float Bm2BlendWeight(const platform::SystemTime& date) {
    const int days = DaysInMonth(date.wYear, date.wMonth);
    if (days == 0)
        return 0.0f;
    // Day 15 of 30 gives 0.5 and the last day 1; the cap holds for a day number past the month's
    // end.
    return std::min(Single(double(date.wDay) / double(days)), 1.0f);
}

// The weight must lie in 0 to 1 to fit the byte; 0.5 gives 127.
uint8_t Bm2Opacity(float weight) {
    return static_cast<uint8_t>(double(weight) * 255.0);
}

} // namespace render

void GetBM2TransformPath(QString& path, const CVOSettings& settings,
                         const platform::SystemTime& utc) {
    // Set before the age check, so the caller gets the path even when no blend could be made.
    path = GetAppDataFilePath(QStringLiteral("bm2xform.jpg"));
    const auto age = render::FileAgeHours(path);
    if (!age || *age >= render::kBlendLifetimeHours)
        VOLOGIC_GenerateBM2Transform(path, settings, utc);
}

void VOLOGIC_GenerateBM2Transform(QString path, const CVOSettings& settings,
                                  const platform::SystemTime& date) {
    const int thisMonth = date.wMonth;
    // December blends towards January.
    const int nextMonth = thisMonth == 12 ? 1 : thisMonth + 1;

    QImage current, next;
    const QString currentPath = GetBM2MonthPath(thisMonth);
    if (platform::LoadBitmapFromFile(currentPath, current) != platform::GpStatus::Ok) {
        WriteLog(QStringLiteral("VOLOGIC_GenerateBM2Transform: Failed to load this month (%1).")
                     .arg(currentPath),
                 settings);
        return;
    }
    const QString nextPath = GetBM2MonthPath(nextMonth);
    if (platform::LoadBitmapFromFile(nextPath, next) != platform::GpStatus::Ok) {
        WriteLog(QStringLiteral("VOLOGIC_GenerateBM2Transform: Failed to load next month (%1).")
                     .arg(nextPath),
                 settings);
        return;
    }
    render::BlendInto(current, next, render::Bm2Opacity(render::Bm2BlendWeight(date)));
    // Frees next month's pixels before the encoder runs.
    next = QImage();

    render::EncoderId jpeg = render::EncoderId::None;
    if (render::FindEncoderClsid(QStringLiteral("image/jpeg"), &jpeg) < 0)
        return;
    const platform::GpStatus status = render::SaveWithEncoder(current, path, jpeg);
    WriteLog(QStringLiteral("VOLOGIC_GenerateBM2Transform: %1 save status is %2.")
                 .arg(path)
                 .arg(static_cast<unsigned>(status)),
             settings);
}
