#pragma once

#include "desktop/compositor_output.h"

#include <QDBusMessage>

namespace desktop {

// GetCurrentState's reply signature: the serial, the monitors with their modes, the logical
// monitors (where the enabled monitors are placed), and the layout's properties.
inline constexpr char kMutterStateSignature[] =
    "ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}";

// The monitors of Mutter's GetCurrentState reply (org.gnome.Mutter.DisplayConfig): each
// monitor with its current mode, in pixels as shown; enabled when a logical monitor holds it,
// whose place, scale and primary flag it takes. An error when the reply is not such a reply.
CompositorOutputs MutterOutputsFromReply(const QDBusMessage& reply);

// GNOME's monitors, asked from Mutter over the session bus.
CompositorOutputs AskMutterOutputs();

} // namespace desktop
