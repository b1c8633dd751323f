#include "render/monitor_pictures.h"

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
    const QPoint origin = layout.Bounds().topLeft();
    desktop::WallpaperPictures pictures;
    pictures.monitors.resize(layout.monitors.size());
    std::set<QString> kept{current};
    bool written = true;

    // One monitor's picture: saved (the primary's as the current image) and named for it.
    auto keep = [&](const QImage& image, size_t monitor, const QString& path) {
        RenderOutcome saved;
        if (!SaveLivePicture(image, path, settings, saved) || !saved.written) {
            written = false;
            outcome.failure = saved.failure;
        }
        kept.insert(path);
        const MonitorFacts& facts = layout.monitors[monitor];
        pictures.monitors[monitor] = {facts.name, facts.geometry, path};
    };
    auto pathFor = [&](size_t monitor) {
        return monitor == 0 ? current : MonitorImagePath(current, layout.monitors[monitor].name);
    };

    RenderOutcome failed;
    QImage whole = ComposeLayout(layout, plan, [&](const PictureJob& job) {
        ComposedPicture drawn = ComposeLivePicture(settings, utc, job.facts);
        if (drawn.image.isNull()) {
            failed = drawn.outcome;
            return QImage();
        }
        if (plan.spanned)
            return std::move(drawn.image);
        // Monitors that share a picture share its file.
        const QString path = pathFor(job.monitors.front());
        keep(drawn.image, job.monitors.front(), path);
        for (const size_t monitor : job.monitors)
            pictures.monitors[monitor] = {layout.monitors[monitor].name,
                                          layout.monitors[monitor].geometry, path};
        return std::move(drawn.image);
    });
    if (whole.isNull())
        return failed;
    if (plan.spanned) {
        for (size_t i = 0; i < layout.monitors.size(); ++i)
            keep(whole.copy(layout.monitors[i].geometry.translated(-origin)), i, pathFor(i));
    }
    pictures.whole = WholeDesktopImagePath(current);
    RenderOutcome saved;
    if (!SaveLivePicture(whole, pictures.whole, settings, saved) || !saved.written) {
        written = false;
        outcome.failure = saved.failure;
    }
    kept.insert(pictures.whole);
    whole = QImage();
    RemoveMonitorPictures(current, kept);
    outcome.written = written;
    if (written && wallpaper)
        outcome.wallpaper = wallpaper(pictures, settings);
    return outcome;
}

} // namespace render
