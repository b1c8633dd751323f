#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace platform {
namespace {

// A message is one line; the first instance answers with this one once it has taken it.
constexpr char kTaken[] = "taken\n";
constexpr int kRetryMs = 50;
// How long the first instance waits for a message once a later process has connected.
constexpr int kMessageMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_lock(name),
      m_socketPath(RuntimeFilePath(name + QStringLiteral(".socket"))) {
    m_first = m_lock.isHeld() || !NamedLockExists(name);
    if (m_lock.isHeld())
        Listen();
}

SingleInstance::~SingleInstance() {
    // The socket file goes before the lock does: a later process never finds a stale socket of
    // a holder that has ended.
    if (m_server)
        m_server->close();
}

void SingleInstance::Listen() {
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the lock gets here: a socket file left is one of an ended holder.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        qWarning("cannot listen at %s: %s", qUtf8Printable(m_socketPath),
                 qUtf8Printable(m_server->errorString()));
        m_server.reset();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never writes a whole line is dropped after a while.
        QTimer::singleShot(kMessageMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray message = socket->readLine().chopped(1);
            socket->write(kTaken);
            socket->flush();
            socket->disconnectFromServer();
            emit messageReceived(message);
        });
    }
}

bool SingleInstance::TellFirst(const QByteArray& message, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            QByteArray line = message;
            line.replace('\n', ' ');
            socket.write(line + '\n');
            socket.waitForBytesWritten(int(deadline.remainingTime()));
            while (!socket.canReadLine() &&
                   socket.waitForReadyRead(int(deadline.remainingTime()))) {
            }
            return socket.readLine() == kTaken;
        }
        // The holder may be between taking its lock and listening, or gone.
        if (!NamedLockExists(m_name))
            return false;
        QThread::msleep(kRetryMs);
    }
    return false;
}

} // namespace platform
