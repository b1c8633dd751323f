#include "platform/registry.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>
#include <QTextStream>

// For now the program shows what it would run with: the settings as loaded from the user's
// registry hive, and where the hive and the diagnostic log live.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CVOSettings settings;
    settings.LoadFromRegistry();

    QTextStream out(stdout);
    out << settings.Dump() << '\n';
    out << "Registry hive: " << platform::RegistryHivePath() << '\n';
    out << "Diagnostic log: " << GetLogFilePath() << '\n';
    return 0;
}
