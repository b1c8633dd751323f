/*
 * Gives window tests their surroundings: a temporary program folder filled from the build, a
 * settings file at a path taken from the environment, and a timer that answers a modal message
 * box. HOME and XDG_CONFIG_HOME must be set before the settings functions run, as they are read
 * afresh on each call.
 */
#include "ui/window_fixture.h"

#include "support/temp_home.h"
#include "support/test_maps.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace testsupport {

WindowTestFolder::WindowTestFolder() {
    EnsureWidgetApplication();
    const QString build = QStringLiteral(BUILD_PROGRAM_DIR);
    for (const char* name :
         {"general.ico", "images.ico", "layers.ico", "advanced.ico", "vantrel-orbilune.png"})
        QFile::copy(build + u'/' + QLatin1String(name), path() + u'/' + QLatin1String(name));
    QDir().mkpath(path() + QStringLiteral("/help"));
    for (const QString& page : QDir(build + QStringLiteral("/help")).entryList(QDir::Files))
        QFile::copy(build + QStringLiteral("/help/") + page,
                    path() + QStringLiteral("/help/") + page);
    // Put in force once the files are in place. As the member declared after m_dir it is destroyed
    // first, before the temporary folder is removed.
    m_folder = std::make_unique<ScopedProgramFolder>(path());
}

QString HivePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vantrel-orbilune/registry");
}

QByteArray ReadHive() {
    return ReadFile(HivePath());
}

// `extra` lands in the section opened here unless it starts one of its own, and it begins on a
// fresh line.
void WriteQuickHive(const QByteArray& extra) {
    const QString home = qEnvironmentVariable("HOME");
    WriteDayAndNightMaps(home);
    QDir().mkpath(QFileInfo(HivePath()).absolutePath());
    WriteFile(HivePath(), "[Software\\Vantrel\\Vantrel Orbilune]\n"
                          "\"MajorVer\"=dword:00000002\n"
                          "\"MinorVer\"=dword:00000016\n"
                          "\"DrawClouds\"=dword:00000000\n"
                          "\"AutoBM2\"=dword:00000000\n"
                          "\"Terminator\"=dword:00000000\n"
                          "\"SrcImgPath\"=\"" +
                              home.toUtf8() + "/day.png\"\n\"Src2ImgPath\"=\"" + home.toUtf8() +
                              "/night.png\"\n" + extra);
}

// A modal box holds up its caller in a nested event loop, where timers still fire, so the box is
// found by polling every 10 ms. The deadline counts from construction, not from the action that
// shows the box.
MessageBoxCatcher::MessageBoxCatcher(int seconds) : m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(10);
    QObject::connect(m_timer.get(), &QTimer::timeout,
                     [this, deadline = QDeadlineTimer(seconds * 1000)] {
                         if (deadline.hasExpired()) {
                             m_timer->stop();
                             return;
                         }
                         auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         if (!box)
                             return;
                         // Stopped before the box closes, so one catcher answers one box. The '|'
                         // keeps m_text from being null even for a box without caption and text,
                         // which seen() relies on.
                         m_timer->stop();
                         m_text = box->windowTitle() + u'|' + box->text();
                         box->done(QMessageBox::Ok);
                     });
    m_timer->start();
}

// Defined here because the header only declares QTimer, and unique_ptr needs the complete type to
// delete it.
MessageBoxCatcher::~MessageBoxCatcher() = default;

} // namespace testsupport
