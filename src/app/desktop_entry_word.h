#pragma once

#include <QString>

#include <optional>

// One argument of a desktop entry's Exec key, by the freedesktop.org desktop entry rules, as the
// key's value is written in the file: the argument alone when it holds only plain characters, else
// in double quotes with '"', '`', '$' and '\' escaped by a backslash; then, since Exec is a string
// value, '\', newline, tab and carriage return written as "\\", "\n", "\t" and "\r", and '%'
// doubled (a field code otherwise). Nothing for an empty argument or one holding another control
// character, which a desktop entry cannot hold.
std::optional<QString> DesktopEntryExecWord(const QString& argument);
