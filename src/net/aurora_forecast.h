#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace net {

// The aurora forecast in the format of NOAA SWPC's OVATION model
// ("ovation_aurora_latest.json"): a JSON object with "Observation Time" and "Forecast Time"
// (ISO 8601 moments) and "coordinates", a list of [longitude, latitude, probability] triples
// covering a grid of whole degrees, longitude 0 to 359 (east), latitude -90 to 90, with the
// probability of visible aurora in percent.
struct AuroraForecast {
    static constexpr int kLongitudes = 360;
    static constexpr int kLatitudes = 181;

    QDateTime observationTime; // UTC
    QDateTime forecastTime;    // UTC
    // Percent 0-100 by (latitude + 90) * kLongitudes + longitude.
    std::vector<uint8_t> probability;

    uint8_t At(int longitude, int latitude) const {
        return probability[size_t((latitude + 90) * kLongitudes + longitude)];
    }
};

// The largest answer taken: the real one is about a megabyte.
inline constexpr qint64 kAuroraForecastMaxBytes = qint64(8) << 20;

// Reads a forecast. Nothing, with the reason in `why`, for anything but the whole format: not
// JSON, another shape, a moment that is not one, a point off the grid or given twice, a grid
// with a point missing, a probability that is not a number from 0 to 100, an answer larger
// than kAuroraForecastMaxBytes.
std::optional<AuroraForecast> ParseAuroraForecast(const QByteArray& json, QString& why);

} // namespace net
