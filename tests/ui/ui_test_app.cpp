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

// Ends the application, then its Xvfb, when the last test has run. An application left to the
// program's static objects outlives parts of Qt that its end still uses once a Qt dialog has
// been open, and the program would crash on its way out.
class EndApplicationWithTheTests : public ::testing::EmptyTestEventListener {
public:
    EndApplicationWithTheTests(QApplication* app, std::unique_ptr<Xvfb>* xvfb)
        : m_app(app), m_xvfb(xvfb) {}
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        delete m_app;
        m_xvfb->reset();
    }

private:
    QApplication* m_app;
    std::unique_ptr<Xvfb>* m_xvfb;
};

} // namespace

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
    auto* app = new QApplication(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new EndApplicationWithTheTests(app, &xvfb));
}

bool SaveScreenshot(QWidget* widget, const QString& path) {
    return widget->grab().save(path, "PNG");
}

} // namespace testsupport
