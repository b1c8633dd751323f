#include "ui/ui_test_app.h"

#include "support/x_server.h"

#include <QApplication>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

namespace {

// The application and its X server end with the test program, before the exit handlers run:
// Qt's own statics are gone by then.
class WidgetApplication : public ::testing::Environment {
public:
    WidgetApplication() {
        if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            m_xvfb = std::make_unique<Xvfb>();
            if (!m_xvfb->display().isEmpty()) {
                qputenv("DISPLAY", m_xvfb->display().toLatin1());
                qputenv("QT_QPA_PLATFORM", "xcb");
            }
        }
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            qWarning("ui tests: no Xvfb, running on the offscreen platform");
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override {
        m_app.reset();
        m_xvfb.reset();
    }

private:
    int m_argc = 1;
    char m_name[8] = "ui_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<Xvfb> m_xvfb;
    std::unique_ptr<QApplication> m_app;
};

} // namespace

void EnsureWidgetApplication() {
    if (QApplication::instance())
        return;
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);
}

bool SaveScreenshot(QWidget* widget, const QString& path) {
    return widget->grab().save(path, "PNG");
}

} // namespace testsupport
