/*
 * Moves the demo database's dated rows from the day the scripts are written for to a chosen today,
 * and works out Poland's common calendar. DemoDates derives month, year and whole-week offsets
 * once from today. registerDemoDateFunctions exposes those offsets and the calendar as SQL
 * functions, each carrying that object as user data. moveDemoRows then rewrites each data table
 * through those functions in two UPDATEs per table, so the functions must be registered on the
 * same connection first. The DemoDates must stay alive while they run.
 */
#include "workdb/demo_dates.h"

#include "workdb/schema.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <cmath>
#include <sqlite3.h>

namespace workdb {

namespace {

// dateOf and withDate both split a text at this length, so whatever follows the first ten
// characters is kept as the time part.
constexpr int DateLength = 10; // "yyyy-MM-dd"

// Counts months from year 0 with a 0-based month, so two indices subtract to a span: 2024-12 gives
// 24299 and 2025-03 gives 24302, three months apart.
int monthIndex(int year, int month)
{
    return year * 12 + month - 1;
}

// Easter Sunday of the Gregorian calendar (the anonymous algorithm).
QDate easterSunday(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Month and day come from one sum: its quotient by 31 is the month and its remainder plus one
    // is the day.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

QString holidayName(QDate day)
{
    struct Fixed {
        int month;
        int day;
        const char* name;
        int since;
    };
    // An entry applies only from its since year on, so 6 January of 2010 gets no name; 0 lets an
    // entry apply in every year.
    static const Fixed fixed[] = {
        {1, 1, "Nowy Rok", 0},
        {1, 6, "Trzech Króli", 2011},
        {5, 1, "Święto Pracy", 0},
        {5, 3, "Święto Konstytucji 3 Maja", 0},
        {8, 15, "Wniebowzięcie NMP", 0},
        {11, 1, "Wszystkich Świętych", 0},
        {11, 11, "Narodowe Święto Niepodległości", 0},
        {12, 24, "Wigilia Bożego Narodzenia", 2025},
        {12, 25, "Boże Narodzenie", 0},
        {12, 26, "Drugi dzień Bożego Narodzenia", 0},
    };
    // Fixed dates are checked first, so a fixed holiday wins over any Easter-based offset on the
    // same day.
    for (const Fixed& holiday : fixed)
        if (day.month() == holiday.month && day.day() == holiday.day && day.year() >= holiday.since)
            return QString::fromUtf8(holiday.name);
    // Dates before Easter give a negative count and fall to the default, as does every other
    // offset not listed.
    const qint64 fromEaster = easterSunday(day.year()).daysTo(day);
    switch (fromEaster) {
    case 0: return QStringLiteral("Wielkanoc");
    case 1: return QStringLiteral("Poniedziałek Wielkanocny");
    case 49: return QStringLiteral("Zielone Świątki");
    case 60: return QStringLiteral("Boże Ciało");
    default: return {};
    }
}

bool isWeekend(QDate day)
{
    // Qt numbers Monday to Sunday as 1 to 7, so Saturday (6) and Sunday (7) are the only matches.
    return day.dayOfWeek() >= Qt::Saturday;
}

// A holiday on a Saturday gives a day off: the nearest working day before it.
bool isDayOffForSaturdayHoliday(QDate day)
{
    // A weekend day or a holiday is never itself the day given off.
    if (isWeekend(day) || !holidayName(day).isEmpty())
        return false;
    // Walks at most six days forward over weekends and holidays. Friday 10 Nov 2023 reaches
    // Saturday 11 Nov, a holiday, and gives true. Any plain working day met first ends the walk
    // with false.
    for (QDate later = day.addDays(1); later.daysTo(day) > -7; later = later.addDays(1)) {
        const bool holiday = !holidayName(later).isEmpty();
        if (holiday && later.dayOfWeek() == Qt::Saturday)
            return true;
        if (!holiday && !isWeekend(later))
            return false;
    }
    return false;
}

QDate dateOf(const QString& text)
{
    return QDate::fromString(text.left(DateLength), Qt::ISODate);
}

// Dates of the far future stand for "open-ended" and stay.
bool isOpenEnded(QDate date)
{
    // Both move methods return such dates unchanged, whichever offset applies.
    return date.year() >= 2090;
}

// Keeps the original time text, so "2024-12-15 08:00:00.000" moved to 2025-03-15 becomes
// "2025-03-15 08:00:00.000".
QString withDate(const QString& dateTime, QDate date)
{
    return date.toString(Qt::ISODate) + dateTime.mid(DateLength);
}

// The user data is the DemoDates address registerFunction passed when creating the function.
const DemoDates& datesOf(sqlite3_context* context)
{
    return *static_cast<const DemoDates*>(sqlite3_user_data(context));
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString argumentText(sqlite3_value* value)
{
    // sqlite3_value_text also gives the text form of a number, so numeric arguments arrive as
    // their digits.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
}

// A date function of one argument; NULL stays NULL.
template <QString (*Function)(sqlite3_context*, const QString&)>
void dateFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        resultText(context, Function(context, argumentText(arguments[0])));
}

QString byMonths(sqlite3_context* context, const QString& text)
{
    return datesOf(context).movedByMonths(text);
}

QString byWeeks(sqlite3_context* context, const QString& text)
{
    return datesOf(context).movedByWeeks(text);
}

// Every date a text writes as "dd-MM-yyyy", and every month as "MM.yyyy", moved by
// the months.
QString datesInTextByMonths(sqlite3_context* context, const QString& text)
{
    // Group 1 is an optional day, group 2 the month, group 3 the separator and group 4 the year.
    static const QRegularExpression written(QStringLiteral("\\b(?:(\\d{2})-)?(\\d{2})([-.])(\\d{4})\\b"));
    const DemoDates& dates = datesOf(context);
    QString moved;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : written.globalMatch(text)) {
        const bool withDay = match.hasCaptured(1);
        // Only a day with "-" or no day with "." counts, so "15-12-2024" and "12.2024" move while
        // "12-2024" and "15-12.2024" stay as written.
        if (withDay != (match.captured(3) == QLatin1String("-")))
            continue;
        // A month alone is taken as its first day; an impossible date such as "31-02-2024" is left
        // in the text unchanged.
        const QDate date(match.captured(4).toInt(), match.captured(2).toInt(), withDay ? match.captured(1).toInt() : 1);
        if (!date.isValid())
            continue;
        // Going through movedByMonths keeps the same month-end clamping and open-ended rule the
        // date columns get.
        const QDate shifted = dateOf(dates.movedByMonths(date.toString(Qt::ISODate)));
        moved += text.mid(from, match.capturedStart() - from)
                 + shifted.toString(withDay ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM.yyyy"));
        // The text between matches is copied from from, so skipped matches survive verbatim.
        from = match.capturedEnd();
    }
    return moved + text.mid(from);
}

QString dayType(sqlite3_context*, const QString& text)
{
    return polishDayType(dateOf(text));
}

QString dayDescription(sqlite3_context*, const QString& text)
{
    return polishDayDescription(dateOf(text));
}

bool isBlank(sqlite3_value* value)
{
    // Empty text counts as blank too, while a number never has zero bytes.
    return sqlite3_value_type(value) == SQLITE_NULL || sqlite3_value_bytes(value) == 0;
}

void movedYear(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // A blank year is handed back as given; anything else becomes an integer, even the text
    // "2024".
    if (isBlank(arguments[0]))
        sqlite3_result_value(context, arguments[0]);
    else
        sqlite3_result_int(context, sqlite3_value_int(arguments[0]) + datesOf(context).years());
}

// A year and a month, numbers or texts, moved by the months: the year, or the
// month, of the same kind as given (a month's text with two digits); a blank one
// stays as it is.
template <bool Year>
void movedMonthFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // Year picks which argument's kind the result copies; both must be present for any move.
    sqlite3_value* given = arguments[Year ? 0 : 1];
    if (isBlank(arguments[0]) || isBlank(arguments[1])) {
        sqlite3_result_value(context, given);
        return;
    }
    const int moved = monthIndex(sqlite3_value_int(arguments[0]), sqlite3_value_int(arguments[1])) + datesOf(context).months();
    // With months 3, year 2024 and month 12 give index 24302, so the year is 24302/12 = 2025 and
    // the month 24302%12+1 = 3.
    const int result = Year ? moved / 12 : moved % 12 + 1;
    if (sqlite3_value_type(given) == SQLITE_TEXT)
        resultText(context, Year ? QString::number(result) : QString::asprintf("%02d", result));
    else
        sqlite3_result_int(context, result);
}

void today(sqlite3_context* context, int, sqlite3_value**)
{
    // Returns the day the DemoDates was built for, not the system clock.
    resultText(context, datesOf(context).today().toString(Qt::ISODate));
}

void registerFunction(sqlite3* db, const char* name, int arguments, const DemoDates& dates,
                      void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    // The functions are declared deterministic because their results depend only on the arguments
    // and the fixed DemoDates. The const_cast exists only because SQLite takes a non-const
    // pointer, which datesOf reads back as const. A failed registration throws with the
    // connection's message.
    if (sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<DemoDates*>(&dates), function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw WorkDbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// The tables of work time, which move by whole weeks.
bool isWorkTimeTable(const QString& table)
{
    static const QStringList tables = {
        QStringLiteral("kdtKalendarzIndywidualny"), QStringLiteral("kdtCzasPracy"),
        QStringLiteral("kdtAbsencje"),              QStringLiteral("kdtOdbiorNadg"),
        QStringLiteral("kdtRcpOdczyty"),            QStringLiteral("kdtWymiaryAbsencji"),
    };
    // Only these tables move by weeks; every other data table uses demo_months.
    return tables.contains(table, Qt::CaseInsensitive);
}

bool isDataTable(const QString& table)
{
    // The "kds" parameter tables match none of these prefixes, so they keep their dates.
    static const QStringList prefixes = {QStringLiteral("kdt"), QStringLiteral("tbl"), QStringLiteral("fkt")};
    for (const QString& prefix : prefixes)
        if (table.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList textColumn(sqlite3* db, const QString& sql, int column = 0)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw WorkDbError(QString::fromUtf8(sqlite3_errmsg(db)));
    QStringList values;
    while (sqlite3_step(statement) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    sqlite3_finalize(statement);
    return values;
}

struct ColumnInfo {
    QString name;
    QString type;
};

QList<ColumnInfo> columnsOf(sqlite3* db, const QString& table)
{
    const QString sql = QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table);
    const QStringList names = textColumn(db, sql, 0);
    const QStringList types = textColumn(db, sql, 1);
    QList<ColumnInfo> columns;
    for (qsizetype i = 0; i < names.size(); ++i)
        columns.append({names[i], types[i].toUpper()});
    return columns;
}

// A birth date is a fact its PESEL number holds: it stays, and the people age.
bool isBirthDate(const QString& column)
{
    return column.compare(QStringLiteral("DataUrodzenia"), Qt::CaseInsensitive) == 0;
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// How one table's dated columns move. A table's unique keys may hold them, and
// SQLite checks a key at every row, so the values are first set aside (a date
// marked with "~", a year negated) and then moved from there.
struct TableMove {
    QStringList setAside;
    QStringList moveBack;
};

TableMove tableMove(const QList<ColumnInfo>& columns, const QString& moveDate)
{
    auto has = [&](const QString& name) {
        for (const ColumnInfo& column : columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Only a table with both Rok and Miesiac moves its year as part of a month; Rok alone moves by
    // whole years.
    const bool monthly = has(QStringLiteral("Rok")) && has(QStringLiteral("Miesiac"));
    TableMove move;
    for (const ColumnInfo& column : columns) {
        const QString name = quoted(column.name);
        // Any declared type containing DATE counts, so DATETIME columns move too.
        if (column.type.contains(QStringLiteral("DATE")) && !isBirthDate(column.name)) {
            // A NULL date stays NULL here, and the demo functions return NULL for it on the way
            // back.
            move.setAside << QStringLiteral("%1 = '~' || %1").arg(name);
            move.moveBack << QStringLiteral("%1 = %2(substr(%1, 2))").arg(name, moveDate);
        } else if (column.name.compare(QStringLiteral("Rok"), Qt::CaseInsensitive) == 0) {
            // -1 - Rok turns 2024 into -2025 and even 0 into -1, so no set-aside year equals a
            // real one; applying -1 - Rok again restores it.
            move.setAside << QStringLiteral("\"Rok\" = -1 - \"Rok\"");
            if (!monthly)
                move.moveBack << QStringLiteral("\"Rok\" = demo_years(-1 - \"Rok\")");
        }
    }
    if (monthly) {
        // Both assignments read the row's old values, so the pair moves together.
        move.moveBack << QStringLiteral("\"Rok\" = demo_moved_year(-1 - \"Rok\", \"Miesiac\")")
                      << QStringLiteral("\"Miesiac\" = demo_moved_month(-1 - \"Rok\", \"Miesiac\")");
    }
    return move;
}

} // namespace

DemoDates::DemoDates(QDate today) : m_today(today)
{
    // For today 2025-03-02 this gives (2025*12+2) - (2024*12+11) = 3 months and 1 year.
    m_months = monthIndex(m_today.year(), m_today.month()) - monthIndex(DemoBaseDay.year(), DemoBaseDay.month());
    m_years = m_today.year() - DemoBaseDay.year();
    const QDate sameDayOfMonth(m_today.year(), m_today.month(), DemoBaseDay.day());
    // Measured to the base day's day of the current month: 2024-12-15 to 2025-03-15 is 90 days,
    // 90/7 rounds to 13, so m_days is 91 for any day of March.
    m_days = int(std::lround(double(DemoBaseDay.daysTo(sameDayOfMonth)) / 7.0)) * 7;
}

QString DemoDates::movedByMonths(const QString& dateTime) const
{
    const QDate date = dateOf(dateTime);
    if (!date.isValid() || isOpenEnded(date))
        return dateTime;
    // QDate::addMonths clamps to the month's last day, so 2025-01-31 plus one month gives
    // 2025-02-28; an unparsable text comes back unchanged.
    return withDate(dateTime, date.addMonths(m_months));
}

QString DemoDates::movedByWeeks(const QString& dateTime) const
{
    const QDate date = dateOf(dateTime);
    if (!date.isValid() || isOpenEnded(date))
        return dateTime;
    return withDate(dateTime, date.addDays(m_days));
}

QString polishDayType(QDate day)
{
    // Holidays are checked first, so a holiday on a weekend is "S", not "W".
    if (!holidayName(day).isEmpty())
        return QStringLiteral("S");
    if (isWeekend(day) || isDayOffForSaturdayHoliday(day))
        return QStringLiteral("W");
    return QStringLiteral("R");
}

QString polishDayDescription(QDate day)
{
    const QString holiday = holidayName(day);
    if (!holiday.isEmpty())
        return holiday;
    return isDayOffForSaturdayHoliday(day) ? QStringLiteral("Dzień wolny za święto w sobotę") : QString();
}

void registerDemoDateFunctions(sqlite3* db, const DemoDates& dates)
{
    registerFunction(db, "demo_months", 1, dates, dateFunction<byMonths>);
    registerFunction(db, "demo_weeks", 1, dates, dateFunction<byWeeks>);
    registerFunction(db, "demo_moved_texts", 1, dates, dateFunction<datesInTextByMonths>);
    registerFunction(db, "demo_day_type", 1, dates, dateFunction<dayType>);
    registerFunction(db, "demo_day_description", 1, dates, dateFunction<dayDescription>);
    registerFunction(db, "demo_years", 1, dates, movedYear);
    registerFunction(db, "demo_moved_year", 2, dates, movedMonthFunction<true>);
    registerFunction(db, "demo_moved_month", 2, dates, movedMonthFunction<false>);
    registerFunction(db, "demo_today", 0, dates, today);
}

void moveDemoRows(sqlite3* db)
{
    const QStringList tables =
        textColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const QString& table : tables) {
        if (!isDataTable(table))
            continue;
        // The moveBack assignments call these SQL functions, so registerDemoDateFunctions must
        // already have run on db.
        const QString moveDate = isWorkTimeTable(table) ? QStringLiteral("demo_weeks") : QStringLiteral("demo_months");
        const TableMove move = tableMove(columnsOf(db, table), moveDate);
        if (move.setAside.isEmpty())
            continue;
        // The first UPDATE sets every row aside before the second moves any, so a unique key never
        // sees a moved value next to an unmoved one in the same table.
        runScript(db, QStringLiteral("UPDATE %1 SET %2").arg(quoted(table), move.setAside.join(QStringLiteral(", "))));
        runScript(db, QStringLiteral("UPDATE %1 SET %2").arg(quoted(table), move.moveBack.join(QStringLiteral(", "))));
    }
}

} // namespace workdb
