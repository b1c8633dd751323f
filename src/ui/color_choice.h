#pragma once

#include "settings/vo_settings.h"

#include <QColor>

class QWidget;

// A colour as the settings keep it (0x00BBGGRR; the top byte is not looked at) and back.
QColor ColorFromColorref(Colorref color);
Colorref ColorrefFromColor(const QColor& color);

// Runs the colour dialog, modal over `parent`, with `color` chosen at the start and solid
// colours only. On OK replaces `color` and returns true; on Cancel leaves it and returns false.
// The dialog's custom colours start white when the program starts and keep what the user puts
// there for as long as the program runs.
bool ChooseColor(QWidget* parent, Colorref& color);
