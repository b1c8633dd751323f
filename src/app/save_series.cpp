#include "app/save_series.h"

#include "platform/destroy_in_background.h"

#include <QMetaObject>

CSaveSeries::CSaveSeries(const CVOSettings& settings, SeriesPlan plan, render::ScreenFacts screen,
                         QObject* parent)
    : QObject(parent), m_plan(std::move(plan)), m_screen(screen),
      m_writer(render::EncoderId::Jpeg, [this](const render::RenderOutcome&) {
          // Only the news travels through the event queue; the outcome is taken after the join.
          QMetaObject::invokeMethod(this, &CSaveSeries::OnPictureWritten, Qt::QueuedConnection);
      }) {
    m_settings.CopyFrom(settings);
    m_composeSettings.CopyFrom(settings);
    m_outcome.count = m_plan.count;
}

CSaveSeries::~CSaveSeries() {
    if (m_composeThread.joinable())
        m_composeThread.join();
    m_writer.Wait();
    platform::DestroyInBackground(std::move(m_composer));
}

void CSaveSeries::Start() {
    if (m_running)
        return;
    m_running = true;
    m_stopRequested = false;
    m_finishing = false;
    m_outcome = SeriesOutcome{};
    m_outcome.count = m_plan.count;
    m_ready.reset();
    m_notDrawn.reset();
    m_composer = std::make_unique<render::SeriesComposer>(m_composeSettings, m_plan.start,
                                                          m_plan.stepMinutes, m_screen);
    StartComposing(0);
}

render::SaveRequest CSaveSeries::RequestOf(int index) const {
    return {render::SeriesInstant(m_plan.start, index, m_plan.stepMinutes), m_plan.size,
            m_plan.pathOf(index)};
}

void CSaveSeries::StartComposing(int index) {
    m_nextToCompose = index + 1;
    m_composing = RequestOf(index);
    m_composer->GiveBack(std::move(m_spare)); // the worker draws into it
    m_spare = QImage();
    m_composeThread = std::thread([this, request = m_composing] {
        m_composed = m_composer->Compose(m_composeSettings, request);
        QMetaObject::invokeMethod(this, &CSaveSeries::OnPictureComposed, Qt::QueuedConnection);
    });
}

void CSaveSeries::OnPictureComposed() {
    if (!m_composeThread.joinable())
        return;
    m_composeThread.join(); // everything the worker wrote is seen from here on
    render::ComposedPicture picture = std::move(m_composed);
    m_composed = {};
    if (m_finishing) { // stopped or failed meanwhile: the picture is not written
        Finish();
        return;
    }
    if (m_stopRequested) { // stopped while it was drawn: it is not written, and none after it
        m_outcome.stopped = true;
        if (!m_writer.InFlight()) // else once the picture before it is written
            Finish();
        return;
    }
    if (picture.image.isNull()) {
        m_notDrawn.emplace(m_composing, picture.outcome);
        if (!m_writer.InFlight()) // else once the picture before it is written
            Fail(m_notDrawn->first, m_notDrawn->second);
        return;
    }
    m_ready = std::move(picture);
    m_readyRequest = m_composing;
    HandOver();
}

void CSaveSeries::HandOver() {
    if (m_writer.InFlight() || !m_ready)
        return;
    m_writing = m_readyRequest;
    m_writer.Start(std::move(m_ready->image), m_writing.path);
    m_ready.reset();
    if (m_nextToCompose < m_plan.count)
        StartComposing(m_nextToCompose);
}

void CSaveSeries::OnPictureWritten() {
    const std::optional<render::RenderOutcome> result = m_writer.Wait(&m_spare);
    if (!result)
        return;
    render::RecordSaveRequest(m_settings, m_writing);
    if (!result->written) {
        Fail(m_writing, *result);
        return;
    }
    emit pictureSaved(++m_outcome.written);
    if (m_outcome.written == m_outcome.count || m_stopRequested) {
        m_outcome.stopped = m_outcome.written < m_outcome.count;
        FinishOnceDrawn();
        return;
    }
    if (m_notDrawn) {
        Fail(m_notDrawn->first, m_notDrawn->second);
        return;
    }
    HandOver();
}

void CSaveSeries::Fail(const render::SaveRequest& request, const render::RenderOutcome& result) {
    render::RecordSaveRequest(m_settings, request);
    m_outcome.failedPath = request.path;
    m_outcome.failure = result.failure.isEmpty()
                            ? QStringLiteral("%1 was not written.").arg(request.path)
                            : result.failure;
    FinishOnceDrawn();
}

void CSaveSeries::FinishOnceDrawn() {
    m_ready.reset();
    if (m_composeThread.joinable()) { // OnPictureComposed finishes
        m_finishing = true;
        return;
    }
    Finish();
}

void CSaveSeries::Finish() {
    m_running = false;
    m_finishing = false;
    // The maps of the series go on a thread of their own: letting them go waits for a map
    // still being decoded ahead.
    platform::DestroyInBackground(std::move(m_composer));
    m_spare = QImage();
    emit finished(m_outcome);
}
