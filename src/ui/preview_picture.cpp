/*
 * Draws the small wallpaper picture for the preview and works out its size. DrawPreviewPicture
 * first switches off in the settings what would have to be fetched, gathering a sentence for each
 * omission, and then has the renderer compose the picture in memory. When no image comes back,
 * MapProblem looks for a map file to blame, and the renderer's own failure text serves if it finds
 * none.
 */
#include "ui/preview_picture.h"

#include "render/clouds_image_path.h"
#include "render/own_position.h"
#include "render/render_request.h"
#include "render/rotate_image.h"
#include "render/save_request.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "ui/file_problem.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// Why the maps of `settings` give no picture: the first map drawn that cannot be read, and why.
QString MapProblem(const CVOSettings& settings, const platform::SystemTime& utc) {
    // With the automatic monthly map on, the day image is the file for the month of the drawn
    // moment, so a preview of a day in July checks July's map whatever today's date is.
    QString day;
    if (settings.GetAutoBM2() == 1)
        day = GetBM2MonthPath(utc.wMonth);
    else
        settings.GetImg(day);
    QString night;
    settings.GetImg2(night);
    struct Map {
        const char* name;
        QString path;
        bool drawn;
    };
    // With the terminator off, the night image is passed over without a look at its file.
    const Map maps[] = {
        {QT_TRANSLATE_NOOP("CWallpaperPreview", "Day image"), day, true},
        {QT_TRANSLATE_NOOP("CWallpaperPreview", "Night image"), night,
         settings.GetTerminator() == 1},
    };
    for (const Map& map : maps) {
        const QString problem = map.drawn ? PictureFileProblem(map.path) : QString();
        if (!problem.isEmpty())
            return QCoreApplication::translate("CWallpaperPreview", "%1: %2")
                .arg(QCoreApplication::translate("CWallpaperPreview", map.name), problem);
    }
    return {};
}

} // namespace

QSize PreviewPictureSize(QSize room, QSize monitor) {
    if (room.isEmpty())
        return room;
    if (monitor.isEmpty())
        return room;
    // The largest size of the monitor's shape inside the room: 1920 x 1080 in 300 x 200 gives 300
    // x 168, the height of 168.75 being cut to a whole number.
    const QSize fitted = monitor.scaled(room, Qt::KeepAspectRatio);
    // A very flat monitor can shrink to nothing: 4000 x 10 in 100 x 100 gives 100 x 0, which
    // becomes 100 x 1 here.
    return fitted.expandedTo(QSize(1, 1));
}

PreviewPicture DrawPreviewPicture(CVOSettings& settings, const platform::SystemTime& utc,
                                  QSize size, render::MapCache& cache) {
    // A picture of a moment at a size, as Save World Image asks for one: nothing is written,
    // and the monthly maps are blended in memory at this size.
    settings.SetEnableLog(0);
    PreviewPicture picture;
    QStringList notes;
    if (settings.GetDrawClouds() == 1 && !CloudsImageIsFresh()) {
        settings.SetDrawClouds(0);
        notes << QCoreApplication::translate(
            "CWallpaperPreview", "Without the clouds: they are fetched at the next update.");
    }
    // A position to be asked of the geolocation service waits for the network.
    if (settings.GetGeoLocate() == 1 &&
        !render::ParseManualPosition(settings.GetGeoLatitude(), settings.GetGeoLongitude())) {
        settings.SetGeoLocate(0);
        notes << QCoreApplication::translate("CWallpaperPreview",
                                             "Without your position: it is asked for at the "
                                             "next update.");
    }
    const render::RenderRequest request =
        render::RenderRequest::Saved({utc, size, QString()}, render::ScreenFacts{size, false, 1.0});
    render::ComposedPicture drawn = render::ComposePicture(settings, request, &cache);
    if (!drawn.outcome.leftOut.isEmpty())
        notes << QCoreApplication::translate("CWallpaperPreview",
                                             "Without what could not be read (the pages mark it).");
    // Set before the image is tested, so the notes go along with a failed picture too.
    picture.note = notes.join(u' ');
    if (!drawn.image.isNull()) {
        picture.image = std::move(drawn.image);
        return picture;
    }
    picture.problem = MapProblem(settings, utc);
    if (picture.problem.isEmpty())
        picture.problem =
            QCoreApplication::translate("CWallpaperPreview", "The picture could not be drawn: %1")
                .arg(drawn.outcome.failure);
    return picture;
}
