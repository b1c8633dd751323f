#pragma once

#include <QString>

namespace net {

// The servers the network services ask, as scheme, host and optional port without a trailing
// slash ("http://127.0.0.1:8080"). Each is set when the program is built (VO_VENDOR_URL,
// VO_GEO_URL) and can be changed at run time by an environment variable that is set and not
// empty: VANTREL_ORBILUNE_VENDOR_URL, VANTREL_ORBILUNE_GEO_URL.

// The vendor's web server, which lists the clouds images at "/clouds.txt".
QString VendorServerUrl();

// The IP-geolocation service, which answers "/api/get.html?position=true".
QString GeoServiceUrl();

} // namespace net
