#include "settings/diagnostic_log.h"

#include "platform/file_name.h"
#include "settings/file_locations.h"
#include "settings/log_line_text.h"
#include "settings/version.h"
#include "settings/vo_settings.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

std::mutex g_observerMutex;
std::function<void(const QString&)> g_observer;

// The observer runs with the mutex held, so it must not call WriteLog or SetLogObserver itself:
// the mutex is not recursive. In return, once SetLogObserver is back, the previous observer is no
// longer running in another thread.
void Notify(const QString& message) {
    std::lock_guard lock(g_observerMutex);
    if (g_observer)
        g_observer(message);
}

QByteArray TimeStamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[64];
    // tm counts years from 1900 and months from 0. Nanoseconds are cut down to milliseconds, not
    // rounded: 45678901 becomes "045".
    std::snprintf(stamp, sizeof stamp,
                  "%04d-%02d-%02d %02d:%02d:%02d.%03ld: ", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, now.tv_nsec / 1000000);
    return QByteArray(stamp);
}

// Past this size the log is renamed to "....1" (the one before goes) and a new one started.
constexpr off_t kLogRotateBytes = off_t(1) << 20;

// Opens the log for appending, never through a link: a link planted in its place is removed
// and a file of our own made instead.
int OpenLog(const QByteArray& path) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    int fd = ::open(path.constData(), kFlags | O_NONBLOCK, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(path.constData()) == 0)
        fd = ::open(path.constData(), kFlags | O_EXCL | O_NONBLOCK, 0644);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd); // a FIFO or a device by that name is not our log
        return -1;
    }
    return fd;
}

// When the open log `fd` has grown past its limit, renames it to "path.1" and gives the
// descriptor of a new one instead. The processes that write the log take turns at this, so
// that each log is renamed once.
int RotatedIfFull(int fd, const QByteArray& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size < kLogRotateBytes)
        return fd;
    if (::flock(fd, LOCK_EX) != 0)
        return fd;
    struct stat named {};
    // Another process may have renamed it meanwhile: then the name is a new log already.
    const bool still = ::stat(path.constData(), &named) == 0 && named.st_ino == status.st_ino &&
                       named.st_dev == status.st_dev;
    if (still && ::rename(path.constData(), (path + ".1").constData()) != 0) {
        ::flock(fd, LOCK_UN);
        return fd;
    }
    ::close(fd); // and the lock with it
    return OpenLog(path);
}

void AppendInOneWrite(const QString& path, const QByteArray& line) {
    const QByteArray name = platform::FileNameBytes(path);
    int fd = OpenLog(name);
    if (fd < 0)
        return;
    fd = RotatedIfFull(fd, name);
    if (fd < 0)
        return;
    ssize_t written;
    do {
        written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
    } while (written < 0 && errno == EINTR);
    ::close(fd);
}

// "OS Version <system> (<major>.<minor>.<patch> <build>)." from uname.
QString SystemVersionText() {
    utsname name{};
    if (::uname(&name) != 0)
        return QString();
    // Numbers that sscanf does not reach stay 0. A release of "6.8.0-45-generic" gives 6, 8 and 0,
    // and the rest is ignored.
    int major = 0, minor = 0, patch = 0;
    std::sscanf(name.release, "%d.%d.%d", &major, &minor, &patch);
    return QStringLiteral("OS Version %1 (%2.%3.%4 %5).")
        .arg(QString::fromLocal8Bit(name.sysname))
        .arg(major)
        .arg(minor)
        .arg(patch)
        .arg(QString::fromLocal8Bit(name.version));
}

} // namespace

QString GetLogFilePath() {
    const QString desktop = GetDesktopFolderPath();
    return desktop.isEmpty() ? QString()
                             : desktop + QStringLiteral("/Vantrel Orbilune Log File.log");
}

void SetLogObserver(std::function<void(const QString&)> observer) {
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

void WriteLog(QString message, const CVOSettings& settings) {
    message = LogLineText(message);
    Notify(message);
    // The observer has already had the message by now; only the value 1 switches the file on.
    if (settings.GetEnableLog() != 1)
        return;
    const QString path = GetLogFilePath();
    if (path.isEmpty())
        return;
    AppendInOneWrite(path, TimeStamp() + message.toUtf8() + '\n');
}

void LogVersionInfo(const CVOSettings& settings) {
    WriteLog(QStringLiteral("Vantrel Orbilune Version %1.%2.%3.%4.")
                 .arg(VO_VERSION_MAJOR)
                 .arg(VO_VERSION_MINOR)
                 .arg(VO_VERSION_PATCH)
                 .arg(VO_VERSION_BUILD),
             settings);
    WriteLog(SystemVersionText(), settings);
}

void LogSettingsDump(const CVOSettings& settings) {
    for (const QString& line : settings.DumpLines())
        WriteLog(line, settings);
}
