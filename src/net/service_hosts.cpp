/*
 * Settles each service's base address, with the environment taking precedence over the built-in
 * value.
 */
#include "net/service_hosts.h"

namespace net {
namespace {

QString ServerUrl(const char* variable, const char* builtIn) {
    QString url = qEnvironmentVariable(variable).trimmed();
    if (url.isEmpty())
        url = QString::fromUtf8(builtIn);
    // Callers append paths that begin with "/", so a slash kept here would be doubled.
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

} // namespace

QString VendorServerUrl() {
    return ServerUrl("VANTREL_ORBILUNE_VENDOR_URL", VO_VENDOR_URL);
}

QString GeoServiceUrl() {
    return ServerUrl("VANTREL_ORBILUNE_GEO_URL", VO_GEO_URL);
}

} // namespace net
