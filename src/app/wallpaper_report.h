#pragma once

#include "desktop/wallpaper_result.h"

#include <QString>

#include <functional>

class CVOSettings;

// Tells the user what became of a render's picture, on stderr and in the diagnostic log: once it
// shows, which desktop was found, how the picture was set, on which monitors and the file the
// desktop shows, again only when one of these changes; when it did not become the wallpaper,
// why, once, and again only after a picture has shown in between, so an updater that cannot
// reach its desktop does not repeat itself at every update.
class WallpaperReport {
public:
    using Say = std::function<void(const QString& line)>;
    explicit WallpaperReport(Say say) : m_say(std::move(say)) {}

    void Take(const desktop::WallpaperResult& result, const CVOSettings& settings);

private:
    Say m_say;
    bool m_said = false;
    QString m_shownSaid; // the last picture that showed as it was said, its number left out
};

// The sentence for a picture that did not show, naming the desktop found; empty when it shows.
QString WallpaperFailureMessage(const desktop::WallpaperResult& result);

// The sentence for a picture that shows: "KDE Plasma: set through plasmashell on DP-1 and
// HDMI-1, showing <file>"; empty when it does not show.
QString WallpaperShownMessage(const desktop::WallpaperResult& result);
