#pragma once

#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"

namespace desktop {

// The GNOME family's wallpaper in GSettings: GNOME, Unity and Budgie share
// org.gnome.desktop.background, Cinnamon and MATE have schemas of their own. A schema or key
// that is not installed makes the step fail; it never ends the process.
class GSettingsWallpaper : public DesktopWallpaper {
public:
    struct Keys {
        const char* schema;
        QStringList pictureKeys; // the keys that name the picture (those missing are skipped)
        bool asUri;              // file URI (GNOME, Cinnamon) or plain path (MATE)
    };
    static Keys Gnome();
    static Keys Cinnamon();
    static Keys Mate();

    explicit GSettingsWallpaper(Keys keys) : m_keys(std::move(keys)) {}

    QString Name() const override;
    WallpaperStatus SetWallpaperOptions(WallpaperStyle style) override;
    WallpaperStatus ApplyChanges() override;
    QStringList DumpState() const override;

private:
    Keys m_keys;
    const char* m_option = "stretched"; // the picture-options value
};

// The value a picture key gets: an escaped file URI or the path itself.
QString GSettingsPictureValue(const QString& path, bool asUri);

// GNOME and the desktops that use its keys (Unity, Budgie, Pantheon, Pop), Cinnamon and MATE.
DesktopWay GnomeWay();
DesktopWay CinnamonWay();
DesktopWay MateWay();

} // namespace desktop
