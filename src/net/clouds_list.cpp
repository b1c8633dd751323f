/*
 * Turns the server list's text into addresses, judges whether it is usable and maps a random
 * number to an entry.
 */
#include "net/clouds_list.h"

#include <QUrl>

namespace net {

QStringList ParseCloudsList(QStringView text) {
    QStringList urls;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        if (!line.isEmpty() && line[0] != u'#')
            urls << line.toString();
        // Between "\r" and "\n" lies an empty line, which is skipped, so CRLF needs no special
        // case.
        start = end + 1;
    }
    return urls;
}

bool ListsWebAddress(const QStringList& urls) {
    for (const QString& line : urls) {
        const QUrl url(line);
        if (url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
            !url.host().isEmpty())
            return true;
    }
    return false;
}

qsizetype PickCloudIndex(qsizetype count, int random) {
    const qint64 product = qint64(count) * qint64(random);
    // For 10 entries, 32767 gives 9.9997, cut to 9.
    return qsizetype(double(product) * (1.0 / 32768.0));
}

} // namespace net
