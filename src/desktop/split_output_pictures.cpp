/*
 * Gives each output area that holds several monitors one PNG of the area's size, with the
 * monitors' own pictures painted at their places. SplitOutputPictures picks the areas and
 * PictureOfArea paints them; a null image from it means that the output gets no entry. The PNG is
 * saved under a temporary name, published through WallpaperFiles, and listed only when publishing
 * returns a name.
 */
#include "desktop/split_output_pictures.h"

#include "desktop/wallpaper_files.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include <unistd.h>

namespace desktop {
namespace {

// `area`'s picture: the monitors' pictures that lie in it, each stretched over its place.
QImage PictureOfArea(const std::vector<MonitorPicture>& monitors, const QRect& area) {
    QImage whole(area.size(), QImage::Format_RGB32);
    if (whole.isNull())
        return whole;
    // A new QImage holds uninitialised memory, which would show wherever no monitor covers the
    // area.
    whole.fill(Qt::black);
    QPainter painter(&whole);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const MonitorPicture& monitor : monitors) {
        if (!area.contains(monitor.geometry))
            continue;
        const QImage picture(monitor.path);
        // One unreadable picture gives up the whole area rather than leaving a black gap in it.
        if (picture.isNull())
            return {};
        // Monitor places are desktop coordinates: in an area starting at 1920,0, a monitor at
        // 2880,0 is painted at 960,0.
        painter.drawImage(monitor.geometry.translated(-area.topLeft()), picture);
    }
    return whole;
}

} // namespace

std::vector<MonitorPicture> SplitOutputPictures(const std::vector<MonitorPicture>& monitors,
                                                const std::map<QString, QRect>& areas,
                                                const QString& folder) {
    std::vector<MonitorPicture> split;
    const WallpaperFiles files(folder);
    for (const auto& [output, area] : areas) {
        const auto inside =
            std::count_if(monitors.begin(), monitors.end(),
                          [&](const MonitorPicture& m) { return area.contains(m.geometry); });
        const bool own = std::any_of(monitors.begin(), monitors.end(),
                                     [&](const MonitorPicture& m) { return m.geometry == area; });
        // Two 1920x1080 halves of a 3840x1080 output pass.
        if (inside < 2 || own)
            continue;
        const QImage picture = PictureOfArea(monitors, area);
        // Written whole under a name of this process's, then handed over under a fresh one.
        const QString made =
            folder +
            QStringLiteral("/.output-%1-%2.png").arg(SafeMonitorName(output)).arg(getpid());
        if (picture.isNull() || !picture.save(made, "PNG"))
            continue;
        const QString fresh = files.Publish(made, output);
        QFile::remove(made);
        if (!fresh.isEmpty())
            split.push_back({output, area, fresh});
    }
    return split;
}

} // namespace desktop
