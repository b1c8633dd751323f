#pragma once

// What a settings page may ask of the window that holds it.
class ISettingsWindow {
public:
    virtual ~ISettingsWindow() = default;
    // Enables "Update Now" exactly when updates are not disabled in the live settings.
    virtual void EnableUpdateNow() = 0;
    // Every page loads its controls from the live settings again (after a reset, say).
    virtual void ReloadAllPages() = 0;
    // A wallpaper render is under way on the worker thread.
    virtual bool LiveRenderRunning() const = 0;
};
