#include "render/rotate_image.h"

#include "platform/graphics.h"
#include "platform/system_time.h"
#include "render/apply_wallpaper.h"
#include "render/bm2_transform.h"
#include "render/clouds_image_path.h"
#include "render/composite_day_night.h"
#include "render/draw_locations.h"
#include "render/draw_place.h"
#include "render/draw_zone_times.h"
#include "render/output_size.h"
#include "render/own_position.h"
#include "render/place_map_image.h"
#include "render/tint_overlay.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QFile>

namespace render {
namespace {

// The working state of one render; the bitmaps are released when it ends.
struct Render {
    Render(const CVOSettings& s, const platform::SystemTime& instant, const ScreenFacts& facts)
        : settings(s), utc(instant), screen(facts), size(RenderOutputSize(s, facts)) {}
    // A save request's own blended day image goes with it, however the render ends.
    ~Render() {
        if (!ownBlend.isEmpty())
            QFile::remove(ownBlend);
    }
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

    const CVOSettings& settings;
    platform::SystemTime utc;
    ScreenFacts screen;
    QSize size;
    QImage bmOut;
    QImage night; // the night image, later the borders and then the time-zones image
    QImage clouds;
    bool cloudsLoaded = false;
    float leftLongitude = -180.0f;
    float degreesPerColumn = 0.0f;
    QString ownBlend; // the blended day image made for this save request alone
    RenderOutcome outcome;

    void Log(const QString& message) const { WriteLog(message, settings); }
    void Fail(const QString& message) {
        Log(message);
        outcome.failure = message;
    }
    // Labels are sized for the screen a live picture is shown on; a save request's picture keeps
    // 96 dots per inch.
    qreal LabelPixelRatio() const { return settings.m_bSaveMode == 1 ? 1.0 : screen.pixelRatio; }
    int Place(const QString& path, QImage& bitmap) {
        return PlaceMapImage(path, bitmap, settings, utc, leftLongitude, degreesPerColumn);
    }
};

// A settings colour 0x00BBGGRR as the opaque ARGB word drawing takes.
QRgb ArgbOf(Colorref colour) {
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

void LogStart(const CVOSettings& settings) {
    WriteLog(QStringLiteral("***\n\n"), settings);
    WriteLog(QStringLiteral("VOLOGIC_RotateImage Entered."), settings);
    WriteLog(settings.Dump(), settings);
    LogVersionInfo(settings);
}

// The working bitmaps at the output size; a size that cannot be allocated ends the render
// before anything is drawn or written.
bool CreateWorkingBitmaps(Render& r) {
    const int width = r.size.width(), height = r.size.height();
    if (platform::CreateBitmap(width, height, r.bmOut) != platform::GpStatus::Ok ||
        platform::CreateBitmap(width, height, r.night) != platform::GpStatus::Ok) {
        r.Fail(QStringLiteral("Failed to create the working bitmaps of %1 x %2 pixels.")
                   .arg(width)
                   .arg(height));
        return false;
    }
    return true;
}

bool PlaceDayImage(Render& r) {
    QString path;
    if (r.settings.GetAutoBM2() == 1) {
        GetBM2TransformPath(path, r.settings);
        if (r.settings.m_bSaveMode == 1)
            r.ownBlend = path;
        r.Log(QStringLiteral("BM2 Transformed Image Path: %1.").arg(path));
    } else {
        r.settings.GetImg(path);
    }
    if (r.Place(path, r.bmOut) == 0) {
        r.Fail(QStringLiteral("Failed to load the daytime image."));
        return false;
    }
    return true;
}

// The clouds: fetched when the cached picture is old, placed into the clouds bitmap. They are
// laid over by the day/night pass, or tinted over the map when the terminator is off.
void PlaceClouds(Render& r) {
    if (r.settings.GetDrawClouds() != 1)
        return;
    QString path;
    GetCloudsImagePath(path, r.settings);
    r.Log(QStringLiteral("Cloud Path: %1.").arg(path));
    if (platform::CreateBitmap(r.size.width(), r.size.height(), r.clouds) !=
            platform::GpStatus::Ok ||
        r.Place(path, r.clouds) == 0) {
        r.Log(QStringLiteral("Failed to load the clouds image."));
        r.clouds = QImage();
        return;
    }
    r.cloudsLoaded = true;
}

void LightByTheSun(Render& r) {
    if (r.settings.GetTerminator() != 1) {
        if (r.cloudsLoaded)
            TintOverlay(r.bmOut, r.clouds, ArgbOf(r.settings.GetColorClouds()));
        return;
    }
    QString path;
    r.settings.GetImg2(path);
    if (r.Place(path, r.night) == 0) {
        r.Log(QStringLiteral("Failed to load the nighttime image."));
        return;
    }
    CompositeDayNight(r.bmOut, r.night, r.utc, r.leftLongitude, r.degreesPerColumn, r.settings,
                      r.clouds, r.cloudsLoaded ? 1 : 0);
}

// A single-colour layer from a greyscale map: borders, then time zones, in the night bitmap.
bool DrawOverlay(Render& r, const QString& path, Colorref colour, const QString& failure) {
    if (r.Place(path, r.night) == 0) {
        r.Log(failure);
        return false;
    }
    TintOverlay(r.bmOut, r.night, ArgbOf(colour));
    return true;
}

void DrawLayers(Render& r) {
    if (r.settings.GetDrawBorders() == 1)
        DrawOverlay(r, r.settings.GetPathBorders(), r.settings.GetColorBorders(),
                    QStringLiteral("Failed to load the borders image."));
    if (r.settings.GetDrawZones() == 1 &&
        DrawOverlay(r, r.settings.GetPathZones(), r.settings.GetColorZones(),
                    QStringLiteral("Failed to load the timezone image.")))
        DrawZoneTimes(r.bmOut, r.leftLongitude, r.degreesPerColumn, r.settings, std::time(nullptr),
                      r.screen.panelAlongTop, r.LabelPixelRatio());
}

void DrawLabels(Render& r) {
    if (r.settings.GetDrawLocations() == 1)
        DrawLocations(r.bmOut, r.leftLongitude, r.degreesPerColumn, r.settings,
                      r.LabelPixelRatio());
    if (r.settings.GetGeoLocate() == 1) {
        if (const auto position = FindOwnPosition(r.settings))
            DrawPlace(position->longitude, position->latitude, r.settings.GetGeoName(), r.bmOut,
                      r.leftLongitude, r.degreesPerColumn, r.settings, r.LabelPixelRatio());
    }
}

void SaveRequestedImage(Render& r, EncoderId encoder) {
    const QString mimeType = MimeTypeOf(encoder);
    r.outcome.outputPath = r.settings.m_csSavePath;
    EncoderId clsid = EncoderId::None;
    if (FindEncoderClsid(mimeType, &clsid) < 0) {
        r.outcome.failure = QStringLiteral("Failed to save %1: there is no %2 encoder.")
                                .arg(r.outcome.outputPath, mimeType);
        return;
    }
    const platform::GpStatus status = SaveWithEncoder(r.bmOut, r.outcome.outputPath, clsid);
    r.outcome.written = status == platform::GpStatus::Ok;
    if (!r.outcome.written)
        r.outcome.failure = QStringLiteral("Failed to save %1: %2.")
                                .arg(r.outcome.outputPath, SaveFailureReason(r.outcome.outputPath));
}

// The live output: the current-image BMP in the per-user data folder, or with "AltUpdate" a
// JPEG in the user's wallpaper folder. Empty (after logging why) when the folder is missing.
QString LiveOutputPath(Render& r, QString& mimeType) {
    const bool alternative = r.settings.GetAltUpdate() == 1;
    mimeType = MimeTypeOf(alternative ? EncoderId::Jpeg : EncoderId::Bmp);
    const QString path = GetCurrentImagePath(alternative);
    if (path.isEmpty())
        r.Log(alternative ? QStringLiteral("Failed to load CSIDL_WINDOWS.")
                          : QStringLiteral("Failed to load CSIDL_LOCAL_APPDATA."));
    return path;
}

// False when there was no path or encoder to save with ("Output path isn't OK!").
bool SaveLiveImage(Render& r) {
    QString mimeType;
    const QString path = LiveOutputPath(r, mimeType);
    r.outcome.outputPath = path;
    EncoderId clsid = EncoderId::None;
    if (!path.isEmpty()) {
        r.Log(QStringLiteral("Current Image Path: %1.").arg(path));
        if (FindEncoderClsid(mimeType, &clsid) < 0)
            r.Log(QStringLiteral("Failed to load %1 encoder.").arg(mimeType));
    }
    if (path.isEmpty() || clsid == EncoderId::None) {
        r.Fail(QStringLiteral("Output path isn't OK!"));
        return false;
    }
    const platform::GpStatus status = SaveWithEncoder(r.bmOut, path, clsid);
    r.Log(QStringLiteral("bmOut.Save Status is %1.").arg(static_cast<unsigned>(status)));
    r.outcome.written = status == platform::GpStatus::Ok;
    if (!r.outcome.written)
        r.outcome.failure =
            QStringLiteral("bmOut.Save Status is %1.").arg(static_cast<unsigned>(status));
    return true;
}

} // namespace

RenderOutcome RotateImage(const CVOSettings& settings, EncoderId saveEncoder) {
    return RotateImage(settings, MeasurePrimaryScreen(), saveEncoder);
}

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen,
                          EncoderId saveEncoder) {
    LogStart(settings);
    const bool saveRequest = settings.m_bSaveMode == 1;
    Render r{settings, saveRequest ? settings.m_stSaveTime : platform::GetSystemTimeUtc(), screen};

    if (!CreateWorkingBitmaps(r) || !PlaceDayImage(r))
        return r.outcome;
    PlaceClouds(r);
    LightByTheSun(r);
    DrawLayers(r);
    DrawLabels(r);
    // Only bmOut is needed from here on.
    r.night = QImage();
    r.clouds = QImage();

    if (saveRequest) {
        SaveRequestedImage(r, saveEncoder);
        return r.outcome;
    }
    // Whatever the save gave: a failed save leaves the previous picture at the path.
    if (SaveLiveImage(r))
        ApplyWallpaper(r.outcome.outputPath, r.settings);
    r.Log(QStringLiteral("VOLOGIC_RotateImage Exited."));
    return r.outcome;
}

} // namespace render

void VOLOGIC_RotateImage(CVOSettings* settings) {
    if (settings)
        render::RotateImage(*settings);
}
