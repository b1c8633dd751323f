#pragma once

#include "platform/system_time.h"
#include "render/output_size.h"
#include "render/rotate_image.h"
#include "settings/vo_settings.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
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

// Renders a series of pictures one after another on a worker thread, so that the window that
// asked keeps painting and answering. It works on a copy of the settings taken when it
// starts, ends at the first picture that cannot be saved, and Stop() ends it after the
// picture in progress. Signals come on the thread that owns the object.
class CSaveSeries : public QObject {
    Q_OBJECT
public:
    CSaveSeries(const CVOSettings& settings, SeriesPlan plan, render::ScreenFacts screen,
                QObject* parent = nullptr);
    // Waits for the picture in progress.
    ~CSaveSeries() override;

    void Start();
    void Stop() { m_stopRequested = true; }
    bool isRunning() const { return m_running; }
    // The save request of the last picture rendered (with the save mode off).
    const CVOSettings& Settings() const { return m_settings; }

signals:
    // After each picture saved; `written` counts them.
    void pictureSaved(int written);
    void finished(const SeriesOutcome& outcome);

private slots:
    // The worker has ended its picture: joins it and goes on or finishes.
    void OnPictureDone();

private:
    void StartPicture();
    void Finish();

    CVOSettings m_settings; // the worker's alone while a picture renders
    SeriesPlan m_plan;
    render::ScreenFacts m_screen;
    SeriesOutcome m_outcome;
    std::thread m_worker;
    render::RenderOutcome m_result; // the worker's until it is joined
    bool m_running = false;
    bool m_stopRequested = false;
};
