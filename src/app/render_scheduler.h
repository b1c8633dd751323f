#pragma once

#include "desktop/wallpaper_result.h"
#include "render/screen_layout.h"
#include "settings/screen_saver_values.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class CVOSettings;
class QScreen;

// When renders run: the periodic update of a background instance, full-screen applications,
// display changes, and waiting for a render at the end. One render at a time, on a worker
// thread of its own at below-normal priority, whose end comes back to the scheduler's thread
// as a queued call. A render always runs to its end: neither a full-screen application nor the
// close stops it early.
class CRenderScheduler : public QObject {
    Q_OBJECT
public:
    explicit CRenderScheduler(CVOSettings& settings, QObject* parent = nullptr);
    ~CRenderScheduler() override;

    // Background start: a first render attempt, then the periodic update. The next timed
    // attempt comes one update period after the last attempt or render, whatever started it.
    void StartBackground();
    // From now on the settings file is followed: when its values change they are loaded, the
    // periodic update is armed again for the new period (one period after the last attempt, or
    // at once when that moment has passed), and a render is tried at once when anything the
    // picture depends on changed. Needs the application's event loop.
    void FollowSettingsFile();

    // Decides whether to render now and starts the render thread when so.
    void StartRenderThread();
    // "Update Now": a render attempt; "Update Now" is offered again at once when none started,
    // else once the render has ended.
    void UpdateNow();
    // Reloads the settings, then tries a render: the periodic update, a display change, the end
    // of a full-screen application and waking from suspend all come here. One that comes while
    // a render runs is kept, and tried once that render has ended.
    void UpdateTick();
    void OnFullScreenApp(bool open);
    // Hands the pictures of the last render to the desktop once more, on the render thread,
    // without drawing them anew: for a desktop that has started, restarted or made a new
    // monitor's desktop since. Nothing before the first render's wallpaper step or while
    // renders are disabled; one that comes while a render runs is kept until it has ended.
    void HandOverAgain();
    // Where each render learns the monitors it is made for, on the GUI thread: Qt's screens
    // (render::MeasureScreenLayout) unless told otherwise.
    void SetScreenMeasure(std::function<render::ScreenLayout()> measure) {
        m_measure = std::move(measure);
    }
    // From now on a change of the monitors (one added, removed, moved or resized, or another
    // becoming the primary one) comes to UpdateTick, once the burst of changes a hot-plug makes
    // has settled. Needs the GUI application.
    void FollowScreens();
    // Stops the periodic update and waits for a running render; nothing else starts afterwards.
    void Shutdown();
    // As Shutdown, and an update asked for while that render ran is made too, waited for.
    void FinishRenders();
    // A render (or a hand-over) has started and its end has not been taken yet.
    bool renderRunning() const { return m_renderThread.joinable(); }

signals:
    // "Update Now" may be offered: updates are not disabled. Sent whenever that may change.
    void updateNowEnabled(bool enabled);
    // The settings file's values changed and were taken: their registry value names.
    void settingsFollowed(const QStringList& changedValues);
    // A render has ended that set (or tried to set) the wallpaper: what that came to.
    void wallpaperApplied(const desktop::WallpaperResult& result);

private:
    void EnableUpdateNow();
    // On the scheduler's thread once the render thread has ended: joins it, hands on what the
    // render came to, and makes the update asked for meanwhile.
    void OnRenderEnded();
    void OnPeriodicUpdate();
    // The periodic update, due one period after the last timed attempt or render; nothing
    // unless the background start has armed it.
    void ArmPeriodicUpdate();
    void OnSettingsFileChanged();
    void FollowScreen(QScreen* screen);
    void OnScreensChanged();
    // What the render thread does: a whole render, or the last render's pictures handed over
    // again.
    using Job = std::optional<desktop::WallpaperResult> (*)(const CVOSettings& settings,
                                                            const render::ScreenLayout& screens);
    void StartThread(Job job);
    void RenderThreadProc(Job job, std::unique_ptr<CVOSettings> settings,
                          render::ScreenLayout screens);

    CVOSettings& m_settings;
    std::function<render::ScreenLayout()> m_measure = render::MeasureScreenLayout;
    bool m_bFirstUpdateDone = false;
    bool m_bFullScreenApp = false;
    bool m_shutDown = false;
    std::thread m_renderThread; // joinable from a render's start until its end is taken
    // The running render's wallpaper result: written by the render thread, read once it is
    // joined.
    std::optional<desktop::WallpaperResult> m_wallpaper;
    QTimer m_periodicUpdate;
    bool m_timed = false; // the periodic update is in use
    std::chrono::steady_clock::time_point m_lastTick;
    // What was asked for while the render thread ran, to be done once it has ended: an update
    // (which hands its pictures over too), or only the hand-over.
    enum class AfterRender { Nothing, HandOver, Update };
    AfterRender m_afterRender = AfterRender::Nothing;
    bool m_wallpaperHanded = false; // a render's wallpaper step has ended
    // The monitors the last render was drawn for, and a short wait for a burst of changes.
    render::ScreenLayout m_renderedLayout;
    bool m_layoutMeasured = false; // a render has measured the screens
    QTimer m_screensSettle;
};
