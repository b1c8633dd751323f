#pragma once

#include <QString>

#include <functional>

class CVOSettings;

// The diagnostic log: "Vantrel Orbilune Log File.log" on the user's desktop, written only while
// logging is switched on, only ever appended to.

// Appends "YYYY-MM-DD hh:mm:ss.mmm: <message>" (local time) as one write, so that processes
// logging at the same moment never mix their lines. Failures lose the line and nothing else.
// A message is always one line: its control characters, line feeds included, are written
// escaped (see LogLineText), here and to the observer alike, so that text from outside can
// neither forge a line nor reach a terminal as a command.
void WriteLog(QString message, const CVOSettings& settings);

// The settings dump (CVOSettings::DumpLines), one message a line.
void LogSettingsDump(const CVOSettings& settings);

// The program-version and system-version lines.
void LogVersionInfo(const CVOSettings& settings);

// Hands every logged message to `observer` as well, whether or not logging is switched on; an
// empty function stops that. For the command-line renderer, which shows the lines and the
// reason of a failed render.
void SetLogObserver(std::function<void(const QString&)> observer);

// The path of the log file; empty when the desktop folder cannot be found or made.
QString GetLogFilePath();
