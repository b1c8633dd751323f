#include "ui/text_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Pixels kept free between a grown control and its neighbour or frame.
constexpr int kGap = 2;
// The narrowest a text is condensed to, in percent of its width.
constexpr int kMinStretch = 85;

bool IsTextControl(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->cursor().shape() != Qt::PointingHandCursor && !label->text().isEmpty();
    return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

bool SharesRows(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The room a control may take: between its neighbours on its row and, inside a group box,
// within the group's margins.
struct Room {
    int left, right; // inclusive pixel columns
};

const QWidget* GroupAround(const QWidget* control, const std::vector<QWidget*>& siblings) {
    for (const QWidget* other : siblings) {
        if (qobject_cast<const QGroupBox*>(other) &&
            other->geometry().contains(control->geometry()))
            return other;
    }
    return nullptr;
}

Room RoomOf(const QWidget* control, const std::vector<QWidget*>& siblings, const QWidget* dialog) {
    const QRect rect = control->geometry();
    Room room{kGap, dialog->width() - 1 - kGap};
    if (const QWidget* group = GroupAround(control, siblings)) {
        // The group's controls begin at a column inside its frame; they may reach as far from
        // the frame's other side.
        const QRect frame = group->geometry();
        int column = rect.left();
        for (const QWidget* other : siblings) {
            if (other != group && frame.contains(other->geometry()))
                column = std::min(column, other->geometry().left());
        }
        room = {column, frame.right() - (column - frame.left())};
    }
    for (const QWidget* other : siblings) {
        const QRect box = other->geometry();
        if (other == control || qobject_cast<const QGroupBox*>(other) || !SharesRows(box, rect))
            continue;
        if (box.left() > rect.left())
            room.right = std::min(room.right, box.left() - 1 - kGap);
        else if (box.right() < rect.right())
            room.left = std::max(room.left, box.right() + 1 + kGap);
    }
    // A control already beyond its room keeps what it has.
    room.left = std::min(room.left, rect.left());
    room.right = std::max(room.right, rect.right());
    return room;
}

void Condense(QWidget* control, int available) {
    QFont font = control->font();
    for (int stretch = 99; stretch >= kMinStretch; --stretch) {
        font.setStretch(stretch);
        control->setFont(font);
        if (control->sizeHint().width() <= available)
            return;
    }
}

} // namespace

void FitTextControls(QWidget* dialog) {
    std::vector<QWidget*> siblings;
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            siblings.push_back(child);
    }
    for (QWidget* control : siblings) {
        if (!IsTextControl(control))
            continue;
        const int needed = control->sizeHint().width();
        QRect rect = control->geometry();
        if (needed <= rect.width())
            continue;
        const Room room = RoomOf(control, siblings, dialog);
        rect.setRight(std::min(room.right, rect.left() + needed - 1));
        if (rect.width() < needed && qobject_cast<QLabel*>(control))
            rect.setLeft(std::max(room.left, rect.right() - needed + 1));
        control->setGeometry(rect);
        if (rect.width() < needed)
            Condense(control, rect.width());
    }
}
