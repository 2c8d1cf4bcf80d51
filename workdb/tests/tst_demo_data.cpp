// The demo work database: fictional but well-formed employers and persons.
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

private Q_SLOTS:
    void initTestCase()
    {
        workdb::upgradeSchema(d.db);
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/kadry_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/slowniki_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/contracts_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/dodatki_listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/przelewy_listy_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/premie_kwartalne_demo.sql")));
        workdb::runScript(d.db, workdb::resourceText(QStringLiteral(":/workdb/demo/umowy_listy_demo.sql")));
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
