#pragma once

#include <QString>

class CVOSettings;

// Sets `path` to the clouds cache file ("clouds.jpg" in the per-user data folder), having first
// asked VOLOGIC_GetClouds to fetch a new picture into it when the file cannot be opened, its
// time cannot be read, or it is 3 hours old or more (a file stamped ahead of the clock counts as
// old). Whether that fetch succeeded is not looked at: the path is that of whatever file is
// there. The picture a fetch put in place is kept decoded for the renders (decoded_clouds.h).
void GetCloudsImagePath(QString& path, const CVOSettings& settings);

// Whether the clouds cache file is there and fresh enough for GetCloudsImagePath to use it
// without fetching a new picture first: for callers that must not wait for the network (the
// settings window's preview).
bool CloudsImageIsFresh();
