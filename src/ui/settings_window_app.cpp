#include "ui/settings_window_app.h"

#include "platform/platform_plugin.h"
#include "platform/single_instance.h"
#include "platform/window_activation.h"
#include "settings/translations.h"
#include "ui/program_files.h"
#include "ui/vantrel_orbilune_dlg.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// The name that one settings window per user holds.
constexpr char kWindowInstanceName[] = "Vantrel Orbilune Settings Window";
// How long a later start waits for the open window to take its request.
constexpr int kTellFirstMs = 5000;
// A later start that finds the window ending meanwhile tries again to be the one: this often.
constexpr int kInstanceAttempts = 3;

// What a later start hands on: the Wayland activation token its launcher gave it, so that the
// compositor lets the open window come forward.
QByteArray ActivationToken() {
    return qgetenv("XDG_ACTIVATION_TOKEN");
}

// Brings `window`, or the dialog it has open in front of it, forward with the keyboard focus.
void BringForward(QWidget* window, const QByteArray& token) {
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = window;
    front->show();
    platform::ActivateAsAsked(front->windowHandle(), token);
}

// The single-instance name, held by this process; nothing when another process holds it and
// took this start's request to come forward.
std::unique_ptr<platform::SingleInstance> TakeWindowInstance() {
    for (int attempt = 0; attempt < kInstanceAttempts; ++attempt) {
        auto instance =
            std::make_unique<platform::SingleInstance>(QString::fromLatin1(kWindowInstanceName));
        if (instance->isFirst())
            return instance;
        if (instance->TellFirst(ActivationToken(), kTellFirstMs))
            return nullptr;
    }
    // The open window does not answer: better a second window than none.
    std::fprintf(stderr, "vantrel-orbilune: the settings window that is open does not answer; "
                         "opening another one.\n");
    return std::make_unique<platform::SingleInstance>(QString::fromLatin1(kWindowInstanceName));
}

} // namespace

int RunSettingsWindow(int argc, char** argv) {
    // Qt ends the process when its platform plugin is missing or finds no display: ask first.
    const platform::PlatformChoice platform =
        platform::ChoosePlatform(platform::DisplayFacts::FromProcess(), false);
    if (!platform.Usable()) {
        std::fprintf(stderr,
                     "vantrel-orbilune: there is no display to show the settings window on (%s); "
                     "the background updater is \"vantrel-orbilune /s\".\n",
                     qUtf8Printable(platform.note));
        return 1;
    }
    if (!platform.note.isEmpty())
        std::fprintf(stderr, "vantrel-orbilune: %s; showing on Qt's \"%s\" platform instead.\n",
                     qUtf8Printable(platform.note), qUtf8Printable(platform.plugin));
    qputenv("QT_QPA_PLATFORM", platform.plugin.toLocal8Bit());
    QApplication app(argc, argv);
    // A window is open already: it comes forward instead of a second one.
    std::unique_ptr<platform::SingleInstance> instance = TakeWindowInstance();
    if (!instance)
        return 0;
    QApplication::setDesktopFileName(QStringLiteral("vantrel-orbilune"));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallTranslations(QLocale::system());
    CVantrelOrbiluneDlg window;
    QObject::connect(instance.get(), &platform::SingleInstance::messageReceived, &window,
                     [&window](const QByteArray& token) { BringForward(&window, token); });
    window.exec();
    // The window is closed, though the process may still wait for its render: the next start
    // opens a window of its own.
    instance.reset();
    return 0;
}
