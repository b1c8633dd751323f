/*
 * Shows pictures through swaybg on the outputs that wlr-randr reports. WlrootsOutputs runs the
 * tool and WlrRandrOutputs parses its answer. ApplyChanges then gives those outputs either one
 * picture or a plan matched to the monitors. The outputs are asked for anew on each call, so a
 * changed monitor setup is seen at the next one.
 */
#include "desktop/wallpaper_wlroots.h"

#include "desktop/swaybg_client.h"
#include "desktop/tool_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace desktop {

QStringList WlrRandrOutputs(const QByteArray& answer) {
    QStringList names;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(answer, &error);
    // The parse result alone chooses the branch: valid JSON is final even if it names nothing, and
    // any other text is read as the plain listing.
    if (error.error == QJsonParseError::NoError) {
        for (const QJsonValue& output : json.array()) {
            const QJsonObject o = output.toObject();
            const QString name = o.value(u"name").toString();
            // An entry without an "enabled" field counts as enabled; only an explicit false, or a
            // value that is not a boolean, follows the stored value or the default of true.
            if (!name.isEmpty() && o.value(u"enabled").toBool(true))
                names << name;
        }
        return names;
    }
    // The text listing: each output's line starts with its name, its details are indented.
    for (const QByteArray& line : answer.split('\n')) {
        if (line.isEmpty() || line.startsWith(' ') || line.startsWith('\t'))
            continue;
        const QString name = QString::fromUtf8(line.left(line.indexOf(' ')));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList WlrootsOutputs() {
    // Older wlr-randr knows no --json; its plain listing serves then.
    for (const QStringList& arguments : {QStringList{QStringLiteral("--json")}, QStringList{}}) {
        const ToolRun run = RunTool(QStringLiteral("wlr-randr"), arguments);
        // If the program could not be started, other arguments will not help. A run that started
        // but failed, or named no outputs, goes on to the plain listing.
        if (!run.started)
            break;
        if (run.Ok()) {
            const QStringList names = WlrRandrOutputs(run.out);
            if (!names.isEmpty())
                return names;
        }
    }
    return {QStringLiteral("*")};
}

WallpaperStatus WlrootsWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    QStringList outputs = WlrootsOutputs();
    if (m_monitorPictures.empty())
        return ShowWithSwaybg(m_imagePath, outputs);
    // The star stands for an unknown list and matches no connector name, so the monitors' own
    // names take its place before the plan is made.
    if (outputs == QStringList{QStringLiteral("*")}) {
        outputs.clear();
        for (const MonitorPicture& monitor : m_monitorPictures)
            outputs << monitor.monitor;
    }
    const OutputPlan plan = PlanOutputPictures(m_monitorPictures, outputs, m_imagePath);
    WallpaperStatus status = ShowWithSwaybg(plan.shown);
    // The unmatched monitors are put in front of the reason while the status code stays as
    // ShowWithSwaybg set it, so a success can carry this text too.
    if (const QString unknown =
            DescribeUnknownOutputs(QStringLiteral("The compositor"), plan, outputs);
        !unknown.isEmpty())
        status.reason = unknown + u' ' + status.reason;
    return status;
}

QStringList WlrootsWallpaper::DumpState() const {
    QStringList lines = DescribeSwaybgs();
    lines << QStringLiteral("Outputs: %1.").arg(WlrootsOutputs().join(QStringLiteral(", ")));
    return lines;
}

DesktopWay WlrootsWay() {
    // qtile is not named: it is an X11 window manager too, and as a Wayland compositor its
    // session has WAYLAND_DISPLAY set, which is enough.
    return {QStringLiteral("wlroots"),
            {QStringLiteral("river"), QStringLiteral("wayfire"), QStringLiteral("labwc"),
             QStringLiteral("niri"), QStringLiteral("hikari"), QStringLiteral("dwl"),
             QStringLiteral("cage")},
            [](const DesktopSession& session) { return session.IsWayland(); },
            [](const DesktopSession&) { return std::make_unique<WlrootsWallpaper>(); }};
}

} // namespace desktop
