#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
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

// A button that had the focus without being checked (a mouse press let go elsewhere) took the
// Tab stop when it got the focus; it hands it back to the checked one when the focus leaves.
class TabStopKeeper : public QObject {
public:
    explicit TabStopKeeper(QButtonGroup* group) : QObject(group), m_group(group) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            GiveTabStopToChecked(m_group);
        return QObject::eventFilter(watched, event);
    }

private:
    QButtonGroup* m_group;
};

} // namespace

void GroupRadioButtons(QWidget* parent, std::span<QRadioButton* const> buttons) {
    if (buttons.empty())
        return;
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    auto* keeper = new TabStopKeeper(group);
    for (QRadioButton* button : buttons) {
        group->addButton(button);
        button->installEventFilter(keeper);
    }
    QObject::connect(group, &QButtonGroup::buttonToggled, group,
                     [group](QAbstractButton*, bool) { GiveTabStopToChecked(group); });
    GiveTabStopToChecked(group);
}
