#pragma once

#include "platform/system_time.h"
#include "render/screen_layout.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The command line of vantrel-orbilune-render.
struct RenderOptions {
    std::optional<platform::SystemTime> utc;           // none: now
    std::optional<QSize> size;                         // none: the primary screen
    std::optional<render::ScreenLayout> monitors;      // --monitors: a whole desktop's picture
    std::vector<std::pair<QString, QString>> settings; // --set Name=Value, in order
    int seriesCount = 1;
    int stepMinutes = 0;
    bool mirrorLog = false;
    QString output;
    // --help (-h) or --version: only that is shown, whatever else the command line holds.
    bool showHelp = false;
    bool showVersion = false;
};

struct RenderOptionsResult {
    std::optional<RenderOptions> options;
    QString error; // why the command line was refused
};

// The largest picture the renderer takes: each side at most this many pixels...
inline constexpr int kMaxOutputSide = 32768;
// ...and at most this many pixels in all (three working bitmaps of 4 bytes a pixel).
inline constexpr qint64 kMaxOutputPixels = qint64(1) << 28;

// Reads the arguments that follow the program name.
RenderOptionsResult ParseRenderOptions(const QStringList& arguments);

QString RenderUsage();

// "vantrel-orbilune-render <version>", the version of the build.
QString RenderVersion();

// The file of image `index` (0 for the first): OUTPUT itself for a single image; otherwise
// 00000001, 00000002, … with OUTPUT's extension in OUTPUT's folder.
QString SeriesOutputPath(const QString& output, int index, int count);
