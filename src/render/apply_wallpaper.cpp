/*
 * Puts a picture on the desktop: publishes it as a file with a fresh name, tries the desktop's own
 * backend, and turns to the root window when there is no such backend or it fails. Earlier picture
 * files are cleared only after a success that leaves nothing depending on them. The backends come
 * from factories, either of which may be unset or return null. Failures and state dumps go to the
 * diagnostic log.
 */
#include "render/apply_wallpaper.h"

#include "platform/wallpaper_files.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

namespace render {
namespace {

// "<facility>-><step> Failed: <code>." and the reason on a line of its own.
void LogStepFailure(const platform::DesktopWallpaper& desktop, const char* step,
                    const platform::WallpaperStatus& status, const CVOSettings& settings) {
    if (status.Ok())
        return;
    WriteLog(QStringLiteral("%1->%2 Failed: %3.")
                 .arg(desktop.Name(), QLatin1String(step))
                 .arg(status.code),
             settings);
    if (!status.reason.isEmpty())
        WriteLog(status.reason, settings);
}

// The desktop's own setting, step by step; a failing step never stops the later ones.
bool ApplyPreferred(platform::DesktopWallpaper& desktop, const QString& picture,
                    const CVOSettings& settings, const platform::DesktopWallpaper* rootForDump) {
    // Dumped here and again after the last step, so the log shows the state on both sides of the
    // change.
    DumpDesktopState(desktop, rootForDump, settings);
    const platform::WallpaperStatus options =
        desktop.SetWallpaperOptions(platform::WallpaperStyle::Stretch);
    LogStepFailure(desktop, "SetWallpaperOptions", options, settings);
    const platform::WallpaperStatus set = desktop.SetWallpaper(picture);
    LogStepFailure(desktop, "SetWallpaper", set, settings);
    const platform::WallpaperStatus applied = desktop.ApplyChanges();
    LogStepFailure(desktop, "ApplyChanges", applied, settings);
    DumpDesktopState(desktop, rootForDump, settings);
    // Failed options are logged but do not count: the picture may be shown in another style, and
    // that is no reason to fall back to the root window.
    return set.Ok() && applied.Ok();
}

// The root window: one call, one line when it fails.
bool ApplyFallback(platform::DesktopWallpaper& root, const QString& picture,
                   const CVOSettings& settings) {
    // Unlike the preferred path, this one stops at the first failing step, so `status` holds that
    // step's code and reason when it is logged.
    platform::WallpaperStatus status = root.SetWallpaperOptions(platform::WallpaperStyle::Stretch);
    if (status.Ok())
        status = root.SetWallpaper(picture);
    if (status.Ok())
        status = root.ApplyChanges();
    if (status.Ok())
        return true;
    // Logged without its sign: a code of -5 appears as 5, whereas LogStepFailure writes it as it
    // is.
    WriteLog(QStringLiteral("%1 Failed: %2.").arg(root.Name()).arg(qAbs(status.code)), settings);
    if (!status.reason.isEmpty())
        WriteLog(status.reason, settings);
    return false;
}

} // namespace

// Returns factories only; no backend is created until ApplyWallpaper calls them.
WallpaperBackends WallpaperBackends::FromProcess() {
    return {[] {
                return platform::CreateDesktopWallpaper(
                    platform::DesktopEnvironment::FromProcess());
            },
            [] { return platform::CreateRootWindowWallpaper(); }};
}

QString WallpaperFilesFolder() {
    const QString data = GetAppDataFolderPath();
    // An unknown data folder stays empty; appending to it would give "/Wallpapers" at the root of
    // the file system.
    return data.isEmpty() ? QString() : data + QStringLiteral("/Wallpapers");
}

void ApplyWallpaper(const QString& path, const CVOSettings& settings,
                    const WallpaperBackends& backends) {
    const platform::WallpaperFiles files(WallpaperFilesFolder());
    // A fresh name for this picture; when there is no file to give one to (the save failed and
    // no earlier picture is there), the path itself, as it stands.
    const QString fresh = files.Publish(path);
    const QString picture = fresh.isEmpty() ? path : fresh;

    // Tells a desktop that failed from one that was not there at all; the cleanup at the end
    // depends on the difference.
    bool desktopRefused = false;
    if (std::unique_ptr<platform::DesktopWallpaper> desktop =
            backends.preferred ? backends.preferred() : nullptr) {
        // This root window backend serves only the dumps and is gone at the end of the block. The
        // fallback below creates its own.
        const std::unique_ptr<platform::DesktopWallpaper> rootForDump =
            backends.fallback ? backends.fallback() : nullptr;
        const bool shown = ApplyPreferred(*desktop, picture, settings, rootForDump.get());
        // The name is copied first because the log line is written after the backend has been
        // destroyed.
        const QString name = desktop->Name();
        desktop.reset();
        WriteLog(QStringLiteral("%1 Ref Count: 0.").arg(name), settings);
        if (shown) {
            // Earlier pictures may go only now that the desktop has accepted the new one.
            files.RemoveAllBut(picture);
            return;
        }
        desktopRefused = true;
    }

    const std::unique_ptr<platform::DesktopWallpaper> root =
        backends.fallback ? backends.fallback() : nullptr;
    // Without a root window backend this is false. The new file is then removed, as it also is
    // when the root window shows the picture after the desktop refused it.
    const bool shown = root && ApplyFallback(*root, picture, settings);
    // The root window keeps its own copy of the pixels. A desktop that refused the new file
    // still shows an older one, which must stay.
    if (shown && !desktopRefused)
        files.RemoveAllBut(picture);
    else
        files.Remove(fresh);
}

} // namespace render

void ApplyWallpaper(const QString& path, const CVOSettings& settings) {
    render::ApplyWallpaper(path, settings, render::WallpaperBackends::FromProcess());
}

void DumpDesktopState(const platform::DesktopWallpaper& desktop, const CVOSettings& settings) {
    // Tested before the root window backend is created, so that none is made when nothing would be
    // logged.
    if (settings.GetEnableLog() != 1)
        return;
    const std::unique_ptr<platform::DesktopWallpaper> root = platform::CreateRootWindowWallpaper();
    DumpDesktopState(desktop, root.get(), settings);
}

// Writes the desktop's state between a Begin and an End line, then the root window's in the same
// way. `rootWindow` may be null, which leaves out the second part.
void DumpDesktopState(const platform::DesktopWallpaper& desktop,
                      const platform::DesktopWallpaper* rootWindow, const CVOSettings& settings) {
    if (settings.GetEnableLog() != 1)
        return;
    WriteLog(QStringLiteral("Begin %1 Dump").arg(desktop.Name()), settings);
    for (const QString& line : desktop.DumpState())
        WriteLog(line, settings);
    WriteLog(QStringLiteral("End %1 Dump").arg(desktop.Name()), settings);
    if (rootWindow == nullptr)
        return;
    WriteLog(QStringLiteral("Begin %1 Dump").arg(rootWindow->Name()), settings);
    for (const QString& line : rootWindow->DumpState())
        WriteLog(line, settings);
    WriteLog(QStringLiteral("End %1 Dump").arg(rootWindow->Name()), settings);
}
