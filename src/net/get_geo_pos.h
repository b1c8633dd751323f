#pragma once

class CVOSettings;

// Asks the IP-geolocation service where this machine is ("/api/get.html?position=true") and
// sets `longitude` and `latitude` in degrees, east and north positive; 0 for a coordinate that
// is unknown (the service could not be reached, or its answer did not say). An answer whose
// position is not on the Earth (a latitude beyond 90 degrees either way, a longitude beyond 180,
// a coordinate that is not a finite number) is refused with a log line: both are then unknown.
// Logs the answer and the result. Blocks the calling thread for the request, half a minute at most
// (an answer still coming then is an internet error); the settings are used only for logging.
void VOLOGIC_GetGeoPos(float& longitude, float& latitude, const CVOSettings& settings);
