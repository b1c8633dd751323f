/*
 * Makes one blocking request for the machine's position and passes the body through
 * DecodeServerText, ParseGeoAnswer and IsOnTheEarth before the caller's variables receive it. Each
 * way through ends in the closing log line, which shows 0,0 when nothing was accepted.
 */
#include "net/get_geo_pos.h"

#include "net/geo_answer.h"
#include "net/server_text.h"
#include "net/service_hosts.h"
#include "platform/c_number.h"
#include "platform/http.h"
#include "settings/diagnostic_log.h"

void VOLOGIC_GetGeoPos(float& longitude, float& latitude, const CVOSettings& settings) {
    // Cleared first, so every path that accepts no position leaves both at "unknown" and not at
    // the caller's old values.
    longitude = 0.0f;
    latitude = 0.0f;

    QByteArray body;
    const platform::HttpResult answer = platform::HttpSession().GetToMemory(
        net::GeoServiceUrl() + QStringLiteral("/api/get.html?position=true"),
        platform::kHttpMaxGeoAnswerBytes, platform::kHttpGeoAnswerDeadline, body);
    if (answer.outcome == platform::HttpOutcome::Failed) {
        WriteLog(QStringLiteral("VOLOGIC_GetGeoPos: Internet Exception!"), settings);
        // Other outcomes without a usable body add no message of their own.
        WriteLog(QStringLiteral("VOLOGIC_GetGeoPos: %1").arg(answer.message), settings);
    } else if (answer.outcome == platform::HttpOutcome::Ok && !body.isEmpty()) {
        const QString text = net::DecodeServerText(body);
        WriteLog(QStringLiteral("VOLOGIC_GetGeoPos: geolookup call returned: %1").arg(text),
                 settings);
        const net::GeoPosition position = net::ParseGeoAnswer(text);
        // Both coordinates are taken or neither: latitude 95 also discards a valid longitude.
        if (net::IsOnTheEarth(position)) {
            longitude = position.longitude;
            latitude = position.latitude;
        } else {
            WriteLog(
                QStringLiteral("VOLOGIC_GetGeoPos: the answer's position %1,%2 (latitude, "
                               "longitude) is not on the Earth (the latitude must lie from "
                               "-90 to 90, the longitude from -180 to 180); it is ignored.")
                    .arg(QString::number(position.latitude), QString::number(position.longitude)),
                settings);
        }
    }

    // Longitude comes first here, unlike in the refusal message above.
    WriteLog(QStringLiteral("VOLOGIC_GetGeoPos: %1,%2.")
                 .arg(platform::FormatFixed(longitude, 6), platform::FormatFixed(latitude, 6)),
             settings);
}
