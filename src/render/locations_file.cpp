#include "render/locations_file.h"

#include "platform/c_number.h"
#include "platform/text_decoding.h"
#include "render/single.h"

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

} // namespace render
