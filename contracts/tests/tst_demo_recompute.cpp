// The demo's payroll lists, bills and declarations carry what the program's own
// computation gives for their dates: on demos built for four pinned days (one of
// 2021, whose history reaches back to 2017), "Przelicz" (the computation chain the
// window's "Podatki" runs) over every position, in the order the year's limits count
// them, changes no stored figure, nor does the pay algorithms' step of "Składniki"
// with the chain on every position of every list, approved ones included, nor
// "Przelicz" of the contracts window on every bill or "Nalicz" of the declarations;
// the window's "Podatki" on positions of the open list changes nothing either, nor
// does "Składniki" clicked on every position of the open lists; built in December the demo
// computes December's list paid in January; and positions of 2019 to 2023 (on that
// demo and on one built for a day of 2022) carry the law of their pay dates, checked
// against figures worked out here.
#include "contracts/bill_recomputation.h"
#include "contracts/computation_chain.h"
#include "contracts/tests/listy_fixture.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QElapsedTimer>
#include <functional>
#include <QtWidgets/QPushButton>

using namespace listy_test;

namespace {

// Every stored figure of every bill, one line per bill.
const QString AllBillFigures = QStringLiteral(
    "SELECT r.UID || ':' || ifnull(r.Ubezpieczenie, '') || '/' || ifnull(r.PrKosztu, '') || '/' || ifnull(r.Koszt, '') "
    "|| '/' || ifnull(r.Ulga, '') || '/' || ifnull(r.Kwota, '') || '/' || ifnull(r.SklEm, '') || '/' || ifnull(r.SklRe, '') "
    "|| '/' || ifnull(r.SklCh, '') || '/' || ifnull(r.SklEm1, '') || '/' || ifnull(r.SklRe1, '') || '/' || ifnull(r.SklZdr, '') "
    "|| '/' || ifnull(r.SklZdr_p, '') || '/' || ifnull(r.ZalPod, '') || '/' || ifnull(r.SklWy, '') || '/' || ifnull(r.SklFP, '') "
    "|| '/' || ifnull(r.SklFG, '') || '/' || ifnull(r.SklFEP, '') || '/' || ifnull(r.PPK, '') || '/' || ifnull(r.PPKz, '') "
    "|| '/' || ifnull(r.Zwoln26, '') || '/' || ifnull(r.ZalPod2021, '') || '/' || ifnull(r.NadwZal, '') "
    "FROM kdtRachunki r ORDER BY r.UID");

// Every stored figure of every position and its components, one line per position.
const QString AllFigures = QStringLiteral(
    "SELECT p.UID || ':' || ifnull(p.Koszt, '') || '/' || ifnull(p.Ulga, '') || '/' || ifnull(p.KwotaOB, '') || '/' "
    "|| ifnull(p.PodstawaZUS, '') || '/' || ifnull(p.PodstawaER, '') || '/' || ifnull(p.PodstawaCH, '') || '/' "
    "|| ifnull(p.PodstawaZdr, '') || '/' || ifnull(p.PodstawaPod, '') || '/' || ifnull(p.SklEm, '') || '/' "
    "|| ifnull(p.SklEm1, '') || '/' || ifnull(p.SklRe, '') || '/' || ifnull(p.SklRe1, '') || '/' || ifnull(p.SklCh, '') "
    "|| '/' || ifnull(p.SklZdr, '') || '/' || ifnull(p.SklZdr_p, '') || '/' || ifnull(p.ZalPod, '') || '/' "
    "|| ifnull(p.SklWy, '') || '/' || ifnull(p.SklFP, '') || '/' || ifnull(p.SklFG, '') || '/' || ifnull(p.SklFEP, '') "
    "|| '/' || ifnull(p.ProcPod, '') || '/' || ifnull(p.PPK, '') || '/' || ifnull(p.PPKz, '') || '/' "
    "|| ifnull(p.Zwoln26, '') || '/' || ifnull(p.NadwZal, '') || '/' || ifnull(p.ZalPod2021, '') || ' ' "
    "|| ifnull((SELECT group_concat(k.SkladnikPlac || '=' || k.Kwota, ',') FROM "
    "(SELECT SkladnikPlac, Kwota FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = p.UID ORDER BY SkladnikPlac, Kwota) k), '') "
    "FROM kdtListy_pozycje p ORDER BY p.UID");

// Przemysław Mączyński of unit 1 (born 1973): 5 900 a month and 10 %, 6 490 of pay;
// on the lists written as November 2021 and February 2022 his pay was 4 956 and 5 192
// with the same 10 %.
// Built for this day the demo pays from December 2023 (the lists written as 2021 and
// 2022) and through 2025 and 2026.
const QDate PinnedDay(2026, 12, 13);

const QString Maczynski = QStringLiteral("{7C542492-9F81-5937-AF45-D95664BD7FDF}");

// Built for this day the demo pays from 2017 (its bills from September 2017).
const QDate Day2021(2021, 9, 15);

} // namespace

class TestDemoRecompute : public QObject {
    Q_OBJECT

    ListyFixture f;

    // The first column of the rows, read in the database's own SQL.
    QStringList nativeRows(const QString& sql) const
    {
        sqlite3* db = data::sqlite::nativeHandle(f.demo.module->SERWER->backend());
        sqlite3_stmt* statement = nullptr;
        QStringList read;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            read << QString::fromUtf8(sqlite3_errmsg(db));
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            read << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return read;
    }

    QStringList rows(const QString& sql) const
    {
        data::DataSet query(f.demo.module->SERWER);
        query.setCommandText(sql);
        query.open();
        QStringList read;
        for (query.first(); !query.eof(); query.next())
            read << query.field(0).asString();
        return read;
    }

    // "Przelicz" of every position as the window runs it: its list's number and pay
    // date, the unit's settings and the window's switches as they open.
    int recomputeEveryPosition() const
    {
        return forEveryPosition([](data::Connection* connection, const PayrollSettings& unit, const ChainContext& context) {
            RunComputationChain(connection, unit, context, 0, true);
        });
    }

    // The pay algorithms of the position, as the window's "Składniki" runs them.
    static void runAlgorithms(data::Connection* connection, const QString& position, int type)
    {
        data::Command algorithms(connection);
        algorithms.setCommandType(data::CommandType::StoredProcedure);
        algorithms.setCommandText(QStringLiteral("pl_Obliczenia;1"));
        algorithms.parameters().add(QStringLiteral("@UID")).setValue(position);
        algorithms.parameters().add(QStringLiteral("@Typ")).setValue(type);
        algorithms.execute();
    }

    // "Składniki" of every position, approved lists' too, as the window runs it: the
    // pay algorithms before the taxes, the chain, those after the taxes, the transfer.
    int computeComponentsOfEveryPosition() const
    {
        return forEveryPosition([](data::Connection* connection, const PayrollSettings& unit, const ChainContext& context) {
            runAlgorithms(connection, context.positionUid, 1);
            RunComputationChain(connection, unit, context, 0, true);
            runAlgorithms(connection, context.positionUid, 2);
            RunTransfers(connection, unit, context);
        });
    }

    // Runs the computation on every position in the order the year's limits count
    // them, with its list's number and pay date, the unit's settings and the
    // window's switches as they open.
    int forEveryPosition(
        const std::function<void(data::Connection*, const PayrollSettings&, const ChainContext&)>& compute) const
    {
        data::Connection* connection = f.demo.module->SERWER;
        data::DataSet positions(connection);
        positions.setCommandText(QStringLiteral(
            "SELECT p.UID, w.JK, w.Numer, w.DataWyplaty, p.LiczUlgeZlec FROM kdtListy_pozycje p "
            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "ORDER BY w.DataWyplaty, w.Numer, p.UID"));
        positions.open();
        QHash<int, PayrollSettings> settings;
        int computed = 0;
        for (positions.first(); !positions.eof(); positions.next()) {
            const int jk = positions.field(QStringLiteral("JK")).asInteger();
            if (!settings.contains(jk))
                settings.insert(jk, PayrollSettings::Read(connection, jk));
            const PayrollSettings& unit = settings[jk];
            ChainContext context;
            context.positionUid = positions.field(QStringLiteral("UID")).asString();
            context.listNumber = positions.field(QStringLiteral("Numer")).asInteger();
            context.payDate = positions.field(QStringLiteral("DataWyplaty")).asDateTime().date();
            context.liczUlgeZlec = positions.field(QStringLiteral("LiczUlgeZlec")).asInteger();
            context.tylkoPracodawca = unit.WTylkoPracodawca && unit.TylkoPracodawca;
            context.authorCosts = TaxTableHasAuthorCosts(connection, context.payDate);
            compute(connection, unit, context);
            ++computed;
        }
        return computed;
    }

    static QStringList differences(const QStringList& before, const QStringList& after)
    {
        QStringList changed;
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
            if (before[i] != after[i])
                changed << before[i] + QStringLiteral("\n  now ") + after[i];
        if (before.size() != after.size())
            changed << QStringLiteral("positions: %1, now %2").arg(before.size()).arg(after.size());
        return changed;
    }

    // The declaration's computation, as its window's "Nalicz" runs it, on every unit
    // and year that holds rows of the kind.
    void computeEveryYear(const QString& kind, const QString& procedure, const QString& switchName, int switchValue) const
    {
        const QStringList unitYears = rows(QStringLiteral("SELECT DISTINCT CAST(JK AS varchar(5)) + ' ' + CAST(Rok AS varchar(5)) "
                                                          "FROM kdtPity WHERE Typ = '%1'").arg(kind));
        for (const QString& unitYear : unitYears) {
            data::Command compute(f.demo.module->SERWER);
            compute.setCommandType(data::CommandType::StoredProcedure);
            compute.setCommandText(procedure);
            compute.parameters().add(QStringLiteral("@JK")).setValue(unitYear.section(u' ', 0, 0).toInt());
            compute.parameters().add(QStringLiteral("@Rok")).setValue(unitYear.section(u' ', 1, 1).toInt());
            compute.parameters().add(switchName).setValue(switchValue);
            compute.execute();
        }
    }

    // Every declaration row with its figures (not the time it was written).
    QStringList declarationRows() const
    {
        data::DataSet query(f.demo.module->SERWER);
        query.setCommandText(QStringLiteral("SELECT * FROM kdtPity ORDER BY ID"));
        query.open();
        QStringList read;
        for (query.first(); !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i)
                if (query.field(i).name() != QLatin1String("Aktualizacja"))
                    values << query.field(i).asString();
            read << values.join(u'/');
        }
        return read;
    }

    // The figures read again are those read before.
    void expectUnchanged(const QStringList& before, const QString& figures) const
    {
        const QStringList changed = differences(before, nativeRows(figures));
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("%1 changed, first:\n%2")
                                                   .arg(changed.size())
                                                   .arg(changed.mid(0, 5).join(u'\n'))));
    }

    // The rate, health contribution and its deducted part, relief, advance, the advance
    // by the 2021 rules and the difference held back of the person's pay-list position.
    QString lawFigures(const QString& payDate) const
    {
        data::DataSet query(f.demo.module->SERWER);
        query.setCommandText(QStringLiteral("SELECT p.ProcPod, p.SklZdr, p.SklZdr_p, p.Ulga, p.ZalPod, p.ZalPod2021, p.NadwZal "
                                            "FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                            "WHERE p.UID_tblPracownicy = '%1' AND w.Numer = 1 AND w.DataWyplaty = '%2'")
                                 .arg(Maczynski, payDate));
        query.open();
        if (query.isEmpty())
            return QStringLiteral("<no position paid on %1>").arg(payDate);
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << query.field(i).asCurrency().toPlainString(2);
        return values.join(u' ');
    }

private Q_SLOTS:
    void everyPositionKeepsItsFigures_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::newRow("13 December 2026") << PinnedDay;
        QTest::newRow("14 October 2022") << QDate(2022, 10, 14);
        QTest::newRow("16 June 2025") << QDate(2025, 6, 16);
        QTest::newRow("15 September 2021") << Day2021;
    }
    void everyPositionKeepsItsFigures()
    {
        QFETCH(QDate, day);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        const QStringList before = nativeRows(AllFigures);
        QVERIFY2(before.size() > 1000, "the demo's positions");
        QElapsedTimer timer;
        timer.start();
        const int computed = recomputeEveryPosition();
        qInfo("%d positions computed again in %lld ms", computed, timer.elapsed());
        QCOMPARE(computed, before.size());
        expectUnchanged(before, AllFigures);
    }

    // "Składniki" on every position of every list, approved ones too, changes none
    // of the demo's figures: the lists pay the rates of the posts' periods of their
    // months, and sick pay and benefits from the bases of the person's earlier
    // positions, as the pay algorithms compute them.
    void componentsOfEveryPositionKeepTheirFigures_data() { everyPositionKeepsItsFigures_data(); }
    void componentsOfEveryPositionKeepTheirFigures()
    {
        QFETCH(QDate, day);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        const QStringList before = nativeRows(AllFigures);
        QVERIFY2(before.size() > 1000, "the demo's positions");
        QVERIFY2(!nativeRows(QStringLiteral("SELECT k.UID FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje "
                                            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                            "WHERE w.DataZatw IS NOT NULL AND k.SkladnikPlac IN ('W007', 'S001', 'S002')"))
                      .isEmpty(),
                 "sick pay and benefits on the approved lists");
        QCOMPARE(computeComponentsOfEveryPosition(), before.size());
        expectUnchanged(before, AllFigures);
    }

    // "Przelicz" of the contracts window on every bill, in the order of their dates,
    // changes none of the demo's figures; every bill names its contractor's insurance
    // record in force on its date and describes its own month.
    void everyBillKeepsItsFigures_data() { everyPositionKeepsItsFigures_data(); }
    void everyBillKeepsItsFigures()
    {
        QFETCH(QDate, day);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        const QStringList before = nativeRows(AllBillFigures);
        QVERIFY2(before.size() > 50, "the demo's bills");
        bill::RecomputeEveryBill(*f.demo.module->SERWER);
        expectUnchanged(before, AllBillFigures);
        QCOMPARE(nativeRows(QStringLiteral(
                     "SELECT r.DataRach || ' ' || r.Ubezpieczenie FROM kdtRachunki r JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia "
                     "WHERE NOT EXISTS (SELECT 1 FROM kdtUbezpieczenia u WHERE u.UID_tblPracownicy = z.UID_tblPracownicy "
                     "AND u.NrKolejny = r.Ubezpieczenie AND substr(u.DataOd, 1, 10) <= substr(r.DataRach, 1, 10) "
                     "AND (u.DataDo IS NULL OR substr(u.DataDo, 1, 10) >= substr(r.DataRach, 1, 10)))")),
                 QStringList());
        QCOMPARE(nativeRows(QStringLiteral("SELECT DataRach || ' ' || OpisRachunku FROM kdtRachunki "
                                           "WHERE OpisRachunku GLOB '* - [0-9][0-9]/[0-9][0-9][0-9][0-9]' "
                                           "AND substr(OpisRachunku, -7) <> strftime('%m/%Y', DataRach)")),
                 QStringList());
    }

    // "Nalicz" of the PIT-11 and PIT-40 windows on every year of the demo's
    // declarations changes none of their stored rows.
    void declarationsKeepTheirFigures_data() { everyPositionKeepsItsFigures_data(); }
    void declarationsKeepTheirFigures()
    {
        QFETCH(QDate, day);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        const QStringList before = declarationRows();
        QVERIFY2(before.size() > 20, "the demo's declarations");
        computeEveryYear(QStringLiteral("11"), QStringLiteral("pl_Pit11_nal;1"), QStringLiteral("@Dop"), 1);
        computeEveryYear(QStringLiteral("40"), QStringLiteral("pl_Pit40_nal;1"), QStringLiteral("@Co"), 0);
        QCOMPARE(differences(before, declarationRows()), QStringList());
    }

    // The demo's absences to be paid keep the employer's days of sick pay (Labour Code
    // art. 92 § 1: 33 days a calendar year, 14 from the year after the one in which the
    // person turned 50): no person-year types more days of sick pay than that, and no
    // sickness benefit (but that of an accident at work, paid from its first day) is typed
    // before the year's sick pay is used up, unless it goes on from a sickness of the year
    // before.
    void sickPayStaysWithinTheEmployersDays_data() { everyPositionKeepsItsFigures_data(); }
    void sickPayStaysWithinTheEmployersDays()
    {
        QFETCH(QDate, day);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        const QString limit = QStringLiteral("(SELECT CASE WHEN CAST(substr(o.DataUrodzenia, 1, 4) AS INTEGER) + 50 < %1.Rok THEN 14 "
                                             "ELSE 33 END FROM tblPracownicy o WHERE o.UID = %1.UID_tblPracownicy)");
        QVERIFY2(!nativeRows(QStringLiteral("SELECT ID FROM kdvAbsencjeRodzaje WHERE SkladnikPlac = 'W007'")).isEmpty(),
                 "the demo's sick pay");
        QCOMPARE(nativeRows(QStringLiteral("SELECT a.UID_tblPracownicy || ' ' || a.Rok || ': ' || sum(a.DniKal) FROM kdvAbsencjeRodzaje a "
                                           "WHERE a.SkladnikPlac = 'W007' GROUP BY a.UID_tblPracownicy, a.Rok "
                                           "HAVING sum(a.DniKal) > %1").arg(limit.arg(QStringLiteral("a"))))
                     .join(QStringLiteral("; ")),
                 QString());
        QCOMPARE(nativeRows(QStringLiteral("SELECT b.UID_tblPracownicy || ' ' || b.TypAbsencji || ' ' || b.DataOd FROM kdvAbsencjeRodzaje b "
                                           "WHERE b.SkladnikPlac = 'S001' AND b.Procent < 100 "
                                           "AND ifnull((SELECT sum(e.DniKal) FROM kdvAbsencjeRodzaje e WHERE e.UID_tblPracownicy = "
                                           "b.UID_tblPracownicy AND e.Rok = b.Rok AND e.SkladnikPlac = 'W007' AND e.DataOd < b.DataOd), 0) < %1 "
                                           "AND NOT EXISTS (SELECT 1 FROM kdvAbsencjeRodzaje c WHERE c.UID_tblPracownicy = b.UID_tblPracownicy "
                                           "AND c.Rok < b.Rok AND c.SkladnikPlac IS NOT NULL AND date(c.DataDo, '+1 day') = b.DataOd)")
                     .arg(limit.arg(QStringLiteral("b"))))
                     .join(QStringLiteral("; ")),
                 QString());
    }

    // Built in December, the demo carries the next year's tax scale: the December
    // list paid on the unit's default pay date, the 10th of January, computes.
    void decemberListPaidInJanuaryComputes()
    {
        f.demo.today = PinnedDay;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '2027-01-10 00:00:00.000' "
                                  "WHERE JK = 1 AND Numer = 1 AND Rok = 2026 AND Miesiac = 12"));
        data::Connection* connection = f.demo.module->SERWER;
        data::DataSet positions(connection);
        positions.setCommandText(QStringLiteral("SELECT p.UID FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                                "WHERE w.JK = 1 AND w.Numer = 1 AND w.Rok = 2026 AND w.Miesiac = 12"));
        positions.open();
        QVERIFY2(!positions.isEmpty(), "December's pay list");
        const PayrollSettings unit = PayrollSettings::Read(connection, 1);
        for (positions.first(); !positions.eof(); positions.next()) {
            ChainContext context;
            context.positionUid = positions.field(QStringLiteral("UID")).asString();
            context.listNumber = 1;
            context.payDate = QDate(2027, 1, 10);
            RunComputationChain(connection, unit, context, 0, true);
        }
        QCOMPARE(nativeRows(QStringLiteral("SELECT printf('%g %g %g', Pr1, UlgaR, Kw1) FROM kdsTabelaPodatkowa WHERE Rok = 2027")),
                 QStringList{QStringLiteral("12 3600 120000")});
    }

    // The window's "Podatki" on persons of the open pay list changes none of the demo's
    // figures.
    void taxesButtonOnTheOpenListChangesNothing()
    {
        f.demo.today = PinnedDay;
        f.start();
        auto stop = qScopeGuard([this] {
            ListyFixture::closeLists();
            f.stop();
        });
        const QString list = f.demo.value(
            QStringLiteral("SELECT UID FROM kdtListy_wykaz WHERE JK = 1 AND Numer = 1 AND DataZatw IS NULL"));
        const QStringList persons = rows(QStringLiteral("SELECT TOP 2 UID_tblPracownicy FROM kdtListy_pozycje "
                                                        "WHERE UID_kdtListy_wykaz = '%1' ORDER BY UID")
                                             .arg(list));
        QCOMPARE(persons.size(), 2);
        const QStringList before = nativeRows(AllFigures);
        for (const QString& person : persons) {
            TfListy* w = f.openOn(list, TfListy::PageAmounts, person);
            QVERIFY(w);
            QVERIFY(user::click(w, QStringLiteral("Podatki"))); // shown and enabled
            QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        }
        QCOMPARE(differences(before, nativeRows(AllFigures)), QStringList());
    }

    // "Składniki" on every position of the open lists, as a clerk clicks it person by
    // person in the order the year's limits count them, changes none of the demo's
    // figures: the pay algorithms give the basic pay and allowances the demo pays (the
    // hourly posts by the working hours of the demo's own calendar).
    void componentsButtonOnTheOpenListsChangesNothing_data() { everyPositionKeepsItsFigures_data(); }
    void componentsButtonOnTheOpenListsChangesNothing()
    {
        QFETCH(QDate, day);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] {
            if (FindForm<TfListy>())
                CloseChildWindow(FindForm<TfListy>());
            CurrentJK = 1;
            f.stop();
        });
        struct Click {
            int unit;
            QString list, person;
        };
        data::DataSet positions(f.demo.module->SERWER);
        positions.setCommandText(QStringLiteral(
            "SELECT w.JK, w.UID AS Lista, p.UID_tblPracownicy AS Osoba FROM kdtListy_pozycje p "
            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE w.DataZatw IS NULL "
            "ORDER BY w.JK, w.DataWyplaty, w.Numer, p.UID"));
        positions.open();
        QList<Click> clicks;
        for (positions.first(); !positions.eof(); positions.next())
            clicks.append({positions.field(QStringLiteral("JK")).asInteger(), positions.field(QStringLiteral("Lista")).asString(),
                           positions.field(QStringLiteral("Osoba")).asString()});
        positions.close();
        QVERIFY2(clicks.size() > 40, "the positions of the open lists");
        const QStringList before = nativeRows(AllFigures);
        for (const Click& click : clicks) {
            if (click.unit != CurrentJK && FindForm<TfListy>()) {
                // The window shows one unit's lists: closed, it opens again on the next unit.
                CloseChildWindow(FindForm<TfListy>());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(!FindForm<TfListy>());
            }
            CurrentJK = click.unit;
            TfListy* w = f.openOn(click.list, TfListy::PageAmounts, click.person);
            QVERIFY2(w, qPrintable(click.list));
            QVERIFY(user::click(w, QStringLiteral("Składniki")));
            QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        }
        expectUnchanged(before, AllFigures);
    }

    // The figures of the law of each pay date, worked out by hand: social contributions
    // 13,71 % and the health contribution 9 % of the rest; October 2019 to 2021 the
    // first rate 17 % less 43,76 and the deducted 7,75 %; January to June 2022 17 % less
    // 425 beside the advance of the 2021 rules (the difference held back), the base
    // lowered by the middle-class relief (on 6 490: 53,032 / 17 % = 311,95, so that the
    // advance, 5 038 × 17 % − 425 = 431, stays below the 432 of the 2021 rules); from
    // July 2022 12 % less 300; costs 250; advances in whole złoty.
    void positionsCarryTheLawOfTheirPayDates_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("figures");
        const QDate autumn2022(2022, 10, 14);
        QTest::newRow("October 2019, 5 451,60") << autumn2022 << "2019-10-10" << "17.00 423.38 364.57 43.76 349.00 0.00 0.00";
        QTest::newRow("January 2020, 5 711,20") << autumn2022 << "2020-01-10" << "17.00 443.54 381.94 43.76 370.00 0.00 0.00";
        QTest::newRow("March 2022, 6 490") << autumn2022 << "2022-03-10" << "17.00 504.02 0.00 425.00 431.00 432.00 0.00";
        QTest::newRow("July 2022, 6 490") << autumn2022 << "2022-07-10" << "12.00 504.02 0.00 300.00 342.00 0.00 0.00";
        QTest::newRow("December 2023, 5 451,60") << PinnedDay << "2023-12-10" << "12.00 423.38 0.00 300.00 234.00 0.00 0.00";
    }
    void positionsCarryTheLawOfTheirPayDates()
    {
        QFETCH(QDate, day);
        QFETCH(QString, payDate);
        QFETCH(QString, figures);
        f.demo.today = day;
        f.start();
        auto stop = qScopeGuard([this] { f.stop(); });
        QCOMPARE(lawFigures(payDate + QStringLiteral(" 00:00:00.000")), figures);
    }
};

QTEST_MAIN(TestDemoRecompute)
#include "tst_demo_recompute.moc"
