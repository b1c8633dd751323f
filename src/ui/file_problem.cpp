#include "ui/file_problem.h"

#include "platform/data_file.h"
#include "platform/file_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>

namespace {

// The path as a message shows it, a file name's bytes that are not UTF-8 as \xNN.
QString Shown(const QString& path) {
    return platform::ReadableFileNames(QDir::toNativeSeparators(path));
}

// What keeps any file from being read: none chosen, missing, not a file, not readable. The file
// is looked for by its path's own bytes, as the render reads it.
QString AnyFileProblem(const QString& path) {
    if (path.trimmed().isEmpty())
        return QCoreApplication::translate("FileProblem", "No file is chosen.");
    const platform::DataFile file(path);
    switch (file.Refusal()) {
    case platform::DataFileRefusal::None:
        break;
    case platform::DataFileRefusal::Missing:
        return QCoreApplication::translate("FileProblem", "There is no file %1.").arg(Shown(path));
    case platform::DataFileRefusal::NotRegular:
        return QCoreApplication::translate("FileProblem", "%1 is not a file.").arg(Shown(path));
    case platform::DataFileRefusal::Unreadable:
        return QCoreApplication::translate("FileProblem", "%1 cannot be read: %2.")
            .arg(Shown(path), qt_error_string(file.ErrorNumber()));
    }
    return QString();
}

} // namespace

QString PictureFileProblem(const QString& path) {
    if (QString problem = AnyFileProblem(path); !problem.isEmpty())
        return problem;
    platform::DataFile data(path);
    QFile file;
    QImageReader reader(&file);
    if (!data.TakeInto(file) || !reader.canRead())
        return QCoreApplication::translate("FileProblem", "%1 is not a picture that can be read.")
            .arg(Shown(path));
    return QString();
}

QString TextFileProblem(const QString& path) {
    return AnyFileProblem(path);
}
