#pragma once

#include "platform/named_lock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace platform {

// One instance per user of something named: the first process to start holds the name (a
// named lock) and listens on a local socket beside it, in the runtime folder; a later process
// hands its message to the first one and ends. Where the runtime folder cannot be used, every
// process counts as the first: each then runs on its own rather than none at all.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // This process is the one instance: it holds the name, or nobody can.
    bool isFirst() const { return m_first; }
    // For a later process: hands `message` to the first one and waits for it to be taken, at
    // most `timeoutMs`. False when the first one did not take it: it has ended meanwhile (the
    // name may be free now) or does not answer.
    bool TellFirst(const QByteArray& message, int timeoutMs);

signals:
    // The first instance: a later process handed this message.
    void messageReceived(const QByteArray& message);

private:
    void Listen();
    void OnConnection();

    QString m_name;
    NamedLock m_lock;
    bool m_first = false;
    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
