#pragma once

#include "desktop/desktop_session.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace desktop {

// A Wayland compositor's output (monitor) as the compositor itself tells it. A program that
// runs without a Wayland connection of its own (on Qt's offscreen platform) learns the
// screens' sizes this way.
struct CompositorOutput {
    QString name;      // the connector: "HDMI-A-1", "eDP-1", "HEADLESS-1"
    QSize size;        // in pixels, as the output shows them (turned when the output is)
    qreal scale = 1.0; // pixels per logical pixel
    bool focused = false;
};

// How long a compositor's tool or socket may take to answer, in seconds.
inline constexpr int kCompositorTimeoutSeconds = 10;

// The active outputs of sway's GET_OUTPUTS reply, of `hyprctl monitors -j`'s, and of
// `wlr-randr --json`'s, in the compositor's order; nothing for text that is not such a reply.
std::vector<CompositorOutput> SwayOutputsFromJson(const QByteArray& json);
std::vector<CompositorOutput> HyprlandOutputsFromJson(const QByteArray& json);
std::vector<CompositorOutput> WlrRandrOutputsFromJson(const QByteArray& json);
// The same from wlr-randr's plain listing (the versions without --json): a line
// `NAME "description"` per output, then its "Enabled:", its modes (the one shown marked
// "current"), "Transform:" and "Scale:".
std::vector<CompositorOutput> WlrRandrOutputsFromText(const QByteArray& text);

// The outputs of the compositor that runs: sway through its IPC socket (SWAYSOCK), Hyprland
// through `hyprctl monitors -j` (HYPRLAND_INSTANCE_SIGNATURE), any other wlroots compositor
// through `wlr-randr --json` (WAYLAND_DISPLAY). Empty, and *error (when given) says why, when
// none answers; the tools are run without a shell and with a time-out.
std::vector<CompositorOutput> CompositorOutputs(const DesktopSession& session,
                                                QString* error = nullptr);

// The output a render is made for: the focused one, else the first.
std::optional<CompositorOutput> PrimaryOutput(const std::vector<CompositorOutput>& outputs);

} // namespace desktop
