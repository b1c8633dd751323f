#include "render/locations_file.h"

#include "platform/c_number.h"
#include "render/single.h"

#include <QStringDecoder>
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
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace render
