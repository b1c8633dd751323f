#pragma once

#include <QString>
#include <QTemporaryFile>

namespace net {

// The file one download is written to: a file of its own beside its destination, named
// "<destination>.XXXXXX.download" with six characters no other download has at the time, so
// that downloads running at once (in threads or processes) never write, check or rename each
// other's files. It is removed when the object goes, whatever way the download ends, unless it
// was put in place of the destination.
class DownloadFile {
public:
    explicit DownloadFile(const QString& destination);
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Makes the file (empty), after removing the files of downloads that were cut off more
    // than an hour ago (a process killed while it downloaded leaves its file behind). False,
    // with the reason in `error`, when it cannot be made.
    bool Create(QString& error);

    QString Path() const { return m_file.fileName(); }

    // Renames the file over the destination in one step, so that a reader sees the old file or
    // the new one, never a mix. Whether that worked; otherwise the file is still removed when
    // the object goes and the destination stays as it was.
    bool PutInPlace();

private:
    void RemoveAbandoned() const;

    QString m_destination;
    QTemporaryFile m_file;
};

} // namespace net
