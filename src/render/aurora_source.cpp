/*
 * Decides whether a picture of a given moment gets an aurora forecast. The cache is refreshed
 * first if the moment is near the present, then read back and parsed, and its observation time is
 * tested against the clock and against the picture's moment. The file's modification time governs
 * fetching only; the observation time inside it governs use.
 */
#include "render/aurora_source.h"

#include "net/get_aurora.h"
#include "render/save_request.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace render {
namespace {

constexpr qint64 kFetchEverySeconds = 30 * 60;
constexpr qint64 kUsedForSeconds = 6 * 3600;

// Whether the cache was fetched (or tried) long enough ago to be fetched again.
bool DueForFetch(const QString& path, const QDateTime& now) {
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    // Whole seconds: at 1799 the cache is left alone, at 1800 it is due.
    const qint64 age = info.lastModified().secsTo(now);
    // A file written in the future counts as fresh.
    return age >= kFetchEverySeconds;
}

std::optional<net::AuroraForecast> ReadCache(const QString& path, const CVOSettings& settings) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit, so an oversized file reaches the parser as too long instead of cut
    // to an allowed length, and the read stays bounded.
    const QByteArray bytes = file.read(net::kAuroraForecastMaxBytes + 1);
    QString why;
    auto forecast = net::ParseAuroraForecast(bytes, why);
    if (!forecast)
        WriteLog(QStringLiteral("Aurora forecast: the cache %1 cannot be used: %2.").arg(path, why),
                 settings);
    return forecast;
}

} // namespace

std::optional<net::AuroraForecast> AuroraForecastFor(const platform::SystemTime& utc,
                                                     const CVOSettings& settings) {
    const QString path = GetAppDataFilePath(QStringLiteral("aurora.json"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime moment = ToDateTime(utc);
    // The distance counts both ways, past or future. It is tested first, so a picture of a remote
    // moment never causes a fetch.
    if (std::llabs(moment.secsTo(now)) <= kUsedForSeconds && DueForFetch(path, now))
        net::FetchAuroraForecast(path, settings.GetAuroraURL(), settings);
    // Read whatever the fetch did: an earlier cache may still serve.
    auto forecast = ReadCache(path, settings);
    if (!forecast)
        return std::nullopt;
    const QString observed = forecast->observationTime.toString(Qt::ISODate);
    if (forecast->observationTime.secsTo(now) > kUsedForSeconds) {
        WriteLog(QStringLiteral("Aurora forecast: the forecast observed at %1 is more than 6 "
                                "hours old and is dropped.")
                     .arg(observed),
                 settings);
        // With the file gone, the next picture near the present is due for a fetch at once.
        QFile::remove(path);
        return std::nullopt;
    }
    // The file stays, since it may suit another moment. Observed at 12:00 and asked at 13:00 for
    // 19:00, it is 7 hours off and not drawn.
    if (std::llabs(forecast->observationTime.secsTo(moment)) > kUsedForSeconds) {
        WriteLog(QStringLiteral("Aurora forecast: the forecast observed at %1 is more than 6 "
                                "hours from the picture's moment and is not drawn.")
                     .arg(observed),
                 settings);
        return std::nullopt;
    }
    return forecast;
}

} // namespace render
