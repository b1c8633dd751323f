#include "desktop/wallpaper_hyprland.h"

#include "desktop/compositor_outputs.h"
#include "desktop/swaybg_client.h"
#include "desktop/tool_command.h"

#include <algorithm>
#include <cerrno>

namespace desktop {
namespace {

const QString kHyprctl = QStringLiteral("hyprctl");

// One `hyprctl hyprpaper ...` request; hyprctl's answer (what it wrote, trimmed).
struct HyprpaperReply {
    // Refused is the starting value, so a reply that was never filled in cannot pass for success.
    HyprpaperAnswer answer = HyprpaperAnswer::Refused;
    QString said;
};

HyprpaperReply AskHyprpaper(const QStringList& request) {
    const ToolRun run = RunTool(kHyprctl, QStringList{QStringLiteral("hyprpaper")} + request);
    if (run.end != ToolEnd::Exited)
        return {HyprpaperAnswer::Refused, run.Failure(kHyprctl)};
    const QByteArray said = (run.out + run.err).trimmed();
    HyprpaperAnswer answer = ClassifyHyprpaperAnswer(said);
    // A hyprctl that failed without a word did not do it.
    if (answer == HyprpaperAnswer::Done && run.exitCode != 0)
        answer = HyprpaperAnswer::Refused;
    return {answer, QString::fromLocal8Bit(said)};
}

// hyprpaper's "MONITOR,FILE" argument.
QString MonitorAndFile(const QString& monitor, const QString& picture) {
    return monitor + u',' + picture;
}

// Shows each monitor its picture through hyprpaper; the last answer that was not Done, or Done.
HyprpaperReply ShowWithHyprpaper(const std::vector<OutputPicture>& shows) {
    // With one picture for two monitors on a hyprpaper that wants preloading, the first monitor
    // takes three requests (wallpaper, preload, wallpaper) and the second only one, as the picture
    // is loaded by then.
    HyprpaperReply reply;
    QStringList preloaded;
    for (const OutputPicture& show : shows) {
        const QStringList request = {QStringLiteral("wallpaper"),
                                     MonitorAndFile(show.output, show.picture)};
        reply = AskHyprpaper(request);
        // Each picture is preloaded at most once, so a hyprpaper that keeps asking for it ends the
        // loop instead of being asked again. When the preload itself fails, its answer is the one
        // returned.
        if (reply.answer == HyprpaperAnswer::NotPreloaded && !preloaded.contains(show.picture)) {
            preloaded << show.picture;
            reply = AskHyprpaper({QStringLiteral("preload"), show.picture});
            if (reply.answer == HyprpaperAnswer::Done)
                reply = AskHyprpaper(request);
        }
        // The first monitor that fails stops the loop; those before it have already been given
        // their new picture.
        if (reply.answer != HyprpaperAnswer::Done)
            return reply;
    }
    // The pictures that no monitor shows any more are freed (only the older hyprpaper keeps
    // them; the newer one's answer does not matter).
    if (!preloaded.isEmpty())
        AskHyprpaper({QStringLiteral("unload"), QStringLiteral("unused")});
    return reply;
}

// Each of `monitors` and its picture: the one picture, or each monitor's own with `rest` for
// those that none names.
OutputPlan PlanMonitors(const QString& picture, const std::vector<MonitorPicture>& pictures,
                        const QStringList& monitors, const QString& rest) {
    // With pictures per monitor, `picture` is not used here; only `rest` can fill in for a monitor
    // that none names.
    if (!pictures.empty())
        return PlanOutputPictures(pictures, monitors, rest);
    OutputPlan plan;
    for (const QString& monitor : monitors)
        plan.shown.push_back({monitor, picture});
    return plan;
}

} // namespace

CompositorOutputs AskHyprlandOutputs() {
    const ToolRun run = RunTool(kHyprctl, {QStringLiteral("monitors"), QStringLiteral("-j")});
    if (!run.Ok())
        return {{}, run.Failure(kHyprctl)};
    CompositorOutputs answer{HyprlandOutputsFromJson(run.out), QString()};
    if (answer.outputs.empty())
        answer.error = QStringLiteral("Hyprland named no monitor: %1")
                           .arg(QString::fromLocal8Bit(run.out.left(200)).trimmed());
    return answer;
}

// Works on lower-case text, so "Couldn't connect" and "couldn't connect" both mean NotRunning.
// "ok" must be the whole answer, while the other phrases may stand anywhere in it.
HyprpaperAnswer ClassifyHyprpaperAnswer(const QByteArray& answer) {
    const QByteArray said = answer.trimmed().toLower();
    if (said.isEmpty() || said == "ok")
        return HyprpaperAnswer::Done;
    if (said.contains("connect") || said.contains("is it running"))
        return HyprpaperAnswer::NotRunning;
    if (said.contains("not preloaded"))
        return HyprpaperAnswer::NotPreloaded;
    return HyprpaperAnswer::Refused;
}

WallpaperStatus HyprlandWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    const CompositorOutputs& answer = m_outputs.Get();
    if (!answer.error.isEmpty())
        return WallpaperStatus::Failure(-EIO, answer.error);
    // Disabled monitors show nothing: they get no picture.
    const QStringList monitors = answer.EnabledNames();
    if (monitors.isEmpty())
        return WallpaperStatus::Failure(-ENODEV,
                                        QStringLiteral("Hyprland has no monitor switched on."));

    // hyprpaper splits its argument at commas: a path with one goes to swaybg.
    const OutputPlan plan = PlanMonitors(m_imagePath, m_monitorPictures, monitors, QString());
    const QString unknown = DescribeUnknownOutputs(QStringLiteral("Hyprland"), plan, monitors);
    QString hyprpaperSaid;
    if (plan.shown.empty()) {
        hyprpaperSaid = unknown;
    } else if (std::none_of(plan.shown.begin(), plan.shown.end(),
                            [](const OutputPicture& s) { return s.picture.contains(u','); })) {
        const HyprpaperReply reply = ShowWithHyprpaper(plan.shown);
        if (reply.answer == HyprpaperAnswer::Done) {
            // A swaybg of ours from a time without hyprpaper would cover its picture.
            EndSwaybgs();
            if (!unknown.isEmpty())
                return WallpaperStatus::CannotTell(
                    -ENODEV, unknown + QStringLiteral(" Its other monitors show their own "
                                                      "pictures."));
            return {};
        }
        hyprpaperSaid = reply.said;
    } else {
        hyprpaperSaid = QStringLiteral("it cannot take a path with a comma");
    }
    // Our swaybgs replace every one of ours: each monitor gets a picture.
    WallpaperStatus status =
        ShowWithSwaybg(PlanMonitors(m_imagePath, m_monitorPictures, monitors, m_imagePath).shown);
    status.reason = QStringLiteral("hyprpaper did not show the picture (%1). %2")
                        .arg(hyprpaperSaid, status.reason);
    if (!unknown.isEmpty() && !status.reason.contains(unknown))
        status.reason = unknown + u' ' + status.reason;
    return status;
}

QStringList HyprlandWallpaper::DumpState() const {
    const CompositorOutputs& answer = m_outputs.Get();
    QStringList lines;
    lines << (answer.error.isEmpty()
                  ? QStringLiteral("Monitors: %1.").arg(answer.EnabledNames().join(u", "))
                  : QStringLiteral("Monitors: %1").arg(answer.error));
    const ToolRun active =
        RunTool(kHyprctl, {QStringLiteral("hyprpaper"), QStringLiteral("listactive")});
    for (const QByteArray& line : (active.out + active.err).trimmed().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QStringLiteral("hyprpaper: %1.").arg(QString::fromLocal8Bit(line.trimmed()));
    }
    return lines + DescribeSwaybgs();
}

HyprlandWallpaper::HyprlandWallpaper() : m_outputs(AskHyprlandOutputs) {}

DesktopWay HyprlandWay() {
    DesktopWay way{
        QStringLiteral("Hyprland"),
        {QStringLiteral("hyprland")},
        [](const DesktopSession& session) { return !session.hyprlandSignature.isEmpty(); },
        [](const DesktopSession&) { return std::make_unique<HyprlandWallpaper>(); }};
    way.outputs = [](const DesktopSession&) { return AskHyprlandOutputs(); };
    return way;
}

} // namespace desktop
