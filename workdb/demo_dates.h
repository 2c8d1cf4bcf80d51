#pragma once
// The demo scripts write their dated rows as if today were 15 December 2024; built
// for another day, the demo moves them there, so that the windows' default periods
// (this month, last month, this year) show rows on any day:
// - pay, contracts, bills, certificates, declarations and the persons' records move
//   by whole months, so a row keeps its day of the month (or the month's last day)
//   and December 2024 becomes the current month; a year without a month moves by
//   whole years (last year's declarations stay last year's);
// - work time (individual calendars, recorded hours, absences, overtime taken, clock
//   readings) moves by the whole weeks nearest to that, so every row keeps its
//   weekday;
// - then demo/daty_demo.sql lays what follows the real dates: the common calendar
//   with its public holidays, no hours recorded after today, the clock readings in
//   the week before last, the years and months that certificates hold as text;
//   demo/zgodnosc_daty_demo.sql what tells of other rows: no absence after a
//   person's last day, the sickness the lists pay recorded as absences, no hours
//   on a day of absence, the Z-3's dates written as text;
//   and demo/listy_daty_demo.sql the pay of the 24 months up to the current one,
//   every list named after its month.
// The dictionaries and the law's parameters (tables "kds...": tax scales,
// contribution rates) keep their dates, and so do birth dates (PESEL holds them),
// but for the one demo/daty_demo.sql lays, with its PESEL, for an employee to turn
// 50 this month.

#include <QtCore/QDate>
#include <QtCore/QString>

struct sqlite3;

namespace workdb {

// The day the demo scripts are written for.
inline const QDate DemoBaseDay{2024, 12, 15};

class DemoDates {
public:
    explicit DemoDates(QDate today); // valid

    QDate today() const { return m_today; }
    int months() const { return m_months; }
    int years() const { return m_years; } // a year without a month
    int days() const { return m_days; }   // whole weeks

    // A date or date-time text ("yyyy-MM-dd[ HH:mm:ss.zzz]") moved by the months, the
    // day kept where the month has it (else the month's last day), the time kept.
    QString movedByMonths(const QString& dateTime) const;
    QString movedByWeeks(const QString& dateTime) const;

private:
    QDate m_today;
    int m_months = 0;
    int m_years = 0;
    int m_days = 0;
};

// The kind of day in Poland's common calendar: "S" a public holiday, "W" a day off
// (weekend, or the working day given for a holiday falling on a Saturday), "R" a
// working day; and its description (the holiday's name), empty when it has none.
QString polishDayType(QDate day);
QString polishDayDescription(QDate day);

// Registers for the demo scripts, on the connection that builds the demo:
// demo_months(date), demo_weeks(date), demo_moved_texts(text) (every "dd-MM-yyyy"
// and "MM.yyyy" in it moved by the months), demo_years(year), demo_moved_year(year,
// month) and demo_moved_month(year, month) (a month moved by the months),
// demo_day_type(date), demo_day_description(date) and demo_today(). The object must outlive the connection's use of them.
void registerDemoDateFunctions(sqlite3* db, const DemoDates& dates);

// Moves the rows of every data table (names beginning with "kdt", "tbl" or "fkt"):
// every date column, a Rok with its Miesiac as a month, a Rok alone by the years.
void moveDemoRows(sqlite3* db);

} // namespace workdb
