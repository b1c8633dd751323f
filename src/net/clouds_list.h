#pragma once

#include <QStringList>
#include <QStringView>

namespace net {

// The text of the server list "/clouds.txt" (see DecodeServerText): split at every carriage
// return and every line feed, empty lines skipped, lines beginning with "#" are comments; every
// other line is one image address, taken whole (no trimming), in file order.
QStringList ParseCloudsList(QStringView text);

// Whether any of `urls` is an absolute http or https address with a host: a list without one
// (an error page, say) names no picture that could be fetched.
bool ListsWebAddress(const QStringList& urls);

// The list entry an attempt picks for a random number `random` of 0 to 32767:
// trunc(count x random x 2^-15), so 0 to count - 1. The product is formed in 64 bits, so that
// a long list cannot overflow it.
qsizetype PickCloudIndex(qsizetype count, int random);

} // namespace net
