#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

class QWidget;

// Where the settings window was when it last closed, kept for its next opening: the screen it
// was on (by name) and its place within that screen's available area, in
// $XDG_CONFIG_HOME/vantrel-orbilune/window.ini (not in the settings file, which holds what the
// picture depends on).

// Remembers `window`'s place on the screen it is on.
void SaveWindowPlace(const QWidget& window);

// The top-left corner to open a window of `size` at: the remembered place when its screen is
// still there, moved as little as needed to keep the whole window within that screen's
// available area; nothing when no place is remembered or its screen is gone.
std::optional<QPoint> RememberedWindowPlace(QSize size);
