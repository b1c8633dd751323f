#pragma once

class CVOSettings;

// Asks the IP-geolocation service where this machine is ("/api/get.html?position=true") and
// sets `longitude` and `latitude` in degrees, east and north positive; 0 for a coordinate that
// is unknown (the service could not be reached, or its answer did not say). Logs the answer
// and the result. Blocks the calling thread for the request, half a minute at most (an answer
// still coming then is an internet error); the settings are used only for logging.
void VOLOGIC_GetGeoPos(float& longitude, float& latitude, const CVOSettings& settings);
