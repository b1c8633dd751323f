/*
 * Turns a monitor plan into picture files and into the WallpaperPictures record that a wallpaper
 * step works from. RenderMonitorPictures draws every job before it saves any, then names each
 * monitor's file, runs the step and clears out monitor files it did not keep. SavedPictures
 * rebuilds the same record later from the layout and the settings, so both must give a monitor the
 * same path. The whole desktop's picture is a callback in both, composed only when something calls
 * it.
 */
#include "render/monitor_pictures.h"

#include "render/picture_save.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <set>
#include <utility>

namespace render {

void RemoveMonitorPictures(const QString& currentImagePath, const std::set<QString>& keep) {
    const QFileInfo info(currentImagePath);
    // With a current image named "a.bmp" this matches "a DP-1.bmp" and "a (all monitors).bmp" but
    // not "a.bmp", as the blank is required. Both parts of the name are escaped, so that a full
    // stop in them matches only itself.
    const QRegularExpression ours(QStringLiteral("^%1 ([A-Za-z0-9._-]+|\\(all monitors\\))%2$")
                                      .arg(QRegularExpression::escape(info.completeBaseName()),
                                           info.suffix().isEmpty()
                                               ? QString()
                                               : QRegularExpression::escape(u'.' + info.suffix())));
    for (const QString& name : QDir(info.path()).entryList(QDir::Files)) {
        const QString path = info.path() + u'/' + name;
        if (ours.match(name).hasMatch() && keep.count(path) == 0)
            QFile::remove(path);
    }
}

QImage ComposeLayout(const ScreenLayout& layout, const MonitorPlan& plan,
                     const std::function<QImage(const PictureJob&)>& draw) {
    if (plan.spanned)
        return draw(plan.jobs.front());
    // Monitor positions may be negative while the bitmap starts at 0, so the bounds' corner is
    // taken off each: with bounds starting at x = -1920, a monitor at x = 0 is drawn at 1920.
    const QRect bounds = layout.Bounds();
    QImage whole(bounds.size(), QImage::Format_RGB32);
    if (whole.isNull())
        return whole;
    whole.fill(Qt::black);
    QPainter painter(&whole);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PictureJob& job : plan.jobs) {
        const QImage picture = draw(job);
        if (picture.isNull())
            return {};
        // Each monitor shows the picture as the desktop would: stretched over it, which leaves
        // a picture of the monitor's own size as it is.
        for (const size_t monitor : job.monitors)
            painter.drawImage(layout.monitors[monitor].geometry.translated(-bounds.topLeft()),
                              picture);
    }
    return whole;
}

RenderOutcome RenderMonitorPictures(const CVOSettings& settings, const platform::SystemTime& utc,
                                    const ScreenLayout& layout, const MonitorPlan& plan,
                                    WallpaperStep wallpaper) {
    RenderOutcome outcome;
    const QString current = GetCurrentImagePath(settings.GetAltUpdate() == 1);
    if (current.isEmpty()) {
        outcome.failure = QStringLiteral("Output path isn't OK!");
        WriteLog(outcome.failure, settings);
        return outcome;
    }
    outcome.outputPath = current;
    outcome.written = true;
    const QPoint origin = layout.Bounds().topLeft();
    desktop::WallpaperPictures pictures;
    pictures.whole = current;
    pictures.screens = layout.Names();
    pictures.monitors.resize(layout.monitors.size());
    pictures.alike = !plan.spanned && plan.jobs.size() == 1;
    pictures.outputs = layout.outputs;
    std::set<QString> kept{current};

    // A picture saved (the primary's as the current image) and kept.
    auto save = [&](const QImage& image, const QString& path) {
        // One failed save marks the whole outcome as failed, and the last failure's text stands.
        // The path is kept either way, so that the cleanup does not delete the file under it.
        RenderOutcome saved;
        if (!SaveLivePicture(image, path, settings, saved) || !saved.written) {
            outcome.written = false;
            outcome.failure = saved.failure;
        }
        kept.insert(path);
    };
    auto pathFor = [&](size_t monitor) {
        return monitor == 0 ? current : MonitorImagePath(current, layout.monitors[monitor].name);
    };
    auto name = [&](size_t monitor, const QString& path) {
        const MonitorFacts& facts = layout.monitors[monitor];
        pictures.monitors[monitor] = {facts.name, facts.geometry, path};
    };

    // Each picture of the plan, drawn once and kept in memory until the wallpaper step is done:
    // the whole desktop's picture is made of them when a way asks for it.
    std::vector<QImage> drawn;
    for (const PictureJob& job : plan.jobs) {
        ComposedPicture picture = ComposePicture(settings, RenderRequest::Live(utc, job.facts));
        // A picture that cannot be drawn ends the render here, before the saves and the cleanup
        // below, so the wallpaper step is not run either.
        if (picture.image.isNull())
            return picture.outcome;
        drawn.push_back(std::move(picture.image));
    }
    if (plan.spanned) {
        for (size_t i = 0; i < layout.monitors.size(); ++i) {
            save(drawn.front().copy(layout.monitors[i].geometry.translated(-origin)), pathFor(i));
            name(i, pathFor(i));
        }
    } else {
        for (size_t j = 0; j < plan.jobs.size(); ++j) {
            // Monitors that share a picture share its file.
            const QString path = pathFor(plan.jobs[j].monitors.front());
            save(drawn[j], path);
            for (const size_t monitor : plan.jobs[j].monitors)
                name(monitor, path);
        }
    }

    const QString wholePath = WholeDesktopImagePath(current);
    // Captures this function's locals by reference, so it may be called only until this function
    // returns: the wallpaper step has to ask for the picture while it runs.
    pictures.wholeDesktop = [&]() -> QString {
        const QImage whole = ComposeLayout(layout, plan, [&](const PictureJob& job) {
            // The job's index comes from its address: the third job lies 2 elements past data(),
            // giving drawn[2]. This holds because ComposeLayout passes on references to the plan's
            // own jobs, not copies.
            return drawn[size_t(&job - plan.jobs.data())];
        });
        RenderOutcome saved;
        if (whole.isNull() || !SaveLivePicture(whole, wholePath, settings, saved) || !saved.written)
            return QString();
        kept.insert(wholePath);
        return wholePath;
    };
    // After a failed save the step is skipped, but the cleanup still runs.
    if (outcome.written && wallpaper)
        outcome.wallpaper = wallpaper(pictures, settings);
    // The pictures of monitors that are gone, and the whole desktop's when no way took it.
    RemoveMonitorPictures(current, kept);
    return outcome;
}

desktop::WallpaperPictures SavedPictures(const CVOSettings& settings, const ScreenLayout& layout) {
    const QString current = GetCurrentImagePath(settings.GetAltUpdate() == 1);
    const MonitorPlan plan = PlanMonitorPictures(MonitorMode(settings.GetMonitors()), layout);
    desktop::WallpaperPictures pictures{current};
    pictures.screens = layout.Names();
    pictures.outputs = layout.outputs;
    if (!plan.perMonitor || current.isEmpty())
        return pictures;
    pictures.alike = !plan.spanned && plan.jobs.size() == 1;
    // Monitors that shared a picture share its file; a spanned picture was cut into one file
    // for each monitor.
    pictures.monitors.resize(layout.monitors.size());
    for (const PictureJob& job : plan.jobs) {
        for (const size_t monitor : job.monitors) {
            // For a shared job with monitors 1 and 2 the owner is 1 for both, so both name monitor
            // 1's file; when spanned, monitor 2 names its own.
            const size_t owner = plan.spanned ? monitor : job.monitors.front();
            const MonitorFacts& facts = layout.monitors[monitor];
            pictures.monitors[monitor] = {
                facts.name, facts.geometry,
                owner == 0 ? current : MonitorImagePath(current, layout.monitors[owner].name)};
        }
    }
    // The layout, the monitors' paths and the current path are copied, since this can run after
    // the function has returned. The settings are held by reference and must outlive the callback.
    pictures.wholeDesktop = [layout, monitors = pictures.monitors, current, &settings] {
        const QRect bounds = layout.Bounds();
        QImage whole(bounds.size(), QImage::Format_RGB32);
        if (whole.isNull())
            return QString();
        whole.fill(Qt::black);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const desktop::MonitorPicture& monitor : monitors) {
            const QImage picture(monitor.path);
            // A file that is missing or unreadable gives a null image, and an empty path is
            // returned rather than a desktop with a gap.
            if (picture.isNull())
                return QString();
            painter.drawImage(monitor.geometry.translated(-bounds.topLeft()), picture);
        }
        painter.end();
        const QString path = WholeDesktopImagePath(current);
        RenderOutcome saved;
        if (!SaveLivePicture(whole, path, settings, saved) || !saved.written)
            return QString();
        return path;
    };
    return pictures;
}

} // namespace render
