#include "render/save_request.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QDateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

TEST(SaveRequest, ASeriesStepsThroughTimeInPlainCalendarArithmetic) {
    const platform::SystemTime start = render::ToSystemTime(Utc(2006, 12, 31, 23, 30));
    EXPECT_EQ(render::SeriesInstant(start, 0, 45), start);
    // 90 minutes later: into the new year, with its day of the week.
    EXPECT_EQ(render::SeriesInstant(start, 2, 45), render::ToSystemTime(Utc(2007, 1, 1, 1, 0)));
    EXPECT_EQ(render::SeriesInstant(start, 2, 45).wDayOfWeek, 1); // a Monday
    // A leap day and a year of days step over the calendar, not over local clocks.
    const platform::SystemTime leap = render::ToSystemTime(Utc(2024, 2, 28, 12));
    EXPECT_EQ(render::SeriesInstant(leap, 1, 1440), render::ToSystemTime(Utc(2024, 2, 29, 12)));
    EXPECT_EQ(render::SeriesInstant(leap, 366, 1440), render::ToSystemTime(Utc(2025, 2, 28, 12)));
}

TEST(SaveRequest, OnlyInstantsTheSunCanBeWorkedOutForAreDrawable) {
    struct Case {
        QDateTime start;
        int count, step;
        bool drawable;
    };
    const Case cases[] = {
        {Utc(1969, 7, 20, 20, 17), 1, 1440, true}, // before 1970
        {Utc(1900, 3, 1), 1, 1440, true},
        {Utc(1900, 2, 28, 23, 59, 59), 1, 1440, false},
        {Utc(2099, 12, 31, 23, 59, 59), 1, 1440, true},
        {Utc(2100, 1, 1), 1, 1440, false},
        {Utc(2099, 12, 30, 12), 2, 1440, true}, // the last image on the last day
        {Utc(2099, 12, 31, 12), 2, 1440, false},
        {Utc(2026, 1, 1, 12), 2'000'000'000, 2'000'000'000, false}, // no overflow
        {Utc(1899, 1, 1), 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::IsDrawableSeries(c.start, c.count, c.step), c.drawable)
            << c.start.toString(Qt::ISODate).toStdString() << " count " << c.count;
}

} // namespace
