// Two updaters setting the wallpaper at once, each in a process of its own
// (stepped_wallpaper_tool), their steps run in an order the test chooses: whatever the order, the
// desktop's setting never names a picture that is gone, and older pictures still go.
#include "desktop/wallpaper_files.h"

#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>

namespace {

constexpr int kStepMs = 30000; // an upper bound for a step of the tool

// True when process `pid` has the wallpaper lock open: before it says that it applies its
// pictures, it waits for another's lock then (a busy lock is tried again every few
// milliseconds, so no wait shows in /proc/locks).
bool WaitsForALock(qint64 pid) {
    const QString fds = QStringLiteral("/proc/%1/fd/").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System)) {
        char target[4096];
        const ssize_t length =
            ::readlink(QFile::encodeName(fds + fd).constData(), target, sizeof target);
        if (length > 0 && QByteArray(target, length).endsWith("/Wallpapers/.lock"))
            return true;
    }
    return false;
}

// One updater's wallpaper step, held still once its desktop has taken the pictures.
class SteppedUpdater {
public:
    SteppedUpdater(const QProcessEnvironment& environment, const QStringList& arguments) {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(STEPPED_WALLPAPER_TOOL_PATH), arguments);
    }
    ~SteppedUpdater() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kStepMs);
        }
    }

    // Waits until the desktop has taken the pictures (true), or, with `orLocked`, until the
    // process waits for another's lock (false; also when neither comes in time).
    bool WaitUntilApplying(bool orLocked = false) {
        const QDeadlineTimer deadline(kStepMs);
        while (!m_applying && !deadline.hasExpired()) {
            if (m_process.canReadLine())
                m_applying = m_process.readLine().trimmed() == "applying";
            else if (orLocked && WaitsForALock(m_process.processId()))
                return false;
            else if (m_process.state() == QProcess::NotRunning)
                return false;
            else
                m_process.waitForReadyRead(20);
        }
        return m_applying;
    }
    bool IsApplying() const { return m_applying; }

    // Lets the step go on and waits for its end.
    bool GoOnToTheEnd() {
        m_process.write("\n");
        m_applying = false;
        return m_process.waitForFinished(kStepMs) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    bool m_applying = false;
};

// The paths the desktop's setting names.
QStringList Shown(const QString& setting) {
    return QString::fromUtf8(testsupport::ReadFile(setting)).split(u'\n', Qt::SkipEmptyParts);
}

// The paths the desktop's setting names that are gone.
QStringList ShownButGone(const QString& setting) {
    QStringList gone;
    for (const QString& path : Shown(setting)) {
        if (!QFileInfo::exists(path))
            gone << path;
    }
    return gone;
}

TEST(TwoUpdaters, NeitherRemovesAPictureTheDesktopShows) {
    const struct {
        const char* mode; // the desktop takes each monitor's picture, or spans the whole one
        bool laterGoesOnFirst;
    } cases[] = {
        {"monitors", false},
        {"monitors", true},
        {"span", false},
        {"span", true},
    };
    for (const auto& c : cases) {
        const QString name =
            QStringLiteral("%1 %2").arg(QLatin1String(c.mode)).arg(c.laterGoesOnFirst);
        SCOPED_TRACE(name.toStdString());
        const QString home = QDir::homePath() + u'/' + name;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        const QString picture = home + QStringLiteral("/Current Image.bmp");
        QDir().mkpath(home);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        ASSERT_TRUE(image.save(picture, "BMP"));
        const QString setting = home + QStringLiteral("/desktop setting");
        const QStringList arguments{QLatin1String(c.mode), setting, picture};

        SteppedUpdater earlier(environment, arguments);
        ASSERT_TRUE(earlier.WaitUntilApplying());
        // The later one either takes its turn at once or waits for the earlier one's step.
        SteppedUpdater later(environment, arguments);
        later.WaitUntilApplying(true);
        std::pair<SteppedUpdater*, SteppedUpdater*> order{&earlier, &later};
        if (c.laterGoesOnFirst && later.IsApplying())
            std::swap(order.first, order.second);

        ASSERT_TRUE(order.first->GoOnToTheEnd());
        EXPECT_EQ(ShownButGone(setting), QStringList());
        const QStringList shownBefore = Shown(setting);
        ASSERT_TRUE(order.second->IsApplying() || order.second->WaitUntilApplying());
        EXPECT_EQ(ShownButGone(setting), QStringList());
        ASSERT_TRUE(order.second->GoOnToTheEnd());
        EXPECT_EQ(ShownButGone(setting), QStringList());

        // What the desktop showed before the last step is gone once the last step's pictures
        // show.
        const QStringList shownLast = Shown(setting);
        for (const QString& path : shownBefore) {
            if (!shownLast.contains(path)) {
                EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
            }
        }
    }
}

} // namespace
