#pragma once

class QWidget;

// Makes the texts of a dialog's labels, check boxes and radio buttons readable when the
// desktop's font writes them wider than the dialog's template allows (the templates were drawn
// for a narrower font). A control whose text does not fit grows to the right into free room: up
// to the next control on its row and, inside a group box, no nearer to the frame's right side
// than the group's controls begin from its left side. A label then also grows to the left in
// the same way, so its text ends where it ended before. A text that still does not fit is drawn
// condensed, down to 85 % of its width where the font allows. Controls that fit, push buttons,
// edits, lists and labels that act as links (a pointing-hand cursor) are left as they are. Run
// it once, after the controls have their fonts.
void FitTextControls(QWidget* dialog);
