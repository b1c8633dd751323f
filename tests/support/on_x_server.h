#pragma once

#include "support/x_server.h"
#include "support/xorg_dummy.h"

#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

// The fixture of a test on an X server of its own, ended after the test: Xvfb, or Xorg with its
// dummy driver where a test needs monitors with outputs of their own. Starting one skips the
// test, saying so, where the server (or another program the test needs) is not installed, and
// fails it where the server does not start; either way the start returns false, and the test
// (or its SetUp) returns at once.
class OnXServer : public ::testing::Test {
protected:
    // Xvfb with `screens` screens each `size` large.
    [[nodiscard]] bool StartXvfb(QSize size = QSize(1280, 1024), int screens = 1,
                                 const QStringList& alsoNeeded = {}) {
        StartXvfbOrSkip(size, screens, alsoNeeded);
        return Started();
    }
    // Xorg's dummy driver with DUMMY0, DUMMY1, ... on at `monitors` (see XorgDummy::SetMonitors).
    [[nodiscard]] bool StartXorgDummy(const std::vector<QRect>& monitors) {
        StartXorgDummyOrSkip(monitors);
        return Started();
    }
    void TearDown() override {
        m_xvfb.reset();
        m_xorg.reset();
    }

    // ":N" of the server started.
    QString display() const { return m_xvfb ? m_xvfb->display() : m_xorg->display(); }
    // The dummy driver's server, to change its monitors; null on Xvfb.
    XorgDummy* xorg() const { return m_xorg.get(); }

private:
    static bool Started() { return !IsSkipped() && !HasFatalFailure(); }
    static void SkipUnlessInstalled(const QStringList& programs) {
        for (const QString& program : programs) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                GTEST_SKIP() << program.toStdString()
                             << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    void StartXvfbOrSkip(QSize size, int screens, const QStringList& alsoNeeded) {
        SkipUnlessInstalled(QStringList{QStringLiteral("Xvfb")} + alsoNeeded);
        if (IsSkipped())
            return;
        m_xvfb = std::make_unique<Xvfb>(size, screens);
        ASSERT_FALSE(m_xvfb->display().isEmpty()) << "Xvfb did not start";
    }
    void StartXorgDummyOrSkip(const std::vector<QRect>& monitors) {
        if (!XorgDummy::IsInstalled())
            GTEST_SKIP() << "Xorg's dummy driver is not installed (scripts/install-deps.sh "
                            "installs it)";
        m_xorg = std::make_unique<XorgDummy>();
        ASSERT_FALSE(m_xorg->display().isEmpty()) << m_xorg->log().toStdString();
        ASSERT_TRUE(m_xorg->SetMonitors(monitors)) << m_xorg->log().toStdString();
    }

    std::unique_ptr<Xvfb> m_xvfb;
    std::unique_ptr<XorgDummy> m_xorg;
};

} // namespace testsupport
