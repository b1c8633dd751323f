#include "ui/ui_test_app.h"

#include "support/x_server.h"

#include <QApplication>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

namespace testsupport {

void EnsureWidgetApplication() {
    if (QApplication::instance())
        return;
    static std::unique_ptr<Xvfb> xvfb;
    if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        xvfb = std::make_unique<Xvfb>();
        if (!xvfb->display().isEmpty()) {
            qputenv("DISPLAY", xvfb->display().toLatin1());
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qWarning("ui tests: no Xvfb, running on the offscreen platform");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "ui_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

bool SaveScreenshot(QWidget* widget, const QString& path) {
    return widget->grab().save(path, "PNG");
}

} // namespace testsupport
