/*
 * Downloads the forecast into memory, checks it with ParseAuroraForecast and writes the received
 * bytes unchanged over the kept file. Every failure, from a bad address to a failed write, leaves
 * its reason in one string and falls through to a shared refusal at the end; only a completed
 * write returns before it.
 */
#include "net/get_aurora.h"

#include "net/aurora_forecast.h"
#include "platform/atomic_file.h"
#include "platform/http.h"
#include "settings/diagnostic_log.h"

#include <QFile>

#include <chrono>

namespace net {
namespace {

constexpr std::chrono::milliseconds kAuroraDeadline = std::chrono::seconds(60);

// Marks the kept file as just tried, so that a refused answer is not asked for again at once.
void MarkTried(const QString& destination) {
    QFile file(destination);
    // Opening with ReadWrite would create a missing file, and an empty file would then pass for a
    // kept forecast. So when nothing has been kept yet, nothing is marked.
    if (file.exists() && file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

} // namespace

void FetchAuroraForecast(const QString& destination, const QString& url,
                         const CVOSettings& settings) {
    const auto log = [&](const QString& line) {
        WriteLog(QStringLiteral("Aurora forecast: %1").arg(line), settings);
    };
    log(QStringLiteral("Attempting download from %1.").arg(url));
    platform::HttpSession session;
    QByteArray body;
    const platform::HttpResult result =
        session.GetToMemory(url, kAuroraForecastMaxBytes, kAuroraDeadline, body);
    QString why;
    if (result.outcome == platform::HttpOutcome::NoResponse) {
        why = QStringLiteral("%1 is not an http or https address").arg(url);
    } else if (result.outcome != platform::HttpOutcome::Ok) {
        log(QStringLiteral("Internet Exception!"));
        why = result.message;
    } else if (ParseAuroraForecast(body, why)) {
        QString error;
        if (platform::WriteFileAtomically(
                destination, std::string_view(body.constData(), size_t(body.size())), &error)) {
            log(QStringLiteral("Accepted from %1.").arg(url));
            return;
        }
        why = QStringLiteral("cannot write %1: %2").arg(destination, error);
    }
    log(QStringLiteral("Refused (%1); the forecast kept is used.").arg(why));
    // A failed write ends here too, so a good answer that could not be stored also counts as a
    // try.
    MarkTried(destination);
}

} // namespace net
