// One updater's wallpaper step, held still where a desktop has just taken its pictures, so that a
// test can run two such steps in the order it chooses. The desktop is a stand-in: the moment
// between a desktop's taking a picture and the removal of older pictures lies inside
// ApplyWallpaper, where no real desktop lets a test hold the process; the rest (the pictures'
// folder, its names and the lock between processes) is the program's own.
//
//   stepped_wallpaper_tool monitors|span SETTING PICTURE
//       ApplyWallpaper with two monitors of different sizes, each shown as PICTURE. The desktop
//       takes the monitors' own pictures ("monitors") or spans the whole desktop's picture over
//       them ("span", the whole picture made when asked for). The desktop's setting is the file
//       SETTING: the paths it shows, one a line, written as the desktop takes them. Then the tool
//       prints "applying" on stdout and waits for a line on stdin before the step goes on; it
//       prints "done" at the end. Exits 2 for another command line.

#include "desktop/apply_wallpaper.h"
#include "settings/vo_settings.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

class SteppedDesktop : public desktop::DesktopWallpaper {
public:
    SteppedDesktop(bool monitors, QString setting)
        : m_monitors(monitors), m_setting(std::move(setting)) {}
    QString Name() const override { return QStringLiteral("Stepped Desktop"); }
    bool TakesMonitorPictures() const override { return m_monitors; }
    bool SpansPictures() const override { return true; }
    desktop::WallpaperStatus SetWallpaper(const QString& path) override { return Show({path}); }
    desktop::WallpaperStatus
    SetMonitorWallpapers(const std::vector<desktop::MonitorPicture>& pictures) override {
        QStringList paths;
        for (const desktop::MonitorPicture& picture : pictures)
            paths << picture.path;
        return Show(paths);
    }
    desktop::WallpaperStatus ApplyChanges() override {
        std::cout << "applying" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        return {};
    }
    QStringList DumpState() const override { return {}; }

private:
    desktop::WallpaperStatus Show(const QStringList& paths) {
        QSaveFile file(m_setting);
        if (!file.open(QIODevice::WriteOnly) || file.write(paths.join(u'\n').toUtf8()) < 0 ||
            !file.commit())
            return desktop::WallpaperStatus::Failure(-1, QStringLiteral("cannot write setting"));
        return {};
    }

    bool m_monitors;
    QString m_setting;
};

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc == 4 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QStringLiteral("monitors") && mode != QStringLiteral("span")) {
        std::fputs("usage: stepped_wallpaper_tool monitors|span SETTING PICTURE\n", stderr);
        return 2;
    }
    const QString setting = QString::fromLocal8Bit(argv[2]);
    const QString picture = QString::fromLocal8Bit(argv[3]);
    desktop::WallpaperPictures pictures{picture,
                                        {{QStringLiteral("DP-1"), QRect(0, 0, 16, 8), picture},
                                         {QStringLiteral("DP-2"), QRect(16, 0, 8, 8), picture}},
                                        false,
                                        [picture] { return picture; }};
    const bool monitors = mode == QStringLiteral("monitors");
    desktop::WallpaperBackends backends;
    backends.desktopName = QStringLiteral("Stepped");
    backends.preferred = [monitors, setting] {
        return std::make_unique<SteppedDesktop>(monitors, setting);
    };
    CVOSettings settings;
    desktop::ApplyWallpaper(pictures, settings, backends);
    std::cout << "done" << std::endl;
    return 0;
}
