#include "ui/file_problem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// What keeps any file from being read: none chosen, missing, not a file, not readable.
QString AnyFileProblem(const QString& path) {
    if (path.trimmed().isEmpty())
        return QCoreApplication::translate("FileProblem", "No file is chosen.");
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return QCoreApplication::translate("FileProblem", "There is no file %1.").arg(shown);
    if (!info.isFile())
        return QCoreApplication::translate("FileProblem", "%1 is not a file.").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("FileProblem", "%1 cannot be read: %2.")
            .arg(shown, file.errorString());
    return QString();
}

} // namespace

QString PictureFileProblem(const QString& path) {
    if (QString problem = AnyFileProblem(path); !problem.isEmpty())
        return problem;
    QImageReader reader(path);
    if (!reader.canRead())
        return QCoreApplication::translate("FileProblem", "%1 is not a picture that can be read.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

QString TextFileProblem(const QString& path) {
    return AnyFileProblem(path);
}
