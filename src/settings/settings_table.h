#pragma once

// Every persistent setting, in declaration order, as one row:
//
//   X(prefix, Name, "RegistryName", save #, default, accessors, dumped)
//
// The member is m_<prefix><Name>; its type follows from the prefix (see vo_settings.h).
// Save # gives the value's place in a save, and so its line's place in a new hive. A default of
// DataFile{"x"} is the file x in the program folder. Accessors: ACC a Get<Name>/Set<Name> pair, REF
// the same with a getter that assigns into a string passed by reference, NONE no accessors. Dumped:
// DUMP or NODUMP (the settings dump lists the dumped rows in table order).
//
// Monitors says what several monitors show: 0 the primary monitor's picture on each, 1 each its
// own whole Earth at its own size, 2 one Earth across the whole desktop.
//
// MoonlightPercent is how strongly the Moon lights the night side, 0-100 (0: not at all).
// AuroraURL is where the aurora forecast is fetched from.
//
// GeoLatitude and GeoLongitude hold the own position as typed, decimal degrees as text; the
// render judges them (render/own_position.h), so a value that is not a number is kept as it is.
// OldSS and OldLock remember what xscreensaver ran and what the desktop's lock screen showed
// before this system's screen saver took their place, to give it back.
#define VO_PERSISTENT_SETTINGS(X)                                                                  \
    X(cs, Img, "SrcImgPath", 9, DataFile{"Earth by day - ocean ice.jpg"}, REF, DUMP)               \
    X(cs, Img2, "Src2ImgPath", 10, DataFile{"Earth by night - city lights.jpg"}, REF, DUMP)        \
    X(dw, NoonGMT, "NoonUCTPixel", 2, 0u, NONE, DUMP)                                              \
    X(dw, UpdateFreq, "UpdateFreqMins", 3, 15u, ACC, DUMP)                                         \
    X(b, Disabled, "Disabled", 6, 0, ACC, DUMP)                                                    \
    X(b, NoBootUpdate, "NoBootUpdate", 7, 0, ACC, DUMP)                                            \
    X(b, Terminator, "Terminator", 8, 1, ACC, DUMP)                                                \
    X(dw, Mode, "Mode", 4, 1u, NONE, DUMP)                                                         \
    X(dw, NewMode, "NewMode", 5, 1u, ACC, NODUMP)                                                  \
    X(dw, MajorVer, "MajorVer", 41, 0u, NONE, DUMP)                                                \
    X(dw, MinorVer, "MinorVer", 42, 0u, NONE, DUMP)                                                \
    X(dw, CenterTime, "CenterTime", 13, 720u, ACC, DUMP)                                           \
    X(f, CenterLatitude, "CenterLatitude", 39, 0.0f, ACC, DUMP)                                    \
    X(b, FitScreen, "FitScreen", 11, 1, ACC, DUMP)                                                 \
    X(b, Rotate, "Rotate", 12, 0, ACC, DUMP)                                                       \
    X(b, DrawLocations, "DrawLocations", 14, 0, ACC, DUMP)                                         \
    X(cs, PathLocations, "PathLocations", 33, DataFile{"places.csv"}, ACC, DUMP)                   \
    X(cr, ColorLocations, "ColorLocations", 15, 0x000000FFu, ACC, DUMP)                            \
    X(cs, FontLocations, "FontLocations", 36, Text{"Verdana"}, ACC, DUMP)                          \
    X(dw, FontSizeLocations, "FontSizeLocations", 16, 8u, ACC, DUMP)                               \
    X(b, DrawBorders, "DrawBorders", 17, 0, ACC, DUMP)                                             \
    X(cs, PathBorders, "PathBorders", 34, DataFile{"Earth Borders.jpg"}, ACC, DUMP)                \
    X(cr, ColorBorders, "ColorBorders", 19, 0x00FF0000u, ACC, DUMP)                                \
    X(b, DrawZones, "DrawZones", 20, 0, ACC, DUMP)                                                 \
    X(cs, PathZones, "PathZones", 35, DataFile{"Time Zones.jpg"}, ACC, DUMP)                       \
    X(cr, ColorZones, "ColorZones", 21, 0x00808040u, ACC, DUMP)                                    \
    X(b, FontBoldLocations, "FontBoldLocations", 24, 0, ACC, DUMP)                                 \
    X(b, FontItalicLocations, "FontItalicLocations", 25, 0, ACC, DUMP)                             \
    X(dw, MaxNightTrans, "MaxNightTrans", 26, 25u, ACC, DUMP)                                      \
    X(f, Sunset, "Sunset", 40, 6.0f, ACC, DUMP)                                                    \
    X(cs, OldSS, "OldSS", 37, Text{""}, ACC, DUMP)                                                 \
    X(b, DrawClouds, "DrawClouds", 22, 1, ACC, DUMP)                                               \
    X(cr, ColorClouds, "ColorClouds", 23, 0x00C0C0C0u, ACC, DUMP)                                  \
    X(b, GeoLocate, "GeoLocate", 18, 0, ACC, DUMP)                                                 \
    X(cs, GeoName, "GeoName", 38, Text{"You are here"}, ACC, DUMP)                                 \
    X(b, EnableLog, "EnableLog", 28, 0, ACC, DUMP)                                                 \
    X(b, AltUpdate, "AltUpdate", 29, 0, ACC, DUMP)                                                 \
    X(cs, FontZones, "FontZones", 32, Text{"Verdana"}, ACC, DUMP)                                  \
    X(dw, FontSizeZones, "FontSizeZones", 1, 8u, ACC, DUMP)                                        \
    X(b, FontBoldZones, "FontBoldZones", 30, 0, ACC, DUMP)                                         \
    X(b, FontItalicZones, "FontItalicZones", 31, 0, ACC, DUMP)                                     \
    X(b, AutoBM2, "AutoBM2", 27, 1, ACC, DUMP)                                                     \
    X(cs, GeoLatitude, "GeoLatitude", 43, Text{""}, ACC, DUMP)                                     \
    X(cs, GeoLongitude, "GeoLongitude", 44, Text{""}, ACC, DUMP)                                   \
    X(cs, OldLock, "OldLock", 45, Text{""}, ACC, DUMP)                                             \
    X(dw, Monitors, "Monitors", 46, 1u, ACC, DUMP)                                                 \
    X(b, DrawMoon, "DrawMoon", 47, 0, ACC, DUMP)                                                   \
    X(b, DrawSunPoint, "DrawSunPoint", 48, 0, ACC, DUMP)                                           \
    X(dw, MoonlightPercent, "MoonlightPercent", 49, 0u, ACC, DUMP)                                 \
    X(b, DrawAurora, "DrawAurora", 50, 0, ACC, DUMP)                                               \
    X(cs, AuroraURL, "AuroraURL", 51,                                                              \
      Text{"https://services.swpc.noaa.gov/json/ovation_aurora_latest.json"}, ACC, DUMP)
