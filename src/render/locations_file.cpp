#include "render/locations_file.h"

#include "platform/c_number.h"
#include "platform/text_decoding.h"
#include "render/single.h"

#include <QIODevice>
#include <QStringList>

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
                           const std::function<void(const Place&)>& onPlace) {
    qint64 read = 0;
    while (!file.atEnd()) {
        // One byte over the limit tells a file that goes on from one that ends there. (Qt reads
        // a byte less than asked, and refuses to read fewer than one.)
        QByteArray line = file.readLine(maxBytes - read + 2);
        if (line.isEmpty())
            return LocationsEnd::Failed;
        read += line.size();
        if (read > maxBytes)
            return LocationsEnd::TooLarge;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (const auto place = ParseLocationLine(DecodeLocationLine(line)))
            onPlace(*place);
    }
    return LocationsEnd::AtEnd;
}

} // namespace render
