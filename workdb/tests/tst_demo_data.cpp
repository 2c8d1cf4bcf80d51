// The demo work database: fictional but well-formed employers and persons.
#include "workdb/demo_dates.h"
#include "workdb/demo_pay.h"
#include "workdb/schema.h"
#include "workdb/tests/identity_numbers.h"
#include "workdb/tests/test_database.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

namespace {

using workdb_test::validPesel;
using workdb_test::weightedSum;

bool validNip(const QString& digits)
{
    if (!QRegularExpression(QStringLiteral("^\\d{10}$")).match(digits).hasMatch())
        return false;
    const int check = weightedSum(digits, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    return check != 10 && check == digits[9].digitValue();
}

bool validRegon(const QString& digits)
{
    const QList<int> weights = digits.size() == 9 ? QList<int>{8, 9, 2, 3, 4, 5, 6, 7}
                                                  : QList<int>{2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};
    if (!QRegularExpression(QStringLiteral("^(\\d{9}|\\d{14})$")).match(digits).hasMatch())
        return false;
    return weightedSum(digits, weights) % 11 % 10 == digits.back().digitValue();
}

QString digitsOnly(QString text)
{
    return text.remove(u'-').remove(u' ');
}

} // namespace

class TestDemoData : public QObject {
    Q_OBJECT

    workdb_test::Database d;
    const workdb::DemoDates dates{workdb::DemoBaseDay}; // the scripts' own day, as the demo's build has it

private Q_SLOTS:
    void initTestCase()
    {
        workdb::upgradeSchema(d.db);
        workdb::registerDemoDateFunctions(d.db, dates);
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/kadry_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/slowniki_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/contracts_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/dodatki_listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/przelewy_listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/premie_kwartalne_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/umowy_listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/czas_demo.sql"))); // the calendar paid by
        workdb::computeDemoPay(d.db); // as the demo's build computes its lists
    }

    void twoUnitsWithValidTaxNumbers()
    {
        const auto units = d.rows(QStringLiteral(
            "SELECT j.JK, j.NIP, j.Regon, p.NIP, p.Regon, g.Nazwa FROM fktJednostkiKalk j "
            "JOIN kdsParametry p ON p.JK = j.JK JOIN tslGminy g ON g.Symbol = p.IDGminy ORDER BY j.JK"));
        QCOMPARE(units.size(), 2);
        for (const QStringList& unit : units) {
            QVERIFY2(validNip(digitsOnly(unit[1])), qPrintable(unit[1]));
            QVERIFY2(validRegon(unit[2]), qPrintable(unit[2]));
            QCOMPARE(unit[3], unit[1]);
            QCOMPARE(unit[4], unit[2]);
        }
        // The numbers are stored as people type them: with dashes in one unit, blanks in the other.
        QVERIFY(units[0][1].contains(u'-'));
        QVERIFY(units[1][1].contains(u' '));
        QCOMPARE(units[0][2].size(), 9);
        QCOMPARE(units[1][2].size(), 14);
    }

    // Both units round their tax advances to whole złoty (2), as the Tax Ordinance does.
    void unitsRoundAdvancesToWholeZloty()
    {
        const auto units = d.rows(QStringLiteral("SELECT JK, ZaokrPod FROM kdsParametry ORDER BY JK"));
        QCOMPARE(units.size(), 2);
        for (const QStringList& unit : units)
            QCOMPARE(unit[1], QStringLiteral("2"));
    }

    void personsHaveValidPeselAndKnownDictionaries()
    {
        const auto persons = d.rows(QStringLiteral(
            "SELECT p.Pesel, p.DataUrodzenia, p.Nazwisko, g.Symbol, j.Symbol, p.Pracownik "
            "FROM tblPracownicy p LEFT JOIN tslGminy g ON g.Symbol = p.IDGminy "
            "LEFT JOIN kdsJednostki j ON j.JK = p.JK AND j.Symbol = p.Jedn"));
        QVERIFY(persons.size() >= 45 && persons.size() <= 55);
        for (const QStringList& person : persons) {
            const QDate born = QDate::fromString(person[1].left(10), Qt::ISODate);
            QVERIFY2(validPesel(person[0], born), qPrintable(person[2] + u' ' + person[0]));
            QVERIFY2(!person[3].isEmpty(), qPrintable(person[2]));
            if (person[5] == QLatin1String("1"))
                QVERIFY2(!person[4].isEmpty(), qPrintable(person[2]));
        }
        const QRegularExpression polishLetters(QStringLiteral("[ĄĆĘŁŃÓŚŹŻąćęłńóśźż]"));
        QVERIFY(std::count_if(persons.begin(), persons.end(), [&](const QStringList& p) {
                    return polishLetters.match(p[2]).hasMatch();
                }) >= 10);
    }

    void eachUnitHasDismissedEmployeesAndContractors()
    {
        const auto counts = d.rows(QStringLiteral(
            "SELECT JK, sum(DataZwolnienia IS NOT NULL), sum(Pracownik = 0) FROM tblPracownicy GROUP BY JK"));
        QCOMPARE(counts.size(), 2);
        for (const QStringList& unit : counts) {
            QVERIFY(unit[1].toInt() > 0);
            QVERIFY(unit[2].toInt() > 0);
        }
    }

    // Each bill's amount to pay is what is left after the person's contributions,
    // health, advance and PPK, and never more than the amount.
    void contractsOfTheDemoHaveBillsAndTaxTables()
    {
        QCOMPARE(d.value("SELECT count(*) FROM kdsTabelaPodatkowa WHERE Rok IN (2019, 2021, 2022, 2023, 2024)").toInt(), 5);
        QCOMPARE(d.value("SELECT count(*) FROM kdsTabelaPodatkowa WHERE Rok = 2020").toInt(), 0);
        QCOMPARE(d.value("SELECT count(*) FROM tblPracownicy WHERE Nazwisko LIKE '%''%'").toInt(), 1);
        const auto bills = d.rows(QStringLiteral(
            "SELECT Kwota, Kwota - SklEm - SklRe - SklCh - SklZdr - ZalPod + NadwZal - PPK FROM kdtRachunki"));
        QVERIFY(bills.size() >= 3);
        for (const QStringList& bill : bills)
            QVERIFY(bill[1].toDouble() > 0 && bill[1].toDouble() <= bill[0].toDouble());
    }

    void dueInsuranceChangesOnlyInFirstUnit()
    {
        // A record is due when its date has come and the person was not dismissed before it.
        const auto due = d.rows(QStringLiteral(
            "SELECT p.JK, count(*) FROM kdtUbezpieczenia s JOIN tblPracownicy p ON s.UID_tblPracownicy = p.UID "
            "WHERE s.DataA <= '2025-01-01' AND ifnull(p.DataZwolnienia, s.DataA) >= s.DataA GROUP BY p.JK"));
        QCOMPARE(due, (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("3")}}));
        QVERIFY(d.value("SELECT count(*) FROM kdtUbezpieczenia WHERE DataA IS NOT NULL").toInt() > 3);
    }

    // The first letter of a component's symbol names its group, and the group gives
    // its order: the lists, bills and reports pick components by either.
    void payComponentsOfEachGroupInBothUnits()
    {
        const auto groups = d.rows(QStringLiteral(
            "SELECT JK, Kolejnosc, substr(Symbol, 1, 1), count(*) FROM kdsSkladnikiPlac "
            "GROUP BY JK, Kolejnosc, substr(Symbol, 1, 1) ORDER BY JK, Kolejnosc"));
        const QString letters = QStringLiteral("WSNPB");
        QCOMPARE(groups.size(), 2 * letters.size());
        for (qsizetype i = 0; i < groups.size(); ++i) {
            QCOMPARE(groups[i][1].toInt(), int(i % letters.size()) + 1);
            QCOMPARE(groups[i][2], QString(letters[i % letters.size()]));
        }
    }

    void absenceTypesCarryLeaveEntitlementsAndZusCodes()
    {
        QCOMPARE(d.value("SELECT count(*) FROM kdsTypyAbsencji WHERE PodlegaWymiarowaniu = 4").toInt(), 1);
        QVERIFY(d.value("SELECT count(*) FROM kdsTypyAbsencji WHERE PodlegaWymiarowaniu > 0").toInt() > 1);
        QCOMPARE(d.value("SELECT count(*) FROM kdsTypyAbsencji t LEFT JOIN kdsKodyAbsencjiZUS z ON z.Symbol = t.KodZUS "
                         "WHERE t.KodZUS IS NOT NULL AND z.Symbol IS NULL").toInt(), 0);
        QCOMPARE(d.value("SELECT count(*) FROM kdtAbsencjeWypl a LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji "
                         "LEFT JOIN tblPracownicy p ON p.UID = a.UID_tblPracownicy "
                         "WHERE t.Symbol IS NULL OR p.UID IS NULL").toInt(), 0);
    }

    // Every month of 2024 has lists in both units, the December ones still open,
    // and lists were paid in December 2021 and March 2022.
    void payrollListsOfAWholeYear()
    {
        const auto months = d.rows(QStringLiteral(
            "SELECT JK, count(DISTINCT Miesiac), count(*), sum(DataZatw IS NULL), sum(DataZatw IS NULL AND Miesiac = 12) "
            "FROM kdtListy_wykaz WHERE Rok = 2024 GROUP BY JK"));
        QCOMPARE(months.size(), 2);
        for (const QStringList& unit : months) {
            QCOMPARE(unit[1].toInt(), 12);
            QVERIFY(unit[2].toInt() >= 24);
            QCOMPARE(unit[3], unit[4]);
        }
        QVERIFY(d.value("SELECT count(*) FROM kdtListy_wykaz WHERE DataWyplaty LIKE '2021-12%'").toInt() >= 2);
        QVERIFY(d.value("SELECT count(*) FROM kdtListy_wykaz WHERE DataWyplaty LIKE '2022-03%'").toInt() >= 2);
        QCOMPARE(d.value("SELECT count(*) FROM kdtListy_wykaz w WHERE NOT EXISTS "
                         "(SELECT 1 FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = w.UID)").toInt(), 0);
    }

    // The pay lists are made from the persons' posts and absences: a monthly post pays
    // its rate for the part of full time, an hourly one its rate for the month's
    // working hours (a public holiday on a Saturday takes a day off) in that part,
    // at 84 % of the rate in 2021 and 88 % in 2022; a day of sickness takes a
    // thirtieth of the monthly pay and is paid from the sickness base as sick pay, or
    // as the benefit cut to the grosz; production works 12 hours of overtime in June.
    void payListsFollowPostsAndAbsences_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("month"); // yyyy-MM of the unit's pay list
        QTest::addColumn<QString>("amounts"); // the position's components but the allowances and the transfer
        const QString marek = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}"); // 6 150 a month, 38,50 an hour for ¼
        const QString mateusz = QStringLiteral("{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}"); // 5 650 a month, 34 an hour for ½
        // 6 150 and 38,50 × 168 hours (23 weekdays, New Year's Day, Epiphany on a Saturday) / 4.
        QTest::newRow("two posts, January 2024") << marek << "2024-01" << "W001 1617.00; W001 6150.00";
        // 4 days of sickness: 6 150 − 820 = 5 330; sick pay 80 % of a thirtieth of the average
        // sickness base of the months paid before (January and February) less 13,71 %, a day
        // 201,97 (Labour Code art. 92 § 1 pkt 1 and § 2; sickness benefits act art. 36). The
        // hourly quarter post is paid the hours worked (Labour Code art. 80): its 42 of the
        // person's 210 hours of the month less its share of the 32 sick hours, 6,4:
        // 35,6 × 38,50 = 1 370,60.
        QTest::newRow("sick pay, March 2024") << marek << "2024-03" << "W001 1370.60; W001 5330.00; W007 807.88";
        // 38,50 × 160 hours / 4; 12 hours at 150 % of 6 150 / 160 hours = 691,875.
        QTest::newRow("overtime, June 2024") << marek << "2024-06" << "W001 1540.00; W001 6150.00; W004 691.88";
        // 14 days of sickness, the year's first: the employer's sick pay (Labour Code art. 92
        // § 1: 33 days a year): 5 900 − 2 753,33; no month paid before it, so the pay agreed
        // less 13,71 %: 5 900 × 86,29 % × 80 % / 30 = 135,763… → 135,76, × 14 = 1 900,64
        // (sickness benefits act art. 37 ust. 1).
        QTest::newRow("sick pay from the year's first sick day, January 2024")
            << "{7C542492-9F81-5937-AF45-D95664BD7FDF}" << "2024-01" << "W001 3146.67; W007 1900.64";
        // 84 %: 4 746 and 34 × 168 hours / 2 × 84 % = 2 399,04 (the demo's calendar gives the
        // Fridays before Christmas Day and New Year's Day, both on Saturdays, off).
        QTest::newRow("before the rises, December 2021") << mateusz << "2021-12" << "W001 2399.04; W001 4746.00";
        QTest::newRow("before the rises, March 2022") << mateusz << "2022-03" << "W001 2752.64; W001 4972.00";
    }
    void payListsFollowPostsAndAbsences()
    {
        QFETCH(QString, person);
        QFETCH(QString, month);
        QFETCH(QString, amounts);
        const QString components = d.value(QStringLiteral(
            "SELECT group_concat(k.SkladnikPlac || ' ' || printf('%.2f', k.Kwota), '; ') "
            "FROM (SELECT k.SkladnikPlac, k.Kwota FROM kdtListy_kwoty k "
            "      JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje "
            "      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "      WHERE w.Numer = 1 AND w.Rok || '-' || substr('0' || w.Miesiac, -2) = '%1' AND p.UID_tblPracownicy = '%2' "
            "        AND k.SkladnikPlac IN ('W001', 'W004', 'W007', 'S001', 'S002') "
            "      ORDER BY k.SkladnikPlac, k.Kwota) k")
                                                 .arg(month, person)
                                                 .toUtf8()
                                                 .constData())
                                       .toString();
        QCOMPARE(components, amounts);
    }

    // Each pay list holds every employee of its unit employed during its month, once,
    // taxed with the monthly relief unless the person filed no statement for it:
    // Aleksandra Wróbel leaves on 30 June 2024; Kacper Świątek files his in 2022.
    void payListsHoldTheMonthsEmployees()
    {
        QCOMPARE(d.value("SELECT count(*) FROM kdtListy_wykaz w JOIN tblPracownicy o ON o.JK = w.JK AND o.Pracownik = 1 "
                         "WHERE w.Numer = 1 AND w.Rok IN (2021, 2022, 2024) "
                         "  AND substr(o.DataZatrudnienia, 1, 10) <= date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day') "
                         "  AND ifnull(substr(o.DataZwolnienia, 1, 10), '9999') >= printf('%04d-%02d-01', w.Rok, w.Miesiac) "
                         "  AND (SELECT count(*) FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = w.UID "
                         "       AND p.UID_tblPracownicy = o.UID) <> 1").toInt(), 0);
        const auto onLists = [this](const char* person) {
            return d.value(QStringLiteral("SELECT group_concat(m, ' ') FROM (SELECT w.Rok || '-' || substr('0' || w.Miesiac, -2) || ':' "
                                          "|| p.TypPodatku AS m FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                          "WHERE w.Numer = 1 AND p.UID_tblPracownicy = '%1' AND (w.Rok < 2024 OR w.Miesiac BETWEEN 6 AND 7) "
                                          "ORDER BY w.Rok, w.Miesiac)")
                               .arg(QLatin1String(person)).toUtf8().constData()).toString();
        };
        QCOMPARE(onLists("{8A4F8B00-9072-50A1-9ABD-6458A84CAF29}"), QStringLiteral("2024-06:U"));
        QCOMPARE(onLists("{61972B7F-49DD-50C8-A133-D51AA0575076}"), QStringLiteral("2021-11:S 2022-02:U 2024-06:U 2024-07:U"));
    }

    // The positions add up: the net pay is the gross less the person's contributions,
    // health, tax advance and PPK; what is left after the deductions goes by
    // transfer to whoever has a bank account; every component is a component of the
    // list's unit.
    void positionsAddUp()
    {
        const auto positions = d.rows(QStringLiteral(
            "SELECT s.Brutto, tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(s.Brutto, p.SklEm), p.SklRe), p.SklCh), "
            "tsql_add(tsql_subtract(p.ZalPod, p.NadwZal), tsql_add(p.SklZdr, p.PPK))), s.Netto, s.Kasa, s.DoWypl, "
            "ifnull(o.KontoBankowe, '') "
            "FROM kdtListy_pozycje p JOIN kdvListySumy s ON s.UID = p.UID JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy"));
        QVERIFY(positions.size() > 700);
        for (const QStringList& position : positions) {
            QVERIFY(position[0].toDouble() > 0);
            QCOMPARE(position[1], position[2]);
            QVERIFY(position[4].toDouble() > 0);
            QCOMPARE(position[3].toDouble(), position[5].isEmpty() ? position[4].toDouble() : 0.0);
        }
        QCOMPARE(d.value("SELECT count(*) FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje "
                         "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                         "LEFT JOIN kdsSkladnikiPlac s ON s.JK = w.JK AND s.Symbol = k.SkladnikPlac WHERE s.ID IS NULL").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demo_data.moc"
