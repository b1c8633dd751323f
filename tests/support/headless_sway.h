#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace testsupport {

// A real sway on wlroots' headless backend, drawing into memory with the pixman renderer, with
// one output HEADLESS-1 of `size`. Its configuration, sockets and runtime folder are in the
// test's home. sway refuses to run as root: as root it runs as user 1000 in a user namespace
// of its own, where it still owns the home. grim reads back what its outputs show.
class HeadlessSway {
public:
    // `ownBackground`: sway runs its own swaybg for `output * bg` commands; without it
    // (swaybg_command -) only the background clients that others start draw the background.
    explicit HeadlessSway(bool ownBackground, QSize size = QSize(320, 240));
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Why no headless sway can run here; empty when one can.
    static QString WhyItCannotRun();

    // Whether it started and said so; then these name its sockets.
    bool isReady() const { return !m_waylandDisplay.isEmpty(); }
    QString waylandDisplay() const { return m_waylandDisplay; }
    QString swaySocket() const { return m_swaySocket; }

    // Runs one sway command (swaymsg); true when sway did it.
    bool Command(const QString& command) const;
    // Adds an output of `size` and gives its name ("HEADLESS-2"), or empty.
    QString AddOutput(QSize size);

    // What `output` shows now, or a null image when grim cannot tell.
    QImage Screenshot(const QString& output) const;
    // Waits until `output` shows `picture` stretched over it (within a few levels per channel
    // for every pixel), for at most `ms`. Returns what it showed last.
    QImage WaitUntilShown(const QString& output, const QImage& picture, int ms = 15000) const;

private:
    QProcessEnvironment ClientEnvironment() const;

    QProcess m_process;
    QString m_waylandDisplay, m_swaySocket;
};

// Whether `shown` is `picture` scaled to its size, within `tolerance` per channel.
bool ShowsPicture(const QImage& shown, const QImage& picture, int tolerance = 6);

} // namespace testsupport
