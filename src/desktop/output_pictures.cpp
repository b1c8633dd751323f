/*
 * Matches monitors to outputs by exact name, once from each side: the outputs decide what is
 * shown, and the monitors left without an output are collected so that DescribeUnknownOutputs can
 * name them in a sentence.
 */
#include "desktop/output_pictures.h"

namespace desktop {

OutputPlan PlanOutputPictures(const std::vector<MonitorPicture>& pictures,
                              const QStringList& outputs, const QString& rest) {
    OutputPlan plan;
    for (const QString& output : outputs) {
        QString picture = rest;
        for (const MonitorPicture& monitor : pictures) {
            // The first entry wins when a monitor is listed twice. If its path is empty, the
            // output is left out and does not fall back to `rest`.
            if (monitor.monitor == output) {
                picture = monitor.path;
                break;
            }
        }
        if (!picture.isEmpty())
            plan.shown.push_back({output, picture});
    }
    for (const MonitorPicture& monitor : pictures) {
        if (!outputs.contains(monitor.monitor) && !plan.unknown.contains(monitor.monitor))
            plan.unknown << monitor.monitor;
    }
    return plan;
}

QString DescribeUnknownOutputs(const QString& who, const OutputPlan& plan,
                               const QStringList& outputs) {
    if (plan.unknown.isEmpty())
        return {};
    return QStringLiteral("%1 has no output named %2 (it has %3).")
        .arg(who, plan.unknown.join(QStringLiteral(", ")),
             outputs.isEmpty() ? QStringLiteral("none") : outputs.join(QStringLiteral(", ")));
}

} // namespace desktop
