// The demo's pay of the last two years as the law reckons it, on a demo built for a
// fixed day: the pension and disability base stops at the year's limit, the tax
// advance takes the second rate beyond the first threshold, a bonus list paid in
// the month of the pay list takes no second relief, the year before the scripts' year
// pays less than the next and has its contract lists too, and the computation
// chain's stand-ins give the same figures when the lists are computed again.
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/demo_login.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <cmath>

using workdb_test::Grosze;

namespace {

const QDate PinnedDay(2026, 12, 13);
const QString BoardMember = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}"); // Jarosław Wójcik

// A whole-złoty rounding of grosze, halves away from zero.
qint64 wholeZloty(qint64 amount)
{
    return (amount >= 0 ? (amount + 50) / 100 : -((-amount + 50) / 100)) * 100;
}

// One position of a person, in the order the year's limits count them.
struct Position {
    QString uid;
    int year = 0;
    qint64 wholeBase = 0, base = 0, pensionEmployee = 0, taxBase = 0, advance = 0, relief = 0, healthDeducted = 0;
    qint64 limit = 0, threshold = 0;
    int rate1 = 0, rate2 = 0;
    bool board = false; // a board appointment (CZ)
};

} // namespace

class TestDemoPay : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    data::Connection connection;
    QTemporaryDir otherDir; // a demo built for another day, when a test asks for one
    data::Connection other;

    // The positions paid last year and this year.
    QList<Position> positionsOf(const QString& person)
    {
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral(
            "SELECT p.UID, YEAR(w.DataWyplaty) AS Rok, p.PodstawaZUS, p.PodstawaER, p.SklEm, "
            "p.PodstawaPod, p.ZalPod, p.Ulga, p.SklZdr_p, l.Kwota AS Limit, t.Kw1, t.Pr1, t.Pr2, p.RodzajZatrudnienia "
            "FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "JOIN kdsLimitZus l ON l.Rok = YEAR(w.DataWyplaty) "
            "JOIN kdsTabelaPodatkowa t ON t.Rok = YEAR(w.DataWyplaty) "
            "WHERE p.UID_tblPracownicy = '%1' AND YEAR(w.DataWyplaty) >= %2 ORDER BY w.DataWyplaty, w.Numer, p.UID")
                                 .arg(person)
                                 .arg(PinnedDay.year() - 1));
        query.open();
        QList<Position> positions;
        for (query.first(); !query.eof(); query.next()) {
            Position position;
            position.uid = query.field(QStringLiteral("UID")).asString();
            position.year = query.field(QStringLiteral("Rok")).asInteger();
            position.wholeBase = Grosze(query.field(QStringLiteral("PodstawaZUS")));
            position.base = Grosze(query.field(QStringLiteral("PodstawaER")));
            position.pensionEmployee = Grosze(query.field(QStringLiteral("SklEm")));
            position.taxBase = Grosze(query.field(QStringLiteral("PodstawaPod")));
            position.advance = Grosze(query.field(QStringLiteral("ZalPod")));
            position.relief = Grosze(query.field(QStringLiteral("Ulga")));
            position.healthDeducted = Grosze(query.field(QStringLiteral("SklZdr_p")));
            position.limit = Grosze(query.field(QStringLiteral("Limit")));
            position.threshold = Grosze(query.field(QStringLiteral("Kw1")));
            position.rate1 = query.field(QStringLiteral("Pr1")).asInteger();
            position.rate2 = query.field(QStringLiteral("Pr2")).asInteger();
            position.board = query.field(QStringLiteral("RodzajZatrudnienia")).asString() == QStringLiteral("CZ");
            positions << position;
        }
        return positions;
    }

    QString figures(const QString& position)
    {
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral("SELECT p.Ulga, p.PodstawaER, p.SklEm, p.SklEm1, p.SklRe, p.SklRe1, p.SklFP, p.SklZdr, "
                                            "p.PodstawaPod, p.ProcPod, p.ZalPod, s.DoWypl "
                                            "FROM kdtListy_pozycje p JOIN kdvListySumy s ON s.UID = p.UID WHERE p.UID = '%1'")
                                 .arg(position));
        query.open();
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << query.field(i).asString();
        return values.join(u' ');
    }

    // The accident, Labour Fund and FGŚP contributions of a position, then the Labour
    // Fund and FGŚP contributions that its whole base gives at its rates.
    QStringList fundsOf(const QString& position)
    {
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral("SELECT p.SklWy, p.SklFP, p.SklFG, "
                                            "ROUND(p.PodstawaZUS * r.FP / 100, 2) AS FP, ROUND(p.PodstawaZUS * r.FG / 100, 2) AS FG "
                                            "FROM kdtListy_pozycje p JOIN kdvListyStawkiUbezp r ON r.UID = p.UID WHERE p.UID = '%1'")
                                 .arg(position));
        query.open();
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << query.field(i).asCurrency().toPlainString(2);
        return values;
    }

    void execute(const char* procedure, const QString& position, const QVariantMap& arguments)
    {
        data::Command command(&connection);
        command.setCommandType(data::CommandType::StoredProcedure);
        command.setCommandText(QLatin1String(procedure) + QStringLiteral(";1"));
        command.parameters().add(QStringLiteral("@UID")).setValue(position);
        for (auto it = arguments.begin(); it != arguments.end(); ++it)
            command.parameters().add(it.key()).setValue(it.value());
        command.execute();
    }

private Q_SLOTS:
    void initTestCase()
    {
        workdb::registerStandInProcedures();
        QCOMPARE(workdb_test::BuildDemoForDay(connection, dir.path(), PinnedDay), workdb::DemoServerOutcome::Created);
    }

    // Each position takes what the earlier ones of its pay year leave below the
    // limit: all of it, the rest, or nothing; the pension contribution follows.
    void pensionBaseStopsAtTheYearsLimit()
    {
        const QList<Position> positions = positionsOf(BoardMember);
        QVERIFY(positions.size() >= 24);
        int crossings = 0, afterCrossing = 0;
        QHash<int, qint64> counted;
        for (const Position& position : positions) {
            const qint64 before = counted.value(position.year);
            const qint64 expected = std::clamp(position.limit - before, qint64(0), position.wholeBase);
            QVERIFY2(position.base == expected, qPrintable(QStringLiteral("%1: %2, expected %3").arg(position.uid).arg(position.base).arg(expected)));
            if (expected > 0 && expected < position.wholeBase)
                ++crossings;
            if (expected == 0) {
                ++afterCrossing;
                QCOMPARE(position.pensionEmployee, 0);
            }
            counted[position.year] = before + position.wholeBase;
        }
        QHash<int, qint64> yearBase;
        for (const Position& position : positions)
            yearBase[position.year] += position.base;
        for (const Position& position : positions)
            QVERIFY2(yearBase[position.year] <= position.limit, qPrintable(QString::number(position.year)));
        QVERIFY2(crossings >= 2, "the limit is reached in each of the two full years");
        QVERIFY(afterCrossing > 0);
    }

    // The advance takes the first rate up to the threshold and the second beyond it,
    // counted over the earlier positions of employment of the pay year (art. 32 ust. 1
    // of the income-tax act: the income from the beginning of the year in this
    // workplace), less the relief; the board appointment's stays at the first rate and
    // counts in no threshold (art. 41 ust. 1: the payer of art. 13 pkt 7 revenue takes
    // the lowest rate of the scale).
    void advanceTakesTheSecondRateBeyondTheThreshold()
    {
        const QList<Position> positions = positionsOf(BoardMember);
        QVERIFY(!positions.isEmpty());
        int splits = 0, secondRateOnly = 0, boardBeyond = 0;
        QHash<int, qint64> counted;
        for (const Position& position : positions) {
            const qint64 room = position.board ? position.taxBase
                                               : std::max(qint64(0), position.threshold - counted.value(position.year));
            const qint64 atFirstRate = std::min(room, position.taxBase);
            const qint64 scale = (atFirstRate * position.rate1 + (position.taxBase - atFirstRate) * position.rate2) / 100;
            const qint64 expected = std::max(qint64(0), wholeZloty(scale - position.relief - position.healthDeducted));
            QVERIFY2(position.advance == expected,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(position.uid).arg(position.advance).arg(expected)));
            if (atFirstRate > 0 && atFirstRate < position.taxBase)
                ++splits;
            if (atFirstRate == 0)
                ++secondRateOnly;
            if (position.board && counted.value(position.year) > position.threshold)
                ++boardBeyond;
            if (!position.board)
                counted[position.year] += position.taxBase;
        }
        // Only pay of employment reaches the second rate: in each of the two full years.
        QVERIFY2(splits + secondRateOnly >= 2, "the threshold is passed in each of the two full years");
        QVERIFY(secondRateOnly > 0);
        QVERIFY2(boardBeyond > 0, "a board fee paid beyond the threshold");
    }

    // Nobody takes the monthly relief on a quarterly bonus list when the month's pay
    // list gave it; whoever is paid only the bonus keeps it.
    void bonusListTakesNoSecondRelief()
    {
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral(
            "SELECT sum(CASE WHEN p.Ulga > 0 THEN 1 ELSE 0 END), count(*) "
            "FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "WHERE w.Nazwa LIKE 'Premia kwartalna%' AND EXISTS (SELECT 1 FROM kdtListy_pozycje e "
            "JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz WHERE e.UID_tblPracownicy = p.UID_tblPracownicy "
            "AND we.JK = w.JK AND we.Numer < w.Numer AND e.Ulga > 0 "
            "AND we.Rok = w.Rok AND we.Miesiac = w.Miesiac)"));
        query.open();
        QCOMPARE(query.field(0).asInteger(), 0);
        QVERIFY2(query.field(1).asInteger() > 20, "bonus positions of persons on the month's pay list");
        // The transfer takes what is left to pay.
        data::DataSet transfers(&connection);
        transfers.setCommandText(QStringLiteral(
            "SELECT count(*) FROM kdvListySumy s JOIN kdtListy_pozycje p ON p.UID = s.UID "
            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "WHERE w.Nazwa LIKE 'Premia kwartalna%' AND s.Przelewy <> 0 AND abs(s.Kasa) > 0.001"));
        transfers.open();
        QCOMPARE(transfers.field(0).asInteger(), 0);
    }

    // Computing the advance of a bonus list again with the relief asked for gives it
    // none where the month's pay list took it, as the demo has it.
    void recomputedBonusTakesNoSecondRelief()
    {
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral(
            "SELECT p.UID FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "WHERE w.Nazwa LIKE 'Premia kwartalna%' AND YEAR(w.DataWyplaty) = %1 AND EXISTS (SELECT 1 FROM kdtListy_pozycje e "
            "JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz WHERE e.UID_tblPracownicy = p.UID_tblPracownicy "
            "AND we.JK = w.JK AND we.Numer < w.Numer AND e.Ulga > 0 "
            "AND we.Rok = w.Rok AND we.Miesiac = w.Miesiac)")
                                 .arg(PinnedDay.year()));
        query.open();
        int recomputed = 0;
        for (query.first(); !query.eof(); query.next()) {
            const QString position = query.field(0).asString();
            const QString stored = figures(position);
            execute("pl_Podatek", position,
                    {{"@Ulga", 1}, {"@Zdr", 1}, {"@ZmniejszacZdr", 1}, {"@JakZaokrZal", 2}, {"@ZmZdr", 1}, {"@ZmUlge", 1}});
            QCOMPARE(figures(position), stored);
            ++recomputed;
        }
        QVERIFY(recomputed > 20);
    }

    // The year before the scripts' year pays on its pay lists the posts' periods before
    // the rise at the turn of the year, 4 % less than the next one, and records no
    // sickness there: each pay component of a monthly post is 96 % of the next year's
    // where the next year's month had no sickness either (the open lists aside: they
    // take the posts held on the day the demo is built for; an hourly post's pay
    // follows each year's calendar).
    void earlierYearPaysBeforeTheRise()
    {
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral(
            "SELECT k.UID_kdtListy_pozycje, k.SkladnikPlac, k.Kwota, "
            "CASE WHEN w.DataZatw IS NULL THEN 1 ELSE 0 END AS Otwarta, "
            "CASE WHEN EXISTS (SELECT 1 FROM kdtStanowiska s WHERE s.UID_tblPracownicy = p.UID_tblPracownicy "
            "AND s.SystemPlac = 'G') THEN 1 ELSE 0 END AS Godzinowa FROM kdtListy_kwoty k "
            "JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje "
            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "WHERE w.Numer IN (1, 2) AND LEFT(k.SkladnikPlac, 1) IN ('W', 'S')"));
        query.open();
        QHash<QString, QList<qint64>> later, copies; // a position may hold a component more than once
        QSet<QString> leftOut, sickInCopies;           // positions
        const QSet<QString> sickness{QStringLiteral("W007"), QStringLiteral("S001"), QStringLiteral("S002")};
        for (query.first(); !query.eof(); query.next()) {
            const QString uid = query.field(0).asString();
            const QString position = uid.left(15) + uid.mid(16);
            const QString component = query.field(1).asString();
            const bool copy = uid.at(15) == u'A';
            (copy ? copies : later)[position + component].append(Grosze(query.field(2)));
            if (query.field(3).asInteger() == 1 || query.field(4).asInteger() == 1 || (!copy && sickness.contains(component)))
                leftOut.insert(position);
            if (copy && sickness.contains(component))
                sickInCopies.insert(position);
        }
        QVERIFY2(sickInCopies.isEmpty(), qPrintable(QStringList(sickInCopies.begin(), sickInCopies.end()).join(u' ')));
        for (auto it = copies.begin(); it != copies.end();)
            it = leftOut.contains(it.key().left(it.key().size() - 4)) ? copies.erase(it) : std::next(it);
        QVERIFY2(copies.size() > 200, "the earlier year's pay lists");
        for (auto it = copies.begin(); it != copies.end(); ++it) {
            QList<qint64> expected;
            for (qint64 amount : later.value(it.key()))
                expected.append((amount * 96 + 50) / 100);
            QList<qint64> amounts = it.value();
            std::sort(amounts.begin(), amounts.end());
            std::sort(expected.begin(), expected.end());
            QVERIFY2(amounts == expected && !amounts.isEmpty(), qPrintable(it.key()));
        }
    }

    // The holiday-pay averages count a month's hours from the same calendar the pay
    // algorithms pay by: December 2026 has 23 weekdays, less Christmas Eve (a public
    // holiday from 2025), Christmas Day and the day off for the Second Day of Christmas
    // on a Saturday: 20 working days, 160 hours. Marek Zieliński's hourly quarter-time
    // post (38,50 an hour) is paid for 40 of them, 1 540,00, and the month's hour rate
    // is the month's pay over its hours worked.
    void holidayAveragesCountTheHoursThePayAlgorithmsPay()
    {
        const QString marek = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");
        data::DataSet averages(&connection);
        averages.setProcedure(QStringLiteral("pl_SrednieUrlopowe;1"));
        averages.parameters().add(QStringLiteral("@JK")).setValue(1);
        averages.parameters().add(QStringLiteral("@UIDp")).setValue(marek);
        averages.parameters().add(QStringLiteral("@Rok")).setValue(2026);
        averages.parameters().add(QStringLiteral("@Mies")).setValue(12);
        averages.open();
        QVERIFY(!averages.isEmpty());
        QCOMPARE(averages.field(QStringLiteral("Miesiac")).asInteger(), 12);
        QCOMPARE(averages.field(QStringLiteral("DniN")).asInteger(), 20);
        QCOMPARE(averages.field(QStringLiteral("CzasNG")).asString(), QStringLiteral("160:00"));
        const qint64 pay = Grosze(averages.field(QStringLiteral("Kwota")));
        const int hoursWorked = averages.field(QStringLiteral("DniP")).asInteger() * 8;
        QVERIFY(pay > 0 && hoursWorked > 0);
        QCOMPARE(Grosze(averages.field(QStringLiteral("Stawka"))), (pay * 2 + hoursWorked) / (hoursWorked * 2));
        data::DataSet hourly(&connection);
        hourly.setCommandText(QStringLiteral("SELECT min(k.Kwota) FROM kdtListy_kwoty k "
                                             "JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje "
                                             "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                             "WHERE w.JK = 1 AND w.Rok = 2026 AND w.Miesiac = 12 AND w.Numer = 1 "
                                             "AND p.UID_tblPracownicy = '%1' AND k.SkladnikPlac = 'W001'").arg(marek));
        hourly.open();
        QCOMPARE(Grosze(hourly.field(0)), qint64(154000));
    }

    // Each of the 24 months has its list of civil-law contracts in both units.
    void contractListsInEveryMonth()
    {
        for (int back = 0; back < 24; ++back) {
            const QDate month = PinnedDay.addMonths(-back);
            data::DataSet query(&connection);
            query.setCommandText(QStringLiteral("SELECT w.JK, count(*) FROM kdtListy_wykaz w "
                                                "JOIN kdtListy_pozycje p ON p.UID_kdtListy_wykaz = w.UID "
                                                "WHERE w.Numer = 3 AND w.Rok = %1 AND w.Miesiac = %2 GROUP BY w.JK ORDER BY w.JK")
                                     .arg(month.year())
                                     .arg(month.month()));
            query.open();
            QStringList units;
            for (query.first(); !query.eof(); query.next())
                units << query.field(0).asString();
            QCOMPARE(units, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        }
    }

    // Reports 22 and 23 list the board member in the year of the day the demo is built
    // for, by the whole base and the income of the year, each with its excess.
    void limitReportsListTheBoardMember_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("procedure");
        for (const QDate& day : {PinnedDay, QDate(2027, 5, 19)}) {
            const QString name = day.toString(Qt::ISODate);
            QTest::addRow("income beyond the threshold, %s", qPrintable(name)) << day << "plr_ZestPod_PP1";
            QTest::addRow("base beyond the limit, %s", qPrintable(name)) << day << "plr_ZestZus_PP";
        }
    }
    void limitReportsListTheBoardMember()
    {
        QFETCH(QDate, day);
        QFETCH(QString, procedure);
        data::Connection* demo = &connection;
        if (day != PinnedDay) {
            if (!other.connected()) {
                QCOMPARE(workdb_test::BuildDemoForDay(other, otherDir.path(), day), workdb::DemoServerOutcome::Created);
            }
            demo = &other;
        }
        data::DataSet query(demo);
        query.setProcedure(procedure + QStringLiteral(";1"));
        query.parameters().add(QStringLiteral("@JK")).setValue(1);
        query.parameters().add(QStringLiteral("@Rok")).setValue(day.year());
        query.parameters().add(QStringLiteral("@Uz")).setValue(QString());
        query.open();
        bool listed = false;
        for (query.first(); !query.eof(); query.next()) {
            if (!query.field(QStringLiteral("Osoba")).asString().startsWith(QStringLiteral("Wójcik Jarosław")))
                continue;
            listed = true;
            QVERIFY(query.field(QStringLiteral("Przekroczenie")).asFloat() > 0);
        }
        QVERIFY(listed);
    }

    // Computing the board member's lists again, in the order they were paid, from
    // their bases on (as a clerk's recomputation does), gives the demo's figures.
    void chainStandInsGiveTheDemosFigures_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("last year") << PinnedDay.year() - 1;
        QTest::newRow("this year") << PinnedDay.year();
    }
    void chainStandInsGiveTheDemosFigures()
    {
        QFETCH(int, year);
        int recomputed = 0;
        for (const Position& position : positionsOf(BoardMember)) {
            if (position.year != year)
                continue;
            const QString stored = figures(position.uid);
            execute("pl_Podstawy", position.uid, {{"@Typ", 0}});
            execute("pl_SkladkiZUS", position.uid, {{"@TylkoPracodawca", 0}});
            execute("pl_Podatek", position.uid,
                    {{"@Ulga", 1}, {"@Zdr", 1}, {"@ZmniejszacZdr", 1}, {"@JakZaokrZal", 2}, {"@ZmZdr", 1}, {"@ZmUlge", 0}});
            execute("pl_Przelewy", position.uid, {{"@TylkoZero", 0}});
            QCOMPARE(figures(position.uid), stored);
            ++recomputed;
        }
        QVERIFY(recomputed >= 12);
    }

    // The contributions stage alone, run again on a position whose pension base the
    // year's limit has cut, keeps that base and leaves the accident, Labour Fund and
    // FGŚP contributions on the whole base.
    void contributionsAloneOnACappedPositionKeepTheUncappedFunds()
    {
        int capped = 0;
        for (const Position& position : positionsOf(BoardMember)) {
            if (position.base >= position.wholeBase)
                continue;
            const QString stored = figures(position.uid);
            const QStringList funds = fundsOf(position.uid);
            execute("pl_SkladkiZUS", position.uid, {{"@TylkoPracodawca", 0}});
            QCOMPARE(figures(position.uid), stored);
            QCOMPARE(fundsOf(position.uid), funds);
            QCOMPARE(funds[1], funds[3]);
            QCOMPARE(funds[2], funds[4]);
            ++capped;
        }
        QVERIFY2(capped >= 2, "the limit cuts positions of both years");
    }
};

QTEST_MAIN(TestDemoPay)
#include "tst_demo_pay.moc"
