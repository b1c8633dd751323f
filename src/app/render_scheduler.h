#pragma once

#include "desktop/wallpaper_result.h"
#include "render/output_size.h"
#include "settings/screen_saver_values.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class CVOSettings;

// When renders run: the update timer of a background instance, the poll for the end of a
// render, full-screen applications, display changes, and waiting for a render at the end.
// One render at a time, on a worker thread of its own at below-normal priority. A render
// always runs to its end: neither a full-screen application nor the close stops it early.
class CRenderScheduler : public QObject {
    Q_OBJECT
public:
    explicit CRenderScheduler(CVOSettings& settings, QObject* parent = nullptr);
    ~CRenderScheduler() override;

    // Background start: the poll timer, a first render attempt, then the update timer.
    void StartBackground();

    // Decides whether to render now and starts the render thread when so.
    void StartRenderThread();
    // Reloads the settings, then tries a render: the update timer, a display change, the end
    // of a full-screen application and waking from suspend all come here.
    void UpdateTick();
    void OnFullScreenApp(bool open);
    // Where each render learns the screen it is made for, on the GUI thread: Qt's primary
    // screen (render::MeasurePrimaryScreen) unless told otherwise.
    void SetScreenMeasure(std::function<render::ScreenFacts()> measure) {
        m_measure = std::move(measure);
    }
    // From now on a change of the primary screen's size, or another screen becoming the
    // primary one, comes to UpdateTick. Needs the GUI application.
    void FollowPrimaryScreen();
    // Stops the update timer and waits for a running render; nothing else starts afterwards.
    void Shutdown();
    // Starts the poll for the end of a render ("Update Now"): "Update Now" is offered again once
    // no render runs.
    void StartPolling() { m_pollTimer.start(); }
    // A render is recorded: running, or ended and not yet noticed by the poll.
    bool renderRunning() const { return m_renderThread.joinable(); }
    // A render is under way: recorded and not yet ended.
    bool renderInProgress() const { return m_renderThread.joinable() && !m_renderFinished; }

signals:
    // "Update Now" may be offered: updates are not disabled. Sent whenever that may change.
    void updateNowEnabled(bool enabled);
    // A render has ended that set (or tried to set) the wallpaper: what that came to.
    void wallpaperApplied(const desktop::WallpaperResult& result);

private:
    void EnableUpdateNow();
    void Poll();
    static void RenderThreadProc(std::unique_ptr<CVOSettings> settings, render::ScreenFacts screen,
                                 std::optional<desktop::WallpaperResult>* wallpaper,
                                 std::atomic<bool>* finished);

    CVOSettings& m_settings;
    std::function<render::ScreenFacts()> m_measure = render::MeasurePrimaryScreen;
    bool m_bFirstUpdateDone = false;
    bool m_bFullScreenApp = false;
    bool m_shutDown = false;
    std::thread m_renderThread; // joinable while a render is recorded
    std::atomic<bool> m_renderFinished{false};
    // The running render's wallpaper result: written by the render thread, read once it is
    // joined.
    std::optional<desktop::WallpaperResult> m_wallpaper;
    QTimer m_updateTimer; // timer 1
    QTimer m_pollTimer;   // timer 3
};
