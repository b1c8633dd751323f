#pragma once

#include <QIcon>
#include <QString>

// Files that ship beside the program.

// `name` in the program folder; empty when there is no program folder.
QString ProgramFilePath(const QString& name);

// The program itself, as the updater is started: "vantrel-orbilune" in the running program's
// own folder (<prefix>/bin when installed); empty when that folder is unknown.
QString MainProgramPath();

// The help page `topic` ("save.htm") of the program folder's help folder: the one in the
// language of the default locale ("help/de/save.htm") where there is one.
QString HelpPagePath(const QString& topic);
// Opens that page in the desktop's browser; a page that cannot be opened is reported on stderr.
void OpenHelpPage(const QString& topic);

// The application icon ("vantrel-orbilune.png" in the program folder, else the desktop theme's
// icon of that name); a null icon when neither exists.
QIcon ApplicationIcon();
