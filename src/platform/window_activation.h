#pragma once

#include <QByteArray>

class QWindow;

namespace platform {

// Brings a top-level window forward, un-minimised and with the keyboard focus, because the user
// asked for it elsewhere (started the program again). On X11 the request goes to the window
// manager as a task bar's click does, which focus-stealing prevention lets through; on Wayland
// `token`, the activation token the later start was given, lets the compositor do the same.
void ActivateAsAsked(QWindow* window, const QByteArray& token);

} // namespace platform
