#include "net/download_file.h"

#include "platform/file_name.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace net {

namespace {

// No download runs this long: its deadlines end it well before.
constexpr qint64 kAbandonedAfterSeconds = 60 * 60;

} // namespace

DownloadFile::DownloadFile(const QString& destination)
    : m_destination(destination), m_file(destination + QStringLiteral(".XXXXXX.download")) {
    m_file.setAutoRemove(true);
}

void DownloadFile::RemoveAbandoned() const {
    const QFileInfo destination(m_destination);
    const QString pattern = destination.fileName() + QStringLiteral(".??????.download");
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
    const QFileInfoList found =
        destination.dir().entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : found) {
        if (file.lastModified() < before)
            QFile::remove(file.filePath());
    }
}

bool DownloadFile::Create(QString& error) {
    RemoveAbandoned();
    if (!m_file.open()) {
        error = m_file.errorString();
        return false;
    }
    // Made for the owner alone; readable by all, as any other picture the program writes.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    m_file.close(); // the name stays reserved, and the file is still removed at the end
    return true;
}

bool DownloadFile::PutInPlace() {
    // rename(2) replaces an existing destination in one step; QFile::rename would refuse it.
    if (std::rename(platform::FileNameBytes(Path()).constData(),
                    platform::FileNameBytes(m_destination).constData()) != 0)
        return false;
    m_file.setAutoRemove(false); // its name is free again: nothing of ours is left to remove
    return true;
}

} // namespace net
