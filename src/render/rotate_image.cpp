#include "render/rotate_image.h"

#include "platform/graphics.h"
#include "platform/jpeg_bands.h"
#include "platform/system_time.h"
#include "render/aurora_source.h"
#include "render/bm2_transform.h"
#include "render/clouds_image_path.h"
#include "render/composite_day_night.h"
#include "render/day_night_rows.h"
#include "render/decoded_clouds.h"
#include "render/draw_aurora.h"
#include "render/draw_locations.h"
#include "render/draw_place.h"
#include "render/draw_zone_times.h"
#include "render/map_cache.h"
#include "render/map_placement.h"
#include "render/monitor_pictures.h"
#include "render/month_blend.h"
#include "render/not_enough_memory.h"
#include "render/output_size.h"
#include "render/own_position.h"
#include "render/picture_save.h"
#include "render/place_map_image.h"
#include "render/save_request.h"
#include "render/sky_markers.h"
#include "render/tint_overlay.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QFile>

#include <future>
#include <memory>
#include <optional>
#include <system_error>

namespace render {
namespace {

// The working state of one render; the bitmaps are released when it ends. With a cache (the
// pictures of a series) the maps come placed from it; the day map is copied into bmOut, which
// is drawn on, and the layers only read are shared with the cache.
struct Render {
    Render(const CVOSettings& s, const platform::SystemTime& instant, const ScreenFacts& facts,
           MapCache* mapCache)
        : settings(s), utc(instant), screen(facts), size(RenderOutputSize(s, facts)),
          cache(mapCache) {}
    // A night map's thread shading rows waits for the day map's end: it ends here at the
    // latest, before the thread is waited for.
    ~Render() {
        if (rows)
            rows->Done(DayNightRows::Map::Day);
    }
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;

    const CVOSettings& settings;
    platform::SystemTime utc;
    ScreenFacts screen;
    QSize size;
    MapCache* cache;
    QImage bmOut;
    // The maps laid over the day map, one at a time on the one bitmap: next month's map (a
    // monthly save request) or the night map, then the borders, then the time zones.
    QImage overlay;
    bool overlayUsed = false; // a map has been placed on it: the next one needs it cleared
    QImage clouds;
    bool cloudsLoaded = false;
    float leftLongitude = -180.0f;
    float degreesPerColumn = 0.0f;
    RenderOutcome outcome;
    QString dayPath; // the day map placed into bmOut
    // A map being placed into `overlay` on a second thread while this one places the day map
    // (renders without a cache). Declared after `overlay`, so that it is waited for first.
    QString aheadPath;
    float aheadLeftLongitude = 0, aheadDegreesPerColumn = 0;
    // The day/night pass done as the two maps are placed, when it can be (see ShadeWhilePlaced).
    std::unique_ptr<DayNightRows> rows;
    std::future<int> ahead;

    void Log(const QString& message) const { WriteLog(message, settings); }
    void Fail(const QString& message) {
        Log(message);
        outcome.failure = message;
    }
    // A map or a layer the picture goes without.
    void LeaveOut(const QString& message) {
        Log(message);
        outcome.leftOut << message;
    }
    // What placing the map at `path` came to, and said when the map was cut short.
    int Noted(int placed, const QString& path) {
        if (placed == kPlacedDamaged)
            LeaveOut(QStringLiteral("The map %1 is damaged or cut short: its missing part is "
                                    "made up.")
                         .arg(path));
        return placed;
    }
    // Labels are sized for the screen a live picture is shown on; a save request's picture keeps
    // 96 dots per inch.
    qreal LabelPixelRatio() const { return settings.m_bSaveMode == 1 ? 1.0 : screen.pixelRatio; }
    // The bands a map's decoder may use: half the cores while another map is placed ahead.
    int BandsPerMap() const { return ahead.valid() ? HalfTheCores() : kEveryCore; }
    // What the placement of `map` reports to: the pass done as the maps are placed, if any.
    PlacementProgress* ProgressOf(DayNightRows::Map map) {
        return rows ? &rows->ProgressOf(map) : nullptr;
    }

    std::optional<PlacedMap> FromCache(const QString& path) {
        auto placed =
            cache->Placed(path, size, CentreLongitude(settings, utc), settings.GetFitScreen() == 1);
        if (placed) {
            leftLongitude = placed->leftLongitude;
            degreesPerColumn = placed->degreesPerColumn;
            Noted(placed->damaged ? kPlacedDamaged : 1, path);
        }
        return placed;
    }
    // Places the map at `path` into bmOut, to be drawn on.
    int PlaceDay(const QString& path) {
        if (!cache) {
            const int placed =
                PlaceMapImage(path, bmOut, settings, utc, leftLongitude, degreesPerColumn,
                              BandsPerMap(), ProgressOf(DayNightRows::Map::Day));
            if (rows)
                rows->Done(DayNightRows::Map::Day);
            return Noted(placed, path);
        }
        const auto placed = FromCache(path);
        return placed && platform::CopyPixels(placed->image, bmOut) == platform::GpStatus::Ok;
    }
    // Places the map at `path` on the overlay bitmap, to be read only: the map placed ahead is
    // waited for; else as PlaceLayer, on a bitmap cleared of the map placed on it before, so
    // that every map is placed on a clear bitmap as the cache places it.
    int PlaceOverlay(const QString& path) {
        if (ahead.valid() && path == aheadPath)
            return Noted(WaitForAhead(), path);
        if (cache)
            return ShareFromCache(path, overlay);
        if (!MadeAtOutputSize(overlay))
            return 0;
        if (overlayUsed)
            overlay.fill(0);
        overlayUsed = true;
        return PlaceInto(path, overlay);
    }
    // Places the map at `path` in `layer`, to be read only: without a cache into the working
    // bitmap `layer` (made when missing); with one, `layer` shares the cache's placed bitmap.
    int PlaceLayer(const QString& path, QImage& layer) {
        if (cache)
            return ShareFromCache(path, layer);
        if (!MadeAtOutputSize(layer))
            return 0;
        return PlaceInto(path, layer);
    }
    int ShareFromCache(const QString& path, QImage& layer) {
        const auto placed = FromCache(path);
        if (placed)
            layer = placed->image;
        return placed ? 1 : 0;
    }
    // `layer` as it is, or made at the output size when missing.
    bool MadeAtOutputSize(QImage& layer) const {
        return !layer.isNull() ||
               platform::CreateBitmap(size.width(), size.height(), layer) == platform::GpStatus::Ok;
    }
    int PlaceInto(const QString& path, QImage& layer) {
        return Noted(PlaceMapImage(path, layer, settings, utc, leftLongitude, degreesPerColumn,
                                   BandsPerMap()),
                     path);
    }
    // Starts placing the map at `path` for the overlay bitmap on a second thread, while this
    // one goes on: with a cache, the cache's prefetch (which does nothing when it holds the map
    // placed already); without, onto the (clear) overlay bitmap, and the PlaceOverlay of that
    // path then waits for it. Without a thread to be had, that PlaceOverlay places it as usual.
    void PlaceOverlayAhead(const QString& path) {
        if (cache) {
            cache->Prefetch(path, size, CentreLongitude(settings, utc),
                            settings.GetFitScreen() == 1);
            return;
        }
        if (ahead.valid() || overlayUsed) {
            rows.reset();
            return;
        }
        const int bands = HalfTheCores();
        DayNightRows* const shading = rows.get();
        PlacementProgress* const progress = ProgressOf(DayNightRows::Map::Night);
        try {
            ahead = std::async(std::launch::async, [this, path, bands, shading, progress] {
                int placed = 0;
                try {
                    placed = PlaceMapImage(path, overlay, settings, utc, aheadLeftLongitude,
                                           aheadDegreesPerColumn, bands, progress);
                } catch (...) {
                    // The day map's thread waits for no more rows of this one; what was
                    // thrown comes out of WaitForAhead.
                    if (shading)
                        shading->Done(DayNightRows::Map::Night);
                    throw;
                }
                if (shading) {
                    shading->Done(DayNightRows::Map::Night);
                    shading->Shade();
                }
                return placed;
            });
        } catch (const std::system_error&) {
            rows.reset();
            return;
        }
        aheadPath = path;
        overlayUsed = true;
    }
    int WaitForAhead() {
        const int placed = ahead.get();
        if (placed) {
            leftLongitude = aheadLeftLongitude;
            degreesPerColumn = aheadDegreesPerColumn;
        }
        return placed;
    }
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

// The working bitmaps at the output size; a size that cannot be allocated ends the render
// before anything is drawn or written.
bool CreateWorkingBitmaps(Render& r) {
    const int width = r.size.width(), height = r.size.height();
    // With a cache the layers come from it, and bmOut is a bitmap of an earlier picture when
    // there is one: every pixel of it is written when the day map is put in.
    const bool made =
        r.cache ? !(r.bmOut = r.cache->TakeCanvas(r.size)).isNull()
                : platform::CreateBitmap(width, height, r.bmOut) == platform::GpStatus::Ok &&
                      platform::CreateBitmap(width, height, r.overlay) == platform::GpStatus::Ok;
    if (!made) {
        r.Fail(QStringLiteral("Failed to create the working bitmaps of %1 x %2 pixels.")
                   .arg(width)
                   .arg(height));
        return false;
    }
    return true;
}

// A save request's monthly day image, made for its own date: this month's and next month's
// maps placed on the output and blended in memory by the day of the month. The live cache file
// is neither read nor written.
bool PlaceMonthlyDayImage(Render& r) {
    const int thisMonth = r.utc.wMonth;
    const int nextMonth = thisMonth == 12 ? 1 : thisMonth + 1;
    const QString currentPath = GetBM2MonthPath(thisMonth);
    const QString nextPath = GetBM2MonthPath(nextMonth);
    const uint8_t opacity = Bm2Opacity(Bm2BlendWeight(r.utc));
    r.Log(QStringLiteral("BM2 Transformed Image: %1 blended with %2 at opacity %3.")
              .arg(currentPath, nextPath)
              .arg(opacity));
    if (r.cache) { // at most this month's and next month's maps are kept
        for (int month = 1; month <= 12; ++month) {
            if (month != thisMonth && month != nextMonth)
                r.cache->Forget(GetBM2MonthPath(month));
        }
    }
    QImage shared; // this month's map from the cache; without one it is placed into bmOut
    QImage& current = r.cache ? shared : r.bmOut;
    r.PlaceOverlayAhead(nextPath);
    if (r.PlaceLayer(currentPath, current) == 0) {
        r.Log(QStringLiteral("VOLOGIC_GenerateBM2Transform: Failed to load this month (%1).")
                  .arg(currentPath));
        r.Fail(QStringLiteral("Failed to load the daytime image."));
        return false;
    }
    if (r.PlaceOverlay(nextPath) == 0) {
        r.Log(QStringLiteral("VOLOGIC_GenerateBM2Transform: Failed to load next month (%1).")
                  .arg(nextPath));
        r.Fail(QStringLiteral("Failed to load the daytime image."));
        return false;
    }
    BlendMonths(current, r.overlay, opacity, r.bmOut);
    return true;
}

bool PlaceDayImage(Render& r) {
    QString path;
    if (r.settings.GetAutoBM2() == 1) {
        if (r.settings.m_bSaveMode == 1)
            return PlaceMonthlyDayImage(r);
        GetBM2TransformPath(path, r.settings);
        r.Log(QStringLiteral("BM2 Transformed Image Path: %1.").arg(path));
    } else {
        r.settings.GetImg(path);
    }
    r.dayPath = path;
    if (r.PlaceDay(path) == 0) {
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
    // A picture its download's check decoded is placed as it is, not decoded again.
    const bool decoded =
        !r.cache && r.MadeAtOutputSize(r.clouds) &&
        PlaceDecodedClouds(path, r.clouds, CentreLongitude(r.settings, r.utc),
                           r.settings.GetFitScreen() == 1, r.leftLongitude, r.degreesPerColumn);
    if (!decoded && r.PlaceLayer(path, r.clouds) == 0) {
        r.LeaveOut(QStringLiteral("Failed to load the clouds image."));
        r.clouds = QImage();
        // A cached picture past the bounds of a decode is never decoded; it goes, so that the
        // next render fetches another instead of reading it again until it is old.
        if (!platform::ReadJpegHeader(path).WithinBounds() && QFile::remove(path))
            r.Log(QStringLiteral("The clouds image %1 has more scans than a picture has: "
                                 "removed, to be fetched again.")
                      .arg(path));
        return;
    }
    r.cloudsLoaded = true;
}

// Without a cache and without clouds the day/night pass is done row by row as the day map and
// the night map are placed on their two threads (see DayNightRows): each row is shaded while it
// is fresh in memory, and the thread whose map is placed first shades while the other places.
void ShadeWhilePlaced(Render& r) {
    if (r.cache || r.settings.GetDrawClouds() == 1)
        return;
    auto rows = std::make_unique<DayNightRows>(r.bmOut, r.overlay, r.utc, r.settings);
    if (rows->Ready())
        r.rows = std::move(rows);
}

// The pass as the maps were placed: this thread shades the rows left beside the night map's,
// then learns whether the night map was placed. A night map that failed half-way leaves shaded
// rows behind: the day map is placed again, and the picture is the day map alone, as with any
// night map that cannot be loaded.
void LightWhilePlaced(Render& r, const QString& path) {
    r.rows->Shade();
    if (r.PlaceOverlay(path) != 0)
        return;
    if (r.rows->ShadedAny()) {
        r.rows.reset();
        if (r.PlaceDay(r.dayPath) == 0)
            r.LeaveOut(QStringLiteral("Failed to load the daytime image."));
    }
    r.LeaveOut(QStringLiteral("Failed to load the nighttime image."));
}

void LightByTheSun(Render& r) {
    if (r.settings.GetTerminator() != 1) {
        if (r.cloudsLoaded)
            TintOverlay(r.bmOut, r.clouds, ArgbOf(r.settings.GetColorClouds()));
        return;
    }
    QString path;
    r.settings.GetImg2(path);
    if (r.rows) {
        LightWhilePlaced(r, path);
        return;
    }
    if (r.PlaceOverlay(path) == 0) {
        r.LeaveOut(QStringLiteral("Failed to load the nighttime image."));
        return;
    }
    CompositeDayNight(r.bmOut, r.overlay, r.utc, r.leftLongitude, r.degreesPerColumn, r.settings,
                      r.clouds, r.cloudsLoaded ? 1 : 0);
}

// A single-colour layer from a greyscale map: borders, then time zones, on the overlay bitmap.
bool DrawOverlay(Render& r, const QString& path, Colorref colour, const QString& failure) {
    if (r.PlaceOverlay(path) == 0) {
        r.LeaveOut(failure);
        return false;
    }
    TintOverlay(r.bmOut, r.overlay, ArgbOf(colour));
    return true;
}

// The aurora's glow from the forecast, over the lit map and under the other layers.
void DrawAuroraLayer(Render& r) {
    if (r.settings.GetDrawAurora() != 1)
        return;
    if (const auto forecast = AuroraForecastFor(r.utc, r.settings))
        DrawAurora(r.bmOut, *forecast, r.utc, r.leftLongitude, r.degreesPerColumn);
}

void DrawLayers(Render& r) {
    DrawAuroraLayer(r);
    if (r.settings.GetDrawBorders() == 1)
        DrawOverlay(r, r.settings.GetPathBorders(), r.settings.GetColorBorders(),
                    QStringLiteral("Failed to load the borders image."));
    if (r.settings.GetDrawZones() == 1 &&
        DrawOverlay(r, r.settings.GetPathZones(), r.settings.GetColorZones(),
                    QStringLiteral("Failed to load the timezone image.")))
        DrawZoneTimes(r.bmOut, r.leftLongitude, r.degreesPerColumn, r.settings,
                      std::time_t(ToDateTime(r.utc).toSecsSinceEpoch()), r.screen.panelAlongTop,
                      r.LabelPixelRatio());
}

// The marks of the points under the Sun and the Moon, over the layers and under the labels.
void DrawSkyMarkers(Render& r) {
    if (r.settings.GetDrawSunPoint() == 1)
        DrawSunPoint(r.bmOut, r.utc, r.leftLongitude, r.degreesPerColumn, r.LabelPixelRatio());
    if (r.settings.GetDrawMoon() == 1)
        DrawMoon(r.bmOut, r.utc, r.leftLongitude, r.degreesPerColumn, r.LabelPixelRatio());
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

// False when there was no path or encoder to save with ("Output path isn't OK!").
bool SaveLiveImage(Render& r) {
    const QString path = LiveOutputPath(r.settings);
    r.outcome.outputPath = path;
    if (path.isEmpty()) {
        r.Fail(QStringLiteral("Output path isn't OK!"));
        return false;
    }
    return SaveLivePicture(r.bmOut, path, r.settings, r.outcome);
}

// Draws the picture into bmOut: false, with the failure logged, when there is nothing to save.
bool Compose(Render& r) {
    if (!CreateWorkingBitmaps(r))
        return false;
    // The night map does not depend on the day map: both are placed at once. (A save request's
    // monthly images place next month's map on the overlay bitmap first, and do the same.)
    const bool monthly = r.settings.GetAutoBM2() == 1 && r.settings.m_bSaveMode == 1;
    if (r.settings.GetTerminator() == 1 && !monthly) {
        QString path;
        r.settings.GetImg2(path);
        ShadeWhilePlaced(r);
        r.PlaceOverlayAhead(path);
    }
    if (!PlaceDayImage(r))
        return false;
    PlaceClouds(r);
    LightByTheSun(r);
    DrawLayers(r);
    DrawSkyMarkers(r);
    DrawLabels(r);
    // Only bmOut is needed from here on.
    r.overlay = QImage();
    r.clouds = QImage();
    return true;
}

} // namespace

ComposedPicture ComposeSaveRequest(const CVOSettings& settings, const ScreenFacts& screen,
                                   MapCache* cache) {
    LogStart(settings);
    ComposedPicture picture;
    const QString failure = UnlessOutOfMemory(
        [&] {
            Render r{settings, settings.m_stSaveTime, screen, cache};
            const bool composed = Compose(r);
            picture.outcome = r.outcome;
            if (composed)
                picture.image = std::move(r.bmOut);
        },
        &settings);
    if (!failure.isEmpty())
        picture = {QImage(), {false, {}, failure, {}, {}}};
    picture.outcome.outputPath = settings.m_csSavePath;
    return picture;
}

ComposedPicture ComposeLivePicture(const CVOSettings& settings, const platform::SystemTime& utc,
                                   const ScreenFacts& screen) {
    ComposedPicture picture;
    const QString failure = UnlessOutOfMemory(
        [&] {
            Render r{settings, utc, screen, nullptr};
            const bool composed = Compose(r);
            picture.outcome = r.outcome;
            if (composed)
                picture.image = std::move(r.bmOut);
        },
        &settings);
    if (!failure.isEmpty())
        picture = {QImage(), {false, {}, failure, {}, {}}};
    return picture;
}

namespace {

RenderOutcome RenderLive(const CVOSettings& settings, const ScreenLayout& layout,
                         EncoderId saveEncoder, WallpaperStep wallpaper) {
    const ScreenFacts primary = layout.PrimaryFacts();
    if (settings.m_bSaveMode == 1) {
        const ComposedPicture picture = ComposeSaveRequest(settings, primary, nullptr);
        if (picture.image.isNull())
            return picture.outcome;
        RenderOutcome written =
            WriteSavedPicture(picture.image, picture.outcome.outputPath, saveEncoder);
        written.leftOut = picture.outcome.leftOut;
        return written;
    }
    LogStart(settings);
    const platform::SystemTime now = platform::GetSystemTimeUtc();
    const MonitorPlan plan = PlanMonitorPictures(MonitorMode(settings.GetMonitors()), layout);
    if (plan.perMonitor) {
        RenderOutcome outcome = RenderMonitorPictures(settings, now, layout, plan, wallpaper);
        WriteLog(QStringLiteral("VOLOGIC_RotateImage Exited."), settings);
        return outcome;
    }
    Render r{settings, now, primary, nullptr};
    if (!Compose(r))
        return r.outcome;
    // Whatever the save gave: a failed save leaves the previous picture at the path.
    const bool saved = SaveLiveImage(r);
    // One picture for every monitor: those kept for monitors of their own go.
    if (r.outcome.written)
        RemoveMonitorPictures(r.outcome.outputPath, {r.outcome.outputPath});
    if (saved && wallpaper) {
        desktop::WallpaperPictures pictures{r.outcome.outputPath, {}, true, {}, layout.Names()};
        pictures.outputs = layout.outputs;
        r.outcome.wallpaper = wallpaper(pictures, r.settings);
    }
    r.Log(QStringLiteral("VOLOGIC_RotateImage Exited."));
    return r.outcome;
}

} // namespace

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenLayout& layout,
                          EncoderId saveEncoder, WallpaperStep wallpaper) {
    RenderOutcome outcome;
    const QString failure = UnlessOutOfMemory(
        [&] { outcome = RenderLive(settings, layout, saveEncoder, wallpaper); }, &settings);
    if (!failure.isEmpty())
        outcome = {false, {}, failure, {}, {}};
    return outcome;
}

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen,
                          EncoderId saveEncoder, WallpaperStep wallpaper) {
    ScreenLayout layout;
    layout.monitors.push_back(
        {QString(), QRect(QPoint(0, 0), screen.size), screen.panelAlongTop, screen.pixelRatio});
    return RotateImage(settings, layout, saveEncoder, wallpaper);
}

} // namespace render
