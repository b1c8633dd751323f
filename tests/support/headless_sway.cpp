/*
 * Runs sway as a child process on a configuration written for the test, sends it commands through
 * swaymsg and reads its picture back through grim. The constructor waits for a file that sway's
 * own exec line writes; the two socket names in it fill the members from which ClientEnvironment()
 * builds the surroundings of the later client processes. WaitUntilShown() takes one Screenshot()
 * after another until ShowsPicture() accepts it or the time is up.
 */
#include "support/headless_sway.h"

#include "support/temp_home.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <unistd.h>

namespace testsupport {
namespace {

constexpr int kStartMs = 20000;
constexpr int kCommandMs = 10000;

bool IsRoot() {
    return ::geteuid() == 0;
}

} // namespace

QString HeadlessSway::WhyItCannotRun() {
    for (const char* tool : {"sway", "swaymsg", "swaybg", "grim"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                .arg(QLatin1String(tool));
    }
    // Tries the namespace out by running `true` in one. execute() gives a negative value when
    // unshare cannot be started, so that counts as a failure too.
    if (IsRoot() && QProcess::execute(QStringLiteral("unshare"),
                                      {QStringLiteral("--user"), QStringLiteral("--map-user=1000"),
                                       QStringLiteral("true")}) != 0)
        return QStringLiteral("running as root without user namespaces, where sway does not run");
    return QString();
}

HeadlessSway::HeadlessSway(bool ownBackground, QSize size) {
    const QString folder = QDir::home().filePath(QStringLiteral("sway"));
    // The exec line below writes ready.new and then renames it within the folder, so that whoever
    // polls for this name finds either no file or a complete one.
    const QString ready = folder + QStringLiteral("/ready");
    QDir().mkpath(folder);
    QByteArray config = "xwayland disable\n";
    config += QStringLiteral("output HEADLESS-1 resolution %1x%2\n")
                  .arg(size.width())
                  .arg(size.height())
                  .toUtf8();
    if (!ownBackground)
        config += "swaybg_command -\n";
    // Its sockets' names, written once it runs: the sign that it is ready.
    config += "exec sh -c 'echo \"$WAYLAND_DISPLAY $SWAYSOCK\" > \"" + QFile::encodeName(ready) +
              ".new\" && mv \"" + QFile::encodeName(ready) + ".new\" \"" +
              QFile::encodeName(ready) + "\"'\n";
    const QString configPath =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/sway/config");
    WriteFile(configPath, config);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Drops the display and sway socket of the session the tests run in, so that they do not reach
    // the new sway.
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // With merged channels stderr goes to this file as well, and no pipe is left that could fill
    // up while nobody reads it.
    m_process.setStandardOutputFile(folder + QStringLiteral("/sway.log"));
    const QStringList sway = {QStringLiteral("sway"), QStringLiteral("-c"), configPath};
    // Without --fork, unshare replaces itself with sway, so m_process is sway itself in both
    // branches and the destructor's signals reach it.
    if (IsRoot())
        m_process.start(QStringLiteral("unshare"),
                        QStringList{QStringLiteral("--user"), QStringLiteral("--map-user=1000"),
                                    QStringLiteral("--map-group=1000")} +
                            sway);
    else
        m_process.start(sway.first(), sway.mid(1));
    if (!m_process.waitForStarted(kStartMs))
        return;
    // Also ends when sway exits early, so that a failed start does not cost the full 20 seconds.
    WaitUntil([&] { return QFileInfo::exists(ready) || m_process.state() != QProcess::Running; },
              kStartMs / 1000.0);
    const QStringList names = QString::fromUtf8(ReadFile(ready)).split(u' ', Qt::SkipEmptyParts);
    // "wayland-1 /run/x.sock" and a newline split into two names; trimmed() takes off the newline
    // that echo added. Any other count leaves both members empty, and isReady() false.
    if (names.size() == 2) {
        m_waylandDisplay = names[0];
        m_swaySocket = names[1].trimmed();
    }
}

HeadlessSway::~HeadlessSway() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks with SIGTERM first so that sway can shut down by itself, and kills it only after ten
    // seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(kCommandMs)) {
        m_process.kill();
        m_process.waitForFinished(kCommandMs);
    }
}

QProcessEnvironment HeadlessSway::ClientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    return env;
}

bool HeadlessSway::Command(const QString& command) const {
    QProcess swaymsg;
    swaymsg.setProcessEnvironment(ClientEnvironment());
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-s"), m_swaySocket, command});
    // waitForFinished() is false on a timeout and when swaymsg never started. The exit code means
    // something only after a normal exit, hence the check before it.
    return swaymsg.waitForFinished(kCommandMs) && swaymsg.exitStatus() == QProcess::NormalExit &&
           swaymsg.exitCode() == 0;
}

QString HeadlessSway::AddOutput(QSize size) {
    // Asks for raw JSON; output that does not parse as an array gives an empty list.
    auto names = [this] {
        QProcess swaymsg;
        swaymsg.setProcessEnvironment(ClientEnvironment());
        swaymsg.start(QStringLiteral("swaymsg"),
                      {QStringLiteral("-s"), m_swaySocket, QStringLiteral("-r"),
                       QStringLiteral("-t"), QStringLiteral("get_outputs")});
        swaymsg.waitForFinished(kCommandMs);
        QStringList list;
        for (const QJsonValue& o : QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).array())
            list << o.toObject().value(u"name").toString();
        return list;
    };
    // Command() tells only success or failure, so the new name is found by comparison: HEADLESS-1
    // before and HEADLESS-1, HEADLESS-2 after gives HEADLESS-2.
    const QStringList before = names();
    if (!Command(QStringLiteral("create_output")))
        return {};
    QString added;
    WaitUntil(
        [&] {
            for (const QString& name : names()) {
                if (!before.contains(name))
                    added = name;
            }
            return !added.isEmpty();
        },
        kCommandMs / 1000.0);
    if (added.isEmpty())
        return {};
    return Command(QStringLiteral("output %1 resolution %2x%3")
                       .arg(added)
                       .arg(size.width())
                       .arg(size.height()))
               ? added
               : QString();
}

QImage HeadlessSway::Screenshot(const QString& output) const {
    QProcess grim;
    grim.setProcessEnvironment(ClientEnvironment());
    grim.start(QStringLiteral("grim"), {QStringLiteral("-o"), output, QStringLiteral("-")});
    if (!grim.waitForFinished(kCommandMs) || grim.exitCode() != 0)
        return {};
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

QImage HeadlessSway::WaitUntilShown(const QString& output, const QImage& picture, int ms) const {
    // Kept outside the lambda so that the last screenshot survives a timeout; it is null if that
    // last grim run failed.
    QImage shown;
    WaitUntil(
        [&] {
            shown = Screenshot(output);
            return ShowsPicture(shown, picture);
        },
        ms / 1000.0);
    return shown;
}

bool ShowsPicture(const QImage& shown, const QImage& picture, int tolerance) {
    if (shown.isNull() || picture.isNull())
        return false;
    // Both images end up with the same size and with 32-bit pixels, so one pair of loop bounds
    // fits both and their lines can be read as QRgb.
    const QImage expected =
        picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    const QImage actual = shown.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // One pixel outside the tolerance settles it. With a tolerance of 6, red 100 against
            // 106 passes and 100 against 107 does not.
            if (qAbs(qRed(a[x]) - qRed(e[x])) > tolerance ||
                qAbs(qGreen(a[x]) - qGreen(e[x])) > tolerance ||
                qAbs(qBlue(a[x]) - qBlue(e[x])) > tolerance)
                return false;
        }
    }
    return true;
}

} // namespace testsupport
