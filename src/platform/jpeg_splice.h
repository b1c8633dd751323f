#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace platform {

// Joins baseline JPEG files of horizontal bands of one picture into the JPEG file of the whole
// picture. The bands are encoded alike (the same tables and sampling) each from a row that
// starts an MCU row; the first band's file declares a restart interval of exactly its own MCUs.
// Every band then is one restart interval of the whole picture: the first band's file without
// its end marker, then for each further band a restart marker (RST0, RST1, ... RST7, RST0,
// ...) and the band's entropy-coded data, then the end-of-image marker; the frame header takes
// the whole picture's `height`. Empty when a band is not such a file.
QByteArray SpliceJpegBands(const QList<QByteArray>& bands, int height);

} // namespace platform
