/*
 * Makes a named pipe for a test and times a call against a limit, freeing it from that pipe if it
 * blocks there.
 */
#include "support/fifo.h"

#include <QFile>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

ScopedFifo::ScopedFifo(const QString& path) : m_path(path) {
    // mkfifo fails when the path already exists; m_made is then false and the destructor leaves
    // the existing file alone.
    m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

ScopedFifo::~ScopedFifo() {
    if (m_made)
        ::unlink(QFile::encodeName(m_path).constData());
}

bool ReturnsPromptly(const std::function<void()>& call, const QString& fifo,
                     std::chrono::seconds limit) {
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    const bool prompt = done.wait_for(limit) == std::future_status::ready;
    const QByteArray name = QFile::encodeName(fifo);
    // Repeats because the call may open the FIFO again after being let go once.
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        // Opens only while a reader waits (ENXIO otherwise); its close ends the reader's file.
        const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    thread.join();
    return prompt;
}

} // namespace testsupport
