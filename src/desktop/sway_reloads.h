#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace desktop {

// Tells when sway reloads its configuration: sway then gives each output the background its
// configuration names, so a picture set through its IPC is gone until it is handed again.
// Subscribed to sway's workspace events on its IPC socket; a "reload" among them is reported.
class SwayReloads : public QObject {
    Q_OBJECT
public:
    // Listens on `socketPath` ($SWAYSOCK); nothing is ever reported when it cannot be reached.
    explicit SwayReloads(const QString& socketPath, QObject* parent = nullptr);
    ~SwayReloads() override;

    bool IsListening() const { return m_fd >= 0; }

signals:
    void reloaded();

private:
    void Read();
    void Close();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_pending; // what has come of a message not yet whole
};

} // namespace desktop
