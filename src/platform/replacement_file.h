#pragma once

#include <QFile>
#include <QString>

namespace platform {

// A file written in full beside its target and then renamed over it, so that a reader sees the
// old file or the new one, never half of one, and a failure leaves the old file. The target is
// named by its path's own bytes (see file_name.h), so any file name can be written. A symbolic
// link at the target is replaced, never followed: the link goes first, so that the file it names
// is never written. The new file has the mode of the file it replaces, or 0666 less the umask.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& path) : m_path(path) {}
    ~ReplacementFile(); // what was not committed is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes the file beside the target; false, with Error() (the system's words for it) and
    // PermissionDenied() telling why, when it cannot be made.
    bool Open();
    // The file being written, open once Open() succeeded.
    QFile& Device() { return m_file; }
    // Writes the file to the disk and renames it over the target; false, the target untouched,
    // when a step fails.
    bool Commit();
    // Removes the file written so far; the target stays as it was.
    void Cancel();

    QString Error() const { return m_error; }
    bool PermissionDenied() const { return m_permissionDenied; }

private:
    bool Fail(); // keeps what errno says

    QString m_path;
    QByteArray m_target;    // the path's bytes
    QByteArray m_temporary; // the file beside it, once made
    QFile m_file;
    QString m_error;
    bool m_permissionDenied = false;
};

} // namespace platform
