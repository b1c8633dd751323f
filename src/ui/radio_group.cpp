#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace {

// Only the checked button (or the first while none is) keeps the Tab stop. A button given the
// focus takes the stop itself, so this runs again whenever the check moves.
void GiveTabStopToChecked(const QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    const QAbstractButton* stop = group->checkedButton();
    if (!stop && !buttons.isEmpty())
        stop = buttons.first();
    for (QAbstractButton* button : buttons) {
        const Qt::FocusPolicy policy = button == stop
                                           ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                           : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus);
        button->setFocusPolicy(policy);
    }
}

} // namespace

void GroupRadioButtons(QWidget* parent, std::span<QRadioButton* const> buttons) {
    if (buttons.empty())
        return;
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (QRadioButton* button : buttons)
        group->addButton(button);
    QObject::connect(group, &QButtonGroup::buttonToggled, group,
                     [group](QAbstractButton*, bool) { GiveTabStopToChecked(group); });
    GiveTabStopToChecked(group);
}
