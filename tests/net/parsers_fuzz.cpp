// A libFuzzer target for the answers that come from the network: the clouds server list and
// the geolocation answer, both read one byte a character as the services read them, and the
// aurora forecast, read as the bytes it is.
#include "net/aurora_forecast.h"
#include "net/clouds_list.h"
#include "net/geo_answer.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));

    const QStringList urls = net::ParseCloudsList(text);
    for (const QString& url : urls) {
        if (url.isEmpty() || url[0] == u'#' || url.contains(u'\r') || url.contains(u'\n'))
            __builtin_trap();
    }
    if (!urls.isEmpty() && net::PickCloudIndex(urls.size(), size % 32768) >= urls.size())
        __builtin_trap();

    // A position taken as on the Earth is one a map can place.
    const net::GeoPosition position = net::ParseGeoAnswer(text);
    if (net::IsOnTheEarth(position) &&
        !(std::isfinite(position.longitude) && std::isfinite(position.latitude)))
        __builtin_trap();

    // A forecast taken is the whole grid, every probability a percentage.
    QString why;
    const auto forecast = net::ParseAuroraForecast(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), why);
    if (forecast) {
        if (forecast->probability.size() !=
            size_t(net::AuroraForecast::kLongitudes * net::AuroraForecast::kLatitudes))
            __builtin_trap();
        for (const uint8_t percent : forecast->probability)
            if (percent > 100)
                __builtin_trap();
    } else if (why.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
