#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Calls `act` with the next modal dialog of type T as soon as it is open, from inside the
// dialog's own event loop, so that a test can look at it and then accept or reject it.
// Call it before the click that opens the dialog. A dialog that has not opened within
// `seconds` fails the test.
template <class T> void WhenDialogOpens(std::function<void(T*)> act, int seconds = 20) {
    auto* timer = new QTimer(qApp);
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, act, seconds] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool late = waited->elapsed() > seconds * 1000;
        if (!dialog && !late)
            return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (dialog)
            act(dialog);
        else
            ADD_FAILURE() << "no dialog opened within " << seconds << " s";
    });
    timer->start(10);
}

} // namespace testsupport
