#include "render/clouds_image_path.h"

#include "net/get_clouds.h"
#include "render/decoded_clouds.h"
#include "render/file_age.h"
#include "settings/file_locations.h"

namespace {

// A clouds picture is fetched at most once per this many hours while downloads succeed.
constexpr int64_t kCloudsMaxAgeHours = 3;

} // namespace

void GetCloudsImagePath(QString& path, const CVOSettings& settings) {
    path = GetAppDataFilePath(QStringLiteral("clouds.jpg"));
    const std::optional<int64_t> age = render::FileAgeHours(path);
    if (!age || *age >= kCloudsMaxAgeHours)
        render::KeepDecodedClouds(path, VOLOGIC_GetClouds(path, settings));
}
