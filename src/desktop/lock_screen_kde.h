#pragma once

#include "desktop/lock_screen.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace desktop {

// KDE Plasma's lock screen picture: kscreenlockerrc in the user's config folder, whose
// [Greeter] WallpaperPlugin=org.kde.image and [Greeter][Wallpaper][org.kde.image][General]
// Image=<file URL> and FillMode=<stretch> the greeter reads each time the screen locks. Every
// other group, key and line of the file is kept; the file is replaced as a whole. What it showed
// before is kept as a JSON object of the three keys' values as written, null for a key that
// was missing (which Restore removes again).
class KdeLockScreen : public LockScreenPicture {
public:
    // `configFolder`: the folder of kscreenlockerrc ($XDG_CONFIG_HOME).
    explicit KdeLockScreen(QString configFolder) : m_configFolder(std::move(configFolder)) {}

    QString Name() const override { return QStringLiteral("kscreenlockerrc"); }
    QString Saved() const override;
    bool Shows(const QString& imagePath) const override;
    WallpaperStatus Show(const QString& imagePath) override;
    WallpaperStatus Restore(const QString& saved) override;

    QString FilePath() const;

private:
    WallpaperStatus
    Write(const std::vector<std::pair<const char*, std::optional<QByteArray>>>& changes) const;

    QString m_configFolder;
};

// One key's value as written in a KDE config file's text: `group` is the header's inside
// ("Greeter" or "Greeter][Wallpaper][org.kde.image][General"); nothing when it is missing.
std::optional<QByteArray> KdeConfigValue(const QByteArray& text, const QByteArray& group,
                                         const QByteArray& key);
// The text with that key set to `value` (added at the end of its group, the group at the end
// of the text when missing), or removed for nothing. Every other line stays as it was.
QByteArray WithKdeConfigValue(const QByteArray& text, const QByteArray& group,
                              const QByteArray& key, const std::optional<QByteArray>& value);

// The lock screen of the user's own config folder.
std::unique_ptr<LockScreenPicture> CreateKdeLockScreen();

} // namespace desktop
