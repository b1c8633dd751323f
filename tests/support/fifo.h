#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace testsupport {

// A FIFO made for a test at `path`, removed with the object.
class ScopedFifo {
public:
    explicit ScopedFifo(const QString& path);
    ~ScopedFifo();
    ScopedFifo(const ScopedFifo&) = delete;
    ScopedFifo& operator=(const ScopedFifo&) = delete;

    bool IsMade() const { return m_made; }
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    bool m_made = false;
};

// Runs `call` on a thread of its own and waits at most `limit` for it. A call still running then
// is stuck on the FIFO at `fifo`: every reader waiting there for a writer is let go (a writer opens
// the FIFO and closes it at once, so the reader sees its end) until the call returns, so that the
// test fails instead of hanging. Whether the call returned within the limit.
bool ReturnsPromptly(const std::function<void()>& call, const QString& fifo,
                     std::chrono::seconds limit = std::chrono::seconds(10));

} // namespace testsupport
