// The working-conditions report's figures answered from the records of a unit of
// its own: the employees on 31 December, the benefits for accidents at work and
// occupational diseases counted and summed from the pay components named, and the
// hazard sections, which the work database keeps no record for, at zero.
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/demo_login.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Unit number matching the JK column of every person row and the 77 prefix of every UID the test
// builds, so the report sees only these records.
constexpr int Unit = 77;
// Year asked about: the hire on 2026-01-10 and the January 2026 list fall after it, and the
// dismissal on 2025-06-30 falls inside it.
constexpr int Year = 2025;

// Employees and contractors of the unit: on 31 December only the first, the one
// dismissed that day and the sick one are employed.
const char* const Persons[] = {
    "('{77000000-0000-0000-0000-000000000001}', 77, 1, 'Kos', 'Jan', 'M', 1, '2020-03-01 00:00:00.000', NULL)",
    "('{77000000-0000-0000-0000-000000000002}', 77, 2, 'Sowa', 'Ewa', 'K', 1, '2021-02-01 00:00:00.000', '2025-06-30 00:00:00.000')",
    "('{77000000-0000-0000-0000-000000000003}', 77, 3, 'Wrona', 'Ola', 'K', 1, '2026-01-10 00:00:00.000', NULL)",
    "('{77000000-0000-0000-0000-000000000004}', 77, 4, 'Czapla', 'Adam', 'M', 0, NULL, NULL)",
    "('{77000000-0000-0000-0000-000000000005}', 77, 5, 'Szpak', 'Piotr', 'M', 1, '2019-05-06 00:00:00.000', '2025-12-31 00:00:00.000')",
    "('{77000000-0000-0000-0000-000000000006}', 77, 6, 'Dudek', 'Anna', 'K', 1, '2025-12-31 00:00:00.000', NULL)",
};

// List (year, month), person, component, amount.
struct Payment {
    // Year and month pick the payroll list, and person gives the last digits of the employee UID.
    int year, month, person;
    const char* component;
    // Amount is SQL numeric text and goes into the statement unquoted.
    const char* amount;
};
// Only the ODW1 and ODCH rows of 2025 are benefits: 1200.00 and 345.55 for person 1 and 850.00 for
// person 5, while W001 is ordinary pay.
const Payment Payments[] = {
    {2025, 3, 1, "ODW1", "1200.00"}, {2025, 3, 1, "ODCH", "345.55"}, {2025, 3, 1, "W001", "5000.00"},
    {2025, 11, 5, "ODW1", "850.00"}, {2025, 4, 2, "W001", "4000.00"}, {2026, 1, 1, "ODW1", "999.00"},
};

} // namespace

class TestWorkingConditions : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Logged in once in initTestCase and shared by every statement and query of the test.
    data::Connection connection;
    // UIDs of the lists already inserted, so each (year, month) list is written once however many
    // payments it holds.
    QSet<QString> lists;

    // Runs a statement without reading any result or checking a row count.
    void run(const QString& sql)
    {
        data::Command command(&connection);
        command.setCommandText(sql);
        command.execute();
    }

    void insertPayment(const Payment& payment, int index)
    {
        // One list per month: 2025 and 3 give 202503, padded to 000000202503 after the 77100000
        // prefix.
        const QString list = QStringLiteral("{77100000-0000-0000-0000-%1}").arg(payment.year * 100 + payment.month, 12, 10, QLatin1Char('0'));
        // The running index makes each position UID distinct, even for two payments of one person
        // in one list.
        const QString position = QStringLiteral("{77200000-0000-0000-0000-%1}").arg(index, 12, 10, QLatin1Char('0'));
        if (!lists.contains(list)) {
            // Every occurrence of %3 takes the year, and %5 is the month padded to two digits, so
            // March 2025 is paid on 2025-03-10 and approved on 2025-03-08.
            run(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, NrListy, DataWyplaty, DataZatw) "
                               "VALUES ('%1', %2, %3, %4, 1, '%3-%5-10 00:00:00.000', '%3-%5-08 00:00:00.000')")
                    .arg(list).arg(Unit).arg(payment.year).arg(payment.month).arg(payment.month, 2, 10, QLatin1Char('0')));
            lists.insert(list);
        }
        // The person number padded to twelve digits rebuilds the UID used in Persons, so person 5
        // links to the row ending in 000000000005.
        run(QStringLiteral("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy) "
                           "VALUES ('%1', '%2', '{77000000-0000-0000-0000-%3}')")
                .arg(position, list).arg(payment.person, 12, 10, QLatin1Char('0')));
        run(QStringLiteral("INSERT INTO kdtListy_kwoty (UID_kdtListy_pozycje, SkladnikPlac, Kwota) VALUES ('%1', '%2', %3)")
                .arg(position, QString::fromLatin1(payment.component), QString::fromLatin1(payment.amount)));
    }

    // The rows answered: "Typ.Lp:Ilosc1/.../Ilosc5" (a null figure "-"), the number of
    // employees first.
    QStringList answer(const QString& benefits, const QString& accidents)
    {
        data::DataSet query(&connection);
        query.setProcedure(QStringLiteral("pl_Z10;1"));
        query.parameters().add(QStringLiteral("@JK")).setValue(Unit);
        query.parameters().add(QStringLiteral("@Rok")).setValue(Year);
        query.parameters().add(QStringLiteral("@Odszk")).setValue(benefits);
        query.parameters().add(QStringLiteral("@Odszk1")).setValue(accidents);
        query.open();
        // IlOs is read from the row the dataset stands on after open, before the loop rewinds, and
        // is listed first.
        QStringList rows{QStringLiteral("IlOs %1").arg(query.field(QStringLiteral("IlOs")).asInteger())};
        for (query.first(); !query.eof(); query.next()) {
            QStringList figures;
            for (int i = 1; i <= 5; ++i) {
                const data::Field& figure = query.field(QStringLiteral("Ilosc%1").arg(i));
                // QString::number gives the shortest form, so 2.4 stays "2.4" and zero becomes
                // "0", never "0.00".
                figures << (figure.isNull() ? QStringLiteral("-") : QString::number(figure.asFloat()));
            }
            rows << QStringLiteral("%1.%2:%3").arg(query.field(QStringLiteral("Typ")).asInteger())
                        .arg(query.field(QStringLiteral("Lp")).asInteger())
                        .arg(figures.join(u'/'));
        }
        return rows;
    }

private Q_SLOTS:
    void initTestCase()
    {
        workdb::registerStandInProcedures();
        workdb::DemoServerOptions options{data::sqlite::PasswordCost::Minimal};
        QCOMPARE(workdb::prepareDemoServer(dir.path(), workdb::demoLogins(), options), workdb::DemoServerOutcome::Created);
        workdb_test::LogInToDemo(connection, dir.path(), workdb::demoLogins().first());
        for (const char* person : Persons)
            run(QStringLiteral("INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Plec, Pracownik, DataZatrudnienia, "
                               "DataZwolnienia) VALUES ") + QString::fromLatin1(person));
        // Counting starts from 1, so the six positions end in 000000000001 to 000000000006.
        int index = 0;
        for (const Payment& payment : Payments)
            insertPayment(payment, ++index);
    }

    void figuresComeFromTheRecords_data()
    {
        QTest::addColumn<QString>("benefits");
        QTest::addColumn<QString>("accidents");
        QTest::addColumn<QString>("section5");
        // Accident pay 1 200,00 + 850,00 and disease pay 345,55 of the year; the
        // January list of the next year does not count. Costs in thousands, rounded
        // half away from zero: 2,39555 to 2,4 and 2,05 to 2,1.
        QTest::newRow("both kinds named") << "ODW1,ODCH" << "ODW1" << "5.1:3/2.4/-/-/-|5.2:2/2.1/-/-/-";
        // Expected the same as the first row, so blanks around the component names are ignored.
        QTest::newRow("blanks after the commas") << "ODW1, ODCH" << " ODW1" << "5.1:3/2.4/-/-/-|5.2:2/2.1/-/-/-";
        // Disease pay alone: one payment of 345.55, which is 0.34555 thousand and rounds to 0.3.
        QTest::newRow("one component each") << "ODCH" << "ODW1" << "5.1:1/0.3/-/-/-|5.2:2/2.1/-/-/-";
        // Empty lists yield zero counts and sums, not nulls.
        QTest::newRow("none named") << "" << "" << "5.1:0/0/-/-/-|5.2:0/0/-/-/-";
        QTest::newRow("a component nobody was paid") << "ODXX" << "ODXX" << "5.1:0/0/-/-/-|5.2:0/0/-/-/-";
    }
    void figuresComeFromTheRecords()
    {
        QFETCH(QString, benefits);
        QFETCH(QString, accidents);
        QFETCH(QString, section5);
        const QStringList rows = answer(benefits, accidents);
        // Three employees on 31 December are persons 1, 5 and 6; the sections kept at zero follow,
        // with the fifth figure of 2.1 null and no section 3.
        const QStringList expected{
            "IlOs 3",
            "1.1:0/0/0/0/0", "1.2:0/0/0/0/0", "1.3:0/0/0/0/0", "1.4:0/0/0/0/0",
            "2.1:0/0/0/0/-",
            "4.1:0/0/-/-/-", "4.2:0/0/-/-/-",
        };
        // The section 5 rows of each data row are appended after the fixed rows, split on the bar.
        QCOMPARE(rows, expected + section5.split(u'|'));
    }
};

QTEST_GUILESS_MAIN(TestWorkingConditions)
#include "tst_working_conditions.moc"
