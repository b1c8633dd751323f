#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

// Colours as the settings keep them, 0x00BBGGRR, and back.
QColor ColorOfColorref(uint32_t colorref);
uint32_t ColorrefOf(const QColor& color);

// Runs the colour dialog (solid colours, no transparency) starting at `colorref`; true with
// `colorref` replaced by the choice, false and unchanged when cancelled. The dialog's custom
// colours start white when the program starts and are kept from one dialog to the next while
// the program runs; they are not taken from earlier runs.
bool PickColor(QWidget* parent, uint32_t& colorref);
