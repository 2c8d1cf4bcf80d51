// The computation chain as the amounts page of the payroll-lists window runs it: the
// procedures called after a change of each amount, with their arguments, on lists
// of different numbers and pay dates and with the window's switches.
#include "contracts/tests/listy_fixture.h"

#include "core/f_dialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace listy_test;

namespace {

// Marek Zieliński, unit 1, on the open pay list of December 2024.
const QString Person = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");

// A person of unit 1 whose December position is taxed on a whole base of 8 582 at 12 %,
// less the relief of 300.
const QString WholeBase = QStringLiteral("{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}");

// The persons of the demo's open list of overtime left over from November.
const QString Dabrowski = QStringLiteral("{EA748443-93B7-5681-A45E-6F35109BB58D}");
const QString Luczak = QStringLiteral("{684A537A-DF69-5999-B069-29164887CD69}");

const QString Stage0 = QStringLiteral("pl_Podstawy 0|pl_PPK 0|pl_SkladkiZUS 0|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0");

} // namespace

class TestListyChain : public QObject {
    Q_OBJECT

    ListyFixture f;
    QString m_list;
    QString m_novemberPaidOn; // the November list's own pay date while a test moves it

    const QString PensionBase = QStringLiteral("Podstawy składek/- emeryt.-rent.");

    // The pension base shows what the server holds of the current position.
    bool positionShownAsStored(TfListy* w)
    {
        QString stored =
            f.demo.value(QStringLiteral("SELECT PodstawaER FROM kdtListy_pozycje WHERE UID='%1'").arg(w->PositionUID()));
        return qAbs(shownAmount(amountEdit(w, PensionBase)) - stored.replace(u',', u'.').remove(u' ').toDouble()) < 0.005;
    }

    // The person's position on the demo's November list, that list paid on the day
    // until the test's cleanup puts its pay date back.
    QString novemberPositionPaidOn(const QString& payDate)
    {
        const QString november = f.list(11, 1);
        if (m_novemberPaidOn.isEmpty()) {
            data::DataSet list(f.demo.module->SERWER);
            list.setCommandText(QStringLiteral("SELECT DataWyplaty FROM kdtListy_wykaz WHERE UID = '%1'").arg(november));
            list.open();
            m_novemberPaidOn = list.field(QStringLiteral("DataWyplaty")).asDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
        }
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '%1 00:00:00.000' WHERE UID = '%2'").arg(payDate, november));
        return f.demo.value(QStringLiteral("SELECT UID FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1' "
                                           "AND UID_tblPracownicy = '%2'").arg(november, Person));
    }

    TfListy* openAmounts(int number, const QString& payDate, bool employerSwitch)
    {
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET Numer=%1, DataWyplaty='%2 00:00:00.000' WHERE UID='%3'")
                       .arg(number)
                       .arg(payDate, m_list));
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET WTylkoPracodawca=%1 WHERE JK=1").arg(employerSwitch ? 1 : 0));
        TfListy* w = f.openOn(m_list, TfListy::PageAmounts, Person);
        f.clearCalls();
        return w;
    }

    // The person's posts become one monthly post of the rate from the day employed, with
    // a rise to `rise` from 16 December 2024 when given; the unit's lists of the months
    // from `first` to November 2024 pay the person the sickness-contribution bases of
    // `history` (`first` first, an empty entry: nothing paid) and nothing else; the
    // person's absences to be paid are put aside, so that only the test's count. The
    // scope guard puts the posts, the bases and the absences back and removes the lists.
    QScopeGuard<std::function<void()>> sicknessHistory(const QString& employed, const QString& rate, const QString& rise,
                                                        const QStringList& history, const QDate& first = QDate(2023, 12, 1))
    {
        f.demo.run(QStringLiteral("SELECT * INTO #StanowiskaPrzed FROM kdtStanowiska WHERE UID_tblPracownicy = '%1'").arg(Person));
        f.demo.run(QStringLiteral("SELECT * INTO #AbsencjePrzed FROM kdtAbsencjeWypl WHERE UID_tblPracownicy = '%1'").arg(Person));
        f.demo.run(QStringLiteral("DELETE FROM kdtAbsencjeWypl WHERE UID_tblPracownicy = '%1'").arg(Person));
        f.demo.run(QStringLiteral("SELECT UID, PodstawaCH INTO #PodstawyPrzed FROM kdtListy_pozycje WHERE UID_tblPracownicy = '%1'")
                       .arg(Person));
        QScopeGuard<std::function<void()>> restore(std::function<void()>([this] {
            f.demo.run(QStringLiteral("DELETE FROM kdtStanowiska WHERE UID_tblPracownicy = '%1'").arg(Person));
            f.demo.run(QStringLiteral("INSERT INTO kdtStanowiska SELECT * FROM #StanowiskaPrzed"));
            f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET PodstawaCH = (SELECT b.PodstawaCH FROM #PodstawyPrzed b "
                                      "WHERE b.UID = kdtListy_pozycje.UID) WHERE UID IN (SELECT UID FROM #PodstawyPrzed)"));
            f.demo.run(QStringLiteral("DELETE FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz IN "
                                      "(SELECT UID FROM kdtListy_wykaz WHERE Uzytkownik = 'TEST-CHOROBY')"));
            f.demo.run(QStringLiteral("DELETE FROM kdtListy_wykaz WHERE Uzytkownik = 'TEST-CHOROBY'"));
            f.demo.run(QStringLiteral("DELETE FROM kdtAbsencjeWypl WHERE UID_tblPracownicy = '%1'").arg(Person));
            f.demo.run(QStringLiteral("INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, "
                                      "GodzRob, MinRob, Aktualizacja, Uzytkownik) SELECT UID_tblPracownicy, Rok, Miesiac, TypAbsencji, "
                                      "DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik FROM #AbsencjePrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #AbsencjePrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #StanowiskaPrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #PodstawyPrzed"));
        }));
        f.demo.run(QStringLiteral("SELECT TOP 1 * INTO #Etat FROM #StanowiskaPrzed ORDER BY DataOd DESC"));
        f.demo.run(QStringLiteral("DELETE FROM kdtStanowiska WHERE UID_tblPracownicy = '%1'").arg(Person));
        f.demo.run(QStringLiteral("UPDATE #Etat SET UID = NEWID(), Nr = 1, SystemPlac = 'M', LicznikE = 1, MianownikE = 1, "
                                  "Zatrudnienie = 1, Stawka = %1, DataOd = '%2 00:00:00.000', DataDo = %3")
                       .arg(rate, employed, rise.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'2024-12-15 00:00:00.000'")));
        f.demo.run(QStringLiteral("INSERT INTO kdtStanowiska SELECT * FROM #Etat"));
        if (!rise.isEmpty()) {
            f.demo.run(QStringLiteral("UPDATE #Etat SET UID = NEWID(), Stawka = %1, DataOd = '2024-12-16 00:00:00.000', DataDo = NULL")
                           .arg(rise));
            f.demo.run(QStringLiteral("INSERT INTO kdtStanowiska SELECT * FROM #Etat"));
        }
        f.demo.run(QStringLiteral("DROP TABLE #Etat"));
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET PodstawaCH = 0 WHERE UID_tblPracownicy = '%1' AND UID_kdtListy_wykaz "
                                  "IN (SELECT UID FROM kdtListy_wykaz WHERE JK = 1 AND Rok * 12 + Miesiac BETWEEN %2 "
                                  "AND 2024 * 12 + 11)").arg(Person).arg(first.year() * 12 + first.month()));
        for (int i = 0; i < history.size(); ++i) {
            if (history[i].isEmpty())
                continue;
            const QDate month = first.addMonths(i);
            const QString list = QStringLiteral("{00000000-0000-0000-0000-0000000C%1}").arg(i, 4, 10, QLatin1Char('0'));
            f.demo.run(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, DataWyplaty, Uzytkownik) "
                                      "VALUES ('%1', 1, %2, %3, 450, '%4 00:00:00.000', 'TEST-CHOROBY')")
                           .arg(list).arg(month.year()).arg(month.month()).arg(month.addMonths(1).toString(Qt::ISODate)));
            f.demo.run(QStringLiteral("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, RodzajZatrudnienia, "
                                      "PodstawaCH) VALUES (NEWID(), '%1', '%2', 'PE', %3)").arg(list, Person, history[i]));
        }
        return restore;
    }

    // An absence to be paid of the person: "kind days" in December 2024, or "kind days
    // lastDay workingDays [hours]" in the month of its last day.
    void addAbsence(const QString& absence)
    {
        const QStringList part = absence.split(u' ');
        if (part.size() < 3) {
            f.demo.run(QStringLiteral("INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DniKal, Uzytkownik) "
                                      "VALUES ('%1', 2024, 12, '%2', %3, 'TEST-CHOROBY')")
                           .arg(Person, part[0], part[1]));
            return;
        }
        const QDate last = QDate::fromString(part[2], Qt::ISODate);
        f.demo.run(QStringLiteral("INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, "
                                  "GodzRob, MinRob, Uzytkownik) VALUES ('%1', %2, %3, '%4', '%5 00:00:00.000', %6, %7, %8, 0, 'TEST-CHOROBY')")
                       .arg(Person)
                       .arg(last.year())
                       .arg(last.month())
                       .arg(part[0], part[2], part[1], part[3], part.size() > 4 ? part[4] : QString::number(8 * part[3].toInt())));
    }

    // The position's amounts of the components, "component amount; ...".
    QString componentLines(const QString& position, const QString& components = QStringLiteral("'W001', 'W007', 'S001', 'S002'"))
    {
        data::DataSet rows(f.demo.module->SERWER);
        rows.setCommandText(QStringLiteral("SELECT SkladnikPlac, Kwota FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' "
                                           "AND SkladnikPlac IN (%2) ORDER BY SkladnikPlac, Kwota")
                                .arg(position, components));
        rows.open();
        QStringList lines;
        for (rows.first(); !rows.eof(); rows.next())
            lines << rows.field(0).asString() + u' ' + rows.field(1).asCurrency().toPlainString(2);
        return lines.join(u"; ");
    }

    // "Składniki" on the person's December 2024 position with the sickness-contribution
    // bases of `history` from November 2023, a post of `rate` from 2015, the absences and
    // the allowances ("component type amount") in place of the person's own.
    QString sickMonthComponents(const QString& rate, const QStringList& history, const QStringList& absences,
                                const QStringList& allowances = {}, const std::function<void()>& arrange = {})
    {
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        const QString position = w->PositionUID();
        f.demo.run(QStringLiteral("SELECT * INTO #KwotyPrzed FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
        f.demo.run(QStringLiteral("SELECT * INTO #DodatkiPrzed FROM kdtDodatki WHERE UID_tblPracownicy = '%1'").arg(Person));
        auto restoreComponents = qScopeGuard([&] {
            f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
            f.demo.run(QStringLiteral("INSERT INTO kdtListy_kwoty SELECT * FROM #KwotyPrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #KwotyPrzed"));
            f.demo.run(QStringLiteral("DELETE FROM kdtDodatki WHERE UID_tblPracownicy = '%1'").arg(Person));
            f.demo.run(QStringLiteral("INSERT INTO kdtDodatki (UID_tblPracownicy, SkladnikPlac, Typ, Kwota, DataOd, DataDo, Aktualizacja, "
                                      "Uzytkownik) SELECT UID_tblPracownicy, SkladnikPlac, Typ, Kwota, DataOd, DataDo, Aktualizacja, "
                                      "Uzytkownik FROM #DodatkiPrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #DodatkiPrzed"));
        });
        f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' AND SkladnikPlac IN "
                                  "(SELECT SkladnikPlac FROM kdtDodatki WHERE UID_tblPracownicy = '%2')").arg(position, Person));
        f.demo.run(QStringLiteral("DELETE FROM kdtDodatki WHERE UID_tblPracownicy = '%1'").arg(Person));
        for (const QString& allowance : allowances)
            f.demo.run(QStringLiteral("INSERT INTO kdtDodatki (UID_tblPracownicy, SkladnikPlac, Typ, Kwota, DataOd) "
                                      "VALUES ('%1', '%2', '%3', %4, '2015-01-01 00:00:00.000')")
                           .arg(Person, allowance.section(u' ', 0, 0), allowance.section(u' ', 1, 1), allowance.section(u' ', 2, 2)));
        auto restoreHistory = sicknessHistory(QStringLiteral("2015-01-01"), rate, QString(), history, QDate(2023, 11, 1));
        for (const QString& absence : absences)
            addAbsence(absence);
        if (arrange)
            arrange();
        if (!user::click(w, QStringLiteral("Składniki")))
            return QStringLiteral("no button");
        if (!f.demo.errors.isEmpty())
            return f.demo.errors.join(u';');
        return componentLines(position, QStringLiteral("'W001', 'W002', 'W003', 'W007', 'S001', 'S002'"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        f.start();
        m_list = f.list(12, 1);
    }
    void cleanupTestCase() { f.stop(); }
    void cleanup()
    {
        if (!m_novemberPaidOn.isEmpty()) {
            f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '%1' WHERE UID = '%2'").arg(m_novemberPaidOn, f.list(11, 1)));
            m_novemberPaidOn.clear();
        }
        QVERIFY(ListyFixture::closeLists());
        f.failNothing();
        f.probeNothing();
        f.demo.errors.clear();
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZaokrPod = 2, ZmZdr1 = 1, ZmKoszty = 0 WHERE JK = 1")); // the unit's defaults
    }

    void changedAmountRunsTheChainFromItsStage_data()
    {
        QTest::addColumn<QString>("edit"); // group/caption
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("payDate");
        // "P": the employer pays, "K": costs and relief on a special list, "Z": the unit's
        // health contribution before 2022 not kept within the tax (ZmZdr1 0)
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("calls");
        // Paid on 9 December, before November's list paid on the 10th: the month's first pay.
        const QString after2022 = QStringLiteral("2024-12-09");
        QTest::newRow("lowering amount") << "Podstawy składek/- kwota obn.(III filar)" << "100" << 1 << after2022 << ""
            << "pl_Podstawy 1|pl_PPK 0|pl_SkladkiZUS 0|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("pension base") << "Podstawy składek/- emeryt.-rent." << "5000" << 1 << after2022 << ""
            << "pl_SkladkiZUS 0|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("lowered sickness base") << "Podstawy składek/- chor.-obniżone" << "1000" << 1 << after2022 << ""
            << "pl_SkladkiZUS 0|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("sickness contribution") << "UBEZPIECZONY/- chorobowa" << "12,349" << 1 << after2022 << ""
            << "pl_PodstawaZdr|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("health base") << "Podstawy składek/- zdrowotnych" << "5000" << 1 << after2022 << ""
            << "pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("employer's PPK") << "PRACODAWCA/- PPK/PPE" << "15" << 1 << after2022 << ""
            << "pl_PPK 1|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("health contribution") << "UBEZPIECZONY/- zdrowotne" << "400" << 1 << after2022 << ""
            << "pl_Podatek 1,0,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("exempt income") << "Podatek/Przychód zwolniony (PIT-0)" << "100" << 1 << after2022 << ""
            << "pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("costs") << "Podatek/Koszt" << "300" << 1 << after2022 << "" << "pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("relief") << "Podatek/Ulga" << "150" << 1 << after2022 << "" << "pl_Podatek 0,1,1,2,1,0|pl_Przelewy 0";
        QTest::newRow("PPK: transfers only") << "UBEZPIECZONY/- PPK/PPE" << "20" << 1 << after2022 << "" << "pl_Przelewy 0";
        QTest::newRow("taxable income: nothing") << "Podatek/Przychód do opodatkowania" << "4000" << 1 << after2022 << "" << "";
        QTest::newRow("tax advance: nothing") << "Podatek/Zaliczka na podatek" << "500" << 1 << after2022 << "" << "";
        QTest::newRow("list 499 is regular") << "Podstawy składek/- emeryt.-rent." << "5001" << 499 << after2022 << ""
            << "pl_SkladkiZUS 0|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("list 500 is special") << "Podstawy składek/- emeryt.-rent." << "5002" << 500 << after2022 << ""
            << "pl_SkladkiZUS 0|pl_Koszty 0,1,0|pl_Podatek 0,1,1,2,1,1|pl_Przelewy 1";
        QTest::newRow("special list with costs and relief") << "Podstawy składek/- emeryt.-rent." << "5003" << 500 << after2022 << "K"
            << "pl_SkladkiZUS 0|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 1";
        QTest::newRow("employer pays pension and disability") << "Podstawy składek/- emeryt.-rent." << "5004" << 1 << after2022 << "P"
            << "pl_SkladkiZUS 1|pl_Koszty 1,1,0|pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("paid 2021-12-31") << "Podatek/Koszt" << "301" << 1 << "2021-12-31" << "Z"
            << "pl_Podatek 1,1,1,2,0,1|pl_Przelewy 0";
        QTest::newRow("paid 2021-12-31, the unit's default") << "Podatek/Koszt" << "303" << 1 << "2021-12-31" << ""
            << "pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
        QTest::newRow("paid 2022-01-01") << "Podatek/Koszt" << "302" << 1 << "2022-01-01" << ""
            << "pl_Podatek 1,1,1,2,1,1|pl_Przelewy 0";
    }
    void changedAmountRunsTheChainFromItsStage()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(int, number);
        QFETCH(QString, payDate);
        QFETCH(QString, switches);
        QFETCH(QString, calls);
        if (switches.contains(u'Z'))
            f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZmZdr1 = 0 WHERE JK = 1"));
        TfListy* w = openAmounts(number, payDate, switches.contains(u'P'));
        QVERIFY(w);
        QLineEdit* amount = amountEdit(w, edit);
        QVERIFY(amount && amount->isVisible() && amount->isEnabled());
        if (switches.contains(u'P')) // the employer-only switch, first of the row, captioned by its labels
            QTest::mouseClick(user::find<QCheckBox>(w), Qt::LeftButton, {}, QPoint(5, 5));
        if (switches.contains(u'K'))
            QTest::mouseClick(user::button(w, QStringLiteral("Uwzględnić koszty ustawowe i ulgę")), Qt::LeftButton, {}, QPoint(5, 5));
        TypeInto(amount, typed, shownGrid(w));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(f.calls().join(u'|'), calls);
        QVERIFY(positionShownAsStored(w));
        QVERIFY(w->PersonsChanged);
    }

    void unchangedTextRunsNothing()
    {
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        QLineEdit* amount = amountEdit(w, PensionBase);
        TypeInto(amount, amount->text(), shownGrid(w));
        QCOMPARE(f.calls(), QStringList());
    }

    void typedAmountIsCutToGrosze()
    {
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        const QString position = w->PositionUID();
        TypeInto(amountEdit(w, QStringLiteral("UBEZPIECZONY/- chorobowa")), QStringLiteral("12,349"), shownGrid(w));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT SklCh FROM kdtListy_pozycje WHERE UID='%1'").arg(position)),
                 QStringLiteral("12,34"));
    }

    // The step's error is reported, the later steps do not run, and the position
    // row is shown again as the server holds it.
    void failingStepEndsTheChain()
    {
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        f.fail(QStringLiteral("pl_Koszty"));
        TypeInto(amountEdit(w, PensionBase), QStringLiteral("4321"), shownGrid(w));
        QCOMPARE(f.demo.errors.size(), 1);
        f.demo.errors.clear();
        QCOMPARE(f.calls().join(u'|'), QStringLiteral("pl_SkladkiZUS 0|pl_Koszty 1,1,0"));
        QVERIFY(positionShownAsStored(w));
        QVERIFY(!user::shownBeside(w, QStringLiteral("BRUTTO")).isEmpty()); // the totals are read again
    }

    // A process stopped at any step of the chain leaves the position as it was:
    // another connection reads no step's amounts until the chain has ended.
    void stoppedChainLeavesThePositionAsItWas_data()
    {
        QTest::addColumn<QString>("step");
        for (const QString& call : Stage0.split(u'|'))
            QTest::newRow(qPrintable(call.section(u' ', 0, 0))) << call.section(u' ', 0, 0);
    }

    void stoppedChainLeavesThePositionAsItWas()
    {
        QFETCH(QString, step);
        const QString position = f.demo.value(QStringLiteral("SELECT UID FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1' "
                                                             "AND UID_tblPracownicy='%2'").arg(m_list, Person));
        const QString where = QStringLiteral(" FROM kdtListy_pozycje WHERE UID='%1'").arg(position);
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET PodstawaER=0, SklEm=0, SklZdr=0, Koszt=0, ZalPod=0") + where);
        const QString amounts = QStringLiteral("SELECT PodstawaER, SklEm, SklZdr, Koszt, ZalPod") + where;
        const QString before = f.committed(amounts);
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        f.probe(step, amounts);
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(CommittedState().seen, QStringList{step + u'=' + before});
        QVERIFY(f.committed(amounts) != before);
    }

    void taxesButtonRunsTheWholeChain()
    {
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QCOMPARE(f.calls().join(u'|'), Stage0);
    }

    // Whole amounts reckon as amounts: 8 582 × 12 % − 300 = 729,84, and with the costs
    // raised to 5 950 the base of 2 882 gives 45,84; the unit's rounding setting then
    // rounds the advance as it does on bills: 2 to whole złoty, 1 to tens of grosze,
    // 0 not at all.
    void taxAdvanceOfWholeAmounts_data()
    {
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("costs"); // typed into the costs; empty: "Podatki" clicked
        QTest::addColumn<QString>("advance");
        QTest::newRow("taxes recomputed, whole złoty") << 2 << QString() << "730.0000";
        QTest::newRow("costs changed, whole złoty") << 2 << "5950" << "46.0000";
        QTest::newRow("taxes recomputed, tens of grosze") << 1 << QString() << "729.8000";
        QTest::newRow("costs changed, tens of grosze") << 1 << "5950" << "45.8000";
        QTest::newRow("taxes recomputed, grosze") << 0 << QString() << "729.8400";
    }
    void taxAdvanceOfWholeAmounts()
    {
        QFETCH(int, rounding);
        QFETCH(QString, costs);
        QFETCH(QString, advance);
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZaokrPod = %1 WHERE JK = 1").arg(rounding));
        // Paid on 9 December, the month's first pay (before November's list of the 10th).
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET Numer = 1, DataWyplaty = '2024-12-09 00:00:00.000' WHERE UID = '%1'")
                       .arg(m_list));
        TfListy* w = f.openOn(m_list, TfListy::PageAmounts, WholeBase);
        QVERIFY(w);
        QCOMPARE(w->CurrentPerson()->UID_tblPracownicy, WholeBase);
        const QString position = w->PositionUID();
        if (costs.isEmpty())
            QVERIFY(user::click(w, QStringLiteral("Podatki")));
        else
            TypeInto(amountEdit(w, QStringLiteral("Podatek/Koszt")), costs, shownGrid(w));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        data::DataSet written(f.demo.module->SERWER);
        written.setCommandText(QStringLiteral("SELECT ZalPod FROM kdtListy_pozycje WHERE UID = '%1'").arg(position));
        written.open();
        QCOMPARE(written.field(QStringLiteral("ZalPod")).asCurrency().toPlainString(), advance);
    }

    // The demo's open list of overtime left over: 184,50 for Dąbrowski, 159,20 after
    // his contributions, below the monthly costs of 250; 153,75 for Łuczak, exempt
    // under 26. The unit's setting lowers the costs to the income; without it they
    // stay whole. Exempt pay carries none, and neither position is taxed. The list is
    // paid on 8 December, the month's first pay.
    void unitSettingLimitsTheCostsToTheIncome_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<int>("setting"); // kdsParametry.ZmKoszty
        QTest::addColumn<QString>("costs");
        QTest::newRow("income below the costs, lowered") << Dabrowski << 1 << "159.2000";
        QTest::newRow("income below the costs, whole") << Dabrowski << 0 << "250.0000";
        QTest::newRow("exempt income, setting on") << Luczak << 1 << "0.0000";
        QTest::newRow("exempt income, setting off") << Luczak << 0 << "0.0000";
    }
    void unitSettingLimitsTheCostsToTheIncome()
    {
        QFETCH(QString, person);
        QFETCH(int, setting);
        QFETCH(QString, costs);
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZmKoszty = %1 WHERE JK = 1").arg(setting));
        const QString overtime = f.list(12, 9);
        data::DataSet list(f.demo.module->SERWER);
        list.setCommandText(QStringLiteral("SELECT DataWyplaty FROM kdtListy_wykaz WHERE UID = '%1'").arg(overtime));
        list.open();
        const QString paidBefore = list.field(QStringLiteral("DataWyplaty")).asDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
        list.close();
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '2024-12-08 00:00:00.000' WHERE UID = '%1'").arg(overtime));
        auto restore = qScopeGuard([&] {
            f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '%1' WHERE UID = '%2'").arg(paidBefore, overtime));
        });
        TfListy* w = f.openOn(overtime, TfListy::PageAmounts, person);
        QVERIFY(w);
        QCOMPARE(w->CurrentPerson()->UID_tblPracownicy, person);
        const QString position = w->PositionUID();
        f.clearCalls();
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QVERIFY(f.calls().contains(QStringLiteral("pl_Koszty 1,1,%1").arg(setting)));
        data::DataSet written(f.demo.module->SERWER);
        written.setCommandText(QStringLiteral("SELECT Koszt, PodstawaPod, ZalPod FROM kdtListy_pozycje WHERE UID = '%1'").arg(position));
        written.open();
        QCOMPARE(written.field(QStringLiteral("Koszt")).asCurrency().toPlainString(), costs);
        QCOMPARE(written.field(QStringLiteral("PodstawaPod")).asCurrency(), Currency());
        QCOMPARE(written.field(QStringLiteral("ZalPod")).asCurrency(), Currency());
    }

    // Łuczak's 153,75 of overtime, exempt under 26 (art. 21 ust. 1 pkt 148 of the
    // income-tax act): health base 132,66, 9 % = 11,94, capped at the advance the rules
    // of 31 December 2021 give on it as if it were taxed (the payer's advance had the
    // revenue not been exempt: art. 83 ust. 1a of the act on health care services).
    // That advance takes the month's costs (250, art. 22 ust. 2 pkt 1) and reducing
    // amount (43,76, art. 32 ust. 3) once a month of payment, as the taxed advance
    // does: paid on 8 December, the month's first pay, they leave nothing (0,00);
    // paid on 30 December, after November's pay of the 10th took them, 133 × 17 % =
    // 22,61 stands above the 11,94.
    void healthUnder26StopsAtTheMonthsAdvanceBy2021Rules_data()
    {
        QTest::addColumn<QString>("paidOn");
        QTest::addColumn<QString>("health");
        QTest::newRow("the month's first pay: costs and reducing amount") << "2024-12-08" << "0.00";
        QTest::newRow("second list of the month: taken by the first") << "2024-12-30" << "11.94";
    }
    void healthUnder26StopsAtTheMonthsAdvanceBy2021Rules()
    {
        QFETCH(QString, paidOn);
        QFETCH(QString, health);
        const QString overtime = f.list(12, 9);
        data::DataSet list(f.demo.module->SERWER);
        list.setCommandText(QStringLiteral("SELECT DataWyplaty FROM kdtListy_wykaz WHERE UID = '%1'").arg(overtime));
        list.open();
        const QString paidBefore = list.field(QStringLiteral("DataWyplaty")).asDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
        list.close();
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '%1 00:00:00.000' WHERE UID = '%2'").arg(paidOn, overtime));
        auto restore = qScopeGuard([&] {
            f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '%1' WHERE UID = '%2'").arg(paidBefore, overtime));
        });
        TfListy* w = f.openOn(overtime, TfListy::PageAmounts, Luczak);
        QVERIFY(w);
        QCOMPARE(w->CurrentPerson()->UID_tblPracownicy, Luczak);
        const QString position = w->PositionUID();
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "Zwoln26"), QStringLiteral("153.75"));
        QCOMPARE(amountOf(position, "PodstawaZdr"), QStringLiteral("132.66"));
        QCOMPARE(amountOf(position, "SklZdr"), health);
    }

    // Before 2022 a unit may keep the health contribution within the tax: on a small
    // pay (two rows of 500) the contribution then equals the tax before its deduction and the advance is
    // 0; without the setting it stays 9 % of its base. The deducted part never
    // exceeds the tax; the advance is in whole złoty, the demo unit's setting. Paid on
    // 9 December 2021, before November's list of the 10th: the month's first pay.
    void healthContributionWithinTheTaxBefore2022_data()
    {
        QTest::addColumn<int>("withinTax"); // the unit's setting for pay dates before 2022
        QTest::newRow("kept within the tax") << 1;
        QTest::newRow("9 % of its base") << 0;
    }
    void healthContributionWithinTheTaxBefore2022()
    {
        QFETCH(int, withinTax);
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZmZdr1 = %1 WHERE JK = 1").arg(withinTax));
        TfListy* w = openAmounts(1, QStringLiteral("2021-12-09"), false);
        const QString position = w->PositionUID();
        f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' AND SkladnikPlac <> 'W001'")
                       .arg(position));
        f.demo.run(QStringLiteral("UPDATE kdtListy_kwoty SET Kwota = 500 WHERE UID_kdtListy_pozycje = '%1'").arg(position));
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QStringList row = f.committed(QStringLiteral("SELECT PodstawaZdr, SklZdr, SklZdr_p, ZalPod, PodstawaPod, Ulga "
                                                           "FROM kdtListy_pozycje WHERE UID = '%1'").arg(position))
                                    .split(u'/');
        QCOMPARE(row.size(), 6);
        const double healthBase = row[0].toDouble(), health = row[1].toDouble(), deducted = row[2].toDouble();
        const double taxBeforeHealth = row[4].toDouble() * 0.17 - row[5].toDouble();
        QVERIFY2(healthBase > 0 && taxBeforeHealth > 0 && taxBeforeHealth < healthBase * 0.09, qPrintable(row.join(u' ')));
        QCOMPARE(health, withinTax ? std::round(taxBeforeHealth * 100) / 100 : std::round(healthBase * 9) / 100);
        QCOMPARE(deducted, std::min(std::round(healthBase * 7.75) / 100, std::round(taxBeforeHealth * 100) / 100));
        QCOMPARE(row[3].toDouble(), std::max(0.0, std::round(taxBeforeHealth - deducted)));
    }

    // The position keeps one pay component, a row of W001 of the amount.
    void onePayRow(const QString& position, const QString& pay)
    {
        f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' AND (SkladnikPlac <> 'W001' "
                                  "OR UID <> (SELECT min(UID) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' "
                                  "AND SkladnikPlac = 'W001'))")
                       .arg(position));
        f.demo.run(QStringLiteral("UPDATE kdtListy_kwoty SET Kwota = %1 WHERE UID_kdtListy_pozycje = '%2'").arg(pay, position));
    }

    // The person's position on the list paid on the day, with no pay but one row of
    // W001 of the amount, computed again as "Podatki" does; answers the position's key.
    QString computedPay(const QString& payDate, const QString& pay, const QString& kind = QString())
    {
        TfListy* w = openAmounts(1, payDate, false);
        const QString position = w->PositionUID();
        onePayRow(position, pay);
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET KwotaOB = 0, UlgaUKS = 0, PodstawaUKS = 0%1 WHERE UID = '%2'")
                       .arg(kind.isEmpty() ? QString() : QStringLiteral(", RodzajZatrudnienia = '%1'").arg(kind), position));
        if (!user::click(w, QStringLiteral("Podatki")))
            return QStringLiteral("<\"Podatki\" not clicked>");
        return position;
    }

    QString amountOf(const QString& position, const char* column)
    {
        data::DataSet written(f.demo.module->SERWER);
        written.setCommandText(QStringLiteral("SELECT %1 FROM kdtListy_pozycje WHERE UID = '%2'")
                                   .arg(QLatin1String(column), position));
        written.open();
        return written.field(QLatin1String(column)).asCurrency().toPlainString(2);
    }

    // 5 000 of pay with the relief claimed: the law of the pay date gives the rate,
    // the relief and the costs (18 %, 46,33 and 111,25 to September 2019; 17 %, 43,76
    // and 250 from October 2019; 17 % and 425 in the first half of 2022; 12 % and 300
    // from July 2022), the advance in whole złoty.
    void advanceFollowsTheLawOfThePayDate_data()
    {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("advance");
        QTest::newRow("30 September 2019") << "2019-09-30" << "376.00";
        QTest::newRow("31 October 2019") << "2019-10-31" << "313.00";
        QTest::newRow("30 June 2022") << "2022-06-30" << "266.00";
        QTest::newRow("29 July 2022") << "2022-07-29" << "188.00";
    }
    void advanceFollowsTheLawOfThePayDate()
    {
        QFETCH(QString, payDate);
        QFETCH(QString, advance);
        const QString position = computedPay(payDate, QStringLiteral("5000"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "ZalPod"), advance);
    }

    // Pay of 1 000 for a person whose 26th birthday falls near the pay date: exempt up
    // to the birthday itself, for employment and mandates only, from August 2019, up
    // to what the yearly limit of 85 528 leaves after a bill of the year (85 000).
    void exemptionUnder26OnAList_data()
    {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("earlierBill");
        QTest::addColumn<QString>("exempt");
        QTest::newRow("26th birthday") << "2024-12-30" << "1998-12-30" << "PE" << "" << "1000.00";
        QTest::newRow("day after the birthday") << "2024-12-30" << "1998-12-29" << "PE" << "" << "0.00";
        QTest::newRow("limit crossed") << "2024-12-30" << "2000-01-01" << "PE" << "85000" << "528.00";
        QTest::newRow("limit passed") << "2024-12-30" << "2000-01-01" << "PE" << "86000" << "0.00";
        QTest::newRow("mandate") << "2024-12-30" << "2000-01-01" << "ZL" << "" << "1000.00";
        QTest::newRow("specific work") << "2024-12-30" << "2000-01-01" << "UD" << "" << "0.00";
        QTest::newRow("board appointment") << "2024-12-30" << "2000-01-01" << "CZ" << "" << "0.00";
        QTest::newRow("July 2019") << "2019-07-31" << "2000-01-01" << "PE" << "" << "0.00";
        QTest::newRow("August 2019") << "2019-08-01" << "2000-01-01" << "PE" << "" << "1000.00";
        QTest::newRow("August 2019, five twelfths") << "2019-08-01" << "2000-01-01" << "PE" << "35000" << "636.67";
    }
    void exemptionUnder26OnAList()
    {
        QFETCH(QString, payDate);
        QFETCH(QString, born);
        QFETCH(QString, kind);
        QFETCH(QString, earlierBill);
        QFETCH(QString, exempt);
        data::DataSet person(f.demo.module->SERWER);
        person.setCommandText(QStringLiteral("SELECT DataUrodzenia FROM tblPracownicy WHERE UID = '%1'").arg(Person));
        person.open();
        const QDate bornBefore = person.field(QStringLiteral("DataUrodzenia")).asDate();
        person.close();
        f.demo.run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = '%1 00:00:00.000' WHERE UID = '%2'").arg(born, Person));
        const QString contract = QStringLiteral("{00000000-0000-0000-0000-00000000E261}");
        if (!earlierBill.isEmpty()) {
            f.demo.run(QStringLiteral("INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, TypZlecenia) "
                                      "VALUES ('%1', 1, '%2', 926, %3, 'Z')").arg(contract, Person, payDate.left(4)));
            f.demo.run(QStringLiteral("INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Kwota, Zwoln26) VALUES "
                                      "('{00000000-0000-0000-0000-00000000E262}', '%1', '%2-01-01 00:00:00.000', %3, %3)")
                           .arg(contract, payDate.left(4), earlierBill));
        }
        const QString position = computedPay(payDate, QStringLiteral("1000"), kind);
        const QString errors = f.demo.errors.join(u';');
        f.demo.errors.clear();
        f.demo.run(QStringLiteral("DELETE FROM kdtZlecenia WHERE UID = '%1'").arg(contract));
        f.demo.run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = '%1 00:00:00.000' WHERE UID = '%2'")
                       .arg(bornBefore.toString(Qt::ISODate), Person));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QCOMPARE(amountOf(position, "Zwoln26"), exempt);
    }

    // From 2022 the health contribution stops at the advance the rules of 2021 give:
    // a quarter-time post of 1 075 (H = 927,61, 9 % = 83,48) pays 678 × 17 % − 43,76 = 71,50.
    // Paid on 9 December, the month's first pay (before November's list of the 10th).
    void healthOfAQuarterTimePostStopsAtThe2021Advance()
    {
        const QString position = computedPay(QStringLiteral("2024-12-09"), QStringLiteral("1075"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "PodstawaZdr"), QStringLiteral("927.61"));
        QCOMPARE(amountOf(position, "SklZdr"), QStringLiteral("71.50"));
    }

    // The Bridging Pension Fund's contribution of 1,5 % for a person whose insurance
    // record has the flag, none without it.
    void bridgingPensionFundFollowsTheFlag_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("contribution");
        QTest::newRow("flag set") << 1 << "75.00";
        QTest::newRow("no flag") << 0 << "0.00";
    }
    void bridgingPensionFundFollowsTheFlag()
    {
        QFETCH(int, flag);
        QFETCH(QString, contribution);
        f.demo.run(QStringLiteral("UPDATE kdtUbezpieczenia SET FEP = %1 WHERE UID_tblPracownicy = '%2'").arg(flag).arg(Person));
        const QString position = computedPay(QStringLiteral("2024-12-30"), QStringLiteral("5000"));
        f.demo.run(QStringLiteral("UPDATE kdtUbezpieczenia SET FEP = NULL WHERE UID_tblPracownicy = '%1'").arg(Person));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "SklFEP"), contribution);
    }

    // The person's position goes back to the employment the demo gives it.
    void employAgain(const QString& position)
    {
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET RodzajZatrudnienia = 'PE' WHERE UID = '%1'").arg(position));
    }

    // The person's tax type on the list (a symbol of kdsTypyPodatkow), as it stands.
    QString taxTypeOnTheList()
    {
        data::DataSet position(f.demo.module->SERWER);
        position.setCommandText(QStringLiteral("SELECT TypPodatku FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1' "
                                               "AND UID_tblPracownicy = '%2'").arg(m_list, Person));
        position.open();
        return position.field(QStringLiteral("TypPodatku")).asString();
    }
    void setTaxTypeOnTheList(const QString& type)
    {
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET TypPodatku = %1 WHERE UID_kdtListy_wykaz = '%2' "
                                  "AND UID_tblPracownicy = '%3'")
                       .arg(type.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(type), m_list, Person));
    }

    // Pay of the amount paid on 9 December 2024 (the month's first pay) under the demo's
    // tax types: "U" (the statutory advance with the relief of 300, art. 32 ust. 3 of
    // the income-tax act, costs of 250, art. 22 ust. 2; on 5 000 the contributions are
    // 685,50), "R" (the flat 12 % on the revenue, no costs, no relief, as on a bill of
    // that type); a board appointment (CZ) has no statutory costs of employment, a
    // mandate (ZL) 20 % of its income; with the statement both take the relief from
    // 2022 (art. 41 ust. 1).
    void taxTypeAndKindOfWorkOnAList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("figures"); // Koszt, Ulga, PodstawaPod, ZalPod
        QTest::newRow("statutory, employment") << "U" << "PE" << "5000" << "250.00 300.00 4065.00 188.00";
        QTest::newRow("flat rate, employment") << "R" << "PE" << "5000" << "0.00 0.00 5000.00 600.00";
        QTest::newRow("flat rate, mandate") << "R" << "ZL" << "150" << "0.00 0.00 150.00 18.00";
        // 4 314,50 less no costs = 4 315 at 12 % = 517,80, less the relief: 218.
        QTest::newRow("statutory, board appointment") << "U" << "CZ" << "5000" << "0.00 300.00 4315.00 218.00";
        // 4 314,50 less 20 % (862,90) = 3 452 at 12 % = 414,24, less the relief: 114.
        QTest::newRow("statutory, mandate") << "U" << "ZL" << "5000" << "862.90 300.00 3452.00 114.00";
        // Without the statement ("S") neither employment nor a mandate takes the relief.
        QTest::newRow("no statement, employment") << "S" << "PE" << "5000" << "250.00 0.00 4065.00 488.00";
    }
    void taxTypeAndKindOfWorkOnAList()
    {
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, pay);
        QFETCH(QString, figures);
        const QString typeBefore = taxTypeOnTheList();
        setTaxTypeOnTheList(type);
        const QString position = computedPay(QStringLiteral("2024-12-09"), pay, kind);
        setTaxTypeOnTheList(typeBefore);
        employAgain(position);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QStringList written{amountOf(position, "Koszt"), amountOf(position, "Ulga"), amountOf(position, "PodstawaPod"),
                                  amountOf(position, "ZalPod")};
        QCOMPARE(written.join(u' '), figures);
    }

    // The middle-class relief of pay dates from January to June 2022 on the month's
    // revenue A from employment: from 5 701 to 8 549 (A × 6,68 % − 380,50) / 17 %,
    // to 11 141 (A × (−7,35 %) + 819,08) / 17 %; none beyond, none for other kinds of
    // work, none from July 2022. 6 000: 20,30 / 0,17 = 119,41; 9 000: 157,58 / 0,17 =
    // 926,94; 8 549: 190,5732 / 0,17 = 1 121,02; 11 141: 0,2165 / 0,17 = 1,27. March's
    // pay falls on the 9th, before the demo's February list paid on the 10th, so that
    // the month's revenue up to it is its own.
    void middleClassReliefOnTheMonthsRevenue_data()
    {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("relief");
        QTest::newRow("6 000 in March 2022") << "2022-03-09" << "PE" << "6000" << "6000.00" << "119.41";
        QTest::newRow("9 000 in March 2022") << "2022-03-09" << "PE" << "9000" << "9000.00" << "926.94";
        QTest::newRow("12 000 in March 2022") << "2022-03-09" << "PE" << "12000" << "12000.00" << "0.00";
        QTest::newRow("5 700 in March 2022") << "2022-03-09" << "PE" << "5700" << "5700.00" << "0.00";
        QTest::newRow("8 549 on 1 January 2022") << "2022-01-01" << "PE" << "8549" << "8549.00" << "1121.02";
        QTest::newRow("11 141 on 30 June 2022") << "2022-06-30" << "PE" << "11141" << "11141.00" << "1.27";
        QTest::newRow("6 000 on 1 July 2022") << "2022-07-01" << "PE" << "6000" << "0.00" << "0.00";
        QTest::newRow("6 000 in December 2021") << "2021-12-30" << "PE" << "6000" << "0.00" << "0.00";
        QTest::newRow("mandate") << "2022-03-09" << "ZL" << "6000" << "0.00" << "0.00";
        QTest::newRow("board appointment") << "2022-03-09" << "CZ" << "6000" << "0.00" << "0.00";
    }
    void middleClassReliefOnTheMonthsRevenue()
    {
        QFETCH(QString, payDate);
        QFETCH(QString, kind);
        QFETCH(QString, pay);
        QFETCH(QString, base);
        QFETCH(QString, relief);
        const QString position = computedPay(payDate, pay, kind);
        employAgain(position);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "PodstawaUKS"), base);
        QCOMPARE(amountOf(position, "UlgaUKS"), relief);
    }

    // 6 000 in March 2022 with the relief of 425: contributions 822,60, costs 250,
    // middle-class relief 119,41: base 4 808, 17 % = 817,36 − 425 → 392. A relief the
    // clerk types is kept by the chain that follows it: 500 makes the base 4 427 and
    // the advance 752,59 − 425 → 328.
    void typedMiddleClassReliefIsKept()
    {
        const QString position = computedPay(QStringLiteral("2022-03-09"), QStringLiteral("6000"), QStringLiteral("PE"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "PodstawaPod") + u' ' + amountOf(position, "ZalPod"), QStringLiteral("4808.00 392.00"));
        TfListy* w = CheckedForm<TfListy>();
        TypeInto(amountEdit(w, QStringLiteral("Podstawy składek/- ulga")), QStringLiteral("500"), shownGrid(w));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "UlgaUKS") + u' ' + amountOf(position, "PodstawaPod") + u' ' + amountOf(position, "ZalPod"),
                 QStringLiteral("500.00 4427.00 328.00"));
    }

    // The month's revenue counts the person's earlier position of the month (pay of
    // 3 000 or 6 000 on the November list, moved to 5 March 2022) beside the 6 000 of
    // 9 March; the relief it gives less what the earlier position took: 9 000 gives
    // 926,94, less 119,41 taken: 807,53; 12 000 gives none, and the 119,41 the earlier
    // position took is taken back (the relief is the month's revenue's: art. 26 ust. 1
    // pkt 2aa of the income-tax act, applied to the advances of January to June 2022).
    void middleClassReliefSharedByTheMonthsPositions_data()
    {
        QTest::addColumn<QString>("earlierPay");
        QTest::addColumn<QString>("earlierRelief");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("relief");
        QTest::newRow("earlier without relief") << "3000" << "0" << "9000.00" << "926.94";
        QTest::newRow("earlier with relief") << "3000" << "119.41" << "9000.00" << "807.53";
        QTest::newRow("month beyond the relief") << "6000" << "119.41" << "12000.00" << "-119.41";
    }
    void middleClassReliefSharedByTheMonthsPositions()
    {
        QFETCH(QString, earlierPay);
        QFETCH(QString, earlierRelief);
        QFETCH(QString, base);
        QFETCH(QString, relief);
        const QString earlier = novemberPositionPaidOn(QStringLiteral("2022-03-05"));
        QVERIFY2(earlier.startsWith(u'{'), qPrintable(earlier));
        onePayRow(earlier, earlierPay);
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET Zwoln26 = 0, PodstawaUKS = %1, UlgaUKS = %2 WHERE UID = '%3'")
                       .arg(earlierPay, earlierRelief, earlier));
        const QString position = computedPay(QStringLiteral("2022-03-09"), QStringLiteral("6000"), QStringLiteral("PE"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "PodstawaUKS") + u' ' + amountOf(position, "UlgaUKS"), base + u' ' + relief);
    }

    // In the first half of 2022 a pay whose advance by the rules of 2021 is the higher
    // takes back the differences held back on the person's earlier pay of the year, up
    // to the amount by which it is higher (§ 1 ust. 2 of the Minister of Finance's
    // regulation of 7 January 2022, Dz. U. poz. 28), as a bill does. 2 000 paid on 9
    // March 2022 with the relief: contributions 274,20, income 1 725,80. After an earlier
    // pay of the month (3 000 on 5 March, which took the month's costs of 250 and no
    // relief): base 1 726, 17 % = 293,42 − 425 → 0; by the rules of 2021 293,42 − 43,76 −
    // 7,75 % of 1 725,80 (133,75) = 115,91 → 116. After February's pay the costs are this
    // pay's: base 1 476, 17 % = 250,92 − 425 → 0; by the rules of 2021 250,92 − 43,76 −
    // 133,75 = 73,41 → 73.
    void differenceHeldBackIsTakenBack_data()
    {
        QTest::addColumn<QString>("earlierPayDate");
        QTest::addColumn<QString>("heldBack"); // the earlier pay's difference held back
        QTest::addColumn<QString>("figures");  // ZalPod, ZalPod2021, NadwZal
        QTest::newRow("the month's difference taken back") << "2022-03-05" << "40" << "0.00 116.00 -40.00";
        QTest::newRow("more held back than the month's") << "2022-03-05" << "200" << "0.00 116.00 -116.00";
        QTest::newRow("nothing held back") << "2022-03-05" << "0" << "0.00 116.00 0.00";
        QTest::newRow("February's difference taken back") << "2022-02-25" << "40" << "0.00 73.00 -40.00";
    }
    void differenceHeldBackIsTakenBack()
    {
        QFETCH(QString, earlierPayDate);
        QFETCH(QString, heldBack);
        QFETCH(QString, figures);
        const QString earlier = novemberPositionPaidOn(earlierPayDate);
        QVERIFY2(earlier.startsWith(u'{'), qPrintable(earlier));
        onePayRow(earlier, QStringLiteral("3000"));
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET Zwoln26 = 0, PodstawaUKS = 0, UlgaUKS = 0, Ulga = 0, Koszt = 250, "
                                  "PodstawaPod = 2339, NadwZal = %1 WHERE UID = '%2'")
                       .arg(heldBack, earlier));
        const QString position = computedPay(QStringLiteral("2022-03-09"), QStringLiteral("2000"), QStringLiteral("PE"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(amountOf(position, "ZalPod") + u' ' + amountOf(position, "ZalPod2021") + u' ' + amountOf(position, "NadwZal"),
                 figures);
    }

    // Days of sickness and care of the month: "Składniki" cuts the monthly post's pay by a
    // thirtieth of its rate (of the month's last period) for each day (§ 11 ust. 1 of the
    // regulation of 29 May 1996 on pay for time not worked) and pays each day at its share
    // of a thirtieth of the benefit base (the day rounded to the grosz, a benefit's cut, then
    // times the days). The base: the average monthly sickness-contribution base of the 12
    // calendar months before the month (Labour Code art. 92 § 2; sickness benefits act art.
    // 36 ust. 1), of the full months of a shorter employment (art. 36 ust. 2), divided by the
    // months paid (art. 38 ust. 1); with no full month the monthly pay agreed for the post
    // (art. 37 ust. 1 and ust. 2 pkt 1); less the insured's pension, disability and sickness
    // contributions, 9,76 + 1,5 + 2,45 = 13,71 % (art. 3 pkt 4). Sick pay 80 % (Labour Code
    // art. 92 § 1 pkt 1), in hospital too, and 100 % in pregnancy, after an accident on the way
    // to or from work and for a donor (art. 92 § 1 pkt 2-3); the sickness benefit 80 % and 70 %
    // in hospital (sickness benefits act
    // art. 11 ust. 1), care 80 % (art. 35 ust. 1), the benefit of an accident at work 100 %
    // (accident insurance act of 30 October 2002, art. 9 ust. 2). December 2024: 20 working days.
    void sickDaysPaidFromTheAverageOfTwelveMonths_data()
    {
        QTest::addColumn<QString>("employed");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("rise"); // the rate from 16 December 2024
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("absences"); // kind and calendar days
        QTest::addColumn<QString>("components");   // W001, then the sickness lines
        const QStringList constant(12, QStringLiteral("6000"));
        // 6 000 × 86,29 % = 5 177,40; × 80 % / 30 = 138,064 → 138,06; × 5 = 690,30
        QTest::newRow("constant pay, sick pay 80 %") << "2015-01-01" << "6000" << "" << constant << QStringList{"CH 5"}
                                                     << "W001 5000.00; W007 690.30";
        // The hospital's 70 % lowers the benefit, not the employer's sick pay.
        QTest::newRow("sick pay in hospital 80 %") << "2015-01-01" << "6000" << "" << constant << QStringList{"CHS 5"}
                                                   << "W001 5000.00; W007 690.30";
        QTest::newRow("sick pay at home, then in hospital") << "2015-01-01" << "6000" << "" << constant
                                                            << QStringList{"CH 2", "CHS 3"} << "W001 5000.00; W007 690.30";
        // 5 177,40 / 30 = 172,58; × 5 = 862,90
        QTest::newRow("sick pay in pregnancy 100 %") << "2015-01-01" << "6000" << "" << constant << QStringList{"CHW 5"}
                                                     << "W001 5000.00; W007 862.90";
        QTest::newRow("accident at work, benefit 100 %") << "2015-01-01" << "6000" << "" << constant << QStringList{"WP 5"}
                                                         << "S001 862.90; W001 5000.00";
        // 5 177,40 × 70 % / 30 = 120,806 → 120,80; × 10 = 1 208,00
        QTest::newRow("hospital, benefit 70 %") << "2015-01-01" << "6000" << "" << constant << QStringList{"ZCS 10"}
                                                << "S001 1208.00; W001 4000.00";
        // 138,064 → 138,06; × 3 = 414,18
        QTest::newRow("care benefit 80 %") << "2015-01-01" << "6000" << "" << constant << QStringList{"ZO 3"}
                                           << "S002 414.18; W001 5400.00";
        // (6 × 5 000 + 6 × 8 000) / 12 = 6 500 × 86,29 % = 5 608,85; × 80 % / 30 = 149,569 → 149,56;
        // × 7 = 1 046,92
        QStringList varying(6, QStringLiteral("5000"));
        varying << QStringList(6, QStringLiteral("8000"));
        QTest::newRow("pay varying over the year, benefit") << "2015-01-01" << "6000" << "" << varying << QStringList{"ZC 7"}
                                                            << "S001 1046.92; W001 4600.00";
        // Employed from 15 August 2024: August is no full month; September to November 6 000.
        QStringList shorter(8);
        shorter << "3000" << "6000" << "6000" << "6000";
        QTest::newRow("employment shorter than 12 months") << "2024-08-15" << "6000" << "" << shorter << QStringList{"CH 5"}
                                                           << "W001 5000.00; W007 690.30";
        // Employed from 2 December 2024: the pay agreed, 4 500 × 86,29 % = 3 883,05; × 80 % / 30 =
        // 103,548 → 103,55; × 5 = 517,75; the month's pay 4 500 − 5 × 150.
        QTest::newRow("no full month: the pay agreed") << "2024-12-02" << "4500" << "" << QStringList() << QStringList{"CH 5"}
                                                       << "W001 3750.00; W007 517.75";
        // A rise to 6 600 on 16 December: the base is the year's, the cut the new rate's:
        // 6 000 × 10/20 + 6 600 × 10/20 = 6 300 − 5 × 220 = 5 200.
        QTest::newRow("sick days in a month with a rise") << "2015-01-01" << "6000" << "6600" << constant << QStringList{"CH 5"}
                                                          << "W001 5200.00; W007 690.30";
        // 2 days of sick pay, then 5 of the benefit: 2 × 138,06 = 276,12; 5 × 138,06 = 690,30.
        QTest::newRow("sick pay, then the benefit") << "2015-01-01" << "6000" << "" << constant << QStringList{"CH 2", "ZC 5"}
                                                    << "S001 690.30; W001 4600.00; W007 276.12";
    }
    void sickDaysPaidFromTheAverageOfTwelveMonths()
    {
        QFETCH(QString, employed);
        QFETCH(QString, rate);
        QFETCH(QString, rise);
        QFETCH(QStringList, history);
        QFETCH(QStringList, absences);
        QFETCH(QString, components);
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        const QString position = w->PositionUID();
        f.demo.run(QStringLiteral("SELECT * INTO #KwotyPrzed FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
        auto restoreComponents = qScopeGuard([&] {
            f.demo.run(QStringLiteral("DELETE FROM kdtAbsencjeWypl WHERE Uzytkownik = 'TEST-CHOROBY'"));
            f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
            f.demo.run(QStringLiteral("INSERT INTO kdtListy_kwoty SELECT * FROM #KwotyPrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #KwotyPrzed"));
        });
        auto restoreHistory = sicknessHistory(employed, rate, rise, history);
        for (const QString& absence : absences)
            addAbsence(absence);
        QVERIFY(user::click(w, QStringLiteral("Składniki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(componentLines(position), components);
    }

    // The base belongs to the incapacity (sickness benefits act art. 36 ust. 1: the 12
    // calendar months before the month in which it began; art. 43: no new base when less
    // than three whole calendar months passed since the last sick pay or benefit); a month
    // of the 12 with at least half its working time worked but pay cut for absence is made
    // up to the full month's pay, one with less is left out (art. 38 ust. 2 with art. 37).
    // The person earns 5 000 a month; December 2024 pays the days of the absences dated in
    // it. 5 000 × 86,29 % = 4 314,50; a day at 80 % 4 314,50 × 80 % / 30 = 115,05.
    void sickBaseBelongsToTheIncapacity_data()
    {
        QTest::addColumn<QStringList>("history"); // November 2023 to November 2024
        QTest::addColumn<QStringList>("absences");
        QTest::addColumn<QString>("components");
        const QStringList constant(13, QStringLiteral("5000"));
        QStringList cutNovember = constant;
        cutNovember[12] = QStringLiteral("4666.67"); // 5 000 less 2 × 166,67
        // 29 November to 4 December: November 230,10, December 4 × 115,05 = 460,20; the
        // November month made up, 4 666,67 + 5 000 × 2 / 30 = 5 000.
        QTest::newRow("across a month's end: the second month's day is the first's (art. 36 ust. 1)")
            << cutNovember << QStringList{"CH 2 2024-11-30 1", "CH 4 2024-12-04 3"} << "W001 4333.33; W007 460.20";
        // The incapacity began in November: its months are November 2023 to October 2024,
        // (6 200 + 11 × 5 000) / 12 = 5 100 × 86,29 % = 4 400,79; × 80 % / 30 = 117,35; × 4.
        QStringList bonusNovember2023 = cutNovember;
        bonusNovember2023[0] = QStringLiteral("6200");
        QTest::newRow("across a month's end: the 12 months before the month it began (art. 36 ust. 1)")
            << bonusNovember2023 << QStringList{"CH 2 2024-11-30 1", "CH 4 2024-12-04 3"} << "W001 4333.33; W007 469.40";
        // June 2024: 3 of 20 working days sick, 4 500 paid, made up to 4 500 + 5 000 × 3 / 30
        // = 5 000; December 6 to 10: 5 × 115,05 = 575,25 (averaged as paid: 570,45).
        QStringList cutJune = constant;
        cutJune[7] = QStringLiteral("4500");
        QTest::newRow("an earlier month with a few sick days is made up (art. 38 ust. 2 pkt 1, art. 37)")
            << cutJune << QStringList{"CH 3 2024-06-14 3", "CH 5 2024-12-10 3"} << "W001 4166.67; W007 575.25";
        // June 2024: 15 of 20 working days sick, 1 500 paid: left out, the other months'
        // 5 000 stay (averaged in: 4 708,33, 555,05).
        QStringList mostlySickJune = constant;
        mostlySickJune[7] = QStringLiteral("1500");
        QTest::newRow("an earlier month more than half sick is left out (art. 38 ust. 2 pkt 2)")
            << mostlySickJune << QStringList{"CH 20 2024-06-22 15", "CH 5 2024-12-10 3"} << "W001 4166.67; W007 575.25";
        // Sick 9 to 13 September (its pay made up to 5 000); a rise paid 7 000 in October
        // and November. December's sickness begins after October and November only: the
        // base of September, of the months to August 2024, 4 314,50.
        QStringList riseInOctober = constant;
        riseInOctober[10] = QStringLiteral("4166.67");
        riseInOctober[11] = QStringLiteral("7000");
        riseInOctober[12] = QStringLiteral("7000");
        // From 2022 a whole calendar month between two incapacities is enough for a new
        // base (art. 43 as amended from 1 January 2022; three months before): October and
        // November passed, so December takes December 2023 to November 2024, September
        // made up to 5 000: (10 × 5 000 + 2 × 7 000) / 12 = 5 333,33 → 122,72 a day.
        QTest::newRow("two whole months between: a new base (art. 43 from 2022: one month)")
            << riseInOctober << QStringList{"CH 5 2024-09-13 5", "CH 5 2024-12-10 3"} << "W001 4166.67; W007 613.60";
        // Sick 4 to 8 November, then 6 to 10 December: no whole calendar month between, so
        // December keeps November's base, of November 2023 to October 2024 with its 6 200:
        // 117,35 a day × 5 = 586,75 (its own months would give 575,25).
        QStringList bonusAndCutNovember = constant;
        bonusAndCutNovember[0] = QStringLiteral("6200");
        bonusAndCutNovember[12] = QStringLiteral("4166.67");
        QTest::newRow("less than a whole month between keeps the earlier base (art. 43)")
            << bonusAndCutNovember << QStringList{"CH 5 2024-11-08 5", "CH 5 2024-12-10 3"} << "W001 4166.67; W007 586.75";
        // Sick 7 to 11 October: November passed whole, so December takes its own months,
        // October made up to 5 000 and the bonus of November 2023 left behind: 115,05 × 5.
        QStringList bonusAndCutOctober = constant;
        bonusAndCutOctober[0] = QStringLiteral("6200");
        bonusAndCutOctober[11] = QStringLiteral("4166.67");
        QTest::newRow("one whole month between: a new base (art. 43 from 2022)")
            << bonusAndCutOctober << QStringList{"CH 5 2024-10-11 5", "CH 5 2024-12-10 3"} << "W001 4166.67; W007 575.25";
        // Sick 12 to 16 August: a new base of December 2023 to November 2024:
        // (10 × 5 000 + 2 × 7 000) / 12 = 5 333,33 × 86,29 % = 4 602,13; × 80 % / 30 =
        // 122,72; × 5 = 613,60.
        QStringList riseAfterAugust = constant;
        riseAfterAugust[9] = QStringLiteral("4166.67");
        riseAfterAugust[11] = QStringLiteral("7000");
        riseAfterAugust[12] = QStringLiteral("7000");
        QTest::newRow("a sickness after three whole months takes a new base (art. 43)")
            << riseAfterAugust << QStringList{"CH 5 2024-08-16 5", "CH 5 2024-12-10 3"} << "W001 4166.67; W007 613.60";
    }
    void sickBaseBelongsToTheIncapacity()
    {
        QFETCH(QStringList, history);
        QFETCH(QStringList, absences);
        QFETCH(QString, components);
        QCOMPARE(sickMonthComponents(QStringLiteral("5000"), history, absences), components);
    }

    // The employer pays 33 days of sickness in a calendar year, 14 from the year after
    // the one in which the person turned 50 (Labour Code art. 92 § 1); the days beyond
    // are the sickness benefit S001 of the same base (sickness benefits act art. 11: 80 %,
    // in hospital 70 %, 100 % where the sick pay was). A benefit the clerk types stays one.
    // 6 000 a month: 5 177,40; a day at 80 % 138,06, at 70 % 120,80, at 100 % 172,58;
    // December's pay 6 000 less 200 a day.
    void employersDaysThenTheBenefit_data()
    {
        QTest::addColumn<QString>("born");
        QTest::addColumn<QStringList>("absences");
        QTest::addColumn<QString>("components");
        QTest::newRow("under 50: 28 days in October, 10 in December: 5 paid, 5 the benefit (33 days)")
            << "1980-05-05" << QStringList{"CH 28 2024-10-28 20", "CH 10 2024-12-20 8"}
            << "S001 690.30; W001 4000.00; W007 690.30";
        QTest::newRow("under 50: 30 days of November, 8 of December: 3 paid, 5 the benefit (33 days)")
            << "1980-05-05" << QStringList{"CH 30 2024-11-30 21", "CH 8 2024-12-08 5"}
            << "S001 690.30; W001 4400.00; W007 414.18";
        QTest::newRow("turned 50 in 2023: 14 days in 2024, 10 paid in November, 4 in December")
            << "1973-03-03" << QStringList{"CH 10 2024-11-15 7", "CH 10 2024-12-20 8"}
            << "S001 828.36; W001 4000.00; W007 552.24";
        QTest::newRow("turns 50 in 2024: still 33 days")
            << "1974-03-03" << QStringList{"CH 10 2024-11-15 7", "CH 10 2024-12-20 8"} << "W001 4000.00; W007 1380.60";
        QTest::newRow("100 % sick pay past the limit: the benefit at 100 %")
            << "1980-05-05" << QStringList{"CH 28 2024-10-28 20", "CHW 10 2024-12-20 8"}
            << "S001 862.90; W001 4000.00; W007 862.90";
        QTest::newRow("sick pay in hospital past the limit: the benefit in hospital at 70 % (art. 11 ust. 2 pkt 1)")
            << "1980-05-05" << QStringList{"CH 28 2024-10-28 20", "CHS 10 2024-12-20 8"}
            << "S001 604.00; W001 4000.00; W007 690.30";
        QTest::newRow("a benefit typed before the limit stays a benefit")
            << "1980-05-05" << QStringList{"ZC 5 2024-12-10 3"} << "S001 690.30; W001 5000.00";
    }
    void employersDaysThenTheBenefit()
    {
        QFETCH(QString, born);
        QFETCH(QStringList, absences);
        QFETCH(QString, components);
        f.demo.run(QStringLiteral("SELECT DataUrodzenia INTO #Urodzony FROM tblPracownicy WHERE UID = '%1'").arg(Person));
        auto restore = qScopeGuard([&] {
            f.demo.run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = (SELECT DataUrodzenia FROM #Urodzony) WHERE UID = '%1'")
                           .arg(Person));
            f.demo.run(QStringLiteral("DROP TABLE #Urodzony"));
        });
        f.demo.run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = '%1 00:00:00.000' WHERE UID = '%2'").arg(born, Person));
        QCOMPARE(sickMonthComponents(QStringLiteral("6000"), QStringList(13, QStringLiteral("6000")), absences), components);
    }

    // A month with sickness: the allowances are cut like the basic pay, a thirtieth of
    // an amount a day and a percentage of the cut basic pay, and so stay in the base
    // (sickness benefits act art. 41 ust. 1); the base of an employee is never below the
    // minimum wage in force less 13,71 % for work in full time (art. 45 ust. 1), none
    // for part time; an hourly post pays the hours worked, not the sick days'
    // working hours (Labour Code art. 80); a unit's own symbols are paid by their ZUS
    // codes. December 2024: 20 working days, 160 hours.
    void sickMonthPay_data()
    {
        QTest::addColumn<QString>("post");         // system, rate, part
        QTest::addColumn<QStringList>("allowances"); // component, type, amount
        QTest::addColumn<QString>("month");        // of the list
        QTest::addColumn<QString>("paid");         // each month from November 2023
        QTest::addColumn<QStringList>("absences");
        QTest::addColumn<QString>("components");
        // 4 000 less 3 × 133,33 = 3 600; 20 % of it 720; base 4 800 × 86,29 % = 4 141,92;
        // × 80 % / 30 = 110,45; × 3 = 331,35.
        QTest::newRow("percentage allowance cut with the basic pay, in the base (art. 41 ust. 1)")
            << "M 4000 1/1" << QStringList{"W002 P 20"} << "2024-12" << "4800" << QStringList{"CH 3 2024-12-04 3"}
            << "W001 3600.00; W002 720.00; W007 331.35";
        // 600 less 3 × 20 = 540; base 4 600 × 86,29 % = 3 969,34; × 80 % / 30 = 105,85; × 3.
        QTest::newRow("amount allowance cut by thirtieths, in the base (art. 41 ust. 1)")
            << "M 4000 1/1" << QStringList{"W003 K 600"} << "2024-12" << "4600" << QStringList{"CH 3 2024-12-04 3"}
            << "W001 3600.00; W003 540.00; W007 317.55";
        // 3 000 a month: 2 588,70, below 4 300 × 86,29 % = 3 710,47; × 80 % / 30 = 98,95; × 5.
        QTest::newRow("minimum wage floor, December 2024: 4 300 less 13,71 % (art. 45 ust. 1)")
            << "M 4300 1/1" << QStringList() << "2024-12" << "3000" << QStringList{"CH 5 2024-12-10 3"}
            << "W001 3583.33; W007 494.75";
        // The sickness goes on into January 2025 (the base of its December): 4 666 × 86,29 %
        // = 4 026,29; × 80 % / 30 = 107,37; × 5 = 536,85.
        QTest::newRow("minimum wage floor after the January rise: 4 666 less 13,71 % (art. 45 ust. 1)")
            << "M 4300 1/1" << QStringList() << "2025-01" << "3000" << QStringList{"CH 5 2024-12-31 2", "CH 5 2025-01-05 2"}
            << "W001 3583.33; W007 536.85";
        // Half time: the floor is of work in full time only, so 1 000 × 86,29 % = 862,90;
        // × 80 % / 30 = 23,01; × 5 = 115,05.
        QTest::newRow("no minimum wage floor for half time (art. 45 ust. 1: full time only)")
            << "M 4300 1/2" << QStringList() << "2024-12" << "1000" << QStringList{"CH 5 2024-12-10 3"}
            << "W001 1791.67; W007 115.05";
        // 160 hours less the 24 of the 3 sick working days: 136 × 30 = 4 080; 5 × 110,45.
        QTest::newRow("hourly post: the sick days' hours are not paid as work (Labour Code art. 80)")
            << "G 30 1/1" << QStringList() << "2024-12" << "4800" << QStringList{"CH 5 2024-12-10 3"}
            << "W001 4080.00; W007 552.25";
        // The unit's own symbols: L4 of code 331 (sick pay), ZAS of 313 (the benefit).
        // 6 000: 5 177,40; 138,06 a day.
        QTest::newRow("a dictionary of other symbols is paid by the ZUS codes")
            << "M 6000 1/1" << QStringList() << "2024-12" << "6000" << QStringList{"L4 3 2024-12-04 3", "ZAS 2 2024-12-11 2"}
            << "S001 276.12; W001 5000.00; W007 414.18";
    }
    void sickMonthPay()
    {
        QFETCH(QString, post);
        QFETCH(QStringList, allowances);
        QFETCH(QString, month);
        QFETCH(QString, paid);
        QFETCH(QStringList, absences);
        QFETCH(QString, components);
        const QStringList system = post.split(u' ');
        const QDate listMonth = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
        auto restore = qScopeGuard([&] {
            f.demo.run(QStringLiteral("DELETE FROM kdsTypyAbsencji WHERE Uzytkownik = 'TEST-CHOROBY'"));
            f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET Rok = 2024, Miesiac = 12 WHERE UID = '%1'").arg(m_list));
        });
        f.demo.run(QStringLiteral("INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, Uzytkownik) VALUES "
                                  "('L4', 'Zwolnienie lekarskie', '331', 'TEST-CHOROBY'), ('ZAS', 'Zasiłek', '313', 'TEST-CHOROBY')"));
        const QString result = sickMonthComponents(system[1], QStringList(13, paid), absences, allowances, [&] {
            f.demo.run(QStringLiteral("UPDATE kdtStanowiska SET SystemPlac = '%1', LicznikE = %2, MianownikE = %3 WHERE UID_tblPracownicy = '%4'")
                           .arg(system[0], system[2].section(u'/', 0, 0), system[2].section(u'/', 1, 1), Person));
            f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET Rok = %1, Miesiac = %2 WHERE UID = '%3'")
                           .arg(listMonth.year())
                           .arg(listMonth.month())
                           .arg(m_list));
        });
        QCOMPARE(result, components);
    }

    // Sick pay bears no social-insurance contribution (§ 2 ust. 1 pkt 15 of the regulation of
    // 18 December 1998 on the contribution bases, Dz.U. 1998 nr 161 poz. 1106), but the health
    // contribution, and is taxed as pay with its costs; the sickness and care benefits bear no
    // contribution at all and are taxed, as revenue of another source, without the costs of
    // employment (art. 9 ust. 2 and art. 22 ust. 2 of the income-tax act), and under 26 are not
    // exempt (art. 21 ust. 1 pkt 148 covers pay of employment and mandates) nor use the limit.
    // May 2025, 4 000 of pay: pension base 4 000, 9,76 % = 390,40; the insured's contributions
    // 13,71 % = 548,40; health base 3 451,60 plus 1 000 of sick pay; costs 250, relief 300.
    void sickPayAndBenefitsInTheBases_data()
    {
        QTest::addColumn<QString>("extra");   // the component paid beside 4 000 of W001
        QTest::addColumn<QString>("born");    // empty: the demo's own day of birth
        QTest::addColumn<QString>("figures"); // PodstawaER, SklEm, PodstawaZdr, Zwoln26, Koszt, PodstawaPod
        // 5 000 − 548,40 − 250 = 4 201,60 → 4 202
        QTest::newRow("sick pay") << "W007" << "" << "4000.00 390.40 4451.60 0.00 250.00 4202.00";
        QTest::newRow("sickness benefit") << "S001" << "" << "4000.00 390.40 3451.60 0.00 250.00 4202.00";
        QTest::newRow("care benefit") << "S002" << "" << "4000.00 390.40 3451.60 0.00 250.00 4202.00";
        // Under 26: the pay and the sick pay are exempt, the benefit is taxed whole, without costs.
        QTest::newRow("sick pay under 26") << "W007" << "2000-01-01" << "4000.00 390.40 4451.60 5000.00 0.00 0.00";
        QTest::newRow("benefit under 26") << "S001" << "2000-01-01" << "4000.00 390.40 3451.60 4000.00 0.00 1000.00";
    }
    void sickPayAndBenefitsInTheBases()
    {
        QFETCH(QString, extra);
        QFETCH(QString, born);
        QFETCH(QString, figures);
        auto restore = qScopeGuard([&] {
            f.demo.run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = (SELECT DataUrodzenia FROM #Urodzony) WHERE UID = '%1'")
                           .arg(Person));
            f.demo.run(QStringLiteral("DROP TABLE #Urodzony"));
        });
        f.demo.run(QStringLiteral("SELECT DataUrodzenia INTO #Urodzony FROM tblPracownicy WHERE UID = '%1'").arg(Person));
        if (!born.isEmpty())
            f.demo.run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = '%1 00:00:00.000' WHERE UID = '%2'").arg(born, Person));
        TfListy* w = openAmounts(1, QStringLiteral("2025-05-09"), false);
        const QString position = w->PositionUID();
        f.demo.run(QStringLiteral("SELECT * INTO #KwotyPrzed FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
        auto restoreComponents = qScopeGuard([&] {
            f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
            f.demo.run(QStringLiteral("INSERT INTO kdtListy_kwoty SELECT * FROM #KwotyPrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #KwotyPrzed"));
        });
        onePayRow(position, QStringLiteral("4000"));
        f.demo.run(QStringLiteral("INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota) VALUES (NEWID(), '%1', '%2', 1000)")
                       .arg(position, extra));
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET KwotaOB = 0, UlgaUKS = 0, PodstawaUKS = 0 WHERE UID = '%1'").arg(position));
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QStringList written{amountOf(position, "PodstawaER"), amountOf(position, "SklEm"), amountOf(position, "PodstawaZdr"),
                                  amountOf(position, "Zwoln26"),    amountOf(position, "Koszt"), amountOf(position, "PodstawaPod")};
        QCOMPARE(written.join(u' '), figures);
    }

    // A rise in the month: the post is paid once, each period for its working days at
    // its rate, and a percentage allowance is taken on the month's whole basic pay.
    // December 2024 has 20 working days, 10 before the rise on the 16th and 10 after:
    // 6 150 x 10/20 + 6 600 x 10/20 = 6 375,00; the 10 % allowance 637,50.
    void riseInTheMonthPaysThePostOnce()
    {
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        const QString position = w->PositionUID();
        const QString post = f.demo.value(QStringLiteral("SELECT UID FROM kdtStanowiska WHERE UID_tblPracownicy = '%1' "
                                                         "AND Stawka = 6150 AND DataDo IS NULL").arg(Person));
        QVERIFY2(!post.isEmpty(), "the monthly post of 6 150 in force");
        f.demo.run(QStringLiteral("SELECT * INTO #KwotyPrzed FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
        auto restore = qScopeGuard([&] {
            f.demo.run(QStringLiteral("DELETE FROM kdtStanowiska WHERE Uzytkownik = 'TEST-PODWYZKA'"));
            f.demo.run(QStringLiteral("DELETE FROM kdtDodatki WHERE Uzytkownik = 'TEST-PODWYZKA'"));
            f.demo.run(QStringLiteral("UPDATE kdtStanowiska SET DataDo = NULL WHERE UID = '%1'").arg(post));
            f.demo.run(QStringLiteral("DELETE FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1'").arg(position));
            f.demo.run(QStringLiteral("INSERT INTO kdtListy_kwoty SELECT * FROM #KwotyPrzed"));
            f.demo.run(QStringLiteral("DROP TABLE #KwotyPrzed"));
        });
        f.demo.run(QStringLiteral("SELECT * INTO #Podwyzka FROM kdtStanowiska WHERE UID = '%1'").arg(post));
        f.demo.run(QStringLiteral("UPDATE #Podwyzka SET UID = NEWID(), DataOd = '2024-12-16 00:00:00.000', Stawka = 6600, "
                                  "Uzytkownik = 'TEST-PODWYZKA'"));
        f.demo.run(QStringLiteral("INSERT INTO kdtStanowiska SELECT * FROM #Podwyzka"));
        f.demo.run(QStringLiteral("DROP TABLE #Podwyzka"));
        f.demo.run(QStringLiteral("UPDATE kdtStanowiska SET DataDo = '2024-12-15 00:00:00.000' WHERE UID = '%1'").arg(post));
        f.demo.run(QStringLiteral("INSERT INTO kdtDodatki (UID_tblPracownicy, SkladnikPlac, Typ, Kwota, DataOd, Uzytkownik) "
                                  "VALUES ('%1', 'W009', 'P', 10, '2024-01-01 00:00:00.000', 'TEST-PODWYZKA')").arg(Person));
        QVERIFY(user::click(w, QStringLiteral("Składniki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QString lines = QStringLiteral("SELECT count(*) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' AND SkladnikPlac = '%2'");
        const QString amount = QStringLiteral("SELECT count(*) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = '%1' "
                                              "AND SkladnikPlac = '%2' AND Kwota = %3");
        QCOMPARE(f.demo.value(lines.arg(position, QStringLiteral("W001"))), QStringLiteral("2")); // the hourly post and the monthly one
        QCOMPARE(f.demo.value(amount.arg(position, QStringLiteral("W001"), QStringLiteral("6375.00"))), QStringLiteral("1"));
        QCOMPARE(f.demo.value(lines.arg(position, QStringLiteral("W009"))), QStringLiteral("1"));
        QCOMPARE(f.demo.value(amount.arg(position, QStringLiteral("W009"), QStringLiteral("637.50"))), QStringLiteral("1"));
    }

    // Division by zero in the algorithms passes silently, any other error is told
    // by its number; the chain runs in both cases.
    void algorithmErrors_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("kind");
        QTest::newRow("none") << "" << QStringList() << "";
        QTest::newRow("division by zero") << "pl_Obliczenia" << QStringList() << "8134";
        QTest::newRow("other error") << "pl_Obliczenia"
                                     << QStringList{"\r\nBłąd liczenia algorytmów (1) !!!",
                                                    "\r\nBłąd liczenia algorytmów (2) !!!"}
                                     << "";
    }
    void algorithmErrors()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, messages);
        QFETCH(QString, kind);
        TfListy* w = openAmounts(1, QStringLiteral("2024-12-30"), false);
        if (!failing.isEmpty())
            f.fail(failing, kind);
        DialogScript script;
        QVERIFY(user::click(w, QStringLiteral("Składniki")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QStringList shown;
        for (const DialogRequest& request : script.requests())
            shown << request.text;
        QCOMPARE(shown, messages);
        QCOMPARE(f.calls().join(u'|'), QStringLiteral("pl_Obliczenia 1|") + Stage0 + QStringLiteral("|pl_Obliczenia 2|pl_Przelewy 0"));
    }
};

QTEST_MAIN(TestListyChain)
#include "tst_listy_chain.moc"
