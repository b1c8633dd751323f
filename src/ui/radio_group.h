#pragma once

#include <span>

class QRadioButton;
class QWidget;

// Puts the radio buttons of one dialog or page into one exclusive group, the way a dialog's
// radio buttons behave on every desktop: Tab and Shift+Tab reach the group's checked button
// (the first one while none is checked) and skip the others; the arrow keys move within the
// group and check the button they reach. The group lives as a child of `parent`.
void GroupRadioButtons(QWidget* parent, std::span<QRadioButton* const> buttons);
