#include "support/installed_files.h"

#include "support/temp_home.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace testsupport {

std::set<QString> FilesBelow(const QString& root) {
    std::set<QString> files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

QString ValueOf(const QString& file, const QString& key) {
    for (const QString& line : QString::fromUtf8(ReadFile(file)).split(QLatin1Char('\n')))
        if (line.startsWith(key))
            return line.mid(key.size());
    return QStringLiteral("<no %1 line in %2>").arg(key, file);
}

QRgb MeanAround(const QImage& image, int cx, int cy) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x, ++n) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
    return qRgb(r / n, g / n, b / n);
}

} // namespace testsupport
