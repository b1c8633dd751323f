#pragma once

#include "desktop/wallpaper_result.h"

#include <QString>

#include <functional>

class CVOSettings;

// Tells the user when a render's picture did not become the wallpaper: one line on stderr and in
// the diagnostic log, once, and again only after a picture has shown in between, so an updater
// that cannot reach its desktop does not repeat itself at every update.
class WallpaperReport {
public:
    using Say = std::function<void(const QString& line)>;
    explicit WallpaperReport(Say say) : m_say(std::move(say)) {}

    void Take(const desktop::WallpaperResult& result, const CVOSettings& settings);

private:
    Say m_say;
    bool m_said = false;
};

// The sentence for a picture that did not show, naming the desktop found; empty when it shows.
QString WallpaperFailureMessage(const desktop::WallpaperResult& result);
