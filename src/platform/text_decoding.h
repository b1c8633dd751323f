#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Text from outside (a server's answer, a line of a file the user gave us): UTF-8 when its
// bytes are valid UTF-8, which plain ASCII is, and otherwise each byte one Latin-1 character,
// so that no byte is lost either way. A UTF-8 byte order mark at the start is dropped.
QString DecodeUtf8OrLatin1(const QByteArray& bytes);

} // namespace platform
