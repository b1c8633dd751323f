#include "render/rotate_image.h"

#include "platform/graphics.h"
#include "platform/jpeg_bands.h"
#include "platform/system_time.h"
#include "render/aurora_source.h"
#include "render/bm2_transform.h"
#include "render/clouds_image_path.h"
#include "render/composite_day_night.h"
#include "render/draw_aurora.h"
#include "render/draw_locations.h"
#include "render/draw_place.h"
#include "render/draw_zone_times.h"
#include "render/map_placement.h"
#include "render/map_placing.h"
#include "render/monitor_pictures.h"
#include "render/month_blend.h"
#include "render/not_enough_memory.h"
#include "render/own_position.h"
#include "render/picture_save.h"
#include "render/render_notes.h"
#include "render/save_request.h"
#include "render/sky_markers.h"
#include "render/tint_overlay.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QFile>

#include <memory>
#include <optional>

namespace render {
namespace {

// One picture being drawn: what was asked for, how its maps are placed, and the canvas it is
// drawn on. The maps' bitmaps are let go when it ends.
struct Render {
    Render(const CVOSettings& s, const RenderRequest& asked, MapCache* cache)
        : settings(s), request(asked), notes(s),
          placing(ChooseMapPlacing({s, asked.utc, asked.Size(), notes}, cache,
                                   LightsAsPlaced(s, asked, cache))) {}

    // Whether the day map can be lit by the Sun as it and the night map are placed: nothing
    // comes between the two (no clouds, no monthly blend drawn for the picture's own date) and
    // both are decoded here.
    static bool LightsAsPlaced(const CVOSettings& s, const RenderRequest& asked,
                               const MapCache* cache) {
        return !cache && s.GetTerminator() == 1 && s.GetDrawClouds() != 1 &&
               !BlendsMonthsForItsDate(s, asked);
    }
    // A saved picture's day map is this month's map blended with next month's for its date.
    static bool BlendsMonthsForItsDate(const CVOSettings& s, const RenderRequest& asked) {
        return s.GetAutoBM2() == 1 && asked.IsSaved();
    }

    float LeftLongitude() const { return placing->LeftLongitude(); }
    float DegreesPerColumn() const { return placing->DegreesPerColumn(); }

    const CVOSettings& settings;
    const RenderRequest request;
    RenderNotes notes;
    QImage canvas; // the picture; the placing's threads may write into it until they end
    QImage clouds; // null unless the clouds were placed
    // Declared after the canvas, so that its threads are waited for first.
    std::unique_ptr<MapPlacing> placing;
};

// A settings colour 0x00BBGGRR as the opaque ARGB word drawing takes.
QRgb ArgbOf(Colorref colour) {
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

void LogStart(const CVOSettings& settings) {
    WriteLog(QStringLiteral("***"), settings);
    WriteLog(QStringLiteral("VOLOGIC_RotateImage Entered."), settings);
    LogSettingsDump(settings);
    LogVersionInfo(settings);
}

// The canvas and what the maps are placed in, at the output size; a size that cannot be
// allocated ends the render before anything is drawn or written.
bool CreateWorkingBitmaps(Render& r) {
    if (r.placing->MakeBitmaps(r.canvas))
        return true;
    r.notes.Fail(QStringLiteral("Failed to create the working bitmaps of %1 x %2 pixels.")
                     .arg(r.request.Size().width())
                     .arg(r.request.Size().height()));
    return false;
}

// A saved picture's monthly day image, made for its own date: this month's and next month's
// maps placed on the output and blended in memory by the day of the month. The live blend's
// file is neither read nor written.
bool PlaceMonthlyDayImage(Render& r) {
    const int thisMonth = r.request.utc.wMonth;
    const int nextMonth = thisMonth == 12 ? 1 : thisMonth + 1;
    const QString currentPath = GetBM2MonthPath(thisMonth);
    const QString nextPath = GetBM2MonthPath(nextMonth);
    const uint8_t opacity = Bm2Opacity(Bm2BlendWeight(r.request.utc));
    r.notes.Log(QStringLiteral("BM2 Transformed Image: %1 blended with %2 at opacity %3.")
                    .arg(currentPath, nextPath)
                    .arg(opacity));
    // At most this month's and next month's maps are kept for later pictures.
    for (int month = 1; month <= 12; ++month) {
        if (month != thisMonth && month != nextMonth)
            r.placing->Forget(GetBM2MonthPath(month));
    }
    r.placing->PlaceOverlayAhead(nextPath);
    const QImage* current = r.placing->PlaceThisMonth(currentPath, r.canvas);
    if (!current) {
        r.notes.Log(QStringLiteral("VOLOGIC_GenerateBM2Transform: Failed to load this month (%1).")
                        .arg(currentPath));
        r.notes.Fail(QStringLiteral("Failed to load the daytime image."));
        return false;
    }
    if (!r.placing->PlaceOverlay(nextPath)) {
        r.notes.Log(QStringLiteral("VOLOGIC_GenerateBM2Transform: Failed to load next month (%1).")
                        .arg(nextPath));
        r.notes.Fail(QStringLiteral("Failed to load the daytime image."));
        return false;
    }
    BlendMonths(*current, r.placing->Overlay(), opacity, r.canvas);
    return true;
}

bool PlaceDayImage(Render& r) {
    if (Render::BlendsMonthsForItsDate(r.settings, r.request))
        return PlaceMonthlyDayImage(r);
    QString path;
    if (r.settings.GetAutoBM2() == 1) {
        GetBM2TransformPath(path, r.settings, r.request.utc);
        r.notes.Log(QStringLiteral("BM2 Transformed Image Path: %1.").arg(path));
    } else {
        r.settings.GetImg(path);
    }
    if (!r.placing->PlaceDay(path, r.canvas)) {
        r.notes.Fail(QStringLiteral("Failed to load the daytime image."));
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
    r.notes.Log(QStringLiteral("Cloud Path: %1.").arg(path));
    if (r.placing->PlaceClouds(path, r.clouds))
        return;
    r.notes.LeaveOut(QStringLiteral("Failed to load the clouds image."));
    r.clouds = QImage();
    // A cached picture past the bounds of a decode is never decoded; it goes, so that the next
    // render fetches another instead of reading it again until it is old.
    if (!platform::ReadJpegHeader(path).WithinBounds() && QFile::remove(path))
        r.notes.Log(QStringLiteral("The clouds image %1 has more scans than a picture has: "
                                   "removed, to be fetched again.")
                        .arg(path));
}

// The night map laid over the day map where the Sun is down, through the clouds when there are
// any; without the terminator only the clouds are laid over.
void LightByTheSun(Render& r) {
    if (r.settings.GetTerminator() != 1) {
        if (!r.clouds.isNull())
            TintOverlay(r.canvas, r.clouds, ArgbOf(r.settings.GetColorClouds()));
        return;
    }
    QString path;
    r.settings.GetImg2(path);
    if (const std::optional<bool> lit = r.placing->FinishLighting(path, r.canvas)) {
        if (!*lit)
            r.notes.LeaveOut(QStringLiteral("Failed to load the nighttime image."));
        return;
    }
    if (!r.placing->PlaceOverlay(path)) {
        r.notes.LeaveOut(QStringLiteral("Failed to load the nighttime image."));
        return;
    }
    CompositeDayNight(r.canvas, r.placing->Overlay(), r.request.utc, r.LeftLongitude(),
                      r.DegreesPerColumn(), r.settings, r.clouds, r.clouds.isNull() ? 0 : 1);
}

// A single-colour layer from a greyscale map: borders, then time zones, on the overlay bitmap.
bool DrawOverlay(Render& r, const QString& path, Colorref colour, const QString& failure) {
    if (!r.placing->PlaceOverlay(path)) {
        r.notes.LeaveOut(failure);
        return false;
    }
    TintOverlay(r.canvas, r.placing->Overlay(), ArgbOf(colour));
    return true;
}

// The aurora's glow from the forecast, over the lit map and under the other layers.
void DrawAuroraLayer(Render& r) {
    if (r.settings.GetDrawAurora() != 1)
        return;
    if (const auto forecast = AuroraForecastFor(r.request.utc, r.settings))
        DrawAurora(r.canvas, *forecast, r.request.utc, r.LeftLongitude(), r.DegreesPerColumn());
}

void DrawLayers(Render& r) {
    DrawAuroraLayer(r);
    if (r.settings.GetDrawBorders() == 1)
        DrawOverlay(r, r.settings.GetPathBorders(), r.settings.GetColorBorders(),
                    QStringLiteral("Failed to load the borders image."));
    if (r.settings.GetDrawZones() == 1 &&
        DrawOverlay(r, r.settings.GetPathZones(), r.settings.GetColorZones(),
                    QStringLiteral("Failed to load the timezone image.")))
        DrawZoneTimes(r.canvas, r.LeftLongitude(), r.DegreesPerColumn(), r.settings,
                      std::time_t(ToDateTime(r.request.utc).toSecsSinceEpoch()),
                      r.request.screen.panelAlongTop, r.request.LabelPixelRatio());
}

// The marks of the points under the Sun and the Moon, over the layers and under the labels.
void DrawSkyMarkers(Render& r) {
    const qreal ratio = r.request.LabelPixelRatio();
    if (r.settings.GetDrawSunPoint() == 1)
        DrawSunPoint(r.canvas, r.request.utc, r.LeftLongitude(), r.DegreesPerColumn(), ratio);
    if (r.settings.GetDrawMoon() == 1)
        DrawMoon(r.canvas, r.request.utc, r.LeftLongitude(), r.DegreesPerColumn(), ratio);
}

void DrawLabels(Render& r) {
    const qreal ratio = r.request.LabelPixelRatio();
    if (r.settings.GetDrawLocations() == 1)
        DrawLocations(r.canvas, r.LeftLongitude(), r.DegreesPerColumn(), r.settings, ratio);
    if (r.settings.GetGeoLocate() == 1) {
        if (const auto position = FindOwnPosition(r.settings))
            DrawPlace(position->longitude, position->latitude, r.settings.GetGeoName(), r.canvas,
                      r.LeftLongitude(), r.DegreesPerColumn(), r.settings, ratio);
    }
}

// Draws the picture into the canvas: false, with the failure logged, when there is nothing to
// save.
bool Compose(Render& r) {
    if (!CreateWorkingBitmaps(r))
        return false;
    // The night map does not depend on the day map: both are placed at once. (A monthly blend
    // places next month's map ahead instead, and does the same.)
    if (r.settings.GetTerminator() == 1 && !Render::BlendsMonthsForItsDate(r.settings, r.request)) {
        QString path;
        r.settings.GetImg2(path);
        r.placing->PlaceOverlayAhead(path);
    }
    if (!PlaceDayImage(r))
        return false;
    PlaceClouds(r);
    LightByTheSun(r);
    DrawLayers(r);
    DrawSkyMarkers(r);
    DrawLabels(r);
    // Only the canvas is needed from here on.
    r.placing.reset();
    r.clouds = QImage();
    return true;
}

// The live picture of the primary monitor, shown on every monitor: saved as the current image
// and handed to `wallpaper`.
RenderOutcome RenderOnePicture(const CVOSettings& settings, const platform::SystemTime& utc,
                               const ScreenLayout& layout, WallpaperStep wallpaper) {
    ComposedPicture picture =
        ComposePicture(settings, RenderRequest::Live(utc, layout.PrimaryFacts()));
    if (picture.image.isNull())
        return picture.outcome;
    RenderOutcome outcome = std::move(picture.outcome);
    const QString path = LiveOutputPath(settings);
    outcome.outputPath = path;
    // Whatever the save gave: a failed save leaves the previous picture at the path.
    bool saved = false;
    if (path.isEmpty()) {
        outcome.failure = QStringLiteral("Output path isn't OK!");
        WriteLog(outcome.failure, settings);
    } else {
        saved = SaveLivePicture(picture.image, path, settings, outcome);
    }
    // One picture for every monitor: those kept for monitors of their own go.
    if (outcome.written)
        RemoveMonitorPictures(path, {path});
    if (saved && wallpaper) {
        desktop::WallpaperPictures pictures{path, {}, true, {}, layout.Names()};
        pictures.outputs = layout.outputs;
        outcome.wallpaper = wallpaper(pictures, settings);
    }
    WriteLog(QStringLiteral("VOLOGIC_RotateImage Exited."), settings);
    return outcome;
}

} // namespace

ComposedPicture ComposePicture(const CVOSettings& settings, const RenderRequest& request,
                               MapCache* cache) {
    if (request.IsSaved())
        LogStart(settings);
    ComposedPicture picture;
    const QString failure = UnlessOutOfMemory(
        [&] {
            Render r{settings, request, cache};
            const bool composed = Compose(r);
            picture.outcome = r.notes.Outcome();
            if (composed)
                picture.image = std::move(r.canvas);
        },
        &settings);
    if (!failure.isEmpty())
        picture = {QImage(), {false, {}, failure, {}, {}}};
    if (request.IsSaved())
        picture.outcome.outputPath = request.path;
    return picture;
}

RenderOutcome RotateImage(const CVOSettings& settings, const platform::SystemTime& utc,
                          const ScreenLayout& layout, WallpaperStep wallpaper) {
    RenderOutcome outcome;
    const QString failure = UnlessOutOfMemory(
        [&] {
            LogStart(settings);
            const MonitorPlan plan =
                PlanMonitorPictures(MonitorMode(settings.GetMonitors()), layout);
            if (!plan.perMonitor) {
                outcome = RenderOnePicture(settings, utc, layout, wallpaper);
                return;
            }
            outcome = RenderMonitorPictures(settings, utc, layout, plan, wallpaper);
            WriteLog(QStringLiteral("VOLOGIC_RotateImage Exited."), settings);
        },
        &settings);
    if (!failure.isEmpty())
        outcome = {false, {}, failure, {}, {}};
    return outcome;
}

RenderOutcome RotateImage(const CVOSettings& settings, const platform::SystemTime& utc,
                          const ScreenFacts& screen, WallpaperStep wallpaper) {
    ScreenLayout layout;
    layout.monitors.push_back(
        {QString(), QRect(QPoint(0, 0), screen.size), screen.panelAlongTop, screen.pixelRatio});
    return RotateImage(settings, utc, layout, wallpaper);
}

RenderOutcome RenderSavedPicture(const CVOSettings& settings, const RenderRequest& request,
                                 EncoderId encoder) {
    const ComposedPicture picture = ComposePicture(settings, request);
    if (picture.image.isNull())
        return picture.outcome;
    RenderOutcome written = WriteSavedPicture(picture.image, request.path, encoder);
    written.leftOut = picture.outcome.leftOut;
    return written;
}

} // namespace render
