#pragma once

#include "ui/unexpected_modal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Answers the next modal dialog of type T that the code under test opens: as soon as a T is
// shown among the top-level windows, `answer` runs on it and must close it. Call it just before
// the code that opens the dialog. Gives up after `seconds` (the dialog never came; the test's
// own checks then fail). Another modal window that opens meanwhile, or while `answer` runs,
// fails the test at once and is closed.
template <class T> void AnswerModal(std::function<void(T*)> answer, int seconds = 30) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    const QDeadlineTimer deadline(seconds * 1000);
    auto* guard =
        new UnexpectedModalGuard([](QWidget* modal) { return qobject_cast<T*>(modal) != nullptr; });
    QObject::connect(
        poll, &QTimer::timeout, poll, [poll, guard, answer = std::move(answer), deadline] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
                    poll->stop();
                    poll->deleteLater();
                    delete guard;
                    const QPointer<QWidget> answered(dialog);
                    {
                        UnexpectedModalGuard during(
                            [answered](QWidget* modal) { return modal == answered; });
                        answer(dialog);
                    }
                    // One that refused the answer would keep the test waiting.
                    if (answered && answered->isVisible()) {
                        ADD_FAILURE() << "the dialog stayed open after the test answered it: "
                                      << DescribedDialog(answered);
                        CloseDialog(answered);
                    }
                    return;
                }
            }
            if (deadline.hasExpired()) {
                poll->stop();
                poll->deleteLater();
                delete guard;
            }
        });
    poll->start();
}

} // namespace testsupport
