// A restricted login never gets a row of a person locked for it, whether or not
// the call names the login in @Uz: every call below is sent as the administrator
// (who must see at least one of those persons, so that the case means something)
// and as the restricted demo login (who must see none of them). Procedures that
// put persons on a list or a schedule never put a locked one there, and the cash
// breakdown counts only the persons the login may see; the unit's statistics
// stay the employer's whole figures.
#include "platform/data/connection.h"
#include "platform/data/currency.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "platform/data/tests/row_texts.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/demo_login.h"

#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <QtTest/QtTest>

namespace {

// Fixed day passed as @Dzien and @Data; its year (2025) and month (6) are also the @Rok and @Mies
// of the month rows, so every call that takes a day or a month looks at the same point in time.
const QDate Tuesday(2025, 6, 3);
// Column list appended to CREATE TABLE for #Osoby11 and #Osoby40. markAll fills only UID, ID and
// tak, so every other column of a marked row stays NULL.
const char* const PitTableColumns =
    " (UID uniqueidentifier, ID int, Osoba nvarchar(200), NrEto int, Jedn varchar(15), Komorka varchar(10),"
    " NrListy int, DataZw datetime, tak varchar(3), BB varchar(1))";

// A call: SQL run first on the same connection (the window's temporary tables, a
// writing procedure), then the procedure whose rows are read, or else the query
// that reads what the preparation wrote.
struct Call {
    // Statements run in order on the connection of the call before anything is read. Temporary
    // tables made here belong to that session, so the procedure or query that follows sees them
    // and the other connection does not.
    QStringList preparation;
    // Procedure name without its ";1" suffix, which rowsOf and totalsFollowTheLogin append; left
    // empty when query is set.
    QString procedure;
    // Parameter names without the leading '@', which is added when they are bound. QVariantMap
    // binds them in key order, not in the order written.
    QVariantMap params;
    // When this is non-empty it takes precedence: rowsOf runs it as plain SQL and ignores
    // procedure and params.
    QString query = {};
};

// A list of unit 2 made for the procedures that put persons on a list.
const char* const NewList = "{00000000-0000-0000-0000-0000000000E1}";
// UID of the public-works record that initTestCase writes into kdtPraceS and kdtPraceS1 for the
// locked person. It is also the @UID of the pl_PraceS1 row.
const char* const PublicWorks = "{00000000-0000-0000-0000-0000000000E2}";
// A contract of a locked person and its bill, on no list.
const char* const Contract = "{00000000-0000-0000-0000-0000000000E4}";
// Its UID_kdtZlecenia points at Contract. freeTheBill detaches it from NewList before each bill
// row, so both pl_NowaListaZ and pl_ZlecNaListe find it unlisted.
const char* const Bill = "{00000000-0000-0000-0000-0000000000E5}";

} // namespace

// Lets QTest::addColumn<Call> and QFETCH carry the struct through the data rows.
Q_DECLARE_METATYPE(Call)

class TestLockedPersons : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Logged in as the first demo login. It runs all setup writes and reads every reference value.
    data::Connection admin;
    // Logged in as the second demo login; initTestCase checks that it is KADRY, which the SQL
    // literals throughout this class assume.
    data::Connection restricted;
    // Parallel to lockedNames: entry i of each list describes the same person. Both are filled
    // once in initTestCase from kdvOgrDostepLoginow for KADRY.
    QStringList lockedUids;
    QStringList lockedNames;
    // A locked person with a position of employment, and that position.
    QString lockedPerson;
    QString lockedPosition;
    // DataOd of lockedPosition. Passing it as @Dzien makes the position, and the allowance dated
    // 1990, in force on the day asked about.
    QDate lockedPositionStart;

    // Opens the data set and turns each result row into a list of field texts, so callers can
    // search or count rows without touching field types.
    static QList<QStringList> read(data::DataSet& query)
    {
        query.open();
        return data_test::RowTexts(query);
    }

    // Runs the preparation once on the given connection, so admin and restricted each do their own
    // writes. Rows that write to shared tables therefore begin by clearing them; otherwise the
    // restricted run would see what the admin run left behind.
    static QList<QStringList> rowsOf(data::Connection& connection, const Call& call)
    {
        for (const QString& sql : call.preparation)
            connection.executeText(sql);
        data::DataSet query(&connection);
        if (!call.query.isEmpty()) {
            query.setCommandText(call.query);
            return read(query);
        }
        // The procedure is opened in its "name;1" form, and each map entry becomes a parameter
        // named '@' plus its key.
        query.setProcedure(call.procedure + QStringLiteral(";1"));
        for (auto it = call.params.begin(); it != call.params.end(); ++it)
            query.parameters().add(QLatin1Char('@') + it.key()).setValue(it.value());
        return read(query);
    }

    // The locked persons a row names, by UID or by surname and first name.
    QStringList lockedIn(const QList<QStringList>& rows) const
    {
        // A field counts as naming a locked person if it contains that person's UID, ignoring
        // case, or the "Nazwisko Imie" text built in initTestCase. A field can match inside a
        // longer text, such as a name followed by other words.
        QStringList found;
        for (const QStringList& row : rows)
            for (const QString& field : row)
                for (qsizetype i = 0; i < lockedUids.size(); ++i)
                    if (field.contains(lockedUids[i], Qt::CaseInsensitive) || field.contains(lockedNames[i]))
                        found << lockedNames[i];
        // One person may appear in many rows and fields; the result is a set of names, used as the
        // failure message.
        found.removeDuplicates();
        return found;
    }

    // Returns the first field of the first row. With no rows, value(0) yields empty values, so an
    // empty result reads as an empty string rather than failing.
    QString adminValue(const QString& sql)
    {
        data::DataSet query(&admin);
        query.setCommandText(sql);
        return read(query).value(0).value(0);
    }
    // An empty or NULL result converts to 0; the data functions reject that with QVERIFY before
    // building rows.
    int year(const QString& sql) { return adminValue(sql).toInt(); }

    // Latest Rok of kdtPity for JK 2 and the given Typ, such as "11" or "40".
    int pitYear(const char* type)
    {
        return year(QStringLiteral("SELECT max(Rok) FROM kdtPity WHERE JK = 2 AND Typ = '%1'").arg(QLatin1String(type)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        workdb::registerStandInProcedures();
        // The temporary directory is new for each run, so the demo server must report Created;
        // anything else means the data is not the demo data these checks count on.
        QCOMPARE(workdb::prepareDemoServer(dir.path(), workdb::demoLogins(), {data::sqlite::PasswordCost::Minimal}),
                 workdb::DemoServerOutcome::Created);
        const QList<workdb::DemoLogin> logins = workdb::demoLogins();
        // logins.at(0) becomes the reference connection and logins.at(1) the restricted one.
        workdb_test::LogInToDemo(admin, dir.path(), logins.at(0));
        workdb_test::LogInToDemo(restricted, dir.path(), logins.at(1));
        // Guards the literal 'KADRY' used in the SQL of every test below.
        QCOMPARE(logins.at(1).login, QStringLiteral("KADRY"));

        // Lists the persons the view locks for KADRY. The name is built the same way lockedIn
        // searches for it, surname then first name separated by one space.
        data::DataSet locked(&admin);
        locked.setCommandText(QStringLiteral("SELECT p.UID, p.Nazwisko + ' ' + p.Imie FROM kdvOgrDostepLoginow l "
                                             "JOIN tblPracownicy p ON p.UID = l.UID WHERE l.Uz = 'KADRY'"));
        for (const QStringList& row : read(locked)) {
            lockedUids << row[0];
            lockedNames << row[1];
        }
        // Requires at least ten locked persons, so the checks below cover several of them rather
        // than one chance match.
        QVERIFY2(lockedUids.size() >= 10, "the demo data locks the bakery's other units for KADRY");

        // min(UID) picks one locked position deterministically. It uses the same
        // RodzajZatrudnienia and SystemPlac conditions as markEveryone, so the same person is
        // among those marked.
        lockedPosition = adminValue(QStringLiteral(
            "SELECT min(s.UID) FROM kdtStanowiska s JOIN kdvOgrDostepLoginow l ON l.UID = s.UID_tblPracownicy "
            "WHERE l.Uz = 'KADRY' AND s.Zatrudnienie = 1 AND s.RodzajZatrudnienia IS NOT NULL AND s.SystemPlac IS NOT NULL"));
        QVERIFY(!lockedPosition.isEmpty());
        // Shared FROM and WHERE tail for the two reads of this position.
        const QString position = QStringLiteral("FROM kdtStanowiska WHERE UID = '%1'").arg(lockedPosition);
        lockedPerson = adminValue(QStringLiteral("SELECT UID_tblPracownicy ") + position);
        // The start date is read as a yyyymmdd integer, so no server date text has to be parsed.
        // For example, 2019-03-15 gives 20190315, split as 20190315 / 10000 = 2019, / 100 % 100 =
        // 3 and % 100 = 15.
        const int start = year(QStringLiteral("SELECT YEAR(DataOd) * 10000 + MONTH(DataOd) * 100 + DAY(DataOd) ") + position);
        lockedPositionStart = QDate(start / 10000, start / 100 % 100, start % 100);
        QVERIFY(lockedPositionStart.isValid());
        // What the demo keeps for other persons, given to the locked one too.
        for (const QString& sql : {
                 // Statements run in list order, so kdtPraceS exists before kdtPraceS1, and
                 // kdtZlecenia before kdtRachunki. The :person placeholder is replaced by the
                 // quoted UID. The other placeholders already sit inside quotes in the SQL, so
                 // they are replaced by bare UIDs.
                 QStringLiteral("INSERT INTO kdtWKU (UID_tblPracownicy, WKU, Kategoria, Przydzial) VALUES (:person, 'WKU Wieliczka', 'A', 'pracowniczy')"),
                 QStringLiteral("INSERT INTO kdtRcpWar (UID_tblPracownicy, TylkoNom, Spoznienia) VALUES (:person, 1, 10)"),
                 QStringLiteral("INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES (:person, '2024-12-20', 0, 'NP', 'Za wyniki w roku 2024')"),
                 QStringLiteral("INSERT INTO kdtDodatki (UID_tblPracownicy, SkladnikPlac, Typ, Kwota, DataOd) VALUES (:person, 'W002', 'K', 250, '1990-01-01')"),
                 QStringLiteral("INSERT INTO kdtZusZ3 (UID, UID_tblPracownicy, DataAbsOd) VALUES ('{00000000-0000-0000-0000-0000000000E3}', :person, '2024-03-04')"),
                 QStringLiteral("INSERT INTO kdtPraceS (UID, JK, Nazwa, DataOd, DataDo) VALUES (':works', 2, 'Porządkowanie placu', '2025-04-01', '2025-04-30')"),
                 QStringLiteral("INSERT INTO kdtPraceS1 (UID_kdtPraceS, UID_tblPracownicy, Godziny) VALUES (':works', :person, 40)"),
                 QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa) VALUES (':list', 2, 2025, 6, 9, 'Lista próbna')"),
                 QStringLiteral("INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, DataZlec, TypZlecenia, Tresc, Kwota) "
                                "VALUES (':contract', 2, :person, 90, 2025, '2025-06-02', 'Z', 'Sprzątanie zaplecza', 1200)"),
                 QStringLiteral("INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Kwota, Wsk) VALUES (':bill', ':contract', '2025-06-16', 1200, 0)")})
            admin.executeText(QString(sql)
                                  .replace(QLatin1String(":person"), QLatin1Char('\'') + lockedPerson + QLatin1Char('\''))
                                  .replace(QLatin1String(":works"), QLatin1String(PublicWorks))
                                  .replace(QLatin1String(":list"), QLatin1String(NewList))
                                  .replace(QLatin1String(":contract"), QLatin1String(Contract))
                                  .replace(QLatin1String(":bill"), QLatin1String(Bill)));
        // Adds a PIT-11 row for the locked person in the latest PIT-11 year. Its Zbior text embeds
        // that year, for example 'Pit11_<year>_90'.
        admin.executeText(QStringLiteral("INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID) "
                                         "VALUES (1, 2, %1, '%2', 'Pit11_%1_90', '{00000000-0000-0000-0000-0000000000E6}')")
                              .arg(pitYear("11"))
                              .arg(lockedPerson));
    }

    void noRowOfALockedPerson_data()
    {
        QTest::addColumn<Call>("call");
        // Years come from the admin connection, so restricted runs get exactly the same
        // parameters.
        const int pit11 = pitYear("11");
        const int pit40 = pitYear("40");
        const int payYear = year(QStringLiteral("SELECT max(YEAR(DataWyplaty)) FROM kdtListy_wykaz WHERE JK = 2"));
        // Stops before building rows if any year came back empty or NULL (read as 0).
        QVERIFY(pit11 > 0 && pit40 > 0 && payYear > 0);
        const QString table11 = QStringLiteral("#Osoby11");
        const QString table40 = QStringLiteral("#Osoby40");
        // Drop-if-exists then create. Whichever connection runs the row, and however many earlier
        // rows used the same name, it starts from an empty table.
        auto makeTable = [](const QString& table) {
            return QStringList{QStringLiteral("IF OBJECT_ID('tempdb..%1') IS NOT NULL DROP TABLE %1").arg(table),
                               QStringLiteral("CREATE TABLE %1").arg(table) + QLatin1String(PitTableColumns)};
        };
        // Every PIT row of the year marked in the window's table, as a client would
        // leave it without asking the server.
        auto markAll = [&](const QString& table, int year, const char* type) {
            // Marks every row with 'tak' without any access check, locked persons included. Only
            // the procedure can then keep those persons out.
            return makeTable(table) << QStringLiteral("INSERT INTO %1 (UID, ID, tak) SELECT UID_tblPracownicy, ID, 'tak' "
                                                      "FROM kdtPity WHERE JK = 2 AND Rok = %2 AND Typ = '%3'")
                                           .arg(table).arg(year).arg(QLatin1String(type));
        };
        // The plain list rows use @Co = 1. The "keeping the marks" row differs only by @Co = 2 and
        // a table already filled by markAll.
        const QVariantMap pok11{{"JK", 2}, {"Rok", pit11}, {"Co", 1}};
        const QVariantMap pok40{{"JK", 2}, {"Rok", pit40}, {"Co", 1}};

        // Each row gets its own Call. makeTable runs again on each connection, so the admin run's
        // table never leaks into the restricted run.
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
        // The NrDomu update runs on both connections before the call. It persists, so later rows
        // also see these persons without house numbers.
        QTest::newRow("PIT-11 missing data (report 59)") << Call{noHouseNumbers, "pl_Pit11_brak", {{"JK", 2}, {"Rok", payYear}}};
        QTest::newRow("attendance list (report 17)")
            << Call{{}, "plr_ListaObecn", {{"JK", 2}, {"Rok", Tuesday.year()}, {"Mies", Tuesday.month()}}};
        // Rows marked "without @Uz" pass no login at all, so the procedure must restrict by the
        // connection's own login.
        QTest::newRow("ages without @Uz") << Call{{}, "plr_Wiek", {{"JK", 2}, {"Dzien", Tuesday}, {"Osoby", 1}}};
        QTest::newRow("present on a day without @Uz") << Call{{}, "plr_RcpObecni", {{"JK", 2}, {"Dzien", Tuesday}}};
        QTest::newRow("contract types without @Uz") << Call{{}, "plr_ZestTypUmowy", {{"JK", 2}, {"Dzien", Tuesday}}};
        QTest::newRow("seniority without @Uz") << Call{{}, "plr_StazPracy", {{"JK", 2}, {"Dzien", Tuesday}, {"Osoby", 1}}};
        // Covers January to December of payYear and adds one extra named parameter, for example
        // Suma = 1 or Skl1 = 'W001'.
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

        // The person data sets of the template reports (every person when no @UID is given).
        for (const char* name : {"plr_Osoba", "plr_OsobaDodatki", "plr_OsobaOstStanowisko", "plr_OsobaStanowiska", "plr_UmowaD",
                                 "plr_UmowaS", "plr_Wypowiedzenie", "plr_WypowiedzenieWar", "plr_InfZatr"})
            QTest::newRow(name) << Call{{}, name, {{"JK", 2}}};
        // These take no parameters, so they return every person, locked ones included.
        for (const char* name : {"plr_OsobaAdresy", "plr_Swiad", "plr_Swiad_Sta", "plr_Swiadectwo", "plr_SwiadectwoAbs",
                                 "plr_SwiadectwoSta", "plr_SwiadectwoUrlB", "plr_SwiadectwoWych"})
            QTest::newRow(name) << Call{{}, name, {}};
        // The UID is the Z-3 row written for the locked person in initTestCase.
        QTest::newRow("Z-3 print") << Call{{}, "plr_ZusZ3", {{"JK", 2}, {"UID", "{00000000-0000-0000-0000-0000000000E3}"}}};
        // Names the locked person directly; the restricted login must still get none of that
        // person's rows.
        QTest::newRow("last positions of a person") << Call{{}, "pl_OstStanowiskaOsoby", {{"JK", 2}, {"UID", lockedPerson}, {"Typ", 1}}};

        // The windows' lists.
        QTest::newRow("awards and penalties") << Call{{}, "pl_NK", {{"JK", 2}}};
        QTest::newRow("clock-card conditions") << Call{{}, "pl_RCP_warunki", {{"JK", 2}}};
        QTest::newRow("military records") << Call{{}, "pl_WKU", {{"JK", 2}}};
        QTest::newRow("persons of public works") << Call{{}, "pl_PraceS1", {{"UID", PublicWorks}}};
        QTest::newRow("PIT-11 XML files") << Call{{}, "pl_Pit11_xml", {{"JK", 2}, {"Rok", pit11}, {"Co", 1}}};
        // A payroll list that has at least one person locked for KADRY. max picks a single list
        // when several qualify.
        const QString baseList = adminValue(QStringLiteral(
            "SELECT max(p.UID_kdtListy_wykaz) FROM kdtListy_pozycje p JOIN kdvOgrDostepLoginow l ON l.UID = p.UID_tblPracownicy "
            "WHERE l.Uz = 'KADRY'"));
        QVERIFY(!baseList.isEmpty());
        // Drops and recreates both tables, so pl_NowaListaE1 and pl_NowaListaE2 always start from
        // empty tables in the current session.
        QStringList downtimeTables{
            QStringLiteral("IF OBJECT_ID('tempdb..#OsobyE') IS NOT NULL DROP TABLE #OsobyE"),
            QStringLiteral("IF OBJECT_ID('tempdb..#SklE') IS NOT NULL DROP TABLE #SklE"),
            QStringLiteral("CREATE TABLE #OsobyE (Tak varchar(1), NrEto int, Osoba nvarchar(200), UID uniqueidentifier)"),
            QStringLiteral("CREATE TABLE #SklE (Tak varchar(1), Skl varchar(4), Nazwa nvarchar(200), Kolejnosc int)")};
        // EXEC fills #OsobyE in this session; the query then reads it back on the same connection.
        QTest::newRow("persons of the downtime wizard's base list")
            << Call{QStringList{downtimeTables} << QStringLiteral("EXEC pl_NowaListaE1 @UIDb = '%1'").arg(baseList), {}, {},
                    QStringLiteral("SELECT UID, Osoba FROM #OsobyE")};

        // What the procedures that put persons somewhere leave there, every person marked.
        const QString newListPersons =
            QStringLiteral("SELECT UID_tblPracownicy FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1'").arg(QLatin1String(NewList));
        // Runs first in each list row, so the read-back shows only what this connection's call
        // wrote, not what the admin run or an earlier row left.
        const QString emptyNewList =
            QStringLiteral("DELETE FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1'").arg(QLatin1String(NewList));
        // Marks 'V' on every person of JK 2 who has a position with both RodzajZatrudnienia and
        // SystemPlac set. This includes lockedPerson, whose position was chosen under the same
        // conditions.
        const QStringList markEveryone{
            QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NOT NULL DROP TABLE #Osoby"),
            QStringLiteral("CREATE TABLE #Osoby (UID uniqueidentifier, Tak varchar(1))"),
            QStringLiteral("INSERT INTO #Osoby (UID, Tak) SELECT p.UID, 'V' FROM tblPracownicy p WHERE p.JK = 2 AND EXISTS "
                           "(SELECT 1 FROM kdtStanowiska s WHERE s.UID_tblPracownicy = p.UID "
                           "AND s.RodzajZatrudnienia IS NOT NULL AND s.SystemPlac IS NOT NULL)")};
        // Order: empty the list, mark everyone, let the procedure copy the marked persons onto
        // NewList, then read NewList back.
        QTest::newRow("marked persons put on a list")
            << Call{QStringList{emptyNewList} << markEveryone
                        << QStringLiteral("EXEC pl_NoweOsoby @UIDl = '%1'").arg(QLatin1String(NewList)),
                    {}, {}, newListPersons};
        // Asks for the locked person by UID; the restricted run must still leave that person off
        // the list.
        QTest::newRow("one person put on a list")
            << Call{{emptyNewList, QStringLiteral("EXEC pl_NowaOsoba @UIDl = '%1', @UIDp = '%2'").arg(QLatin1String(NewList), lockedPerson)},
                    {}, {}, newListPersons};
        // #OsobyE is filled with every person on baseList, marked 'V'. That includes the locked
        // person who qualified the list, so pl_NowaListaE2 is the one that must leave them out.
        QTest::newRow("downtime list from its base list")
            << Call{QStringList{emptyNewList} << downtimeTables
                        << QStringLiteral("INSERT INTO #OsobyE (Tak, UID) SELECT 'V', UID_tblPracownicy FROM kdtListy_pozycje "
                                          "WHERE UID_kdtListy_wykaz = '%1'").arg(baseList)
                        << QStringLiteral("EXEC pl_NowaListaE2 @UIDb = '%1', @UID = '%2', @SklM = 'W001', @SklD = 'W002', "
                                          "@PlacaMin = 4666, @Proc = 80").arg(baseList, QLatin1String(NewList)),
                    {}, {}, newListPersons};
        // Empties NewList and unhooks any bill from it, so Bill is unlisted again before each bill
        // row.
        const QStringList freeTheBill{
            emptyNewList,
            QStringLiteral("UPDATE kdtRachunki SET UID_kdtListy_wykaz = NULL WHERE UID_kdtListy_wykaz = '%1'").arg(QLatin1String(NewList))};
        // UNION ALL covers both ways a person can reach the list: through a bill's contract, or
        // through a list position.
        const QString billPersons = QStringLiteral("SELECT z.UID_tblPracownicy FROM kdtRachunki r JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia "
                                                   "WHERE r.UID_kdtListy_wykaz = '%1' UNION ALL ").arg(QLatin1String(NewList))
                                    + newListPersons;
        // Both dates equal Bill's DataRach, 2025-06-16, so the bill falls in the range being
        // filled.
        QTest::newRow("list filled with bills")
            << Call{QStringList{freeTheBill} << QStringLiteral("EXEC pl_NowaListaZ @UID = '%1', @DataOd = '2025-06-16', "
                                                               "@DataDo = '2025-06-16', @Skl = 'W001'").arg(QLatin1String(NewList)),
                    {}, {}, billPersons};
        // Names Bill, which belongs to the locked person's contract, directly.
        QTest::newRow("one bill put on a list")
            << Call{QStringList{freeTheBill} << QStringLiteral("EXEC pl_ZlecNaListe @UIDl = '%1', @UIDr = '%2'")
                                                    .arg(QLatin1String(NewList), QLatin1String(Bill)),
                    {}, {}, billPersons};
        // Clears group 'PRB' first, so the read shows only what this run's pl_HarmonogramDG put on
        // the schedule.
        QTest::newRow("marked persons put on a schedule")
            << Call{QStringList{QStringLiteral("DELETE FROM kdtHarmonogram WHERE Grupa = 'PRB'")} << markEveryone
                        << QStringLiteral("EXEC pl_HarmonogramDG @JK = 2, @Rok = 2025, @Miesiac = 6, @Grupa = 'PRB'"),
                    {}, {}, QStringLiteral("SELECT UID_tblPracownicy FROM kdtHarmonogram WHERE Grupa = 'PRB'")};
    }

    // The admin run comes first, which proves the call can return a locked person at all. The
    // restricted run must then name none of them, and on failure the message lists the names it
    // did find.
    void noRowOfALockedPerson()
    {
        QFETCH(Call, call);
        QVERIFY2(!lockedIn(rowsOf(admin, call)).isEmpty(), "the administrator sees a locked person here");
        const QStringList seen = lockedIn(rowsOf(restricted, call));
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u", ")));
    }

    // Calls about one locked person whose rows do not name the person.
    void nothingAboutALockedPerson_data()
    {
        // These calls return rows that carry neither the UID nor the name of the person, so only
        // the row count can show a leak.
        QTest::addColumn<Call>("call");
        const int payYear = year(QStringLiteral("SELECT max(YEAR(DataWyplaty)) FROM kdtListy_wykaz WHERE JK = 2"));
        // @Dzien is the position's start day, which puts the position and the allowance inserted
        // in initTestCase in force on that day.
        QTest::newRow("positions in force")
            << Call{{}, "pl_AktStanowiskaOsoby", {{"JK", 2}, {"UID", lockedPerson}, {"Dzien", lockedPositionStart}}};
        QTest::newRow("allowances in force")
            << Call{{}, "pl_AktDodatkiOsoby", {{"JK", 2}, {"UID", lockedPerson}, {"Dzien", lockedPositionStart}}};
        QTest::newRow("holiday-pay averages")
            << Call{{}, "pl_SrednieUrlopowe", {{"JK", 2}, {"UIDp", lockedPerson}, {"Rok", payYear}, {"Mies", 5}}};
        // Contract has exactly the bill inserted in initTestCase.
        QTest::newRow("bills of a contract") << Call{{}, "pl_ZlecenieRach", {{"UIDz", Contract}}};
        // Passes the position UID rather than the person's UID.
        QTest::newRow("work certificate: first day") << Call{{}, "plr_SwiadectwoDataZatr", {{"UIDs", lockedPosition}, {"Pierwsza", 1}}};
        QTest::newRow("work certificate: leave")
            << Call{{}, "plr_SwiadectwoU", {{"JK", 2}, {"UID", lockedPerson}, {"UIDs", lockedPosition}}};
        QTest::newRow("work certificate: leave, unpaid leave and the keeping of documents")
            << Call{{}, "plr_Swiad_Nieob", {{"JK", 2}, {"UID", lockedPerson}, {"UIDs", lockedPosition}}};
    }

    // Admin must get rows, so the empty restricted result means something. Restricted must get
    // exactly zero rows, not merely rows without names.
    void nothingAboutALockedPerson()
    {
        QFETCH(Call, call);
        QVERIFY2(!rowsOf(admin, call).isEmpty(), "the administrator gets rows here");
        QCOMPARE(rowsOf(restricted, call).size(), 0);
    }

    // Figures about persons count only those the login may see (fewer than the
    // administrator's, where the locked persons count too); the unit's statistical
    // reports stay the employer's whole figures whoever prints them.
    void totalsFollowTheLogin_data()
    {
        // One data row per figure: the call, the result column to read, and whether the figure
        // must match the admin's.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("column");
        // True means the restricted figure must equal the admin's; false means it must be strictly
        // smaller.
        QTest::addColumn<bool>("whole");
        const int payYear = year(QStringLiteral("SELECT max(YEAR(DataWyplaty)) FROM kdtListy_wykaz WHERE JK = 2"));
        QTest::newRow("employees on the month's last day (Z-03)")
            << Call{{}, "pl_Z03", {{"JK", 2}, {"Rok", payYear}, {"Mies", 12}}} << "k3" << true;
        QTest::newRow("gross pay (Z-03)") << Call{{}, "pl_Z03", {{"JK", 2}, {"Rok", payYear}, {"Mies", 12}}} << "k5" << true;
        QTest::newRow("employees by occupation (Z-05)")
            << Call{{}, "pl_Z05", {{"JK", 2}, {"Data", Tuesday}}} << "Ilosc1" << true;
        QTest::newRow("employees at the year's end (Z-10)")
            << Call{{}, "pl_Z10", {{"JK", 2}, {"Rok", payYear}}} << "IlOs" << true;
        // The locked person's 40 hours on PublicWorks guarantee that this count drops for KADRY.
        QTest::newRow("persons of public works") << Call{{}, "pl_PraceS", {{"JK", 2}}} << "Osob" << false;
    }

    void totalsFollowTheLogin()
    {
        QFETCH(Call, call);
        QFETCH(QString, column);
        QFETCH(bool, whole);
        // Same preparation and binding as rowsOf, but reads only the named column of the first row
        // as a number.
        auto total = [&](data::Connection& connection) {
            for (const QString& sql : call.preparation)
                connection.executeText(sql);
            data::DataSet query(&connection);
            query.setProcedure(call.procedure + QStringLiteral(";1"));
            for (auto it = call.params.begin(); it != call.params.end(); ++it)
                query.parameters().add(QLatin1Char('@') + it.key()).setValue(it.value());
            query.open();
            return query.field(column).asFloat();
        };
        const double all = total(admin);
        const double visible = total(restricted);
        // A positive admin total keeps the equality check from passing as 0 against 0.
        QVERIFY(all > 0);
        if (whole)
            QCOMPARE(visible, all);
        else
            QVERIFY2(visible < all && visible >= 0, qPrintable(QStringLiteral("%1 of %2").arg(visible).arg(all)));
    }

    // Z-03's employees on public works (k9): of the employees whose posts count
    // in the average employment (k2), those on a list of public works of the unit
    // on a month's last day, in full-time equivalents, averaged over the months
    // from January, to one decimal; persons on the lists who are not employees
    // count nowhere. A statistic of the employer, the same whoever prints it.
    void publicWorksInTheAverageEmployment_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("rok");
        QTest::addColumn<int>("mies");
        QTest::addColumn<bool>("someone");
        // Expected to come out 0: the rows computed for unit 1 up to October yield no employee
        // full-time equivalents, which the someone flag checks.
        QTest::newRow("unit 1 to October: contractors only") << 1 << 2024 << 10 << false;
        QTest::newRow("unit 1 to November") << 1 << 2024 << 11 << true;
        QTest::newRow("unit 1, the whole year") << 1 << 2024 << 12 << true;
        // initTestCase puts the locked person on a unit 2 list from 2025-04-01 to 2025-04-30, so
        // the month end 2025-04-30 falls inside it. The March row ends before the list starts.
        QTest::newRow("unit 2: a locked employee in April") << 2 << 2025 << 4 << true;
        QTest::newRow("unit 2 before the list") << 2 << 2025 << 3 << false;
    }
    void publicWorksInTheAverageEmployment()
    {
        QFETCH(int, unit);
        QFETCH(int, rok);
        QFETCH(int, mies);
        QFETCH(bool, someone);
        // Every person on a public-works list of the unit, with the list's dates cut to yyyy-mm-dd
        // text by CONVERT style 120.
        data::DataSet lists(&admin);
        lists.setCommandText(QStringLiteral(
            "SELECT o.UID_tblPracownicy, CONVERT(varchar(10), l.DataOd, 120), CONVERT(varchar(10), l.DataDo, 120) "
            "FROM kdtPraceS l JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID WHERE l.JK = %1").arg(unit));
        const QList<QStringList> onLists = read(lists);
        QVERIFY(!onLists.isEmpty());
        data::DataSet posts(&admin);
        // Counts only rows with Pracownik = 1 and Zatrudnienie = 1. A NULL numerator becomes 1,
        // and a NULL or zero denominator becomes 1, so the division never hits zero; LicznikE 1
        // over MianownikE 2 counts 0.5.
        posts.setCommandText(QStringLiteral(
            "SELECT s.UID_tblPracownicy, ISNULL(s.LicznikE, 1), ISNULL(NULLIF(s.MianownikE, 0), 1), "
            "CONVERT(varchar(10), s.DataOd, 120), CONVERT(varchar(10), s.DataDo, 120) FROM kdtStanowiska s "
            "JOIN tblPracownicy p ON p.UID = s.UID_tblPracownicy WHERE p.JK = %1 AND p.Pracownik = 1 AND s.Zatrudnienie = 1")
                                 .arg(unit));
        const QList<QStringList> employed = read(posts);
        // A period of two dates as text, an empty one open.
        const auto covers = [](const QString& from, const QString& to, const QString& day) {
            // Compares dates as ISO text, which sorts the same way the dates do. Empty text on
            // either side is taken as open.
            return (from.isEmpty() || from <= day) && (to.isEmpty() || to >= day);
        };
        double fullTimes = 0;
        for (int month = 1; month <= mies; ++month) {
            // Last day of the month: the first of the month, plus one month, minus one day. For
            // February 2024 this gives 2024-02-29.
            const QString monthEnd = QDate(rok, month, 1).addMonths(1).addDays(-1).toString(Qt::ISODate);
            for (const QStringList& post : employed) {
                // A post counts when its person is on some list covering the month end and the
                // post itself covers that same day.
                const bool onPublicWorks = std::any_of(onLists.begin(), onLists.end(), [&](const QStringList& list) {
                    return list[0] == post[0] && covers(list[1], list[2], monthEnd);
                });
                if (onPublicWorks && covers(post[3], post[4], monthEnd))
                    fullTimes += post[1].toDouble() / post[2].toDouble();
            }
        }
        // Averages over the mies months from January and rounds to one decimal. For example, 0.5
        // counted once over 4 months gives 0.125, then round(1.25) = 1, then 0.1.
        const double expected = std::round(fullTimes / mies * 10) / 10;
        // Checks that the data row's expectation of someone matches what the computation found.
        QCOMPARE(expected > 0, someone);
        // Both logins must get the same k9. QCOMPARE compares doubles fuzzily, so both sides
        // rounded to one decimal agree.
        for (data::Connection* connection : {&admin, &restricted}) {
            data::DataSet z03(connection);
            z03.setProcedure(QStringLiteral("pl_Z03;1"));
            z03.parameters().add(QStringLiteral("@JK")).setValue(unit);
            z03.parameters().add(QStringLiteral("@Rok")).setValue(rok);
            z03.parameters().add(QStringLiteral("@Mies")).setValue(mies);
            z03.open();
            QCOMPARE(z03.field(QStringLiteral("k9")).asFloat(), expected);
        }
    }

    // The cash breakdown (report 28) counts out the cash of the persons the
    // login may see, and its banknotes and coins still make its amount.
    void cashBreakdownOfTheVisiblePersons()
    {
        // One locked person paid in cash: the transfers of a position taken off.
        admin.executeText(QStringLiteral(
            "DELETE FROM kdtListy_kwoty WHERE SkladnikPlac LIKE 'B%' AND UID_kdtListy_pozycje = "
            "(SELECT min(p.UID) FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "JOIN kdvOgrDostepLoginow l ON l.UID = p.UID_tblPracownicy WHERE w.JK = 2 AND l.Uz = 'KADRY' AND EXISTS "
            "(SELECT 1 FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID AND k.SkladnikPlac LIKE 'B%'))"));
        // Latest yyyymm in which a locked person has positive Kasa; for example, 202412 splits
        // into rok 2024 and mies 12.
        const QString month = adminValue(QStringLiteral(
            "SELECT max(w.Rok * 100 + w.Miesiac) FROM kdtListy_wykaz w JOIN kdtListy_pozycje p ON p.UID_kdtListy_wykaz = w.UID "
            "JOIN kdvListySumy s ON s.UID = p.UID JOIN kdvOgrDostepLoginow l ON l.UID = p.UID_tblPracownicy "
            "WHERE w.JK = 2 AND l.Uz = 'KADRY' AND s.Kasa > 0"));
        QVERIFY(!month.isEmpty());
        const int rok = month.toInt() / 100;
        const int mies = month.toInt() % 100;
        // Sums the positive Kasa of the persons not locked for KADRY in that month. The SQL
        // multiplies by 10000 and llround removes floating error before the value becomes a
        // Currency.
        const Currency visibleCash = Currency::fromScaled(qint64(std::llround(adminValue(QStringLiteral(
            "SELECT sum(CASE WHEN s.Kasa > 0 THEN s.Kasa ELSE 0 END) * 10000 FROM kdtListy_wykaz w "
            "JOIN kdtListy_pozycje p ON p.UID_kdtListy_wykaz = w.UID JOIN kdvListySumy s ON s.UID = p.UID "
            "WHERE w.JK = 2 AND w.Rok = %1 AND w.Miesiac = %2 AND p.UID_tblPracownicy NOT IN "
            "(SELECT UID FROM kdvOgrDostepLoginow WHERE Uz = 'KADRY')").arg(rok).arg(mies)).toDouble())));
        // Runs report 28 for the month on the given connection, then checks the amount against the
        // counted coins.
        auto breakdown = [&](data::Connection& connection) {
            data::DataSet query(&connection);
            query.setProcedure(QStringLiteral("plr_ZestGot;1"));
            query.parameters().add(QStringLiteral("@JK")).setValue(2);
            query.parameters().add(QStringLiteral("@Rok")).setValue(rok);
            query.parameters().add(QStringLiteral("@Mies")).setValue(mies);
            query.open();
            // Denominations in grosze, from 20000 down to 1. Their counts are read from fields 1
            // to 14 in this same order.
            const qint64 grosze[] = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
            qint64 counted = 0;
            for (int i = 0; i < 14; ++i)
                counted += query.field(i + 1).asInteger() * grosze[i];
            const Currency amount = query.field(QStringLiteral("Kwota")).asCurrency();
            // The count is in grosze and the scaled amount is in ten-thousandths, so grosze × 100
            // must equal it: 12.34 gives 1234 × 100 = 123400.
            return std::pair{amount, counted * 100 == amount.scaled()};
        };
        const auto [all, allCounted] = breakdown(admin);
        const auto [visible, visibleCounted] = breakdown(restricted);
        // Both breakdowns must add up to their own amounts. The restricted amount must equal the
        // visible cash, and be below the admin's.
        QVERIFY(allCounted && visibleCounted);
        QCOMPARE(visible, visibleCash);
        QVERIFY(visible < all);
    }

    // With the unit's switch off no person of the unit is locked for the
    // login, on every path: the locks of the connection's login, those of a
    // login a call names, and the person check of the program's own SQL. The
    // restriction rows stay for the time the switch is on again.
    void aUnitWithItsSwitchOffLocksNobody()
    {
        // pl_PracTak for the locked person under KADRY. The expected result is 0 with the switch
        // on and 1 with it off.
        const QString check = QStringLiteral("SELECT dbo.pl_PracTak(JK, '%1', Jedn, Komorka, NrListy) FROM tblPracownicy WHERE UID = '%2'")
                                  .arg(QStringLiteral("KADRY"), lockedPerson);
        const Call persons{{}, "plr_Wiek", {{"JK", 2}, {"Dzien", Tuesday}, {"Osoby", 1}}};
        // Runs off first, then on, so the unit ends with restriction switched on for the tests
        // declared after this one.
        for (const bool on : {false, true}) {
            admin.executeText(QStringLiteral("UPDATE kdsParametry SET OgrDostep = %1 WHERE JK = 2").arg(on ? 1 : 0));
            data::DataSet own(&restricted);
            own.setCommandText(QStringLiteral("SELECT COUNT(*) FROM kdvOsobyZablokowane"));
            // kdvOsobyZablokowane read on the restricted connection reflects that connection's own
            // login.
            QCOMPARE(read(own).value(0).value(0) == QStringLiteral("0"), !on);
            // Locks under a login named in the query, read by admin.
            QCOMPARE(adminValue(QStringLiteral("SELECT COUNT(*) FROM kdvOgrDostepOsob WHERE Uz = 'KADRY'")) == QStringLiteral("0"), !on);
            QCOMPARE(adminValue(check), on ? QStringLiteral("0") : QStringLiteral("1"));
            // plr_Wiek without @Uz shows the locked persons to KADRY only while the switch is off.
            QCOMPARE(lockedIn(rowsOf(restricted, persons)).isEmpty(), on);
        }
        // Switching off removed no rows: KADRY still has exactly one restriction row for unit 2.
        QCOMPARE(adminValue(QStringLiteral("SELECT COUNT(*) FROM kdsOgrDostep WHERE JK = 2 AND Uz = 'KADRY'")), QStringLiteral("1"));
    }

    // A system administrator is not restricted, even by restriction rows that
    // name his own login: the connection's locks and those under the empty login
    // stay empty for him, while the rows still lock the same persons for the
    // ordinary login they are copied to.
    void aSystemAdministratorIsNeverRestricted()
    {
        // Login of the admin connection, which receives a copy of KADRY's rows.
        const QString adminLogin = workdb::demoLogins().at(0).login;
        // Copies every unit 2 restriction row of KADRY under another login.
        const auto copyRowsTo = [&](const QString& login) {
            admin.executeText(QStringLiteral("INSERT INTO kdsOgrDostep (JK, Uz, Jedn, Komorka, J1, K1) "
                                             "SELECT JK, '%1', Jedn, Komorka, J1, K1 FROM kdsOgrDostep WHERE JK = 2 AND Uz = 'KADRY'")
                                  .arg(login));
        };
        // Switches restriction on here rather than relying on the previous test's final state.
        admin.executeText(QStringLiteral("UPDATE kdsParametry SET OgrDostep = 1 WHERE JK = 2"));
        copyRowsTo(adminLogin);
        // Confirms the admin connection holds the sysadmin role, the condition this test relies
        // on.
        QCOMPARE(adminValue(QStringLiteral("SELECT IS_SRVROLEMEMBER('sysadmin')")), QStringLiteral("1"));
        // The copied rows do take effect in kdvOgrDostepLoginow for the admin login.
        QVERIFY(adminValue(QStringLiteral("SELECT COUNT(*) FROM kdvOgrDostepLoginow WHERE Uz = '%1'").arg(adminLogin)).toInt() > 0);
        // Yet the admin connection's own locks stay empty.
        QCOMPARE(adminValue(QStringLiteral("SELECT COUNT(*) FROM kdvOsobyZablokowane")), QStringLiteral("0"));
        // So do those under the empty login.
        QCOMPARE(adminValue(QStringLiteral("SELECT COUNT(*) FROM kdvOgrDostepOsob WHERE Uz = ''")), QStringLiteral("0"));
        const Call persons{{}, "plr_Wiek", {{"JK", 2}, {"Dzien", Tuesday}, {"Osoby", 1}}};
        // plr_Wiek still returns locked persons to the admin.
        QVERIFY(!lockedIn(rowsOf(admin, persons)).isEmpty());

        // Restricted is not sysadmin and still has locks: the same rows keep restricting an
        // ordinary login.
        data::DataSet own(&restricted);
        own.setCommandText(QStringLiteral("SELECT IS_SRVROLEMEMBER('sysadmin'), COUNT(*) FROM kdvOsobyZablokowane"));
        const QStringList ordinary = read(own).value(0);
        QCOMPARE(ordinary.value(0), QStringLiteral("0"));
        QVERIFY(ordinary.value(1).toInt() > 0);
        // Removes the copied rows, so only KADRY's restriction rows remain afterwards.
        admin.executeText(QStringLiteral("DELETE FROM kdsOgrDostep WHERE Uz = '%1'").arg(adminLogin));
    }
};

// Builds main() with a QCoreApplication only and runs the slots in declaration order, so the
// switch test runs before the administrator test.
QTEST_GUILESS_MAIN(TestLockedPersons)
#include "tst_locked_persons.moc"
