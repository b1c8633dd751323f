/*
 * Stretches text controls to the right in place, working in pixels from the geometry the dialog's
 * direct children already have, so they must be laid out first.
 */
#include "ui/widen_cut_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kMarginUnits = 7;

bool ShowsText(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget);
}

// The right-most x that `control` may reach.
int RightLimit(const QWidget* dialog, const QWidget* control, int margin) {
    const QRect rect = control->geometry();
    int limit = dialog->width() - margin;
    for (const QWidget* other : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() also works before the dialog is shown, when isVisible() would be false for
        // every child.
        if (other == control || other->isHidden())
            continue;
        const QRect area = other->geometry();
        if (qobject_cast<const QGroupBox*>(other)) {
            // right() is the last pixel inside, hence the + 1: a box at x 10, 100 wide, with
            // margin 14 gives 109 + 1 - 14 = 96.
            if (area.contains(rect))
                limit = std::min(limit, area.right() + 1 - margin);
        } else if (area.left() > rect.left() && area.top() <= rect.bottom() &&
                   area.bottom() >= rect.top()) {
            limit = std::min(limit, area.left());
        }
    }
    return limit;
}

} // namespace

void WidenCutTexts(QWidget* dialog, DialogBaseUnits base) {
    // With base.x 8 this is 7 * 8 / 4 = 14 pixels.
    const int margin = MulDiv(kMarginUnits, base.x, 4);
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!ShowsText(control))
            continue;
        const int needed = control->sizeHint().width();
        if (needed <= control->width())
            continue;
        const int room = RightLimit(dialog, control, margin) - control->x();
        // The outer max prevents shrinking: width 50, needed 70 and room 40 stay at 50, while room
        // 60 gives 60.
        control->resize(std::max(control->width(), std::min(needed, room)), control->height());
    }
}
