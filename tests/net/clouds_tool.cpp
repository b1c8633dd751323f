// Fetches the clouds picture in a process of its own, for the tests of downloads running at once.
//   clouds_tool   downloads into "clouds.jpg" of the per-user data folder, from the vendor's
//                 server the environment names, and prints every logged message on a line.

#include "net/get_clouds.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SetLogObserver([](const QString& message) {
        std::printf("%s\n", qUtf8Printable(message));
        std::fflush(stdout);
    });
    CVOSettings settings;
    VOLOGIC_GetClouds(GetAppDataFilePath(QStringLiteral("clouds.jpg")), settings);
    return 0;
}
