/*
 * Runs an Xorg server on the dummy driver and lays out its outputs as monitors. The constructor
 * writes the configuration into the home folder and starts the server with it; when the file
 * cannot be written, no server is started. SetMonitors then works on the running server from
 * outside, one xrandr process for each step, each pointed at display(). What one process sets up
 * must therefore last in the server until the next one connects.
 */
#include "support/xorg_dummy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace testsupport {
namespace {

constexpr int kStartMs = 60000; // upper bounds, for a machine with both cores busy
constexpr int kXrandrMs = 30000;
const char kDriver[] = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

// Room for a screen of 4096 × 4096 at 32 bits a pixel; the monitors' rates are not checked.
const char kConfig[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 1.0 - 2000.0
  VertRefresh 1.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
  EndSubSection
EndSection
)";

// DISPLAY is changed only in the child's environment, so the test process keeps its own.
bool Xrandr(const QString& display, const QStringList& arguments) {
    QProcess xrandr;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    xrandr.setProcessEnvironment(environment);
    xrandr.setStandardOutputFile(QProcess::nullDevice());
    xrandr.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xrandr.start(QStringLiteral("xrandr"), arguments);
    // A program that could not be started also ends up here. After a timeout the second wait
    // collects the killed process before the QProcess is destroyed.
    if (!xrandr.waitForFinished(kXrandrMs)) {
        xrandr.kill();
        xrandr.waitForFinished();
        return false;
    }
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    return xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
}

} // namespace

bool XorgDummy::IsInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xorg")).isEmpty() &&
           QFileInfo::exists(QString::fromLatin1(kDriver)) &&
           !QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty();
}

XorgDummy::XorgDummy() {
    const QString config = QDir::homePath() + QStringLiteral("/xorg-dummy.conf");
    m_log = QDir::homePath() + QStringLiteral("/xorg-dummy.log");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfig) < 0)
        return;
    // Closing writes out what is still buffered, so the server finds the whole configuration.
    file.close();
    // With -noreset the server keeps its state when its last client leaves; otherwise modes added
    // by one xrandr process could be gone before the next.
    m_server.Start(QStringLiteral("Xorg"),
                   {QStringLiteral("-config"), config, QStringLiteral("-logfile"), m_log,
                    QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-novtswitch"), QStringLiteral("-sharevts")},
                   kStartMs);
}

QString XorgDummy::log() const {
    QFile file(m_log);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

bool XorgDummy::SetMonitors(const std::vector<QRect>& monitors, QSize screen) {
    QRect bounds;
    for (const QRect& monitor : monitors)
        bounds = bounds.united(monitor);
    // The size counts from the origin, and right() is the last column inside: 1920 × 1080 at 0,0
    // beside 1280 × 1024 at 1920,0 has right() 3199 and bottom() 1079, which gives 3200 × 1080.
    const QSize size = screen.isEmpty() ? QSize(bounds.right() + 1, bounds.bottom() + 1) : screen;
    QStringList arguments{QStringLiteral("--fb"),
                          QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    for (size_t i = 0; i < monitors.size(); ++i) {
        const QRect& monitor = monitors[i];
        const QString output = QStringLiteral("DUMMY%1").arg(i);
        const QString mode = QStringLiteral("vo%1x%2").arg(monitor.width()).arg(monitor.height());
        // A mode of the monitor's size at about 60 Hz; it may be there from an earlier call.
        const int htotal = monitor.width() + 30, vtotal = monitor.height() + 3;
        // For 1920 × 1080 the totals are 1950 and 1083, so the pixel clock is 126.711 MHz. The
        // result is ignored because a mode that already exists makes xrandr fail; a mode truly
        // missing fails the final call, which names it.
        Xrandr(display(), {QStringLiteral("--newmode"), mode,
                           QString::number(htotal * vtotal * 60 / 1e6, 'f', 3),
                           QString::number(monitor.width()), QString::number(monitor.width() + 10),
                           QString::number(monitor.width() + 20), QString::number(htotal),
                           QString::number(monitor.height()), QString::number(monitor.height() + 1),
                           QString::number(monitor.height() + 2), QString::number(vtotal)});
        Xrandr(display(), {QStringLiteral("--addmode"), output, mode});
        // The outputs are gathered into one call, so the screen size and the monitors' places are
        // applied together.
        arguments << QStringLiteral("--output") << output << QStringLiteral("--mode") << mode
                  << QStringLiteral("--pos")
                  << QStringLiteral("%1x%2").arg(monitor.x()).arg(monitor.y());
        if (i == 0)
            arguments << QStringLiteral("--primary");
    }
    // The driver tells an output connected once it is on, but the server keeps what the last
    // probe found (disconnected) until it probes again, which a plain xrandr call does.
    return Xrandr(display(), arguments) && Xrandr(display(), {});
}

} // namespace testsupport
