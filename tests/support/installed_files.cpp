/*
 * Lists files, picks values out of text files and judges a rendered map by sampled colours. The
 * text lookup goes through ReadFile, so an unreadable file gives the same answer as one without
 * the key. The map check averages small patches and reports through gtest instead of returning a
 * result.
 */
#include "support/installed_files.h"

#include "support/temp_home.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

// The mean colour of the 5 x 5 pixels round (cx, cy).
QRgb MeanAround(const QImage& image, int cx, int cy) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x, ++n) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
    return qRgb(r / n, g / n, b / n);
}

} // namespace

std::set<QString> FilesBelow(const QString& root) {
    std::set<QString> files;
    // System also brings in links whose target is missing, which Qt would otherwise skip.
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

// The first matching line wins, and the separator belongs in the key: "Exec=" on "Exec=foo" gives
// "foo".
QString ValueOf(const QString& file, const QString& key) {
    for (const QString& line : QString::fromUtf8(ReadFile(file)).split(QLatin1Char('\n')))
        if (line.startsWith(key))
            return line.mid(key.size());
    return QStringLiteral("<no %1 line in %2>").arg(key, file);
}

void ExpectTheShippedEarthAtMidnightUtc(const QImage& image) {
    // A wrong size returns here, before a pixel outside the image is read.
    ASSERT_EQ(image.size(), QSize(360, 180));
    const QRgb australia = MeanAround(image, 180 + 134, 90 + 25);
    const QRgb pacific = MeanAround(image, 180 - 150, 90);
    EXPECT_GT(qRed(australia), qBlue(australia) + 20) << std::hex << australia;
    EXPECT_GT(qBlue(pacific), qRed(pacific) + 20) << std::hex << pacific;
}

} // namespace testsupport
