#include "app/render_scheduler.h"

#include "app/render_decision.h"
#include "platform/freed_memory.h"
#include "platform/named_lock.h"
#include "render/live_render.h"
#include "settings/vo_settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 250;
constexpr int kMsPerMinute = 60 * 1000;
// "Below normal": a few steps nicer than the window thread.
constexpr int kRenderNiceness = 5;

} // namespace

CRenderScheduler::CRenderScheduler(CVOSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &CRenderScheduler::Poll);
    connect(&m_updateTimer, &QTimer::timeout, this, &CRenderScheduler::UpdateTick);
}

CRenderScheduler::~CRenderScheduler() {
    Shutdown();
}

void CRenderScheduler::StartBackground() {
    m_pollTimer.start();
    StartRenderThread();
    // The period is the one loaded at start; a later change takes effect at the next start.
    m_updateTimer.start(
        int(std::min<uint64_t>(uint64_t(m_settings.GetUpdateFreq()) * kMsPerMinute, INT32_MAX)));
}

void CRenderScheduler::StartRenderThread() {
    if (m_shutDown)
        return;
    RenderAttempt attempt;
    attempt.renderRunning = m_renderThread.joinable();
    attempt.saveSeriesRunning = m_settings.m_bSaveMode == 1;
    attempt.fullScreenApp = m_bFullScreenApp;
    attempt.screenSaverRunning =
        m_bFullScreenApp && platform::NamedLockExists(QString::fromLatin1(kScreenSaverLockName));
    attempt.disabled = m_settings.GetDisabled() == 1;
    attempt.firstUpdateDone = m_bFirstUpdateDone;
    attempt.noBootUpdate = m_settings.GetNoBootUpdate() == 1;
    const RenderDecision decision = DecideRender(attempt);
    m_bFirstUpdateDone = decision.firstUpdateDone;
    if (!decision.start)
        return;
    // The render works on the settings as they are now and on the screen as measured here:
    // edits and reloads made while it runs wait for the next render.
    auto snapshot = std::make_unique<CVOSettings>();
    snapshot->CopyFrom(m_settings);
    m_renderFinished = false;
    m_wallpaper.reset();
    m_renderThread = std::thread(RenderThreadProc, std::move(snapshot), m_measure(), &m_wallpaper,
                                 &m_renderFinished);
}

void CRenderScheduler::RenderThreadProc(std::unique_ptr<CVOSettings> settings,
                                        render::ScreenFacts screen,
                                        std::optional<desktop::WallpaperResult>* wallpaper,
                                        std::atomic<bool>* finished) {
    // Linux keeps a nice value per thread: this lowers only the render's priority.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kRenderNiceness);
    *wallpaper = render::RotateImage(*settings, screen).wallpaper;
    *finished = true;
}

void CRenderScheduler::UpdateTick() {
    m_settings.LoadFromRegistry();
    EnableUpdateNow();
    m_pollTimer.start();
    StartRenderThread();
}

void CRenderScheduler::Poll() {
    if (m_renderThread.joinable() && !m_renderFinished)
        return;
    m_pollTimer.stop();
    if (m_renderThread.joinable()) {
        m_renderThread.join();
        // Between renders the process holds only what it uses, not the render's freed maps.
        platform::ReturnFreedMemory();
        if (m_wallpaper)
            emit wallpaperApplied(*std::exchange(m_wallpaper, std::nullopt));
    }
    EnableUpdateNow();
}

void CRenderScheduler::EnableUpdateNow() {
    emit updateNowEnabled(m_settings.GetDisabled() != 1);
}

void CRenderScheduler::OnFullScreenApp(bool open) {
    if (open) {
        m_bFullScreenApp = true;
        return;
    }
    if (m_bFullScreenApp) {
        m_bFullScreenApp = false;
        UpdateTick();
    }
}

void CRenderScheduler::Shutdown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_updateTimer.stop();
    m_pollTimer.stop();
    if (m_renderThread.joinable())
        m_renderThread.join(); // as long as the render takes
}

void CRenderScheduler::FollowPrimaryScreen() {
    auto follow = [this](QScreen* screen) {
        if (!screen)
            return;
        connect(screen, &QScreen::geometryChanged, this,
                [this, last = screen->geometry().size()](const QRect& now) mutable {
                    if (now.size() == last)
                        return;
                    last = now.size();
                    UpdateTick();
                });
    };
    follow(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this, follow](QScreen* screen) {
        follow(screen);
        UpdateTick();
    });
}
