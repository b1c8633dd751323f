#include "support/many_scans_jpeg.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace testsupport {

QByteArray ManyScansJpeg(QSize size, int extraScans) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image) || !bytes.endsWith("\xFF\xD9"))
        return {};
    bytes.chop(2);
    // An AC table of its own, number 1, with one code: "0" for an end-of-band run of 2^14 to
    // 2^15 - 1 blocks (symbol 0xE0); each run here is of 2^14 blocks (its 14 extra bits 0), and a
    // run may go on past the scan's end.
    bytes.append("\xFF\xC4\x00\x14\x11\x01", 6);
    bytes.append(15, '\0');
    bytes.append("\xE0", 1);
    const int blocks = ((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    const int runs = (blocks + 16383) / 16384;
    QByteArray data((runs * 15 + 7) / 8, '\0');
    for (int bit = runs * 15; bit < data.size() * 8; ++bit) // 1s to the byte's end
        data[bit / 8] = char(data[bit / 8] | (0x80 >> (bit % 8)));
    // Component 1 alone, DC table 0 and AC table 1, the coefficient 1, no approximation.
    const QByteArray scan = QByteArray("\xFF\xDA\x00\x08\x01\x01\x01\x01\x01\x00", 10) + data;
    bytes.reserve(bytes.size() + qsizetype(extraScans) * scan.size() + 2);
    for (int i = 0; i < extraScans; ++i)
        bytes.append(scan);
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

} // namespace testsupport
