#pragma once

#include "platform/system_time.h"
#include "render/output_size.h"

#include <QSize>
#include <QString>

namespace render {

// One picture asked for by the user instead of the wallpaper: the instant it shows (UTC), its
// size in pixels and the file it goes to.
struct SaveRequest {
    platform::SystemTime utc;
    QSize size;
    QString path;
};

// What one picture is to show and where it goes, made by whoever asks for it: the updater's
// scheduler for the wallpaper, the command-line renderer, a save series. The settings say only
// how a picture is drawn (its maps, layers and rotation); nothing of a request is kept in them.
struct RenderRequest {
    // A live picture is the wallpaper: drawn for the screen it is shown on (its labels at the
    // screen's pixel ratio, the day map the blend kept for the day) and saved as the current
    // image. A saved picture is drawn at the size asked for at 96 dots per inch, its day map
    // blended for its own date, and written to its own file; it touches nothing else.
    enum class Kind { Live, Saved };

    Kind kind = Kind::Live;
    platform::SystemTime utc; // the moment shown
    ScreenFacts screen;       // the size drawn at, the panel's side and the screen's pixel ratio
    QString path;             // a saved picture's file; empty for a live one

    // A live picture of `screen` for the moment `utc`.
    static RenderRequest Live(const platform::SystemTime& utc, const ScreenFacts& screen) {
        return {Kind::Live, utc, screen, QString()};
    }
    // The picture `request` asks for, drawn for `screen`'s panel at the request's size.
    static RenderRequest Saved(const SaveRequest& request, const ScreenFacts& screen) {
        return {Kind::Saved,
                request.utc,
                {request.size, screen.panelAlongTop, screen.pixelRatio},
                request.path};
    }

    bool IsSaved() const { return kind == Kind::Saved; }
    QSize Size() const { return screen.size; }
    // The labels are sized for the screen a live picture is shown on; a saved picture keeps 96
    // dots per inch.
    qreal LabelPixelRatio() const { return IsSaved() ? 1.0 : screen.pixelRatio; }
};

} // namespace render
