#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace render {

// One line of the locations file.
struct Place {
    QString name;
    float latitude = 0.0f;
    float longitude = 0.0f;
};

// Reads "name,latitude,longitude": empty fields do not count (",,", a leading comma), fields
// after the third are ignored, numbers are read like atof (no number reads as 0). Nothing for
// a line without a name.
std::optional<Place> ParseLocationLine(const QString& line);

// The text of a line of the file: UTF-8, or Latin-1 when the bytes are not valid UTF-8 (a
// byte order mark at the start of the line is dropped).
QString DecodeLocationLine(const QByteArray& bytes);

} // namespace render
