/*
 * Turns the forecast's JSON text into a full grid of percentages, or refuses it whole with a
 * reason. The checks run from cheap to detailed: size, syntax, the two moments, the number of
 * points, then each point. The first failure ends the reading, so the reason names one fault and
 * no half-filled forecast gets out.
 */
#include "net/aurora_forecast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace net {
namespace {

// A missing name and a value that is not text both fail like a malformed moment. A moment written
// without an offset is taken as local time before the conversion to UTC.
std::optional<QDateTime> MomentOf(const QJsonObject& root, const QString& name, QString& why) {
    const QJsonValue value = root.value(name);
    const QDateTime moment =
        value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODate) : QDateTime();
    if (!moment.isValid()) {
        why = QStringLiteral("\"%1\" is not a moment").arg(name);
        return std::nullopt;
    }
    return moment.toUTC();
}

// What WholeIn gives for a value that is not a whole number of its range.
constexpr int kNotWhole = std::numeric_limits<int>::min();

// A whole number from `low` to `high`, or kNotWhole.
int WholeIn(const QJsonValue& value, int low, int high) {
    if (!value.isDouble())
        return kNotWhole;
    const double d = value.toDouble();
    // 359.0 passes as 359, while 12.5 fails because its floor is 12. The range is tested before
    // the cast, so the cast cannot overflow.
    if (!(d >= low && d <= high) || d != std::floor(d))
        return kNotWhole;
    return int(d);
}

} // namespace

std::optional<AuroraForecast> ParseAuroraForecast(const QByteArray& json, QString& why) {
    if (json.size() > kAuroraForecastMaxBytes) {
        why = QStringLiteral("the answer is larger than %1 bytes").arg(kAuroraForecastMaxBytes);
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        why = QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        why = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    AuroraForecast forecast;
    const auto observed = MomentOf(root, QStringLiteral("Observation Time"), why);
    // The second moment is read only after the first succeeded, so that `why` keeps the first
    // one's reason.
    const auto forecastFor =
        observed ? MomentOf(root, QStringLiteral("Forecast Time"), why) : std::nullopt;
    if (!forecastFor)
        return std::nullopt;
    forecast.observationTime = *observed;
    forecast.forecastTime = *forecastFor;

    const QJsonValue coordinates = root.value(QStringLiteral("coordinates"));
    if (!coordinates.isArray()) {
        why = QStringLiteral("\"coordinates\" is not a list");
        return std::nullopt;
    }
    constexpr int kPoints = AuroraForecast::kLongitudes * AuroraForecast::kLatitudes;
    std::vector<bool> seen(kPoints, false);
    forecast.probability.assign(kPoints, 0);
    const QJsonArray points = coordinates.toArray();
    // The count must be 360 x 181 = 65160. With that many points, each on the grid and none given
    // twice, no place can be missing, so the end needs no check of `seen`.
    if (points.size() != kPoints) {
        why = QStringLiteral("the grid has %1 points, not %2").arg(points.size()).arg(kPoints);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < points.size(); ++i) {
        // An entry that is not a list becomes an empty one, whose size fails the tests below.
        const QJsonArray point = points.at(i).toArray();
        const int longitude = point.size() == 3 ? WholeIn(point.at(0), 0, 359) : kNotWhole;
        const int latitude = point.size() == 3 ? WholeIn(point.at(1), -90, 90) : kNotWhole;
        // NaN stands for "not a number" here: it fails both comparisons below, so one condition
        // covers a wrong type and a wrong range.
        const double percent =
            point.size() == 3 && point.at(2).isDouble() ? point.at(2).toDouble() : std::nan("");
        if (longitude == kNotWhole || latitude == kNotWhole || !(percent >= 0 && percent <= 100)) {
            why = QStringLiteral("point %1 is not [longitude 0-359, latitude -90-90, percent "
                                 "0-100]")
                      .arg(i);
            return std::nullopt;
        }
        // The same order as At uses: longitude 10, latitude -89 gives 1 x 360 + 10 = 370, and the
        // last point, 359 and 90, gives 65159.
        const size_t at = size_t((latitude + 90) * AuroraForecast::kLongitudes + longitude);
        if (seen[at]) {
            why = QStringLiteral("the point %1, %2 is given twice").arg(longitude).arg(latitude);
            return std::nullopt;
        }
        seen[at] = true;
        // Rounds to the nearest whole percent, halves upward: 0.4 becomes 0 and 0.5 becomes 1. The
        // range check above keeps the result within a byte.
        forecast.probability[at] = uint8_t(std::lround(percent));
    }
    return forecast;
}

} // namespace net
