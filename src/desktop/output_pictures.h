#pragma once

#include "desktop/wallpaper_pictures.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace desktop {

// One output of a compositor and the picture it is to show.
struct OutputPicture {
    QString output;
    QString picture;
};

// Which of a compositor's outputs show which monitor's picture.
struct OutputPlan {
    std::vector<OutputPicture> shown; // in the compositor's order of outputs
    QStringList unknown;              // the monitors with pictures that the compositor lacks
};

// Each monitor's picture on the compositor's output of the same name. The outputs that no
// monitor names show `rest`, or are left out when it is empty (they keep what they had).
OutputPlan PlanOutputPictures(const std::vector<MonitorPicture>& pictures,
                              const QStringList& outputs, const QString& rest = QString());

// "<who> has no output named A, B (it has C, D)." for the monitors it lacks; empty when it has
// them all.
QString DescribeUnknownOutputs(const QString& who, const OutputPlan& plan,
                               const QStringList& outputs);

} // namespace desktop
