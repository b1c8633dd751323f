#include "app/save_series.h"

#include "render/save_request.h"

#include <QMetaObject>

CSaveSeries::CSaveSeries(const CVOSettings& settings, SeriesPlan plan, render::ScreenFacts screen,
                         QObject* parent)
    : QObject(parent), m_plan(std::move(plan)), m_screen(screen) {
    m_settings.CopyFrom(settings);
    m_outcome.count = m_plan.count;
}

CSaveSeries::~CSaveSeries() {
    if (m_worker.joinable())
        m_worker.join();
}

void CSaveSeries::Start() {
    if (m_running)
        return;
    m_running = true;
    m_stopRequested = false;
    m_outcome = SeriesOutcome{};
    m_outcome.count = m_plan.count;
    StartPicture();
}

void CSaveSeries::StartPicture() {
    const int index = m_outcome.written;
    const render::SaveRequest request{
        render::SeriesInstant(m_plan.start, index, m_plan.stepMinutes), m_plan.size,
        m_plan.pathOf(index)};
    m_worker = std::thread([this, request] {
        m_result = render::RenderSaveRequest(m_settings, request, m_screen);
        // Only the news travels through the event queue; the result is taken after the join.
        QMetaObject::invokeMethod(this, "OnPictureDone", Qt::QueuedConnection);
    });
}

void CSaveSeries::OnPictureDone() {
    m_worker.join(); // everything the worker wrote is seen from here on
    const render::RenderOutcome result = std::move(m_result);
    if (!result.written) {
        m_outcome.failedPath = m_settings.m_csSavePath;
        m_outcome.failure = result.failure.isEmpty()
                                ? QStringLiteral("%1 was not written.").arg(m_outcome.failedPath)
                                : result.failure;
        Finish();
        return;
    }
    emit pictureSaved(++m_outcome.written);
    if (m_outcome.written == m_outcome.count || m_stopRequested) {
        m_outcome.stopped = m_outcome.written < m_outcome.count;
        Finish();
        return;
    }
    StartPicture();
}

void CSaveSeries::Finish() {
    m_running = false;
    emit finished(m_outcome);
}
