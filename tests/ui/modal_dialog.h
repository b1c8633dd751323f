#pragma once

#include "ui/unexpected_modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

// Calls `act` with the next modal dialog of type T as soon as it is open, from inside the
// dialog's own event loop, so that a test can look at it and then accept or reject it.
// Call it before the click that opens the dialog. A dialog that has not opened within
// `seconds` fails the test. Any other modal window that opens meanwhile, or while `act` runs
// (such as a message box that the dialog opens when it refuses what `act` did), fails the test
// at once and is closed, so that the test goes on instead of waiting for an answer.
template <class T> void WhenDialogOpens(std::function<void(T*)> act, int seconds = 20) {
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    auto* guard =
        new UnexpectedModalGuard([](QWidget* modal) { return qobject_cast<T*>(modal) != nullptr; });
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, guard, act, seconds] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool late = waited->elapsed() > seconds * 1000;
        if (!dialog && !late)
            return;
        timer->stop();
        timer->deleteLater();
        delete guard;
        if (!dialog) {
            ADD_FAILURE() << "no dialog opened within " << seconds << " s";
            return;
        }
        const QPointer<QWidget> acted(dialog);
        {
            UnexpectedModalGuard during([acted](QWidget* modal) { return modal == acted; });
            act(dialog);
        }
        // A dialog that is still open although the test answered it (it refused the answer)
        // would keep the test waiting.
        if (acted && acted->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open after the test answered it: "
                          << DescribedDialog(acted);
            CloseDialog(acted);
        }
    });
    timer->start(10);
}

} // namespace testsupport
