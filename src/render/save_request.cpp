/*
 * Converts between platform time structures and QDateTime, checks instants against the drawable
 * range, and turns save requests into written pictures. Series times go through QDateTime, so
 * calendar carries are left to Qt. A request for one screen is handed whole to RenderSavedPicture,
 * while a desktop layout is drawn monitor by monitor, joined, and only then written once.
 */
#include "render/save_request.h"

#include "render/monitor_pictures.h"
#include "render/not_enough_memory.h"
#include "render/picture_save.h"

#include "settings/vo_settings.h"

#include <QTimeZone>

namespace render {
namespace {

constexpr qint64 kSecondsPerMinute = 60;

QDateTime FirstDrawable() {
    return QDateTime(QDate(1900, 3, 1), QTime(0, 0), QTimeZone::utc());
}

QDateTime EndOfDrawable() {
    return QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace

// The day of the week is ignored. Fields that form no real date or time give an invalid QDateTime,
// which IsDrawableInstant refuses.
QDateTime ToDateTime(const platform::SystemTime& utc) {
    return QDateTime(QDate(utc.wYear, utc.wMonth, utc.wDay),
                     QTime(utc.wHour, utc.wMinute, utc.wSecond, utc.wMilliseconds),
                     QTimeZone::utc());
}

platform::SystemTime ToSystemTime(const QDateTime& utc) {
    // Converted before any field is read, because the offset can change the date: 01:30 at +02:00
    // is 23:30 on the day before.
    const QDateTime at = utc.toUTC();
    platform::SystemTime st;
    st.wYear = static_cast<uint16_t>(at.date().year());
    st.wMonth = static_cast<uint16_t>(at.date().month());
    st.wDay = static_cast<uint16_t>(at.date().day());
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves the other
    // days alone.
    st.wDayOfWeek = static_cast<uint16_t>(at.date().dayOfWeek() % 7);
    st.wHour = static_cast<uint16_t>(at.time().hour());
    st.wMinute = static_cast<uint16_t>(at.time().minute());
    st.wSecond = static_cast<uint16_t>(at.time().second());
    st.wMilliseconds = static_cast<uint16_t>(at.time().msec());
    return st;
}

platform::SystemTime SeriesInstant(const platform::SystemTime& start, int index, int stepMinutes) {
    // Widening `index` first keeps the whole product in 64 bits.
    return ToSystemTime(ToDateTime(start).addSecs(qint64(index) * stepMinutes * kSecondsPerMinute));
}

bool IsDrawableInstant(const QDateTime& utc) {
    return utc.isValid() && utc >= FirstDrawable() && utc < EndOfDrawable();
}

bool IsDrawableSeries(const QDateTime& start, int count, int stepMinutes) {
    if (!IsDrawableInstant(start) || count < 1 || stepMinutes < 0)
        return false;
    // Computed in seconds from the start; a span beyond the drawable range cannot fit in it.
    const qint64 room = start.secsTo(EndOfDrawable()) - 1;
    const qint64 stepSeconds = qint64(stepMinutes) * kSecondsPerMinute;
    // A zero step puts every image at the start, so any count fits, and testing it first avoids
    // dividing by zero. From 23:00 on 31 December 2099 with 30-minute steps, room is 3599 and 3599
    // / 1800 = 1, so two images fit; a third would land on the excluded end.
    return stepSeconds == 0 || qint64(count - 1) <= room / stepSeconds;
}

QString DrawableRangeText() {
    return QStringLiteral("1 March 1900 and 31 December 2099");
}

void RecordSaveRequest(CVOSettings& settings, const SaveRequest& request) {
    settings.m_stSaveTime = request.utc;
    settings.m_nSaveWidth = request.size.width();
    settings.m_nSaveHeight = request.size.height();
    settings.m_csSavePath = request.path;
}

RenderOutcome RenderSaveRequest(const CVOSettings& settings, const SaveRequest& request,
                                const ScreenFacts& screen, EncoderId encoder) {
    RenderOutcome outcome;
    const QString failure = UnlessOutOfMemory(
        [&] {
            outcome = RenderSavedPicture(settings, RenderRequest::Saved(request, screen), encoder);
        },
        &settings);
    // Replaces the whole outcome, so nothing set before memory ran out is reported.
    if (!failure.isEmpty())
        outcome = {false, {}, failure, {}, {}};
    return outcome;
}

RenderOutcome RenderLayoutRequest(const CVOSettings& settings, const SaveRequest& request,
                                  const ScreenLayout& layout, EncoderId encoder) {
    const MonitorPlan plan = PlanMonitorPictures(MonitorMode(settings.GetMonitors()), layout);
    RenderOutcome failed;
    QStringList leftOut;
    const QImage whole = ComposeLayout(layout, plan, [&](const PictureJob& job) {
        ComposedPicture drawn = ComposePicture(
            settings, RenderRequest::Saved({request.utc, job.facts.size, request.path}, job.facts));
        leftOut << drawn.outcome.leftOut;
        // Overwritten by each picture, so after a failed composition it holds the outcome of the
        // last one drawn.
        failed = drawn.outcome;
        return std::move(drawn.image);
    });
    if (whole.isNull()) {
        // No failure text from the last picture means the joining itself gave no image.
        if (failed.failure.isEmpty())
            failed.failure = QStringLiteral("The picture of the whole desktop is too large.");
        return failed;
    }
    // Several monitors can report the same omission.
    leftOut.removeDuplicates();
    RenderOutcome written = WriteSavedPicture(whole, request.path, encoder);
    written.leftOut = leftOut;
    return written;
}

} // namespace render
