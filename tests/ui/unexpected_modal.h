#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// How a failure names a dialog: its class, its title, and a message box's text.
inline std::string DescribedDialog(QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"") +
                   widget->windowTitle() + u'"';
    if (auto* box = qobject_cast<QMessageBox*>(widget))
        text += QStringLiteral(": ") + box->text();
    return text.toStdString();
}

// Closes a dialog that nothing in the test answers, so that the code that opened it returns.
inline void CloseDialog(QWidget* widget) {
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}

// While it lives, every modal window that opens and that `expected` does not take fails the
// test at once and is closed: a test never blocks on a dialog it does not answer. The modal
// window that was open when the guard was made (the one the test drives) is expected.
class UnexpectedModalGuard {
public:
    explicit UnexpectedModalGuard(std::function<bool(QWidget*)> expected)
        : m_expected(std::move(expected)), m_before(QApplication::activeModalWidget()) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Check(); });
        m_poll.start(10);
    }
    UnexpectedModalGuard(const UnexpectedModalGuard&) = delete;
    UnexpectedModalGuard& operator=(const UnexpectedModalGuard&) = delete;

    // Fails and closes the active modal window unless it is expected; whether it was.
    bool Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_before || m_expected(modal))
            return true;
        ADD_FAILURE() << "an unexpected dialog opened: " << DescribedDialog(modal);
        CloseDialog(modal);
        return false;
    }

private:
    std::function<bool(QWidget*)> m_expected;
    QPointer<QWidget> m_before;
    QTimer m_poll;
};

} // namespace testsupport
