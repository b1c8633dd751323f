#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The titles (WM_NAME) of the top-level windows an X server shows, deepest first-level
// children of the root included (window managers reparent).
QStringList TopLevelWindowTitles(const QString& display);

} // namespace testsupport
