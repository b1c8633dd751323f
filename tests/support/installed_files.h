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

// Checks that `image` is the shipped day map's Earth of 2006-12-21 00:00 UTC at 360 x 180 (one
// pixel a degree, 180 W at the left edge): at that moment the Sun is over the Pacific, so
// central Australia (134 E, 25 S) shows desert by day and the Pacific at 150 W on the equator
// sea by day.
void ExpectTheShippedEarthAtMidnightUtc(const QImage& image);

} // namespace testsupport
