#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// File names as the kernel keeps them are bytes, not text: a name made on another system (a
// Latin-1 "caf\xe9.jpg" on a UTF-8 one) need not be UTF-8. These turn such bytes into a QString
// and back without losing any: UTF-8 sequences become their characters, and each byte that is
// not part of one becomes the lone surrogate U+DC80 to U+DCFF, which turns back into that byte.
// Valid UTF-8 is read and written as UTF-8, so a name that is text is the QString it spells.
// Every path that comes from the command line, the environment or the settings file, and every
// path given to the file system, goes through these instead of QFile::encodeName and
// QFile::decodeName (which put U+FFFD in place of such bytes: another file).

// The bytes of the file name `name` (lone surrogates other than U+DC80 to U+DCFF, which no
// decoded name holds, are written as U+FFFD).
QByteArray FileNameBytes(QStringView name);

// The file name spelled by `bytes`; FileNameBytes gives back exactly `bytes`.
QString FileNameText(QByteArrayView bytes);

// The byte that `c` stands for in a file name's text, when it stands for one (U+DC80 to U+DCFF);
// FileNameText of that byte alone gives `c` back.
std::optional<uchar> EscapedFileNameByte(QChar c);

// `text` (a message naming files) readable as it stands: each byte a file name kept that is not
// UTF-8 is written as \xNN (two upper-case hexadecimal digits: "caf\xE9.jpg"), the rest as it is.
QString ReadableFileNames(QStringView text);

} // namespace platform
