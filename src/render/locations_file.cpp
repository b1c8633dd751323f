#include "render/locations_file.h"

#include "platform/c_number.h"
#include "platform/text_decoding.h"
#include "render/single.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>

namespace render {

std::optional<Place> ParseLocationLine(const QString& line) {
    QString fields[3];
    int count = 0;
    for (const QString& field : line.split(u',', Qt::SkipEmptyParts)) {
        fields[count++] = field;
        if (count == 3)
            break;
    }
    if (fields[0].isEmpty())
        return std::nullopt;
    return Place{fields[0], Single(platform::ParseLeadingNumber(fields[1])),
                 Single(platform::ParseLeadingNumber(fields[2]))};
}

QString DecodeLocationLine(const QByteArray& bytes) {
    return platform::DecodeUtf8OrLatin1(bytes);
}

LocationsEnd ReadLocations(QIODevice& file, qint64 maxBytes,
                           const std::function<void(const Place&)>& onPlace, qint64 maxPlaces) {
    // A line is read in pieces of at most this many bytes, so that no line costs a buffer of
    // the whole limit. (Qt reads a byte less than asked, and refuses to read fewer than one.)
    constexpr qint64 kPiece = 4096;
    qint64 read = 0, places = 0;
    QByteArray line;
    while (!file.atEnd()) {
        // One byte over the limit tells a file that goes on from one that ends there.
        const QByteArray piece = file.readLine(std::min(maxBytes - read + 2, kPiece + 1));
        if (piece.isEmpty())
            return LocationsEnd::Failed;
        read += piece.size();
        if (read > maxBytes)
            return LocationsEnd::TooLarge;
        line += piece;
        if (!line.endsWith('\n') && !file.atEnd())
            continue;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (const auto place = ParseLocationLine(DecodeLocationLine(line))) {
            if (places++ == maxPlaces)
                return LocationsEnd::TooMany;
            onPlace(*place);
        }
        line.clear();
    }
    return LocationsEnd::AtEnd;
}

} // namespace render
