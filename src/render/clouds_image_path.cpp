#include "render/clouds_image_path.h"

#include "net/get_clouds.h"
#include "render/decoded_clouds.h"
#include "render/file_age.h"
#include "settings/file_locations.h"

namespace {

// A clouds picture is fetched at most once per this many hours while downloads succeed.
constexpr int64_t kCloudsMaxAgeHours = 3;

} // namespace

bool CloudsImageIsFresh() {
    const std::optional<int64_t> age =
        render::FileAgeHours(GetAppDataFilePath(QStringLiteral("clouds.jpg")));
    return age && *age < kCloudsMaxAgeHours;
}

void GetCloudsImagePath(QString& path, const CVOSettings& settings) {
    path = GetAppDataFilePath(QStringLiteral("clouds.jpg"));
    if (!CloudsImageIsFresh())
        render::KeepDecodedClouds(path, VOLOGIC_GetClouds(path, settings));
}
