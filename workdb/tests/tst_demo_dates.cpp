// The demo's dated rows laid for the day it is built: moved by months or by whole
// weeks, on the real calendar with its public holidays, and in step with the
// same demo built as its scripts write it.
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/server_files.h"
#include "workdb/demo_dates.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/identity_numbers.h"
#include "workdb/tests/test_database.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <map>
#include <memory>

namespace {

// A built demo database, read straight from its file.
class DemoFile {
public:
    explicit DemoFile(QDate today)
    {
        workdb::DemoServerOptions options{data::sqlite::PasswordCost::Minimal};
        options.today = today;
        const QString folder = m_dir.filePath(QStringLiteral("serwer"));
        workdb::prepareDemoServer(folder, workdb::demoLogins(), options);
        m_database = std::make_unique<workdb_test::Database>(
            data::sqlite::ServerFolder(folder).databaseFile(QString::fromLatin1(workdb::DemoDatabaseName)));
    }

    QList<QStringList> rows(const QString& sql) const { return m_database->rows(sql); }
    QString value(const QString& sql) const
    {
        const QList<QStringList> found = rows(sql);
        return found.isEmpty() ? QString() : found.first().value(0);
    }
    // A count, -1 when the query fails.
    int count(const QString& sql) const
    {
        const QString found = value(sql);
        return found.isEmpty() ? -1 : found.toInt();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<workdb_test::Database> m_database;
};

// Builds each demo once per run: as written, and for each day asked; nullptr
// when it cannot be built.
const DemoFile* demoFor(QDate today)
{
    static std::map<qint64, std::unique_ptr<DemoFile>> built;
    std::unique_ptr<DemoFile>& demo = built[today.isValid() ? today.toJulianDay() : 0];
    if (!demo) {
        try {
            demo = std::make_unique<DemoFile>(today);
        } catch (const std::exception& error) {
            qWarning("%s", error.what());
        }
    }
    return demo.get();
}

// The demo built for the day and the one as the scripts write it.
std::pair<const DemoFile*, const DemoFile*> demosFor(QDate today)
{
    return {demoFor(today), demoFor({})};
}

// Michał Sołtys, whose birth date the demo lays so that he turns 50 this month.
const QString TurnsFiftyThisMonth = QStringLiteral("{9EE503F2-8B52-5FDC-8436-BBEAE05BAFFB}");

QString sqlDate(QDate day)
{
    return day.toString(Qt::ISODate);
}

int monthNumber(QDate day)
{
    return day.year() * 12 + day.month() - 1;
}

QHash<QString, QStringList> byFirstColumn(const QList<QStringList>& rows)
{
    QHash<QString, QStringList> found;
    for (const QStringList& row : rows)
        found.insert(row.value(0), row);
    return found;
}

} // namespace

class TestDemoDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        data::sqlite::registerEmbeddedServer();
        workdb::registerStandInProcedures();
    }

    void moves_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("byMonths");
        QTest::addColumn<QString>("byWeeks");
        QTest::newRow("the day the scripts are written for")
            << QDate(2024, 12, 15) << "2024-06-03 07:45:00.000" << "2024-06-03 07:45:00.000" << "2024-06-03 07:45:00.000";
        QTest::newRow("two years on: a month's end stays one")
            << QDate(2026, 12, 13) << "2024-02-29 00:00:00.000" << "2026-02-28 00:00:00.000" << "2026-02-26 00:00:00.000";
        QTest::newRow("a month on, early in it")
            << QDate(2025, 1, 2) << "2024-12-31" << "2025-01-31" << "2025-01-28";
        QTest::newRow("into a leap February") << QDate(2028, 2, 29) << "2024-12-31 16:05:00.000"
                                              << "2028-02-29 16:05:00.000" << "2028-02-29 16:05:00.000";
        QTest::newRow("open-ended dates stay")
            << QDate(2027, 5, 19) << "2099-01-01 00:00:00.000" << "2099-01-01 00:00:00.000" << "2099-01-01 00:00:00.000";
    }
    void moves()
    {
        QFETCH(QDate, today);
        QFETCH(QString, written);
        QFETCH(QString, byMonths);
        QFETCH(QString, byWeeks);
        const workdb::DemoDates dates(today);
        QCOMPARE(dates.movedByMonths(written), byMonths);
        QCOMPARE(dates.movedByWeeks(written), byWeeks);
        const QDate writtenDay = QDate::fromString(written.left(10), Qt::ISODate);
        QCOMPARE(QDate::fromString(byWeeks.left(10), Qt::ISODate).dayOfWeek(), writtenDay.dayOfWeek());
    }

    void polishCalendar_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        QTest::newRow("a Wednesday") << QDate(2027, 5, 19) << "R" << "";
        QTest::newRow("a Sunday") << QDate(2027, 5, 23) << "W" << "";
        QTest::newRow("Easter Monday 2027") << QDate(2027, 3, 29) << "S" << "Poniedziałek Wielkanocny";
        QTest::newRow("Corpus Christi 2027") << QDate(2027, 5, 27) << "S" << "Boże Ciało";
        QTest::newRow("Pentecost 2026") << QDate(2026, 5, 24) << "S" << "Zielone Świątki";
        QTest::newRow("Christmas Eve from 2025") << QDate(2025, 12, 24) << "S" << "Wigilia Bożego Narodzenia";
        QTest::newRow("Christmas Eve before") << QDate(2024, 12, 24) << "R" << "";
        QTest::newRow("Independence Day on a Thursday") << QDate(2027, 11, 11) << "S"
                                                       << "Narodowe Święto Niepodległości";
        QTest::newRow("the Friday before 15 August on a Saturday")
            << QDate(2026, 8, 14) << "W" << "Dzień wolny za święto w sobotę";
        QTest::newRow("the Friday before a Sunday holiday") << QDate(2027, 8, 13) << "R" << "";
        QTest::newRow("before holidays on Thursday to Saturday")
            << QDate(2026, 12, 23) << "W" << "Dzień wolny za święto w sobotę";
    }
    void polishCalendar()
    {
        QFETCH(QDate, day);
        QFETCH(QString, type);
        QFETCH(QString, description);
        QCOMPARE(workdb::polishDayType(day), type);
        QCOMPARE(workdb::polishDayDescription(day), description);
    }

    void days_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::newRow("a Wednesday") << QDate(2026, 12, 9);
        QTest::newRow("a Sunday in December") << QDate(2026, 12, 13);
        QTest::newRow("Independence Day") << QDate(2026, 11, 11);
        QTest::newRow("the first Monday of a year") << QDate(2027, 1, 4);
    }

    // This month, last month and this year hold pay, bills and work time; last
    // year holds the declarations.
    void defaultPeriodsHoldRows()
    {
        QFETCH(QDate, today);
        const DemoFile* built = demoFor(today);
        QVERIFY(built);
        const DemoFile& demo = *built;
        const QDate lastMonth = today.addMonths(-1);
        for (const QDate& month : {today, lastMonth})
            QVERIFY2(demo.count(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz WHERE JK = 1 AND Rok = %1 AND Miesiac = %2")
                                    .arg(month.year())
                                    .arg(month.month())) > 0,
                     qPrintable(month.toString()));
        const QString thisYear = QString::number(today.year());
        QVERIFY(demo.count(QStringLiteral("SELECT count(*) FROM kdtRachunki WHERE substr(DataRach, 1, 4) = '%1'").arg(thisYear)) > 0);
        QVERIFY(demo.count(QStringLiteral("SELECT count(*) FROM kdtZlecenia WHERE Rok = %1").arg(thisYear)) > 0);
        for (const QDate& month : {today, lastMonth}) {
            const QString prefix = month.toString(QStringLiteral("yyyy-MM"));
            QVERIFY2(demo.count(QStringLiteral("SELECT count(*) FROM kdtCzasPracy WHERE Data LIKE '%1%'").arg(prefix)) > 0,
                     qPrintable(prefix));
            QVERIFY2(demo.count(QStringLiteral("SELECT count(*) FROM kdtKalendarzIndywidualny WHERE Data LIKE '%1%'")
                                    .arg(prefix)) > 0,
                     qPrintable(prefix));
        }
        QVERIFY(demo.count(QStringLiteral("SELECT count(*) FROM kdtAbsencje WHERE substr(DataOd, 1, 4) = '%1'").arg(thisYear)) > 0);
        QVERIFY(demo.count(QStringLiteral("SELECT count(*) FROM kdtPity WHERE Rok = %1").arg(today.year() - 1)) > 0);
        // A PIT-11 is of a person the unit paid in its year, in both units.
        for (int unit : {1, 2})
            QVERIFY2(demo.count(QStringLiteral("SELECT count(*) FROM kdtPity WHERE Typ = '11' AND JK = %1 AND Rok = %2")
                                    .arg(unit)
                                    .arg(today.year() - 1)) > 0,
                     qPrintable(QString::number(unit)));
        QCOMPARE(demo.count(QStringLiteral("SELECT count(*) FROM kdtPity k WHERE k.Typ = '11' AND NOT EXISTS (SELECT 1 FROM "
                                           "kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                           "WHERE p.UID_tblPracownicy = k.UID_tblPracownicy AND w.JK = k.JK "
                                           "AND substr(w.DataWyplaty, 1, 4) = CAST(k.Rok AS TEXT))")),
                 0);
        QCOMPARE(demo.count(QStringLiteral("SELECT count(*) FROM kdtPity WHERE Rok >= %1").arg(thisYear)), 0);
        QVERIFY(demo.count(QStringLiteral("SELECT count(*) FROM kdsTabelaPodatkowa WHERE Rok = %1").arg(thisYear)) > 0);
        QCOMPARE(demo.count(QStringLiteral("SELECT count(*) FROM kdtCzasPracy WHERE Data > '%1'").arg(sqlDate(today))), 0);
    }
    void defaultPeriodsHoldRows_data() { days_data(); }

    // Work time keeps its weekdays and agrees with the real public holidays; the
    // clock readings are last week's, each keeping its weekday and time, and this
    // week's days up to today read again.
    void workTimeOnTheRealCalendar()
    {
        QFETCH(QDate, today);
        const auto [demo, written] = demosFor(today);
        QVERIFY(demo && written);
        QCOMPARE(demo->count(QStringLiteral("SELECT count(*) FROM kdtCzasPracy WHERE strftime('%w', Data) = '0'")), 0);
        QCOMPARE(demo->count(QStringLiteral(
                     "SELECT count(*) FROM kdtKalendarzIndywidualny k JOIN kdsKalendarz c ON c.Data = k.Data "
                     "JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy "
                     "WHERE (c.TypDnia = 'R') <> (k.KodDnia LIKE 'R%') AND p.Jedn <> 'PIEK'")),
                 0);
        QCOMPARE(demo->count(QStringLiteral("SELECT count(*) FROM kdtKalendarzIndywidualny k "
                                           "LEFT JOIN kdsKalendarz c ON c.Data = k.Data WHERE c.Data IS NULL")),
                 0);
        const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
        const QDate first = QDate::fromString(demo->value(QStringLiteral("SELECT min(Czas) FROM kdtRcpOdczyty")).left(10), Qt::ISODate);
        const QDate last = QDate::fromString(demo->value(QStringLiteral("SELECT max(Czas) FROM kdtRcpOdczyty")).left(10), Qt::ISODate);
        QCOMPARE(first, thisMonday.addDays(-7));
        QVERIFY2(last >= thisMonday && last <= today, qPrintable(first.toString() + u' ' + last.toString()));
        const QString lastWeek = QStringLiteral("SELECT strftime('%w', Czas), substr(Czas, 12), NrPrzepustki FROM kdtRcpOdczyty "
                                                "WHERE Czas < '%1' ORDER BY ID").arg(thisMonday.toString(Qt::ISODate));
        QCOMPARE(demo->rows(lastWeek),
                 written->rows(QStringLiteral("SELECT strftime('%w', Czas), substr(Czas, 12), NrPrzepustki FROM kdtRcpOdczyty ORDER BY ID")));
    }
    void workTimeOnTheRealCalendar_data() { days_data(); }

    // Months and years held apart from dates move with them: a payroll list's
    // month and its payday, a certificate's wage months and its absence.
    void monthsMoveWithTheirDates()
    {
        QFETCH(QDate, today);
        const auto [demo, written] = demosFor(today);
        QVERIFY(demo && written);
        const int months = monthNumber(today) - monthNumber(workdb::DemoBaseDay);
        const QString lists = QStringLiteral("SELECT UID, Rok * 12 + Miesiac - 1, DataWyplaty FROM kdtListy_wykaz ORDER BY UID");
        const QHash<QString, QStringList> moved = byFirstColumn(demo->rows(lists));
        const QList<QStringList> base = written->rows(lists);
        QVERIFY(!base.isEmpty());
        for (const QStringList& list : base) {
            QVERIFY2(moved.contains(list[0]), qPrintable(list[0]));
            QCOMPARE(moved[list[0]][1].toInt() - list[1].toInt(), months);
            const QDate paid = QDate::fromString(moved[list[0]][2].left(10), Qt::ISODate);
            const QDate basePaid = QDate::fromString(list[2].left(10), Qt::ISODate);
            QCOMPARE(monthNumber(paid) - monthNumber(basePaid), months);
        }
        const QString certificates = QStringLiteral(
            "SELECT DataAbsOd, P12_011, P12_012 FROM kdtZusZ3 WHERE P12_011 <> '' ORDER BY UID");
        const QList<QStringList> z3 = demo->rows(certificates);
        const QList<QStringList> baseZ3 = written->rows(certificates);
        QCOMPARE(z3.size(), baseZ3.size());
        QVERIFY(!z3.isEmpty());
        for (qsizetype i = 0; i < z3.size(); ++i) {
            QCOMPARE(z3[i][2].size(), 2);
            const int firstWage = z3[i][1].toInt() * 12 + z3[i][2].toInt() - 1;
            const int baseFirstWage = baseZ3[i][1].toInt() * 12 + baseZ3[i][2].toInt() - 1;
            QCOMPARE(firstWage - baseFirstWage, months);
        }
        const QString persons = QStringLiteral("SELECT UID, Pesel, DataUrodzenia FROM tblPracownicy ORDER BY UID");
        const QHash<QString, QStringList> born = byFirstColumn(demo->rows(persons));
        for (const QStringList& person : written->rows(persons))
            if (person[0] != TurnsFiftyThisMonth)
                QCOMPARE(born.value(person[0]), person);
    }
    void monthsMoveWithTheirDates_data() { days_data(); }

    // Every PESEL holds its person's birth date, and an employee turns 50 between
    // today and the month's last day, whatever day the demo is built for.
    void anEmployeeTurnsFiftyThisMonth_data()
    {
        days_data();
        QTest::newRow("the last day of a February") << QDate(2027, 2, 28);
        QTest::newRow("a week before a leap day") << QDate(2028, 2, 22);
    }
    void anEmployeeTurnsFiftyThisMonth()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
        QStringList turningFifty;
        const QList<QStringList> persons = demo->rows(QStringLiteral(
            "SELECT Nazwisko, Pesel, DataUrodzenia, Pracownik = 1 AND DataZwolnienia IS NULL FROM tblPracownicy"));
        QVERIFY(!persons.isEmpty());
        for (const QStringList& person : persons) {
            const QDate born = QDate::fromString(person[2].left(10), Qt::ISODate);
            QVERIFY2(workdb_test::validPesel(person[1], born), qPrintable(person.join(u' ')));
            const QDate fiftieth = born.addYears(50);
            if (person[3] == QLatin1String("1") && fiftieth >= today && fiftieth <= monthEnd)
                turningFifty << person[0];
        }
        QVERIFY2(!turningFifty.isEmpty(), qPrintable(today.toString(Qt::ISODate)));
    }

    // Each of the 24 months up to this one has a pay list in both units, named
    // after its month, approved but for this month's.
    void payOfTheLastTwoYears()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        const QLocale polish(QLocale::Polish);
        for (int back = 0; back < 24; ++back) {
            const QDate month = today.addMonths(-back);
            for (int unit : {1, 2}) {
                const QList<QStringList> lists = demo->rows(
                    QStringLiteral("SELECT w.Nazwa, w.DataZatw IS NULL, count(*) FROM kdtListy_wykaz w "
                                   "JOIN kdtListy_pozycje p ON p.UID_kdtListy_wykaz = w.UID "
                                   "WHERE w.JK = %1 AND w.Rok = %2 AND w.Miesiac = %3 AND w.Numer = 1 GROUP BY w.UID")
                        .arg(unit)
                        .arg(month.year())
                        .arg(month.month()));
                QCOMPARE(lists.size(), 1);
                QCOMPARE(lists[0][0], QStringLiteral("Płace - %1 %2").arg(polish.standaloneMonthName(month.month())).arg(month.year()));
                QCOMPARE(lists[0][1], back == 0 ? QStringLiteral("1") : QStringLiteral("0"));
                QVERIFY2(lists[0][2].toInt() >= 5, qPrintable(lists[0].join(u' ')));
            }
        }
    }
    void payOfTheLastTwoYears_data() { days_data(); }

    // Nobody is absent, works or is paid a benefit after the day of leaving, though
    // persons who left have absences before it.
    void nothingAfterLeaving()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        const QString after = QStringLiteral("SELECT count(*) FROM %1 x JOIN tblPracownicy p ON p.UID = x.UID_tblPracownicy "
                                             "WHERE p.DataZwolnienia IS NOT NULL AND substr(x.%2, 1, 10) > substr(p.DataZwolnienia, 1, 10)");
        QCOMPARE(demo->count(after.arg(QStringLiteral("kdtAbsencje"), QStringLiteral("DataDo"))), 0);
        QCOMPARE(demo->count(after.arg(QStringLiteral("kdtAbsencjeWypl"), QStringLiteral("DataDo"))), 0);
        QCOMPARE(demo->count(after.arg(QStringLiteral("kdvZasilki"), QStringLiteral("DataDo"))), 0);
        QCOMPARE(demo->count(after.arg(QStringLiteral("kdtCzasPracy"), QStringLiteral("Data"))), 0);
        QVERIFY(demo->count(QStringLiteral("SELECT count(*) FROM kdvAbsencje a JOIN tblPracownicy p ON p.UID = a.UID "
                                           "WHERE p.DataZwolnienia IS NOT NULL")) > 0);
    }
    void nothingAfterLeaving_data() { days_data(); }

    // A benefit lies within an absence of its person (recorded or to be paid) of its
    // kind, and names the list of the month its sickness ends, that list's pay date
    // and the twelve months before that month.
    void benefitsBelongToTheirSickness()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        QVERIFY(demo->count(QStringLiteral("SELECT count(*) FROM kdvZasilki")) > 0);
        QCOMPARE(demo->count(QStringLiteral(
                     "SELECT count(*) FROM kdvZasilki z WHERE NOT EXISTS (SELECT 1 FROM kdvAbsencje a WHERE a.UID = z.UID_tblPracownicy "
                     "AND a.TypAbsencji = z.TypAbsencji AND a.DataOd <= z.DataOd AND z.DataDo <= a.DataDo)")),
                 0);
        const QList<QStringList> named = demo->rows(QStringLiteral(
            "SELECT substr(z.DataDo, 1, 7), z.Lista, z.OkresPodst, substr(z.DataWyplaty, 1, 10), "
            "printf('%04d-%02d', w.Rok, w.Miesiac), w.Numer, substr(w.DataWyplaty, 1, 10) FROM kdvZasilki z "
            "JOIN kdtListy_pozycje p ON p.UID = z.UID_kdtListy_pozycje JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz"));
        QVERIFY(!named.isEmpty());
        for (const QStringList& benefit : named) {
            const QDate month = QDate::fromString(benefit[0] + QStringLiteral("-01"), Qt::ISODate);
            QCOMPARE(benefit[4], benefit[0]);
            QCOMPARE(benefit[1], month.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" nr ") + benefit[5]);
            QCOMPARE(benefit[2], month.addMonths(-12).toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" - ")
                                     + month.addMonths(-1).toString(QStringLiteral("MM/yyyy")));
            QCOMPARE(benefit[3], benefit[6]);
        }
    }
    void benefitsBelongToTheirSickness_data() { days_data(); }

    // The register of benefits holds what the approved lists paid, component by
    // component, and nothing else: each of its amounts is its position's amount of
    // its component, every benefit component (group S) an approved list carries is
    // in it, it holds no open list's and no amount paid after the day.
    void registerSaysWhatTheListsPaid()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        QVERIFY(demo->count(QStringLiteral("SELECT count(*) FROM kdvZasilki WHERE SkladnikPlac LIKE 'S%'")) > 0);
        QVERIFY(demo->count(QStringLiteral("SELECT count(*) FROM kdvZasilki WHERE SkladnikPlac LIKE 'W%'")) > 0);
        QCOMPARE(demo->rows(QStringLiteral(
                     "SELECT z.UID_kdtListy_pozycje, z.SkladnikPlac, z.KwotaWypl, "
                     "(SELECT sum(k.Kwota) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = z.UID_kdtListy_pozycje "
                     "AND k.SkladnikPlac = z.SkladnikPlac) AS NaLiscie FROM kdvZasilki z "
                     "WHERE round(z.KwotaWypl, 2) <> round(ifnull(NaLiscie, 0), 2)")),
                 QList<QStringList>());
        QCOMPARE(demo->value(QStringLiteral("SELECT round(ifnull(sum(KwotaWypl), 0), 2) FROM kdvZasilki WHERE SkladnikPlac IN "
                                            "(SELECT Symbol FROM kdsSkladnikiPlac WHERE Kolejnosc = 2)")),
                 demo->value(QStringLiteral("SELECT round(ifnull(sum(k.Kwota), 0), 2) FROM kdtListy_kwoty k "
                                            "JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje "
                                            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                            "WHERE w.DataZatw IS NOT NULL AND k.SkladnikPlac IN "
                                            "(SELECT Symbol FROM kdsSkladnikiPlac s WHERE s.JK = w.JK AND s.Kolejnosc = 2)")));
        QCOMPARE(demo->count(QStringLiteral("SELECT count(*) FROM kdvZasilki z JOIN kdtListy_pozycje p ON p.UID = z.UID_kdtListy_pozycje "
                                           "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE w.DataZatw IS NULL")),
                 0);
        QCOMPARE(demo->rows(QStringLiteral("SELECT Lista, DataWyplaty FROM kdvZasilki WHERE substr(DataWyplaty, 1, 10) > '%1'")
                                .arg(sqlDate(today))),
                 QList<QStringList>());
    }
    void registerSaysWhatTheListsPaid_data() { days_data(); }

    // The lists pay the sickness and care the personnel absences record, day for
    // day, in the months the lists cover; nobody has hours recorded on a day of
    // absence, but for a part of a day off by the hour beside an absence that is no
    // benefit period (childcare under art. 188 of the Labour Code may be taken by
    // the hour).
    void absencesAgreeWithTheListsAndTheHours()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        const QString sickness = QStringLiteral("(SELECT Symbol FROM kdsTypyAbsencji WHERE KodZUS LIKE '3%')");
        QVERIFY(demo->count(QStringLiteral("SELECT count(*) FROM kdtAbsencjeWypl WHERE TypAbsencji IN %1").arg(sickness)) > 0);
        QCOMPARE(demo->rows(QStringLiteral("SELECT w.UID_tblPracownicy, w.TypAbsencji, w.DataOd, w.DataDo FROM kdtAbsencjeWypl w "
                                           "WHERE w.TypAbsencji IN %1 AND NOT EXISTS (SELECT 1 FROM kdtAbsencje a "
                                           "WHERE a.UID_tblPracownicy = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji "
                                           "AND substr(a.DataOd, 1, 10) = substr(w.DataOd, 1, 10) "
                                           "AND substr(a.DataDo, 1, 10) = substr(w.DataDo, 1, 10))")
                                .arg(sickness)),
                 QList<QStringList>());
        QCOMPARE(demo->rows(QStringLiteral("SELECT a.UID_tblPracownicy, a.TypAbsencji, a.DataOd, a.DataDo FROM kdtAbsencje a "
                                           "JOIN tblPracownicy p ON p.UID = a.UID_tblPracownicy "
                                           "WHERE a.TypAbsencji IN %1 AND EXISTS (SELECT 1 FROM kdtListy_wykaz l WHERE l.JK = p.JK "
                                           "AND l.Rok * 100 + l.Miesiac = CAST(strftime('%Y%m', a.DataOd) AS INTEGER)) "
                                           "AND NOT EXISTS (SELECT 1 FROM kdtAbsencjeWypl w "
                                           "WHERE a.UID_tblPracownicy = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji "
                                           "AND substr(a.DataOd, 1, 10) = substr(w.DataOd, 1, 10) "
                                           "AND substr(a.DataDo, 1, 10) = substr(w.DataDo, 1, 10))")
                                .arg(sickness)),
                 QList<QStringList>());
        QVERIFY(demo->count(QStringLiteral("SELECT count(*) FROM kdtAbsencje WHERE substr(DataDo, 1, 10) <= '%1'")
                                .arg(sqlDate(today))) > 20);
        QCOMPARE(demo->rows(QStringLiteral(
                     "SELECT a.UID_tblPracownicy, a.TypAbsencji, c.Data, c.CzasPracy FROM kdtAbsencje a "
                     "JOIN kdtCzasPracy c ON c.UID_tblPracownicy = a.UID_tblPracownicy "
                     "AND substr(c.Data, 1, 10) BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10) "
                     "LEFT JOIN kdtKalendarzIndywidualny k ON k.UID_tblPracownicy = c.UID_tblPracownicy AND k.Data = c.Data "
                     "WHERE a.TypAbsencji IN %1 OR c.CzasPracy >= ifnull(k.CzasNom, 480)")
                                .arg(sickness)),
                 QList<QStringList>());
    }
    void absencesAgreeWithTheListsAndTheHours_data() { days_data(); }

    // A Z-3 certificate writes the first day of its absence as text as it holds it
    // as a date, and its basis period is the twelve months before that day's month.
    void certificatesTellTheirOwnDays()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        const QList<QStringList> certificates = demo->rows(QStringLiteral(
            "SELECT substr(z.DataAbsOd, 1, 10), coalesce(z.P6_11, z.P7_11), s.Opis FROM kdtZusZ3 z "
            "LEFT JOIN kdTZUSRSA_Stawki s ON s.UID = z.UID_podstawy"));
        QCOMPARE(certificates.size(), 5);
        int withBasis = 0;
        for (const QStringList& certificate : certificates) {
            const QDate first = QDate::fromString(certificate[0], Qt::ISODate);
            QCOMPARE(certificate[1], first.toString(QStringLiteral("dd-MM-yyyy")));
            if (certificate[2].isEmpty())
                continue;
            ++withBasis;
            const QDate month(first.year(), first.month(), 1);
            QCOMPARE(certificate[2], month.addMonths(-12).toString(QStringLiteral("MM.yyyy")) + QStringLiteral(" - ")
                                         + month.addMonths(-1).toString(QStringLiteral("MM.yyyy")));
        }
        QCOMPARE(withBasis, 3);
    }
    void certificatesTellTheirOwnDays_data() { days_data(); }

    // The law's tables hold no year after this one, but for the tax scale of the
    // next year in December (the scale of art. 27 ust. 1 of the income tax act,
    // unchanged since 2022, stays in force), so that December's list paid on the
    // 10th of January computes; a year after the last the law set (2026) is the
    // copy the demo's pay needs, its scale row saying so.
    void lawRowsOnlyUpToThisYear()
    {
        QFETCH(QDate, today);
        const DemoFile* demo = demoFor(today);
        QVERIFY(demo);
        const int lastScale = today.year() + (today.month() == 12 ? 1 : 0);
        QCOMPARE(demo->count(QStringLiteral("SELECT count(*) FROM kdsTabelaPodatkowa WHERE Rok > %1").arg(lastScale)), 0);
        QCOMPARE(demo->count(QStringLiteral("SELECT count(*) FROM kdsLimitZus WHERE Rok > %1").arg(today.year())), 0);
        QList<QStringList> copies;
        for (int copied = 2027; copied <= lastScale; ++copied)
            copies << QStringList{QString::number(copied), QStringLiteral("DEMO: kopia z 2026")};
        QCOMPARE(demo->rows(QStringLiteral("SELECT Rok, Uzytkownik FROM kdsTabelaPodatkowa WHERE Rok > 2026 ORDER BY Rok")), copies);
        QCOMPARE(demo->count(QStringLiteral("SELECT count(*) FROM kdsTabelaPodatkowa WHERE Rok <= 2026 AND Uzytkownik IS NOT NULL")), 0);
    }
    void lawRowsOnlyUpToThisYear_data() { days_data(); }
};

QTEST_MAIN(TestDemoDates)
#include "tst_demo_dates.moc"
