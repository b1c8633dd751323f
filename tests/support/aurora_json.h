#pragma once

#include <QByteArray>
#include <QDateTime>

#include <functional>

namespace testsupport {

// An aurora forecast in the format of NOAA SWPC's "ovation_aurora_latest.json", made by the
// test: the two moments, the format line, every grid point [longitude 0-359, latitude -90-90,
// percent] in the order of the real file (longitude by longitude, latitude upwards), and the
// GeoJSON type.
inline QByteArray AuroraJson(const QDateTime& observed,
                             const std::function<int(int longitude, int latitude)>& percent) {
    const auto moment = [](const QDateTime& t) {
        return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
    };
    QByteArray json = "{\"Observation Time\": \"" + moment(observed) + "\", \"Forecast Time\": \"" +
                      moment(observed.addSecs(40 * 60)) +
                      "\", \"Data Format\": \"[Longitude, Latitude, Aurora]\", \"coordinates\": [";
    for (int longitude = 0; longitude < 360; ++longitude) {
        for (int latitude = -90; latitude <= 90; ++latitude) {
            if (longitude != 0 || latitude != -90)
                json += ", ";
            json += '[' + QByteArray::number(longitude) + ", " + QByteArray::number(latitude) +
                    ", " + QByteArray::number(percent(longitude, latitude)) + ']';
        }
    }
    return json + "], \"type\": \"MultiPoint\"}";
}

// A forecast with a band of `percent` between the latitudes 60 and 70, north and south.
inline QByteArray AuroraBandJson(const QDateTime& observed, int percent = 80) {
    return AuroraJson(observed, [percent](int, int latitude) {
        return std::abs(latitude) >= 60 && std::abs(latitude) <= 70 ? percent : 0;
    });
}

} // namespace testsupport
