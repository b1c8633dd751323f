/*
 * Gives a settings-window test its surroundings: a temporary program folder filled from the build,
 * a small settings file with its maps, and a timer that answers a message box. The folder and the
 * settings file belong in place before the window is made, and the catcher before the action that
 * opens the box. The settings path is worked out from the environment at each call, so the
 * temporary home has to be set by then.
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
    // The help pages (with those of each language) and the translations.
    for (const QString& sub : {QStringLiteral("help"), QStringLiteral("help/de"),
                               QStringLiteral("help/fr"), QStringLiteral("translations")}) {
        // QFile::copy() does not create folders, so each one is made first. entryList() does not
        // descend either, which is why the language folders are listed by themselves.
        QDir().mkpath(path() + u'/' + sub);
        for (const QString& file : QDir(build + u'/' + sub).entryList(QDir::Files))
            QFile::copy(build + u'/' + sub + u'/' + file, path() + u'/' + sub + u'/' + file);
    }
    // Comes after the copying, so the folder is complete once it takes effect. m_folder is
    // declared after m_dir and so destroyed first: the override ends before the directory is
    // removed.
    m_folder = std::make_unique<ScopedProgramFolder>(path());
}

QString HivePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vantrel-orbilune/registry");
}

QByteArray ReadHive() {
    return ReadFile(HivePath());
}

void WriteQuickHive(const QByteArray& extra) {
    const QString home = qEnvironmentVariable("HOME");
    WriteDayAndNightMaps(home);
    QDir().mkpath(QFileInfo(HivePath()).absolutePath());
    // `extra` lands in this same section, after the last value, so it should be whole lines such
    // as "UpdateFreqMins"=dword:00000014, each with its newline.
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

MessageBoxCatcher::MessageBoxCatcher(int seconds) : m_timer(std::make_unique<QTimer>()) {
    // The timer keeps firing inside the modal box's own event loop, which is how the box is
    // answered while its caller is held up. The deadline is captured once, so it counts from
    // construction.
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
                         // Stopped before the box is closed, so one catcher answers one box and a
                         // later box cannot overwrite the text.
                         m_timer->stop();
                         m_text = box->windowTitle() + u'|' + box->text();
                         box->done(QMessageBox::Ok);
                     });
    m_timer->start();
}

// Defined here because the header just forward-declares QTimer, and std::unique_ptr needs the full
// type to delete it.
MessageBoxCatcher::~MessageBoxCatcher() = default;

} // namespace testsupport
