#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Answers the next modal dialog of type T that the code under test opens: as soon as a T is
// shown among the top-level windows, `answer` runs on it and must close it. Call it just before
// the code that opens the dialog. Gives up after `seconds` (the dialog never came; the test's
// own checks then fail).
template <class T> void AnswerModal(std::function<void(T*)> answer, int seconds = 30) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    const QDeadlineTimer deadline(seconds * 1000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer), deadline] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                answer(dialog);
                return;
            }
        }
        if (deadline.hasExpired()) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

} // namespace testsupport
