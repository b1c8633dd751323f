#pragma once

#include "support/temp_home.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// fake_desktop_services (see its source for the options) on the bus that
// DBUS_SESSION_BUS_ADDRESS names, for the life of the object.
class FakeDesktopServices {
public:
    explicit FakeDesktopServices(const QStringList& options) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(FAKE_DESKTOP_SERVICES_PATH),
                        QStringList{recordPath()} + options);
        // It says "ready" once its names are on the bus.
        const QDeadlineTimer deadline(60000);
        QByteArray printed;
        while (!printed.contains("ready\n") && m_process.state() != QProcess::NotRunning &&
               m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            printed += m_process.readAllStandardOutput();
        m_ready = printed.contains("ready\n");
    }
    ~FakeDesktopServices() {
        m_process.kill();
        m_process.waitForFinished();
    }
    FakeDesktopServices(const FakeDesktopServices&) = delete;
    FakeDesktopServices& operator=(const FakeDesktopServices&) = delete;

    bool isReady() const { return m_ready; }

    // The calls it has had, each interface, path, member and the arguments ("i:3", "s:text").
    QList<QStringList> Calls() const {
        QList<QStringList> calls;
        for (const QByteArray& line : ReadFile(recordPath()).split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList call;
            for (const QJsonValue& value : QJsonDocument::fromJson(line).array())
                call << value.toString();
            calls << call;
        }
        return calls;
    }
    // Only the members called, in order.
    QStringList Members() const {
        QStringList members;
        for (const QStringList& call : Calls())
            members << call.value(2);
        return members;
    }

private:
    QString recordPath() const { return m_dir.path() + QStringLiteral("/calls.jsonl"); }

    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_ready = false;
};

} // namespace testsupport
