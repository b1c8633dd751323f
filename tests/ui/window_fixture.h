#pragma once

#include "support/program_folder_override.h"
#include "support/user_files.h"
#include "support/wait_until.h"
#include "ui/ui_test_app.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class CVOSettings;
class QTimer;
class QWidget;

namespace testsupport {

// A program folder of its own for a settings-window test: the page icons, the application
// icon, the help pages and the translations copied from the build's program folder, but no
// programs, so that OK cannot start an updater. The widget application runs on Xvfb.
class WindowTestFolder {
public:
    WindowTestFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedProgramFolder> m_folder;
};

// The settings file of the temporary home, and one that renders quickly: small day and night
// maps in the home, no monthly images, no clouds, no terminator. `extra` is added as it is.
QString HivePath();
QByteArray ReadHive();
void WriteQuickHive(const QByteArray& extra = {});

// Answers the next modal message box with its default button once it appears, and hands over
// its text (empty when none appeared within `seconds`). Call before the action that shows it.
class MessageBoxCatcher {
public:
    explicit MessageBoxCatcher(int seconds = 30);
    ~MessageBoxCatcher();
    // "caption|text" of the box, or a null string when none appeared.
    QString text() const { return m_text; }
    bool seen() const { return !m_text.isNull(); }

private:
    QString m_text;
    std::unique_ptr<QTimer> m_timer;
};

} // namespace testsupport
