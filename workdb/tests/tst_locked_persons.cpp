// A restricted login never gets a row of a person locked for it, whether or not
// the call names the login in @Uz: every call below is sent as the administrator
// (who must see at least one of those persons, so that the case means something)
// and as the restricted demo login (who must see none of them).
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/data/sqlite/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/demo_login.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const QDate Tuesday(2025, 6, 3);
const char* const PitTableColumns =
    " (UID uniqueidentifier, ID int, Osoba nvarchar(200), NrEto int, Jedn varchar(15), Komorka varchar(10),"
    " NrListy int, DataZw datetime, tak varchar(3), BB varchar(1))";

// A call: SQL run first on the same connection (the window's temporary tables),
// then the procedure whose rows are read.
struct Call {
    QStringList preparation;
    QString procedure;
    QVariantMap params;
};

} // namespace

Q_DECLARE_METATYPE(Call)

class TestLockedPersons : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    data::Connection admin;
    data::Connection restricted;
    QStringList lockedUids;
    QStringList lockedNames;

    static QList<QStringList> read(data::DataSet& query)
    {
        query.open();
        QList<QStringList> rows;
        for (query.first(); !query.eof(); query.next()) {
            QStringList fields;
            for (int i = 0; i < query.fieldCount(); ++i)
                fields << query.field(i).asString();
            rows << fields;
        }
        return rows;
    }

    static QList<QStringList> rowsOf(data::Connection& connection, const Call& call)
    {
        for (const QString& sql : call.preparation)
            connection.executeText(sql);
        data::DataSet query(&connection);
        query.setProcedure(call.procedure + QStringLiteral(";1"));
        for (auto it = call.params.begin(); it != call.params.end(); ++it)
            query.parameters().add(QLatin1Char('@') + it.key()).setValue(it.value());
        return read(query);
    }

    // The locked persons a row names, by UID or by surname and first name.
    QStringList lockedIn(const QList<QStringList>& rows) const
    {
        QStringList found;
        for (const QStringList& row : rows)
            for (const QString& field : row)
                for (qsizetype i = 0; i < lockedUids.size(); ++i)
                    if (field.contains(lockedUids[i], Qt::CaseInsensitive) || field.contains(lockedNames[i]))
                        found << lockedNames[i];
        found.removeDuplicates();
        return found;
    }

    int year(const QString& sql)
    {
        data::DataSet query(&admin);
        query.setCommandText(sql);
        return read(query).value(0).value(0).toInt();
    }
    int pitYear(const char* type)
    {
        return year(QStringLiteral("SELECT max(Rok) FROM kdtPity WHERE JK = 2 AND Typ = '%1'").arg(QLatin1String(type)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        workdb::registerStandInProcedures();
        QCOMPARE(workdb::prepareDemoServer(dir.path(), workdb::demoLogins(), {data::sqlite::PasswordCost::Minimal}),
                 workdb::DemoServerOutcome::Created);
        const QList<workdb::DemoLogin> logins = workdb::demoLogins();
        workdb_test::LogInToDemo(admin, dir.path(), logins.at(0));
        workdb_test::LogInToDemo(restricted, dir.path(), logins.at(1));
        QCOMPARE(logins.at(1).login, QStringLiteral("KADRY"));

        data::DataSet locked(&admin);
        locked.setCommandText(QStringLiteral("SELECT p.UID, p.Nazwisko + ' ' + p.Imie FROM kdvOgrDostepLoginow l "
                                             "JOIN tblPracownicy p ON p.UID = l.UID WHERE l.Uz = 'KADRY'"));
        for (const QStringList& row : read(locked)) {
            lockedUids << row[0];
            lockedNames << row[1];
        }
        QVERIFY2(lockedUids.size() >= 10, "the demo data locks the bakery's other units for KADRY");
    }

    void noRowOfALockedPerson_data()
    {
        QTest::addColumn<Call>("call");
        const int pit11 = pitYear("11");
        const int pit40 = pitYear("40");
        const int payYear = year(QStringLiteral("SELECT max(YEAR(DataWyplaty)) FROM kdtListy_wykaz WHERE JK = 2"));
        QVERIFY(pit11 > 0 && pit40 > 0 && payYear > 0);
        const QString table11 = QStringLiteral("#Osoby11");
        const QString table40 = QStringLiteral("#Osoby40");
        auto makeTable = [](const QString& table) {
            return QStringList{QStringLiteral("IF OBJECT_ID('tempdb..%1') IS NOT NULL DROP TABLE %1").arg(table),
                               QStringLiteral("CREATE TABLE %1").arg(table) + QLatin1String(PitTableColumns)};
        };
        // Every PIT row of the year marked in the window's table, as a client would
        // leave it without asking the server.
        auto markAll = [&](const QString& table, int year, const char* type) {
            return makeTable(table) << QStringLiteral("INSERT INTO %1 (UID, ID, tak) SELECT UID_tblPracownicy, ID, 'tak' "
                                                      "FROM kdtPity WHERE JK = 2 AND Rok = %2 AND Typ = '%3'")
                                           .arg(table).arg(year).arg(QLatin1String(type));
        };
        const QVariantMap pok11{{"JK", 2}, {"Rok", pit11}, {"Co", 1}};
        const QVariantMap pok40{{"JK", 2}, {"Rok", pit40}, {"Co", 1}};

        QTest::newRow("PIT-11 list") << Call{makeTable(table11), "pl_Pit11_pok", pok11};
        QTest::newRow("PIT-40 list") << Call{makeTable(table40), "pl_Pit40_pok", pok40};
        QTest::newRow("PIT-11 list keeping the marks")
            << Call{markAll(table11, pit11, "11"), "pl_Pit11_pok", {{"JK", 2}, {"Rok", pit11}, {"Co", 2}}};
        QTest::newRow("PIT-11 print and XML of the marked rows")
            << Call{markAll(table11, pit11, "11"), "pl_Pit11_Wydr", {}};
        QTest::newRow("PIT-40 print and XML of the marked rows")
            << Call{markAll(table40, pit40, "40"), "pl_Pit40_wydr", {}};
        // The bakery's persons (locked for KADRY) without a house number.
        const QStringList noHouseNumbers{QStringLiteral("UPDATE tblPracownicy SET NrDomu = NULL WHERE JK = 2 AND Jedn NOT LIKE 'SKL%'")};
        QTest::newRow("PIT-11 missing data (report 59)") << Call{noHouseNumbers, "pl_Pit11_brak", {{"JK", 2}, {"Rok", payYear}}};
        QTest::newRow("attendance list (report 17)")
            << Call{{}, "plr_ListaObecn", {{"JK", 2}, {"Rok", Tuesday.year()}, {"Mies", Tuesday.month()}}};
        QTest::newRow("ages without @Uz") << Call{{}, "plr_Wiek", {{"JK", 2}, {"Dzien", Tuesday}, {"Osoby", 1}}};
        QTest::newRow("present on a day without @Uz") << Call{{}, "plr_RcpObecni", {{"JK", 2}, {"Dzien", Tuesday}}};
        QTest::newRow("contract types without @Uz") << Call{{}, "plr_ZestTypUmowy", {{"JK", 2}, {"Dzien", Tuesday}}};
        QTest::newRow("seniority without @Uz") << Call{{}, "plr_StazPracy", {{"JK", 2}, {"Dzien", Tuesday}, {"Osoby", 1}}};
        auto payYearWith = [&](const QString& name, const QVariant& value) {
            return QVariantMap{{"JK", 2}, {"RokOd", payYear}, {"MiesOd", 1}, {"RokDo", payYear}, {"MiesDo", 12}, {name, value}};
        };
        QTest::newRow("pay record by persons (report 409)") << Call{{}, "plr_KartWypl", payYearWith("Suma", 1)};
        QTest::newRow("chosen pay components (report 516)") << Call{{}, "plr_ZestWybrSkl", payYearWith("Skl1", "W001")};
        QTest::newRow("nominal pay (report 543)") << Call{{}, "plr_ZestWynNom", {{"JK", 2}, {"Dzien", Tuesday}}};
        QTest::newRow("pay statement (report 557)") << Call{{}, "plr_ZestWynagr", {{"JK", 2}, {"Dzien", Tuesday}}};
        const QVariantMap month{{"JK", 2}, {"Rok", Tuesday.year()}, {"Mies", Tuesday.month()}};
        QTest::newRow("attendance by pages without @Uz (report 520)") << Call{{}, "plr_ListaObecn3", month};
        QTest::newRow("shortened attendance without @Uz (report 521)") << Call{{}, "plr_ListaObecnW", month};
        QTest::newRow("empty time list without @Uz (report 540)") << Call{{}, "plr_ListaObecnCz", month};
    }

    void noRowOfALockedPerson()
    {
        QFETCH(Call, call);
        QVERIFY2(!lockedIn(rowsOf(admin, call)).isEmpty(), "the administrator sees a locked person here");
        const QStringList seen = lockedIn(rowsOf(restricted, call));
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u", ")));
    }
};

QTEST_GUILESS_MAIN(TestLockedPersons)
#include "tst_locked_persons.moc"
