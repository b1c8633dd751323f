#pragma once

#include "support/on_x_server.h"

#include <QSize>
#include <QStringList>

namespace testsupport {

// The fixture of a test on an Xvfb of its own, started before the test (see OnXServer).
class OnXvfb : public OnXServer {
protected:
    // Its screens each `size` large.
    explicit OnXvfb(QSize size = QSize(1280, 1024), QStringList alsoNeeded = {}, int screens = 1)
        : m_size(size), m_alsoNeeded(std::move(alsoNeeded)), m_screens(screens) {}

    void SetUp() override { (void)StartXvfb(m_size, m_screens, m_alsoNeeded); }

private:
    QSize m_size;
    QStringList m_alsoNeeded;
    int m_screens;
};

} // namespace testsupport
