/*
 * Tries UTF-8 first and, on a decoding error, decodes the same bytes again as Latin-1.
 */
#include "platform/text_decoding.h"

#include <QStringDecoder>

namespace platform {

QString DecodeUtf8OrLatin1(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error at once.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace platform
