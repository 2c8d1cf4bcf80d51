// The T-SQL runtime's dates: GETDATE, YEAR, MONTH, DAY, DATEPART, DATEADD and DATEDIFF.

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <QtCore/QDateTime>

#include <sqlite3.h>

#include <optional>

namespace data::sqlite::runtime {

namespace {

// GETDATE's clock, set through setTsqlClock; while it is null, now() reads the local system time
// instead.
QDateTime (*clock)() = nullptr;

// Copies the clock's local date and time field by field, down to milliseconds; resultDate later
// rounds the value to datetime precision before it becomes text.
DateTimeValue now()
{
    const QDateTime current = clock ? clock() : QDateTime::currentDateTime();
    const QDate date = current.date();
    const QTime time = current.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

void getDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultDate(ctx, now());
}

// One instantiation each for YEAR, MONTH and DAY, with Field naming the member to return. A NULL
// argument gives NULL. When dateOf fails it has already set the SQL error, so nothing more is
// returned.
template <int DateTimeValue::*Field>
void datePartOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (const auto date = dateOf(ctx, argv[0]))
        sqlite3_result_int(ctx, (*date).*Field);
}

int weekday(const Session& session, const DateTimeValue& date)
{
    const int isoDay = int(date.julianDay() % 7) + 1; // 1 = Monday
    // Renumbers the ISO day so that the session's DATEFIRST day is 1. With DATEFIRST 7, a Monday
    // gives (1 - 7 + 7) % 7 + 1 = 2 and a Sunday gives 1.
    return (isoDay - session.firstDayOfWeek + 7) % 7 + 1;
}

std::optional<int64_t> datePart(const Session& session, std::string_view part, const DateTimeValue& d)
{
    if (part == "year")
        return d.year;
    if (part == "quarter")
        return (d.month - 1) / 3 + 1;
    if (part == "month")
        return d.month;
    // Counts days from January 1, which is day 1; February 1 gives 31 + 1 = 32.
    if (part == "dayofyear")
        return d.julianDay() - DateTimeValue{d.year, 1, 1}.julianDay() + 1;
    if (part == "day")
        return d.day;
    if (part == "weekday")
        return weekday(session, d);
    // Week 1 runs from January 1 to the first DATEFIRST day. For example, with DATEFIRST 7 and
    // January 1 on a Wednesday, the offset is 3, so Sunday January 5 gives (4 + 3) / 7 + 1 = 2.
    if (part == "week") {
        const DateTimeValue first{d.year, 1, 1};
        const int64_t offset = weekday(session, first) - 1;
        return (d.julianDay() - first.julianDay() + offset) / 7 + 1;
    }
    if (part == "hour")
        return d.hour;
    if (part == "minute")
        return d.minute;
    if (part == "second")
        return d.second;
    if (part == "millisecond")
        return d.millisecond;
    return std::nullopt;
}

void datePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const auto date = dateOf(ctx, argv[1]);
    if (!date)
        return;
    // Part names are compared exactly as written, so only these lowercase names match; any other
    // name falls through to the error.
    if (const auto value = datePart(sessionOf(ctx), textOf(argv[0]), *date))
        return sqlite3_result_int64(ctx, *value);
    error(ctx, "Invalid parameter 1 specified for datepart.");
}

// Only fixed-length units are listed here; year, quarter and month vary in length, so callers
// handle them separately. Dayofyear and weekday step by whole days.
std::optional<int64_t> millisecondsOfUnit(std::string_view part)
{
    if (part == "day" || part == "dayofyear" || part == "weekday")
        return 86'400'000;
    if (part == "week")
        return 7 * 86'400'000LL;
    if (part == "hour")
        return 3'600'000;
    if (part == "minute")
        return 60'000;
    if (part == "second")
        return 1000;
    if (part == "millisecond")
        return 1;
    return std::nullopt;
}

void dateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto date = dateOf(ctx, argv[2]);
    if (!date)
        return;
    const std::string_view part = textOf(argv[0]);
    const int64_t n = sqlite3_value_int64(argv[1]);
    if (n > INT32_MAX || n < INT32_MIN)
        return error(ctx, "Arithmetic overflow error converting expression to data type int.");
    // Year and quarter become months, so DATEADD(quarter, 2, d) moves 6 months. Months is 0 both
    // for other parts and for n = 0, which is why the part names are tested again below.
    const int64_t months = part == "year" ? n * 12 : part == "quarter" ? n * 3 : part == "month" ? n : 0;
    if (months != 0 || part == "year" || part == "quarter" || part == "month") {
        // The ±120000-month limit keeps the int cast exact and already lies beyond any shift that
        // could stay within 1753 to 9999.
        if (months > 12 * 10000 || months < -12 * 10000)
            return dateOverflow(ctx);
        // QDate::addMonths moves a day past the end of the target month back to that month's last
        // day, so January 31 plus one month gives February 28 or 29. The time of day is kept
        // unchanged.
        const QDate moved = QDate(date->year, date->month, date->day).addMonths(int(months));
        if (!moved.isValid() || moved.year() > 9999 || moved.year() < 1753)
            return dateOverflow(ctx);
        DateTimeValue result = *date;
        result.year = moved.year();
        result.month = moved.month();
        result.day = moved.day();
        return resultDate(ctx, result);
    }
    const auto unit = millisecondsOfUnit(part);
    if (!unit)
        return error(ctx, "Invalid parameter 1 specified for dateadd.");
    // The whole shift goes into the millisecond argument against the start day. Since n fits an
    // int, n times one week's milliseconds stays below about 1.3e18, within int64. For example, -3
    // hours at 01:00 passes -7,200,000.
    const DateTimeValue moved = DateTimeValue::fromJulianDay(date->julianDay(), date->millisecondsOfDay() + n * *unit);
    if (!inDatetimeRange(moved))
        return dateOverflow(ctx);
    resultDate(ctx, moved);
}

int64_t floorDivide(int64_t a, int64_t b)
{
    // Rounds toward minus infinity for positive b, so -1 / 7 gives -1 rather than 0. This keeps
    // the boundary counts even across day 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// DATEDIFF counts the boundaries of the part crossed between the two dates.
void dateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto a = dateOf(ctx, argv[1]);
    if (!a)
        return;
    const auto b = dateOf(ctx, argv[2]);
    if (!b)
        return;
    const std::string_view part = textOf(argv[0]);
    // Only the year fields are compared, so December 31 to January 1 counts as 1.
    if (part == "year")
        return sqlite3_result_int64(ctx, b->year - a->year);
    if (part == "quarter")
        return sqlite3_result_int64(ctx, (b->year * 4 + (b->month - 1) / 3) - (a->year * 4 + (a->month - 1) / 3));
    if (part == "month")
        return sqlite3_result_int64(ctx, (b->year * 12 + b->month) - (a->year * 12 + a->month));
    if (part == "week") // weeks end on Saturday whatever DATEFIRST says
        return sqlite3_result_int64(ctx, floorDivide(b->julianDay() + 1, 7) - floorDivide(a->julianDay() + 1, 7));
    const auto unit = millisecondsOfUnit(part);
    if (!unit)
        return error(ctx, "Invalid parameter 1 specified for datediff.");
    // Each date becomes absolute milliseconds. Flooring both values by the unit counts the
    // boundaries crossed, so 23:59 to 00:01 the next day counts as 1 day.
    const auto at = [](const DateTimeValue& d) { return d.julianDay() * 86'400'000 + d.millisecondsOfDay(); };
    sqlite3_result_int64(ctx, floorDivide(at(*b), *unit) - floorDivide(at(*a), *unit));
}

// Every date entry is registered non-deterministic: GETDATE reads the clock, and dateOf reads the
// session's date order.
const FunctionEntry functions[] = {
    {"tsql_year", 1, datePartOf<&DateTimeValue::year>, false},
    {"tsql_month", 1, datePartOf<&DateTimeValue::month>, false},
    {"tsql_day", 1, datePartOf<&DateTimeValue::day>, false},
    {"tsql_getdate", 0, getDate, false},
    {"tsql_dateadd", 3, dateAdd, false},
    {"tsql_datediff", 3, dateDiff, false},
    {"tsql_datepart", 2, datePartFunction, false},
};

} // namespace

std::span<const FunctionEntry> dateFunctions() { return functions; }

} // namespace data::sqlite::runtime

namespace data::sqlite {

// Passing nullptr brings GETDATE back to the system clock.
void setTsqlClock(QDateTime (*now)())
{
    runtime::clock = now;
}

} // namespace data::sqlite
