#pragma once

#include "platform/system_time.h"
#include "render/output_size.h"
#include "render/picture_writer.h"
#include "render/rotate_image.h"
#include "render/save_request.h"
#include "render/series_composer.h"
#include "settings/vo_settings.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

// What a series of saved pictures is to be.
struct SeriesPlan {
    platform::SystemTime start; // UTC, the moment of the first picture
    int count = 1;
    int stepMinutes = 0;
    QSize size;
    std::function<QString(int index)> pathOf; // the file of picture `index` (0 for the first)
};

// How a series ended.
struct SeriesOutcome {
    int count = 0;        // pictures asked for
    int written = 0;      // pictures saved, in order from the first
    bool stopped = false; // Stop() ended it before the last picture
    QString failedPath;   // the first picture that could not be saved, empty when none failed
    QString failure;      // why it could not be
};

// Renders a series of pictures on worker threads, so that the window that asked keeps painting
// and answering: each picture is drawn on one (its maps decoded and placed once for the whole
// series) and written on another while the next is drawn. It works on a copy of the settings
// taken when it starts, ends at the first picture that cannot be drawn or saved, and Stop()
// ends it after the picture being written: a picture being drawn when it is asked is not
// written, and no picture is started after it. Nothing here waits on the owner's thread for a
// picture or a map: the maps of a series are let go on a worker thread. Signals come on the
// thread that owns the object.
class CSaveSeries : public QObject {
    Q_OBJECT
public:
    CSaveSeries(const CVOSettings& settings, SeriesPlan plan, render::ScreenFacts screen,
                QObject* parent = nullptr);
    // Waits for the pictures in progress (the maps are let go on a worker thread).
    ~CSaveSeries() override;

    void Start();
    void Stop() { m_stopRequested = true; }
    bool isRunning() const { return m_running; }
    // The save request of the last picture written or failed, recorded in a copy of the
    // settings (render::RecordSaveRequest).
    const CVOSettings& Settings() const { return m_settings; }

signals:
    // After each picture saved; `written` counts them.
    void pictureSaved(int written);
    void finished(const SeriesOutcome& outcome);

private slots:
    // The drawing worker has ended its picture: joins it and hands the picture over.
    void OnPictureComposed();
    // The writer has ended its picture: counts it and goes on or finishes.
    void OnPictureWritten();

private:
    render::SaveRequest RequestOf(int index) const;
    void StartComposing(int index);
    void HandOver();
    void Fail(const render::SaveRequest& request, const render::RenderOutcome& result);
    void FinishOnceDrawn();
    void Finish();

    CVOSettings m_settings; // the request of the last picture that ended
    SeriesPlan m_plan;
    render::ScreenFacts m_screen;
    SeriesOutcome m_outcome;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_finishing = false; // finished once the picture being drawn is done

    // Drawing: the worker's alone while it runs, taken by the owner's thread after the join.
    CVOSettings m_composeSettings;
    std::unique_ptr<render::SeriesComposer> m_composer;
    std::thread m_composeThread;
    render::SaveRequest m_composing;
    render::ComposedPicture m_composed;
    // A drawn picture waiting for the writer, and a picture that could not be drawn.
    std::optional<render::ComposedPicture> m_ready;
    render::SaveRequest m_readyRequest;
    std::optional<std::pair<render::SaveRequest, render::RenderOutcome>> m_notDrawn;
    int m_nextToCompose = 0;

    // Writing.
    render::PictureWriter m_writer;
    render::SaveRequest m_writing;
    QImage m_spare; // the last picture written, for the next to be drawn in
};
