#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The time of day at the centre of the screen as the General page shows and reads it.

// Minutes after midnight as "hh:mm": hours = minutes / 60 and the rest, each with at least two
// digits (720 shows "12:00", 1440 "24:00", 425 "07:05").
QString FormatCenterTime(uint32_t minutes);

// "hh:mm" text to minutes: the text is cut into tokens at ":" (a run of colons, also a leading
// one, separates; no empty tokens), the first token gives the hours and the second the minutes,
// each read like atoi; a missing token counts 0 and later ones are ignored. The result is
// hours * 60 + minutes, counted in unsigned 32-bit arithmetic, with minutes not limited to
// 0-59: "12" is 720, "1:90" 150, ":30" 1800, "12:30:45" 750, "" 0, "-1:00" 4294967236.
uint32_t ParseCenterTime(QStringView text);

// "hh:mm" as typed into the window: whole hours, optionally a colon and whole minutes, spaces
// around allowed ("12", "7:5", "07:05"). The minutes after midnight, which may be more than a
// day; nothing for other text ("noon", "1:2:3", ":30", "-1:00").
std::optional<uint32_t> ReadCenterTime(QStringView text);
