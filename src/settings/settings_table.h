#pragma once

// Every persistent setting, in declaration order, as one row:
//
//   X(prefix, Name, "RegistryName", load #, save #, default, accessors, dumped)
//
// The member is m_<prefix><Name>; its type follows from the prefix (see vo_settings.h).
// Load # and save # give the value's place in the registry passes. A default of DataFile{"x"}
// is the file x in the program folder. Accessors: ACC a Get<Name>/Set<Name> pair, REF the same
// with a getter that assigns into a string passed by reference, NONE no accessors. Dumped: DUMP
// or NODUMP (the settings dump lists the dumped rows in table order).
#define VO_PERSISTENT_SETTINGS(X)                                                                  \
    X(cs, Img, "SrcImgPath", 33, 9, DataFile{"Earth by day - ocean ice.jpg"}, REF, DUMP)           \
    X(cs, Img2, "Src2ImgPath", 34, 10, DataFile{"Earth by night - city lights.jpg"}, REF, DUMP)    \
    X(dw, NoonGMT, "NoonUCTPixel", 16, 2, 0u, NONE, DUMP)                                          \
    X(dw, UpdateFreq, "UpdateFreqMins", 18, 3, 15u, ACC, DUMP)                                     \
    X(b, Disabled, "Disabled", 24, 6, 0, ACC, DUMP)                                                \
    X(b, NoBootUpdate, "NoBootUpdate", 25, 7, 0, ACC, DUMP)                                        \
    X(b, Terminator, "Terminator", 26, 8, 1, ACC, DUMP)                                            \
    X(dw, Mode, "Mode", 19, 4, 1u, NONE, DUMP)                                                     \
    X(dw, NewMode, "NewMode", 20, 5, 1u, ACC, NODUMP)                                              \
    X(dw, MajorVer, "MajorVer", 21, 41, 0u, NONE, DUMP)                                            \
    X(dw, MinorVer, "MinorVer", 22, 42, 0u, NONE, DUMP)                                            \
    X(dw, CenterTime, "CenterTime", 17, 13, 720u, ACC, DUMP)                                       \
    X(f, CenterLatitude, "CenterLatitude", 35, 39, 0.0f, ACC, DUMP)                                \
    X(b, FitScreen, "FitScreen", 27, 11, 1, ACC, DUMP)                                             \
    X(b, Rotate, "Rotate", 28, 12, 0, ACC, DUMP)                                                   \
    X(b, DrawLocations, "DrawLocations", 10, 14, 0, ACC, DUMP)                                     \
    X(cs, PathLocations, "PathLocations", 37, 33, DataFile{"places.csv"}, ACC, DUMP)               \
    X(cr, ColorLocations, "ColorLocations", 1, 15, 0x000000FFu, ACC, DUMP)                         \
    X(cs, FontLocations, "FontLocations", 38, 36, Text{"Verdana"}, ACC, DUMP)                      \
    X(dw, FontSizeLocations, "FontSizeLocations", 2, 16, 8u, ACC, DUMP)                            \
    X(b, DrawBorders, "DrawBorders", 11, 17, 0, ACC, DUMP)                                         \
    X(cs, PathBorders, "PathBorders", 39, 34, DataFile{"Earth Borders.jpg"}, ACC, DUMP)            \
    X(cr, ColorBorders, "ColorBorders", 4, 19, 0x00FF0000u, ACC, DUMP)                             \
    X(b, DrawZones, "DrawZones", 12, 20, 0, ACC, DUMP)                                             \
    X(cs, PathZones, "PathZones", 40, 35, DataFile{"Time Zones.jpg"}, ACC, DUMP)                   \
    X(cr, ColorZones, "ColorZones", 5, 21, 0x00808040u, ACC, DUMP)                                 \
    X(b, FontBoldLocations, "FontBoldLocations", 14, 24, 0, ACC, DUMP)                             \
    X(b, FontItalicLocations, "FontItalicLocations", 15, 25, 0, ACC, DUMP)                         \
    X(dw, MaxNightTrans, "MaxNightTrans", 23, 26, 25u, ACC, DUMP)                                  \
    X(f, Sunset, "Sunset", 36, 40, 6.0f, ACC, DUMP)                                                \
    X(cs, OldSS, "OldSS", 41, 37, Text{""}, ACC, DUMP)                                             \
    X(b, DrawClouds, "DrawClouds", 13, 22, 1, ACC, DUMP)                                           \
    X(cr, ColorClouds, "ColorClouds", 6, 23, 0x00C0C0C0u, ACC, DUMP)                               \
    X(b, GeoLocate, "GeoLocate", 29, 18, 0, ACC, DUMP)                                             \
    X(cs, GeoName, "GeoName", 42, 38, Text{"You are here"}, ACC, DUMP)                             \
    X(b, EnableLog, "EnableLog", 30, 28, 0, ACC, DUMP)                                             \
    X(b, AltUpdate, "AltUpdate", 31, 29, 0, ACC, DUMP)                                             \
    X(cs, FontZones, "FontZones", 32, 32, Text{"Verdana"}, ACC, DUMP)                              \
    X(dw, FontSizeZones, "FontSizeZones", 3, 1, 8u, ACC, DUMP)                                     \
    X(b, FontBoldZones, "FontBoldZones", 8, 30, 0, ACC, DUMP)                                      \
    X(b, FontItalicZones, "FontItalicZones", 9, 31, 0, ACC, DUMP)                                  \
    X(b, AutoBM2, "AutoBM2", 7, 27, 1, ACC, DUMP)
