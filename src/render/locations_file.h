#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

class QIODevice;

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

// A list of places is a few kilobytes. A megabyte holds some 40,000 named cities, more labels
// than the largest picture shows apart; past this the rest of the file is left unread.
inline constexpr qint64 kMaxLocationsBytes = 1024 * 1024;
// As many places as a megabyte of named cities, whatever their lines: a render draws them in
// a fraction of a second.
inline constexpr qint64 kMaxLocations = 50000;

// How reading the file ended.
enum class LocationsEnd {
    AtEnd,    // every line was read
    TooLarge, // the file goes on past its limit; the lines after it were not read
    Failed,   // the device could not be read; the lines after the failure were not read
    TooMany,  // the file names more places than its limit; the lines after the last were not read
};

// Reads the places of the locations file from `file`, opened for reading: one a line, the line
// ending at a line feed, with the carriage returns and line feeds at its end dropped, decoded
// and parsed as above; `onPlace` is called for every line that names a place, in file order.
// No more than `maxBytes` bytes are read, and no more than `maxPlaces` places handed on.
LocationsEnd ReadLocations(QIODevice& file, qint64 maxBytes,
                           const std::function<void(const Place&)>& onPlace,
                           qint64 maxPlaces = std::numeric_limits<qint64>::max());

} // namespace render
