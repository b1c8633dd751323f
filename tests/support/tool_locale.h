#pragma once

#include <QProcessEnvironment>

namespace testsupport {

// `environment` with a UTF-8 locale of its own, for the command-line tools a test reads values
// back through (gsettings, xfconf-query, dconf, ...): they print what is not ASCII in their
// locale's encoding, so where none is set (a minimal system has no LANG) "Ærø" would come back
// as "?r?". C.UTF-8 is on every system.
inline QProcessEnvironment WithUtf8Locale(QProcessEnvironment environment) {
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

// The test's own environment with that locale.
inline QProcessEnvironment Utf8ToolEnvironment() {
    return WithUtf8Locale(QProcessEnvironment::systemEnvironment());
}

} // namespace testsupport
