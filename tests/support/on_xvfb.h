#pragma once

#include "support/x_server.h"

#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The fixture of a test on an Xvfb of its own, started before the test and ended after it: the
// test is skipped, saying so, where Xvfb (or another program the test needs) is not installed,
// and fails where Xvfb does not start.
class OnXvfb : public ::testing::Test {
protected:
    // Its screens each `size` large.
    explicit OnXvfb(QSize size = QSize(1280, 1024), QStringList alsoNeeded = {}, int screens = 1)
        : m_size(size), m_alsoNeeded(std::move(alsoNeeded)), m_screens(screens) {}

    void SetUp() override {
        for (const QString& program : QStringList{QStringLiteral("Xvfb")} + m_alsoNeeded) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                GTEST_SKIP() << program.toStdString() << " is not installed";
        }
        m_xvfb = std::make_unique<Xvfb>(m_size, m_screens);
        ASSERT_FALSE(m_xvfb->display().isEmpty()) << "Xvfb did not start";
    }
    void TearDown() override { m_xvfb.reset(); }

    // ":N".
    QString display() const { return m_xvfb->display(); }

private:
    QSize m_size;
    QStringList m_alsoNeeded;
    int m_screens;
    std::unique_ptr<Xvfb> m_xvfb;
};

} // namespace testsupport
