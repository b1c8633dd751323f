#include "app/render_scheduler.h"

#include "app/render_decision.h"
#include "app/save_series_claim.h"
#include "platform/freed_memory.h"
#include "platform/named_lock.h"
#include "platform/system_time.h"
#include "render/live_render.h"
#include "render/not_enough_memory.h"
#include "settings/settings_file_watch.h"
#include "settings/vo_settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kMsPerMinute = 60 * 1000;
// "Below normal": a few steps nicer than the window thread.
constexpr int kRenderNiceness = 5;
// How long the monitors must be left alone before their change counts: plugging a monitor in
// sends several changes within a few hundred milliseconds.
constexpr int kScreensSettleMs = 500;

bool SameLayout(const render::ScreenLayout& a, const render::ScreenLayout& b) {
    return std::equal(a.monitors.begin(), a.monitors.end(), b.monitors.begin(), b.monitors.end(),
                      [](const render::MonitorFacts& x, const render::MonitorFacts& y) {
                          return x.name == y.name && x.geometry == y.geometry &&
                                 x.pixelRatio == y.pixelRatio && x.panelAlongTop == y.panelAlongTop;
                      });
}

// Values that a picture does not show: a change of these alone renders nothing at once.
bool ChangesThePicture(const QStringList& changedValues) {
    static const QStringList kNotDrawn = {
        QStringLiteral("UpdateFreqMins"), QStringLiteral("NoBootUpdate"),
        QStringLiteral("MajorVer"),       QStringLiteral("MinorVer"),
        QStringLiteral("OldSS"),          QStringLiteral("OldLock"),
        QStringLiteral("EnableLog"),
    };
    return std::any_of(changedValues.begin(), changedValues.end(),
                       [](const QString& name) { return !kNotDrawn.contains(name); });
}

} // namespace

CRenderScheduler::CRenderScheduler(CVOSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {
    m_periodicUpdate.setSingleShot(true);
    connect(&m_periodicUpdate, &QTimer::timeout, this, &CRenderScheduler::OnPeriodicUpdate);
    m_screensSettle.setSingleShot(true);
    m_screensSettle.setInterval(kScreensSettleMs);
    connect(&m_screensSettle, &QTimer::timeout, this, &CRenderScheduler::OnScreensChanged);
}

CRenderScheduler::~CRenderScheduler() {
    Shutdown();
}

void CRenderScheduler::StartBackground() {
    m_timed = true;
    m_lastTick = std::chrono::steady_clock::now();
    StartRenderThread();
    ArmPeriodicUpdate();
}

void CRenderScheduler::ArmPeriodicUpdate() {
    if (!m_timed || m_shutDown)
        return;
    using namespace std::chrono;
    const milliseconds period(int64_t(m_settings.GetUpdateFreq()) * kMsPerMinute);
    const auto due = duration_cast<milliseconds>(m_lastTick + period - steady_clock::now());
    m_periodicUpdate.start(int(std::clamp<int64_t>(due.count(), 0, INT32_MAX)));
}

void CRenderScheduler::OnPeriodicUpdate() {
    m_lastTick = std::chrono::steady_clock::now();
    UpdateTick();
    ArmPeriodicUpdate();
}

void CRenderScheduler::FollowSettingsFile() {
    auto* watch = new SettingsFileWatch(this);
    connect(watch, &SettingsFileWatch::changed, this, &CRenderScheduler::OnSettingsFileChanged);
}

void CRenderScheduler::OnSettingsFileChanged() {
    if (m_shutDown)
        return;
    CVOSettings stored;
    stored.LoadFromRegistry();
    const QStringList changed = stored.DifferingValues(m_settings);
    if (changed.isEmpty())
        return;
    m_settings.CopyFrom(stored);
    emit settingsFollowed(changed);
    ArmPeriodicUpdate();
    if (ChangesThePicture(changed))
        UpdateTick();
}

void CRenderScheduler::StartRenderThread() {
    if (m_shutDown)
        return;
    RenderAttempt attempt;
    attempt.renderRunning = m_renderThread.joinable();
    attempt.saveSeriesRunning = SaveSeriesRuns();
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
    m_renderedLayout = m_measure();
    m_layoutMeasured = true;
    StartThread([](const CVOSettings& settings, const render::ScreenLayout& screens) {
        // The picture shows the moment its render starts.
        render::RenderOutcome outcome =
            render::RotateImage(settings, platform::GetSystemTimeUtc(), screens);
        // A render given up for want of memory is said where the user looks, not only in the
        // log.
        if (outcome.failure == render::NotEnoughMemoryText())
            std::fprintf(stderr, "vantrel-orbilune: %s\n", qUtf8Printable(outcome.failure));
        return std::move(outcome.wallpaper);
    });
}

void CRenderScheduler::HandOverAgain() {
    if (m_shutDown || !m_wallpaperHanded || m_settings.GetDisabled() == 1)
        return;
    if (renderRunning()) {
        if (m_afterRender == AfterRender::Nothing)
            m_afterRender = AfterRender::HandOver;
        return;
    }
    StartThread([](const CVOSettings& settings, const render::ScreenLayout& screens) {
        return std::optional(render::HandOverAgain(settings, screens));
    });
}

void CRenderScheduler::StartThread(Job job) {
    // The thread works on the settings as they are now and on the screen as measured for the
    // last render: edits and reloads made while it runs wait for the next render.
    auto snapshot = std::make_unique<CVOSettings>();
    snapshot->CopyFrom(m_settings);
    m_wallpaper.reset();
    m_renderThread = std::thread(&CRenderScheduler::RenderThreadProc, this, job,
                                 std::move(snapshot), m_renderedLayout);
    m_lastTick = std::chrono::steady_clock::now();
    ArmPeriodicUpdate();
}

void CRenderScheduler::UpdateNow() {
    StartRenderThread();
    if (!renderRunning())
        EnableUpdateNow();
}

void CRenderScheduler::RenderThreadProc(Job job, std::unique_ptr<CVOSettings> settings,
                                        render::ScreenLayout screens) {
    // Linux keeps a nice value per thread: this lowers only the render's priority.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kRenderNiceness);
    m_wallpaper = job(*settings, screens);
    // Taken by the scheduler's event loop; a scheduler that has gone before drops it.
    QMetaObject::invokeMethod(this, &CRenderScheduler::OnRenderEnded, Qt::QueuedConnection);
}

void CRenderScheduler::UpdateTick() {
    if (m_shutDown)
        return;
    if (renderRunning()) {
        m_afterRender = AfterRender::Update;
        return;
    }
    m_settings.LoadFromRegistry();
    EnableUpdateNow();
    StartRenderThread();
}

void CRenderScheduler::OnRenderEnded() {
    // Shutdown and FinishRenders have joined the render themselves and want nothing more.
    if (m_shutDown || !renderRunning())
        return;
    m_renderThread.join();
    // Between renders the process holds only what it uses, not the render's freed maps.
    platform::ReturnFreedMemory();
    if (m_wallpaper) {
        m_wallpaperHanded = true;
        emit wallpaperApplied(*std::exchange(m_wallpaper, std::nullopt));
    }
    EnableUpdateNow();
    switch (std::exchange(m_afterRender, AfterRender::Nothing)) {
    case AfterRender::Nothing:
        break;
    case AfterRender::HandOver:
        HandOverAgain();
        break;
    case AfterRender::Update:
        UpdateTick();
        break;
    }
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
    m_periodicUpdate.stop();
    if (m_renderThread.joinable())
        m_renderThread.join(); // as long as the render takes
}

void CRenderScheduler::FinishRenders() {
    if (m_shutDown)
        return;
    m_periodicUpdate.stop();
    if (m_renderThread.joinable())
        m_renderThread.join();
    if (std::exchange(m_afterRender, AfterRender::Nothing) == AfterRender::Update) {
        m_settings.LoadFromRegistry();
        StartRenderThread();
    }
    Shutdown();
}

void CRenderScheduler::FollowScreens() {
    for (QScreen* screen : QGuiApplication::screens())
        FollowScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        FollowScreen(screen);
        m_screensSettle.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { m_screensSettle.start(); });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this,
            [this] { m_screensSettle.start(); });
    // The monitors may have changed between the render that measured them and now.
    if (m_layoutMeasured)
        m_screensSettle.start();
}

// A screen's own changes; the connection goes with the screen when it is removed.
void CRenderScheduler::FollowScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { m_screensSettle.start(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { m_screensSettle.start(); });
}

void CRenderScheduler::OnScreensChanged() {
    if (!SameLayout(m_measure(), m_renderedLayout))
        UpdateTick();
}
