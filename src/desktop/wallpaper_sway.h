#pragma once

#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace desktop {

// sway's wallpaper through its IPC socket ($SWAYSOCK): one "output * bg <picture> stretch"
// command, or with a picture per monitor one "output <name> bg <picture> stretch" for each
// output sway has, in one message. sway hands the pictures to its background client itself.
// Outputs that no monitor names show the primary monitor's picture; monitors that sway lacks
// are reported.
class SwayWallpaper : public DesktopWallpaper {
public:
    explicit SwayWallpaper(QString socketPath);

    QString Name() const override { return QStringLiteral("sway IPC"); }
    bool TakesMonitorPictures() const override { return true; }
    void UseOutputs(SharedOutputs answer) override { m_outputs.Use(std::move(answer)); }
    WallpaperStatus ApplyChanges() override;
    // The outputs' names and their current modes from GET_OUTPUTS (sway does not tell the picture).
    QStringList DumpState() const override;

private:
    QString m_socketPath;
    OutputsOnce m_outputs;
};

// sway's IPC message types that we use.
inline constexpr uint32_t kSwayRunCommand = 0;
inline constexpr uint32_t kSwayGetOutputs = 3;

// "i3-ipc", the payload's length and the type (host byte order), then the payload.
QByteArray SwayIpcMessage(uint32_t type, const QByteArray& payload);

// A message's header as it comes: its payload's length and its type (an event's with the high
// bit set); nothing when the bytes are not sway's.
inline constexpr int kSwayIpcHeaderSize = 14;
struct SwayIpcHeader {
    uint32_t length = 0;
    uint32_t type = 0;
};
std::optional<SwayIpcHeader> ReadSwayIpcHeader(const char* bytes);

// A stream socket connected to sway's IPC socket at `socketPath`, closing on exec; -1 (and
// *error says why) when it cannot be reached.
int ConnectSwaySocket(const QString& socketPath, QString* error);

// The command that shows `path` stretched on `output` ("*": every output), or nothing when the
// path or the name holds a character that sway's command parser and its path expansion cannot
// both pass through (a quote, a backslash, '$' or a control character). The path is quoted
// twice: in single quotes for the word expansion sway does on background paths, and the whole
// in double quotes for the command parser; the name in double quotes.
std::optional<QByteArray> SwayBackgroundCommand(const QString& path,
                                                const QString& output = QStringLiteral("*"));

// sway's outputs, asked over its IPC socket (GET_OUTPUTS).
CompositorOutputs AskSwayOutputs(const QString& socketPath);

// Sends one message and reads the reply's payload; nothing (and *error says why) on failure.
std::optional<QByteArray> SwayIpcRequest(const QString& socketPath, uint32_t type,
                                         const QByteArray& payload, QString* error);

// sway: its session name, or its IPC socket in SWAYSOCK.
DesktopWay SwayWay();

} // namespace desktop
