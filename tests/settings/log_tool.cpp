// Appends log lines from a process of its own, for the test of writers logging at once.
//   log_tool TAG COUNT   writes COUNT lines "TAG <n> " followed by 4000 copies of TAG.

#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    CVOSettings settings;
    settings.SetEnableLog(1);
    for (int i = 0; i < args[2].toInt(); ++i)
        WriteLog(QStringLiteral("%1 %2 ").arg(args[1]).arg(i) + args[1].repeated(4000), settings);
    return 0;
}
