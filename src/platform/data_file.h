#pragma once

#include <QString>

#include <cerrno>
#include <cstdio>
#include <functional>

class QFile;

namespace platform {

// Why a data file was not opened.
enum class DataFileRefusal {
    None,       // it was opened
    Missing,    // no such file (or an empty path)
    NotRegular, // a folder, a FIFO, a socket or a device: never read as data
    Unreadable, // there, but not to be read by us
};

// A data file (a map, an overlay, a places file, a preview's picture) opened for reading. Only a
// regular file is opened, and opening never waits: a FIFO or a device named by a setting is
// refused at once instead of blocking the reader for ever. The descriptor is closed with the
// object unless it is handed on.
class DataFile {
public:
    explicit DataFile(const QString& path);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    DataFileRefusal Refusal() const { return m_refusal; }
    // The system's error number of a file that was refused (0 when it was opened).
    int ErrorNumber() const { return m_error; }

    // The file as a C stream, which then owns the descriptor; null when it is not open.
    std::FILE* TakeStream();
    // Opens `file` for reading on the descriptor, which it then owns; false when not open.
    bool TakeInto(QFile& file);

private:
    int m_fd = -1;
    DataFileRefusal m_refusal = DataFileRefusal::Missing;
    int m_error = ENOENT;
};

// Called with the path of every data file opened, on the thread that opens it, until replaced
// (an empty function stops it). For tests that check how often a file is read, and (throwing
// std::bad_alloc from it) what a render does when memory runs short as a file is opened.
void SetDataFileOpenObserver(std::function<void(const QString&)> observer);

} // namespace platform
