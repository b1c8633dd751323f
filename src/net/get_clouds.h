#pragma once

#include "platform/file_status.h"

#include <QImage>
#include <QString>

class CVOSettings;

// A clouds picture put in place, as the check that accepted it decoded it: the pixels a render
// decodes from the file (ARGB32 of the picture's full size), and the identity of the file they
// were decoded from, which the destination has until it is replaced. The picture is null when
// none was put in place, or when the check decoded none a render could use (a JPEG the band
// decoder does not take: progressive, grey, with a colour profile).
namespace net {
struct AcceptedClouds {
    QImage picture;
    platform::FileIdentity file;
    bool jpeg = false; // a render may decode the file reduced instead (see MapSizeNeeded)
};
} // namespace net

// Fetches a new clouds picture into `destination` (the full path of "clouds.jpg" in the per-user
// data folder): asks the vendor's web server for its list "/clouds.txt" and, when that cannot be
// fetched or lists no image, reads the list that ships in the program folder ("clouds.txt", the
// same format); makes at most three attempts at randomly picked images of the list, and puts
// the first one that is a JPEG, PNG, BMP or GIF picture (told by its content) of exactly
// 2048 x 1024 pixels in place by renaming its download file over the destination, so a
// reader sees the old picture or the new one, never a mix. Otherwise the destination stays as
// it was. Each attempt downloads into a file of its own beside the destination (see
// DownloadFile), so calls running at once, in threads or processes, leave each other alone; no
// way out of the call leaves a download file behind. Blocks the calling thread for the transfers:
// half a minute at most for the list and two minutes for each picture (one still coming then is an
// internet error, which ends the call and leaves the destination as it was); the settings are used
// only for logging. The picture put in place is decoded once, by its check, and handed back.
net::AcceptedClouds VOLOGIC_GetClouds(const QString& destination, const CVOSettings& settings);
