#pragma once

#include "support/temp_home.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <map>

namespace testsupport {

// The real updater, `program /s`, with the test's environment less its display (DISPLAY,
// WAYLAND_DISPLAY, QT_QPA_PLATFORM and SWAYSOCK are left out unless `environment` gives them)
// and with `environment` on top. Its stderr goes to a file of its own in the home folder, which
// nothing has to drain while the test waits. Killed at the end if it still runs.
class UpdaterProcess {
public:
    UpdaterProcess(const QString& program, const std::map<QString, QString>& environment) {
        static int count = 0;
        m_stderrPath = QDir::homePath() + QStringLiteral("/updater-%1.stderr").arg(++count);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SWAYSOCK"})
            env.remove(QString::fromLatin1(name));
        // Its messages in English, whatever the machine's language, unless `environment` asks
        // for another.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        for (const auto& [name, value] : environment)
            env.insert(name, value);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(m_stderrPath);
        m_process.start(program, {QStringLiteral("/s")});
        m_started = m_process.waitForStarted();
    }
    ~UpdaterProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    UpdaterProcess(const UpdaterProcess&) = delete;
    UpdaterProcess& operator=(const UpdaterProcess&) = delete;

    bool Started() const { return m_started; }
    QString StderrText() const { return QString::fromUtf8(ReadFile(m_stderrPath)); }
    QProcess& Process() { return m_process; }
    const QProcess& Process() const { return m_process; }

private:
    QProcess m_process;
    QString m_stderrPath;
    bool m_started = false;
};

} // namespace testsupport
