#pragma once

#include <QImage>
#include <QString>

#include <set>

namespace testsupport {

// Every file and link below `root`, as paths relative to it.
std::set<QString> FilesBelow(const QString& root);

// The line of a text file that starts with `key`, without the key; a line saying that there is
// none when no line does.
QString ValueOf(const QString& file, const QString& key);

// The mean colour of the 5 x 5 pixels round (cx, cy).
QRgb MeanAround(const QImage& image, int cx, int cy);

} // namespace testsupport
