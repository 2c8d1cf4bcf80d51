// The figures the report stand-ins answer on a demo built for a fixed day, held
// against the records they come from: the cash list pays what the list's positions
// pay, a report of a period counts exactly the lists of the months its label names,
// a seniority anniversary falls in the year of its date, and an hourly part-time
// post is paid by its part.
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "platform/data/tests/row_texts.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/demo_login.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <cmath>

using workdb_test::Grosze;

namespace {

const QDate PinnedDay(2026, 12, 13);
constexpr int Unit = 1;
constexpr int HiddenUnit = 101; // a unit no report asks for: lists moved there are out of every report

// How a report names its period: the parameters of the start and end year and month.
struct PeriodParams {
    QString yearFrom, monthFrom, yearTo, monthTo;
};
const PeriodParams Standard{"RokOd", "MiesOd", "RokDo", "MiesDo"};
const PeriodParams UpperDo{"RokOd", "MiesOd", "RokDo", "MiesDO"};
const PeriodParams Components{"Rok", "MM", "Rok1", "MM1"};
const PeriodParams Averages{"Rod", "Mod", "Rdo", "Mdo"};

} // namespace
Q_DECLARE_METATYPE(PeriodParams)

class TestReportFigures : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    data::Connection connection;

    void run(const QString& sql)
    {
        data::Command command(&connection);
        command.setCommandText(sql);
        command.execute();
    }

    QVariant value(const QString& sql)
    {
        data::DataSet query(&connection);
        query.setCommandText(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    void open(data::DataSet& query, const QString& procedure, const QVariantMap& params)
    {
        query.setProcedure(procedure + QStringLiteral(";1"));
        for (auto it = params.begin(); it != params.end(); ++it)
            query.parameters().add(QLatin1Char('@') + it.key()).setValue(it.value());
        query.open();
    }

    // Every field of every row the procedure answers: fields joined by "/", rows by "|".
    QString answer(const QString& procedure, const QVariantMap& params)
    {
        data::DataSet query(&connection);
        open(query, procedure, params);
        QStringList rows;
        for (const QStringList& fields : data_test::RowTexts(query))
            rows << fields.join(u'/');
        return rows.join(u'|');
    }

    // Moves the unit's lists of the months (yyyymm) from..to out of the unit (or
    // back): the count moved.
    int moveLists(int from, int to, int fromUnit, int toUnit)
    {
        const QString where = QStringLiteral("JK = %1 AND Rok * 100 + Miesiac BETWEEN %2 AND %3").arg(fromUnit).arg(from).arg(to);
        const int count = value(QStringLiteral("SELECT COUNT(*) FROM kdtListy_wykaz WHERE ") + where).toInt();
        run(QStringLiteral("UPDATE kdtListy_wykaz SET JK = %1 WHERE ").arg(toUnit) + where);
        return count;
    }

    // The procedure's answer with the unit's lists of the months from..to left out.
    QString answerWithout(const QString& procedure, const QVariantMap& params, int from, int to, int* moved = nullptr)
    {
        const int count = moveLists(from, to, Unit, HiddenUnit);
        const QString result = answer(procedure, params);
        moveLists(from, to, HiddenUnit, Unit);
        if (moved)
            *moved = count;
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        workdb::registerStandInProcedures();
        QCOMPARE(workdb_test::BuildDemoForDay(connection, dir.path(), PinnedDay), workdb::DemoServerOutcome::Created);
    }

    // Per person the cash list's transfer and cash make what the list's position pays
    // (pay, benefits and other payments less the person's contributions, the tax,
    // the health contribution, PPK and the deductions), the transfers being its
    // transfer components; the totals are the list's pay-out.
    void cashListPaysWhatTheListPaid_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("cashOnly");
        QTest::newRow("last month's lists") << PinnedDay.month() - 1 << 0;
        QTest::newRow("this month's lists") << PinnedDay.month() << 0;
        QTest::newRow("this month's lists, the cash only") << PinnedDay.month() << 1;
    }
    void cashListPaysWhatTheListPaid()
    {
        QFETCH(int, month);
        QFETCH(int, cashOnly);
        data::DataSet lists(&connection);
        lists.setCommandText(QStringLiteral("SELECT UID FROM kdtListy_wykaz WHERE JK = %1 AND Rok = %2 AND Miesiac = %3")
                                 .arg(Unit).arg(PinnedDay.year()).arg(month));
        lists.open();
        QVERIFY(!lists.isEmpty());
        int cashPersons = 0, transferPersons = 0;
        for (lists.first(); !lists.eof(); lists.next()) {
            const QString list = lists.field(0).asString();
            const QHash<QString, std::pair<qint64, qint64>> paid = paidByPosition(list);
            data::DataSet cash(&connection);
            cash.setProcedure(QStringLiteral("plr_ListaKasowa;1"));
            cash.parameters().add(QStringLiteral("@UIDl")).setValue(list);
            cash.parameters().add(QStringLiteral("@TylkoKasa")).setValue(cashOnly);
            cash.parameters().add(QStringLiteral("@Uz")).setValue(QString());
            cash.open();
            qint64 cashTotal = 0, transferTotal = 0;
            for (const auto& [toPay, transfers] : paid) {
                cashTotal += toPay - transfers;
                transferTotal += transfers;
            }
            int rows = 0;
            for (cash.first(); !cash.eof(); cash.next(), ++rows) {
                const QString position = cash.field(QStringLiteral("UID_kdtListy_pozycje")).asString();
                QVERIFY2(paid.contains(position), qPrintable(position));
                const auto [toPay, transfers] = paid.value(position);
                QCOMPARE(Grosze(cash.field(QStringLiteral("Przelewy"))) + Grosze(cash.field(QStringLiteral("Kasa"))), toPay);
                QCOMPARE(Grosze(cash.field(QStringLiteral("Przelewy"))), transfers);
                QCOMPARE(Grosze(cash.field(QStringLiteral("Kwota1"))), toPay - transfers);
                QCOMPARE(Grosze(cash.field(QStringLiteral("Kwota2"))), transfers);
                QCOMPARE(Grosze(cash.field(QStringLiteral("SKasa"))), cashTotal);
                QCOMPARE(Grosze(cash.field(QStringLiteral("SPrzelewy"))), transferTotal);
                cashPersons += toPay > transfers;
                transferPersons += transfers > 0;
            }
            qsizetype expectedRows = 0;
            for (const auto& [toPay, transfers] : paid)
                expectedRows += cashOnly == 0 || toPay != transfers;
            QCOMPARE(rows, int(expectedRows));
        }
        QVERIFY2(cashPersons > 0, "someone is paid in cash");
        if (cashOnly == 0)
            QVERIFY2(transferPersons > 0, "someone is paid by transfer");
    }

    // A report of a period reads the lists of exactly the months its label names:
    // a start month alone is that month. Leaving out the unit's lists of the months
    // after the period changes nothing; leaving out those of the period changes the
    // answer (where the period has anything to report).
    void periodReportsReadTheirPeriod_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<PeriodParams>("period");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("endGiven");
        QTest::addColumn<bool>("reportsSomething");

        const QVariantMap unit{{"JK", Unit}, {"Uz", QString()}};
        auto with = [&unit](const QVariantMap& more) {
            QVariantMap params = unit;
            params.insert(more);
            return params;
        };
        const QList<std::tuple<const char*, PeriodParams, QVariantMap, bool>> reports{
            {"plr_ZestPlac", Standard, unit, true},
            {"plr_ZestPlacS", Standard, unit, true},
            {"plr_ZestPodatkow", Standard, with({{"Typ", 0}}), true},
            {"plr_ZestUbezp", Standard, with({{"Typ", 0}}), true},
            {"plr_ZestList", UpperDo, unit, true},
            {"plr_ZestWybrSkl", UpperDo, with({{"Skl1", "W001"}}), true},
            {"plr_KartWypl", Standard, with({{"Typ", 0}, {"Suma", 1}}), true},
            {"plr_ZestPlacO", Components, with({{"Typ", 0}, {"Osoby", 0}}), true},
            {"plr_ZestWynagr", Averages, with({{"Dzien", PinnedDay}, {"Skl", "W001"}, {"Osoby", 0}, {"Sort", 0}}), true},
            {"plr_ZaswZar", Standard, {{"JK", Unit}, {"Typ", 0}, {"Co", 0}}, true},
            {"plr_ZaswZarD", Standard, {{"JK", Unit}, {"Typ", 0}}, true},
            {"plr_ZestObnZdr", UpperDo, unit, false},
        };
        for (const auto& [procedure, period, params, reportsSomething] : reports) {
            QTest::addRow("%s, start month alone", procedure) << procedure << period << params << false << reportsSomething;
            QTest::addRow("%s, start and end month", procedure) << procedure << period << params << true << reportsSomething;
        }
    }
    void periodReportsReadTheirPeriod()
    {
        QFETCH(QString, procedure);
        QFETCH(PeriodParams, period);
        QFETCH(QVariantMap, params);
        QFETCH(bool, endGiven);
        QFETCH(bool, reportsSomething);
        const QDate lastMonth = PinnedDay.addMonths(-1);
        const QDate start = endGiven ? lastMonth.addMonths(-1) : lastMonth;
        params.insert(period.yearFrom, start.year());
        params.insert(period.monthFrom, start.month());
        if (endGiven) {
            params.insert(period.yearTo, lastMonth.year());
            params.insert(period.monthTo, lastMonth.month());
        }
        if (procedure.startsWith(QLatin1String("plr_ZaswZar")))
            params.insert(QStringLiteral("UID"), personPaidThisMonth());
        const int first = start.year() * 100 + start.month();
        const int last = lastMonth.year() * 100 + lastMonth.month();

        const QString answered = answer(procedure, params);
        int later = 0;
        QCOMPARE(answerWithout(procedure, params, last + 1, 999912, &later), answered);
        QVERIFY2(later > 0, "the unit has lists after the period");
        if (reportsSomething)
            QVERIFY(answerWithout(procedure, params, first, last) != answered);
    }

    // An anniversary of seniority falls on the day after the years are complete:
    // hired on 1 January, the tenth falls on 1 January ten years on, in that year's
    // list and not in the year before.
    void aFirstOfJanuaryAnniversaryFallsInItsOwnYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the year before") << 2025 << QString();
        QTest::newRow("its own year") << 2026 << QStringLiteral("2026-01-01");
    }
    void aFirstOfJanuaryAnniversaryFallsInItsOwnYear()
    {
        QFETCH(int, year);
        QFETCH(QString, expected);
        const QString person = value(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK = %1 AND NrEto = 2").arg(Unit)).toString();
        const QVariant hired = value(QStringLiteral("SELECT DataZatrudnienia FROM tblPracownicy WHERE UID = '%1'").arg(person));
        run(QStringLiteral("UPDATE tblPracownicy SET DataZatrudnienia = '2016-01-01' WHERE UID = '%1'").arg(person));
        data::DataSet anniversaries(&connection);
        open(anniversaries, QStringLiteral("plr_StazPracyRok"),
             {{"JK", Unit}, {"Rok", year}, {"Lata", "10"}, {"Typ", 0}, {"Sort", 4}, {"Uz", QString()}});
        QString date;
        for (anniversaries.first(); !anniversaries.eof(); anniversaries.next())
            if (anniversaries.field(QStringLiteral("UIDp")).asString() == person)
                date = anniversaries.field(QStringLiteral("DataRocznicy")).value().toDateTime().date().toString(Qt::ISODate);
        data::Command restore(&connection);
        restore.setCommandText(QStringLiteral("UPDATE tblPracownicy SET DataZatrudnienia = :Data WHERE UID = '%1'").arg(person));
        restore.parameters().setValue(QStringLiteral("Data"), hired);
        restore.execute();
        QCOMPARE(date, expected);
    }

    // The month's pay of a post: an hourly post's rate times the full-time hours by
    // the part of the post; a monthly post's rate whatever its part.
    void aPostsMonthlyPayFollowsItsPart_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<QString>("monthly");
        QTest::newRow("hourly, full time") << "G" << "40" << 1 << 1 << "6720.00";
        QTest::newRow("hourly, half time") << "G" << "40" << 1 << 2 << "3360.00";
        QTest::newRow("hourly, three quarters") << "G" << "35.5" << 3 << 4 << "4473.00";
        QTest::newRow("monthly, half time") << "M" << "7000" << 1 << 2 << "7000.00";
    }
    void aPostsMonthlyPayFollowsItsPart()
    {
        QFETCH(QString, system);
        QFETCH(QString, rate);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(QString, monthly);
        const QString person = value(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK = %1 AND NrEto = 3").arg(Unit)).toString();
        data::DataSet post(&connection);
        open(post, QStringLiteral("plr_OsobaOstStanowisko"), {{"JK", Unit}, {"UID", person}});
        QCOMPARE(post.recordCount(), 1);
        const QString uid = post.field(QStringLiteral("UIDs")).asString();
        data::DataSet kept(&connection);
        kept.setCommandText(QStringLiteral("SELECT SystemPlac, Stawka, LicznikE, MianownikE FROM kdtStanowiska WHERE UID = '%1'").arg(uid));
        kept.open();
        const QVariantList before{kept.field(0).value(), kept.field(1).value(), kept.field(2).value(), kept.field(3).value()};
        setPost(uid, {system, rate, numerator, denominator});
        post.close();
        post.open();
        const QString answered = post.field(QStringLiteral("Miesiecznie")).asCurrency().toPlainString(2);
        setPost(uid, before);
        QCOMPARE(answered, monthly);
    }

private:
    void setPost(const QString& uid, const QVariantList& values)
    {
        data::Command command(&connection);
        command.setCommandText(QStringLiteral("UPDATE kdtStanowiska SET SystemPlac = :S, Stawka = :R, LicznikE = :L, MianownikE = :M "
                                              "WHERE UID = '%1'").arg(uid));
        for (const auto& [name, value] : {std::pair{"S", values[0]}, std::pair{"R", values[1]}, std::pair{"L", values[2]},
                                          std::pair{"M", values[3]}})
            command.parameters().setValue(QLatin1String(name), value);
        command.execute();
    }

    // Per position of the list: what it pays and the part paid by transfer, in grosze,
    // from its components and contributions.
    QHash<QString, std::pair<qint64, qint64>> paidByPosition(const QString& list)
    {
        data::DataSet positions(&connection);
        positions.setCommandText(QStringLiteral(
            "SELECT p.UID, ISNULL(p.SklEm, 0) + ISNULL(p.SklRe, 0) + ISNULL(p.SklCh, 0) + ISNULL(p.SklZdr, 0) "
            "+ ISNULL(p.ZalPod, 0) - ISNULL(p.NadwZal, 0) + ISNULL(p.PPK, 0) AS Potracone, "
            "(SELECT ISNULL(SUM(k.Kwota), 0) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID "
            "AND LEFT(k.SkladnikPlac, 1) IN ('W', 'S', 'N')) AS Brutto, "
            "(SELECT ISNULL(SUM(k.Kwota), 0) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID "
            "AND LEFT(k.SkladnikPlac, 1) = 'P') AS Potracenia, "
            "(SELECT ISNULL(SUM(k.Kwota), 0) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID "
            "AND LEFT(k.SkladnikPlac, 1) = 'B') AS Przelewy "
            "FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = '%1'")
                                     .arg(list));
        positions.open();
        QHash<QString, std::pair<qint64, qint64>> paid;
        for (positions.first(); !positions.eof(); positions.next()) {
            const qint64 toPay = Grosze(positions.field(QStringLiteral("Brutto"))) - Grosze(positions.field(QStringLiteral("Potracone")))
                                 - Grosze(positions.field(QStringLiteral("Potracenia")));
            paid.insert(positions.field(QStringLiteral("UID")).asString(), {toPay, Grosze(positions.field(QStringLiteral("Przelewy")))});
        }
        return paid;
    }

    // A person of the unit paid both last month and this month.
    QString personPaidThisMonth()
    {
        const QDate lastMonth = PinnedDay.addMonths(-1);
        return value(QStringLiteral("SELECT TOP 1 p.UID_tblPracownicy FROM kdtListy_pozycje p "
                                    "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                    "WHERE w.JK = %1 AND w.Rok = %2 AND w.Miesiac = %3 "
                                    "AND p.UID_tblPracownicy IN (SELECT q.UID_tblPracownicy FROM kdtListy_pozycje q "
                                    "JOIN kdtListy_wykaz v ON v.UID = q.UID_kdtListy_wykaz "
                                    "WHERE v.JK = %1 AND v.Rok = %4 AND v.Miesiac = %5) ORDER BY p.UID_tblPracownicy")
                         .arg(Unit)
                         .arg(PinnedDay.year())
                         .arg(PinnedDay.month())
                         .arg(lastMonth.year())
                         .arg(lastMonth.month()))
            .toString();
    }
};

QTEST_MAIN(TestReportFigures)
#include "tst_report_figures.moc"
