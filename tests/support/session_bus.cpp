/*
 * Runs a private dbus-daemon for as long as the object lives and points one environment variable
 * at it. The constructor saves the variable, writes a config into the temporary folder, starts the
 * daemon and reads its address from its output. The variable changes only once a whole address
 * line has arrived, so after a failed start address() is empty and the environment is as it was.
 */
#include "support/session_bus.h"

#include "support/temp_home.h"

#include <QDeadlineTimer>
#include <QDir>

#include <cstdlib>

namespace testsupport {
namespace {

constexpr int kStartMs = 60000; // an upper bound for dbus-daemon to print its address

// A session bus that anyone on the machine may use, with no service directories.
QByteArray Config(const QString& socket) {
    return "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:path=" +
           socket.toUtf8() +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

} // namespace

SessionBus::SessionBus(BusRole role)
    : m_dir(QDir::tempPath() + QStringLiteral("/vo-bus-XXXXXX")),
      m_variable(role == BusRole::System ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS") {
    // An unset variable leaves this without a value, which is not the same as set but empty: the
    // destructor then unsets it again.
    if (const char* old = std::getenv(m_variable))
        m_savedAddress = QByteArray(old);
    if (!m_dir.isValid())
        return;
    const QString config = m_dir.path() + QStringLiteral("/bus.conf");
    WriteFile(config, Config(m_dir.path() + QStringLiteral("/bus")));
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With --nofork the process started here stays the daemon itself, so the destructor's kill()
    // reaches it.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address")});
    // Its first line is the address, printed once it listens.
    QByteArray printed;
    const QDeadlineTimer deadline(kStartMs);
    // The line may come in pieces, so output is gathered until its newline. Every wait gets what
    // is left of the one deadline, and a daemon that exits early ends the loop.
    while (!printed.contains('\n') && m_daemon.state() != QProcess::NotRunning &&
           m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        printed += m_daemon.readAllStandardOutput();
    if (!printed.contains('\n'))
        return;
    m_address = QString::fromUtf8(printed.left(printed.indexOf('\n'))).trimmed();
    setenv(m_variable, m_address.toUtf8().constData(), 1);
}

SessionBus::~SessionBus() {
    if (m_savedAddress)
        setenv(m_variable, m_savedAddress->constData(), 1);
    else
        unsetenv(m_variable);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

} // namespace testsupport
