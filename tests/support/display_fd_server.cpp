/*
 * Launches an X server, reads its display number from its standard output and holds an xcb
 * connection to it until the destructor drops that and stops the process.
 */
#include "support/display_fd_server.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

namespace testsupport {
namespace {

constexpr int kStopMs = 60000; // an upper bound, for a machine with both cores busy

} // namespace

bool DisplayFdServer::Start(const QString& program, const QStringList& arguments, int startMs) {
    m_process.setProgram(program);
    m_process.setArguments(QStringList{QStringLiteral("-displayfd"), QStringLiteral("1")} +
                           arguments);
    // Descriptor 1 is the pipe the number arrives on, so standard error must not be merged into
    // it.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start();
    if (!m_process.waitForStarted())
        return false;
    // It writes its display number once it accepts connections.
    const QDeadlineTimer deadline(startMs);
    // Waits for a whole line, as one read may bring only part of it; a server that exits ends the
    // loop early.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running &&
           !deadline.hasExpired())
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    const QByteArray line = m_process.readLine().trimmed();
    if (line.isEmpty())
        return false;
    // Output of "5\n" gives ":5".
    m_display = QStringLiteral(":") + QString::fromLatin1(line);
    m_session = xcb_connect(m_display.toLatin1().constData(), nullptr);
    return true;
}

DisplayFdServer::~DisplayFdServer() {
    if (m_session)
        xcb_disconnect(m_session);
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // terminate() only asks, so a server still running after kStopMs is killed.
    if (!m_process.waitForFinished(kStopMs)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

} // namespace testsupport
