#pragma once

#include <QByteArray>
#include <QString>

namespace net {

// The text of a server's answer (the clouds list, the geolocation answer): UTF-8 when its bytes
// are valid UTF-8, which plain ASCII is, and otherwise each byte one Latin-1 character, so that
// no byte is lost either way. A UTF-8 byte order mark at the start is dropped.
QString DecodeServerText(const QByteArray& bytes);

} // namespace net
