#pragma once

#include "desktop/compositor_output.h"
#include "desktop/desktop_session.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace desktop {

// The parsers of the compositors' answers to "which outputs have you?". Each gives every
// output the answer names, enabled or not, in the compositor's order, and nothing for text
// that is not such an answer.

// sway's GET_OUTPUTS reply (an inactive output has no current mode).
std::vector<CompositorOutput> SwayOutputsFromJson(const QByteArray& json);
// `hyprctl monitors -j` (and `monitors all -j`, which names the disabled monitors too).
std::vector<CompositorOutput> HyprlandOutputsFromJson(const QByteArray& json);
// `wlr-randr --json` (wlr-randr 0.3 and later).
std::vector<CompositorOutput> WlrRandrOutputsFromJson(const QByteArray& json);
// wlr-randr's plain listing (the versions without --json, such as Debian 12's 0.2.0): a line
// `NAME "description"` per output, then its "Enabled:", its modes (the one shown marked
// "current"), "Position:", "Transform:" and "Scale:".
std::vector<CompositorOutput> WlrRandrOutputsFromText(const QByteArray& text);

// The compositor's outputs as the way of the desktop that runs asks for them (sway over its
// IPC socket, Hyprland through hyprctl, any other wlroots compositor through wlr-randr, GNOME
// through Mutter's display configuration on the session bus); an answer with only the error
// when that way has no such question or nobody answers. Tools run without a shell and with a
// time-out.
CompositorOutputs AskCompositorOutputs(const DesktopSession& session);

// Whether the desktop that runs can be asked for its outputs.
bool CanAskCompositorOutputs(const DesktopSession& session);

// The output a render is made for: the focused (or primary) one, else the first.
std::optional<CompositorOutput> PrimaryOutput(const std::vector<CompositorOutput>& outputs);

// A transform that turns the output a quarter: "90", "270", "flipped-90", "flipped-270".
bool TurnsAQuarter(const QString& transform);

// `width` × `height` as the output shows them: turned when it is turned a quarter.
QSize ShownSize(int width, int height, bool turned);

} // namespace desktop
