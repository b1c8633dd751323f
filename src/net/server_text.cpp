/*
 * Gives server answers and the shipped list one common decoding.
 */
#include "net/server_text.h"

#include "platform/text_decoding.h"

namespace net {

QString DecodeServerText(const QByteArray& bytes) {
    return platform::DecodeUtf8OrLatin1(bytes);
}

} // namespace net
