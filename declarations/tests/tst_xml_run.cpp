/*
 * Tests RunXmlDeclarations against a demo database. Each test marks PIT persons in the temporary
 * tables #Osoby11 or #Osoby40, builds an XmlRunRequest for unit 1 and year 2023 that writes into a
 * temporary xml folder, and runs it. It then checks the files, the tblDeklaracje and kdtPityZ
 * rows, and the dialog texts that DialogScript captured. FixedEnvironment gives the run counting
 * identifiers and a fixed clock. Tests wrap its stageFile and published hooks to fill the disk,
 * fail or stop the run at chosen steps, using exceptions or a forked child that calls _exit.
 * Committed state is read through a separate sqlite connection, so work that the run has not
 * committed is not seen.
 */
#include "declarations/xml_run.h"

#include "core/tests/demo_server_fixture.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/files/file_safety.h"
#include "platform/files/tests/file_fixtures.h"
#include "schema_check.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An empty answer means the file validates. The tests print whatever is returned when it is not
// empty.
QString schemaErrors(const QString& file) { return schema_check::errors(file); }

// Every helper here goes through this one connection, the same one the run uses, so they see the
// run's uncommitted work and take part in its transactions.
data::Connection* connection() { return CheckedForm<TBazaDanych>()->SERWER; }

void run(const QString& sql)
{
    data::Command command(connection());
    command.setCommandText(sql);
    command.execute();
}

// Answers the first field of the first row, or a null QVariant when there is no row. count turns
// that null into 0.
QVariant scalar(const QString& sql)
{
    data::DataSet ds(connection());
    ds.setCommandText(sql);
    ds.open();
    return ds.isEmpty() ? QVariant() : ds.field(0).value();
}

int count(const QString& sql) { return scalar(sql).toInt(); }

// Sets a column of the person of unit 1 with that number; answers the value it held.
QVariant setPersonColumn(int number, const QString& column, const QVariant& value)
{
    // The current value is read before the update so the caller can restore it. The caller passes
    // it back through this same function.
    const QVariant held = scalar("SELECT " + column + " FROM tblPracownicy WHERE JK = 1 AND UID = "
                                 "(SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto = " + QString::number(number) + ")");
    data::Command command(connection());
    // The value goes in as a parameter, so any text reaches the column unchanged. When the
    // column's type refuses it, execute throws data::DatabaseError, which the limit and
    // personnel-number tests expect.
    command.setCommandText("UPDATE tblPracownicy SET " + column + " = :v WHERE JK = 1 AND NrEto = " + QString::number(number));
    command.parameters().setValue("v", value);
    command.execute();
    return held;
}

// Marks the PIT rows of unit 1, 2023, whose persons have these numbers.
void markPersons(const QString& table, const QString& type, const QString& numbers, int unit = 1)
{
    // Replaces the whole marking. One row is inserted, marked 'tak', for each kdtPity row of the
    // unit, year 2023 and type whose person has one of the numbers. Passing "0" marks no one,
    // because no person has that number.
    run("DELETE FROM " + table);
    run("INSERT INTO " + table + " (UID, ID, Osoba, NrEto, tak) "
        "SELECT k.UID_tblPracownicy, k.ID, p.Nazwisko, p.NrEto, 'tak' FROM kdtPity k "
        "JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy "
        "WHERE k.JK = " + QString::number(unit) + " AND k.Rok = 2023 AND k.Typ = '" + type + "' AND p.NrEto IN (" + numbers + ")");
}

// Keeps a counter in next, so each identifier it gives is one higher than the last. The tests read
// next after a run to know the last identifier that was handed out.
struct FixedEnvironment {
    int next = 0;
    XmlRunEnvironment environment()
    {
        // For example, the first call gives {00000000-0000-0000-0000-000000000001}: ++next is 1,
        // padded with zeros to 12 digits. The clock always answers 20 February 2024, 10:30, and
        // staging uses the system's own stageFile. The lambda captures this, so the environment
        // must not outlive its FixedEnvironment.
        return {[this] { return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++next, 12, 10, QLatin1Char('0')); },
                [] { return QDateTime(QDate(2024, 2, 20), QTime(10, 30)); }, XmlRunEnvironment::system().stageFile};
    }
};

// The answer of a statement on the database file through a connection of its
// own: what the run has committed.
int committedAnswer(const QString& databaseFile, const char* sql)
{
    // Opens its own connection, so only what the run has committed is visible. The T-SQL runtime
    // is registered so statements and triggers that use its functions work here. Statements that
    // return no row, such as CREATE or DROP, answer -1; the tests use this to run DDL too.
    sqlite3* db = nullptr;
    sqlite3_open(databaseFile.toUtf8().constData(), &db);
    data::sqlite::registerTsqlRuntime(db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const int answer = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

// The committed rows' file names with the stored text ("" for log rows, which
// store none).
QList<QPair<QString, QString>> committedFiles(const QString& databaseFile)
{
    QList<QPair<QString, QString>> files;
    sqlite3* db = nullptr;
    sqlite3_open(databaseFile.toUtf8().constData(), &db);
    sqlite3_stmt* statement = nullptr;
    // Log rows store the file's base name in Zbior, so ".xml" is appended to compare them with the
    // folder's names. Their text column is the empty literal, which tells them apart from stored
    // documents.
    sqlite3_prepare_v2(db, "SELECT Plik, Zawartosc FROM tblDeklaracje UNION ALL SELECT Zbior || '.xml', '' FROM kdtPityZ",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        files.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)))});
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return files;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file and an empty file both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isWholeDocument(const QByteArray& bytes)
{
    // A file cut off part way through has the XML declaration at its start but lacks the closing
    // tag and CRLF at its end, so it fails this check.
    return bytes.startsWith("<?xml") && bytes.endsWith("</Deklaracja>\r\n");
}

// The run stopped dead at a file write, as a killed program stops.
struct Killed {};

} // namespace

class TestXmlRun : public QObject {
    Q_OBJECT
    DemoDatabase demo;
    // The run's folder is the xml subfolder of this directory. init removes that subfolder before
    // each test, and the run or writeEarlierFiles creates it again.
    QTemporaryDir out;
    // Shared by all tests, so the identifiers keep rising across the whole case and never repeat.
    FixedEnvironment ids;

    XmlRunRequest request(DeclarationWindow window, int storage, const QString& collective = QString())
    {
        // As the storageDecisions rows name them, storage 0 writes the file and the database, 1
        // the file only and 2 the database only. An empty collective name gives one file per
        // person.
        XmlRunRequest r;
        r.window = window;
        r.unit = 1;
        r.yearText = "2023";
        r.signatoryFirstName = "Anna";
        r.signatoryLastName = "Nowak";
        r.folder = out.path() + "/xml";
        r.collectiveName = collective;
        r.storageIndex = storage;
        return r;
    }

    // Lists only the *.xml names, hidden ones included, sorted by name. Staged copies and journals
    // do not end in .xml and are not listed.
    QStringList xmlFiles() const { return QDir(out.path() + "/xml").entryList({"*.xml"}, QDir::Files | QDir::Hidden, QDir::Name); }
    QString databaseFile() const { return data::sqlite::ServerFolder(demo.serverDir.path()).databaseFile("KADRY_DEMO"); }
    QString xmlPath(const QString& file) const { return out.path() + "/xml/" + file; }

    // Every committed row names a file that is whole (for a stored document: the
    // very text stored), and every other file of the folder is whole or as it was.
    void verifyCommittedRowsNameWholeFiles(const QByteArray& earlier)
    {
        // Each committed row's file must be whole, and a stored document's file must hold exactly
        // its stored text. QVERIFY here leaves only this helper, so a caller's later checks still
        // run after a failure.
        for (const auto& [file, stored] : committedFiles(databaseFile())) {
            const QByteArray bytes = fileBytes(xmlPath(file));
            QVERIFY2(isWholeDocument(bytes), qPrintable(file));
            if (!stored.isEmpty())
                QCOMPARE(bytes, stored.toUtf8());
        }
        for (const QString& file : xmlFiles()) {
            const QByteArray bytes = fileBytes(xmlPath(file));
            // Any file that no row names must either be byte for byte the earlier run's file or be
            // whole. A partly replaced file fails both tests.
            QVERIFY2(bytes == earlier || isWholeDocument(bytes), qPrintable(file));
        }
    }

    // The files that committed rows name, but for rows stored before the run.
    QStringList recordedFiles()
    {
        QStringList recorded;
        // Rows whose text is 'stary' were planted before the run and are skipped. Log rows, whose
        // text is empty, are kept.
        for (const auto& [file, stored] : committedFiles(databaseFile()))
            if (stored != QLatin1String("stary"))
                recorded.append(file);
        return recorded;
    }

    // After a run stopped by a full disk or a kill: every committed row names
    // a whole file; every file in the folder that no row names is named in
    // `told` (what the run or the next start said); after the next start the
    // folder holds the declarations alone.
    void verifyNothingLostAtTheEdge(const QString& told)
    {
        const QStringList recorded = recordedFiles();
        for (const QString& file : recorded)
            QVERIFY2(isWholeDocument(fileBytes(xmlPath(file))), qPrintable(file + " has a row but is not whole"));
        for (const QString& file : xmlFiles())
            QVERIFY2(recorded.contains(file) || told.contains(QStringLiteral("\r\n") + file),
                     qPrintable(file + " has no row and was not named in:\n" + told));
        // Hidden files are listed too. Any staged copy, .tmp or journal still there fails, because
        // only visible .xml files may remain.
        for (const QString& name : QDir(out.path() + "/xml").entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(name.endsWith(QLatin1String(".xml")) && !name.startsWith(u'.'), qPrintable(name + " was left"));
        // The run's connection must have left no transaction open, whether it ended normally, by
        // an error or by a full disk.
        QCOMPARE(count("SELECT @@TRANCOUNT"), 0);
    }

    // What the next start says of the folder, the copies and journals gone.
    QString nextStart()
    {
        // The script has no answers and only collects what NameFilesOfKilledXmlRuns says about the
        // folder. All texts are joined into one string.
        DialogScript start;
        NameFilesOfKilledXmlRuns(out.path() + "/xml");
        QString told;
        for (const DialogRequest& request : start.requests())
            told += request.text;
        return told;
    }

    void clearRun()
    {
        // Clears what a run wrote, as init does, but keeps the current marking, so the full-disk
        // loop can repeat the same run.
        run("DELETE FROM tblDeklaracje");
        run("DELETE FROM kdtPityZ");
        QDir(out.path() + "/xml").removeRecursively();
    }

    void writeEarlierFiles(const QStringList& files, const QByteArray& earlier)
    {
        // The folder is created first, because init removed it.
        QDir().mkpath(out.path() + "/xml");
        for (const QString& name : files) {
            QFile file(xmlPath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
    }

    // Every log row inserted from now on breaks a rule that is checked at the commit.
    void refuseCommittingLogRows(bool on)
    {
        sqlite3* db = nullptr;
        sqlite3_open(databaseFile().toUtf8().constData(), &db);
        // The trigger inserts a row referencing ID -1, which r27_none never holds, after each
        // kdtPityZ insert. The foreign key is deferred, so the insert itself goes through and only
        // the commit is refused. Turning it off drops the objects in the reverse order of their
        // dependencies.
        const char* sql = on ? "CREATE TABLE r27_none (ID INTEGER PRIMARY KEY);"
                               "CREATE TABLE r27_refused (ID INT REFERENCES r27_none (ID) DEFERRABLE INITIALLY DEFERRED);"
                               "CREATE TRIGGER r27_refuse AFTER INSERT ON kdtPityZ BEGIN INSERT INTO r27_refused VALUES (-1); END;"
                             : "DROP TRIGGER r27_refuse; DROP TABLE r27_refused; DROP TABLE r27_none;";
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

private Q_SLOTS:
    void initTestCase()
    {
        demo.open();
        // The temporary tables are created once on the shared connection and only emptied and
        // refilled afterwards. The run reads the marked persons from them.
        run("CREATE TABLE #Osoby11 (UID uniqueidentifier,ID int,Osoba nvarchar(200),NrEto int,Jedn varchar(15),"
            "Komorka varchAR(10),NrListy int,DataZw datetime,tak varchar(3),BB varchar(1))");
        run("CREATE TABLE #Osoby40 (UID uniqueidentifier,ID int,Osoba nvarchar(200),NrEto int,Jedn varchar(15),"
            "Komorka varchAR(10),NrListy int,DataZw datetime,tak varchar(3),BB varchar(1))");
    }
    void cleanupTestCase() { demo.close(); }

    void init()
    {
        // Each test starts with no stored documents, no log rows and no folder. Persons 1–3 are
        // marked for PIT-11 and persons 5 and 10 for PIT-40.
        run("DELETE FROM tblDeklaracje");
        run("DELETE FROM kdtPityZ");
        QDir(out.path() + "/xml").removeRecursively();
        markPersons("#Osoby11", "11", "1, 2, 3");
        markPersons("#Osoby40", "40", "5, 10");
    }

    void perPersonFilesValidateAndAreLogged()
    {
        DialogScript dialog;
        // Storage 1 writes the files alone, so no document may be stored (checked at 674), but
        // each person still gets a log row.
        const XmlRunOutcome outcome = RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment());
        QVERIFY(outcome.finished);
        QCOMPARE(xmlFiles(), QStringList({"Pit11_2023_1.xml", "Pit11_2023_2.xml", "Pit11_2023_3.xml"}));
        for (const QString& file : xmlFiles()) {
            const QString errors = schemaErrors(out.path() + "/xml/" + file);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ WHERE Typ = 1 AND JK = 1 AND Rok = 2023"), 3);
        // Three distinct identifiers mean that each per-person file has its own identifier.
        QCOMPARE(count("SELECT COUNT(DISTINCT UID) FROM kdtPityZ"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje"), 0);
        QCOMPARE(dialog.requests().size(), 1);
        QCOMPARE(dialog.requests()[0].text, QString("\r\nPliki XML powstały w podanym katalogu   !!!"));
        // The outcome's last file identifier must be the last one the environment handed out, read
        // back from the counter.
        QCOMPARE(outcome.lastFileUid, QString("{00000000-0000-0000-0000-%1}").arg(ids.next, 12, 10, QLatin1Char('0')));
    }

    // The system's clock stamps each stored document with the local time of its
    // run, here an hour or two off UTC.
    void storedDocumentsCarryTheLocalTimeOfTheRun()
    {
        const QByteArray zone = qgetenv("TZ");
        // TZ is switched to a zone off UTC, and tzset makes the C library read it. This run uses
        // the system environment, so the system clock stamps each document.
        qputenv("TZ", "Europe/Warsaw");
        tzset();
        DialogScript dialog;
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        const QString before = QDateTime::currentDateTime().toString(format);
        const bool finished = RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 2)).finished;
        const QString after = QDateTime::currentDateTime().toString(format);
        // TZ is restored before any check, so a failing check cannot leave the process in the
        // changed zone.
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
        QVERIFY(finished);
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje"), 3);
        const QString first = scalar("SELECT MIN(DataW) FROM tblDeklaracje").toString();
        const QString last = scalar("SELECT MAX(DataW) FROM tblDeklaracje").toString();
        // Both stamps and bounds use the same fixed-width, year-first format. Comparing them as
        // strings therefore orders them in time.
        QVERIFY2(first >= before && last <= after, qPrintable(first + u' ' + last + u" not within " + before + u' ' + after));
    }

    // The system's file identifiers are GUIDs in the server's braced form, and
    // those made later sort later, as the log's index on them expects.
    void systemFileIdentifiersSortInTheOrderTheyWereMade()
    {
        const auto newGuid = XmlRunEnvironment::system().newGuid;
        // The pattern requires upper-case hex in braces, version digit 7 in the third group and a
        // variant digit of 8 to B in the fourth.
        static const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-7[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$"));
        QStringList spaced;
        for (int i = 0; i < 20; ++i) {
            spaced.append(newGuid());
            // Sleeping 2 ms between calls spaces out their time parts, so each identifier must
            // sort strictly after the one made before it.
            QTest::qSleep(2);
        }
        for (qsizetype i = 0; i < spaced.size(); ++i) {
            QVERIFY2(form.match(spaced[i]).hasMatch(), qPrintable(spaced[i]));
            if (i > 0)
                QVERIFY2(spaced[i - 1] < spaced[i], qPrintable(spaced[i - 1] + u" before " + spaced[i]));
        }
        QSet<QString> burst;
        for (int i = 0; i < 10000; ++i)
            burst.insert(newGuid());
        // Ten thousand identifiers made back to back, many within the same millisecond, must still
        // all differ.
        QCOMPARE(burst.size(), 10000);
    }

    // One marked person; a stored row of the same file may be there already,
    // named as the server's comparison finds it equal, or of another unit.
    void storageDecisions_data()
    {
        QTest::addColumn<int>("storage");
        QTest::addColumn<QString>("storedRow"); // "", "unsent", "sent"
        QTest::addColumn<int>("storedUnit");
        QTest::addColumn<QString>("storedFile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");  // "", "overwrite", "sent"
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("oldRowKept");
        QTest::addColumn<bool>("fileWritten");
        QTest::addColumn<QString>("endMessage");
        const QString files = "\r\nPliki XML powstały w podanym katalogu   !!!";
        // Each row gives the storage kind, whether a stored row of the file already exists and
        // whether it was sent, that row's unit and stored name, the scripted answer (6 yes, 7 no,
        // 2 closed, 0 none), the question expected, the number of rows for the file afterwards,
        // whether row 900 survives, whether the file is written and the closing message.
        QTest::newRow("file and database, new") << 0 << "" << 1 << "Pit11_2023_4.xml" << 0 << "" << 1 << false << true << files;
        QTest::newRow("file and database, overwrite yes") << 0 << "unsent" << 1 << "Pit11_2023_4.xml" << 6 << "overwrite" << 1 << false << true << files;
        QTest::newRow("file and database, overwrite no") << 0 << "unsent" << 1 << "Pit11_2023_4.xml" << 7 << "overwrite" << 1 << true << true << files;
        QTest::newRow("file and database, sent, no") << 0 << "sent" << 1 << "Pit11_2023_4.xml" << 7 << "sent" << 1 << true << true << files;
        // After the "sent" question, yes or a closed dialog both add a second row and keep the
        // sent one: 2 rows, old kept. A yes to "overwrite" instead replaces the unsent row: 1 row,
        // old gone.
        QTest::newRow("file and database, sent, yes") << 0 << "sent" << 1 << "Pit11_2023_4.xml" << 6 << "sent" << 2 << true << true << files;
        QTest::newRow("file and database, sent, closed") << 0 << "sent" << 1 << "Pit11_2023_4.xml" << 2 << "sent" << 2 << true << true << files;
        QTest::newRow("file only ignores stored rows") << 1 << "unsent" << 1 << "Pit11_2023_4.xml" << 0 << "" << 1 << true << true << files;
        QTest::newRow("database only, new") << 2 << "" << 1 << "Pit11_2023_4.xml" << 0 << "" << 1 << false << false
                                            << "\r\nPliki XML zostały zapisane tylko do bazy  !!!";
        QTest::newRow("database only, declined") << 2 << "unsent" << 1 << "Pit11_2023_4.xml" << 7 << "overwrite" << 1 << true << false
                                                 << "\r\nŻaden plik XML nie został zapisany do bazy  !!!";
        // A stored name that differs only in case still counts as the same file, so the question
        // names the new file and the old row is replaced.
        QTest::newRow("stored name in other case, overwrite yes")
            << 0 << "unsent" << 1 << "PIT11_2023_4.XML" << 6 << "overwrite" << 1 << false << true << files;
        QTest::newRow("stored name in other case, sent, no")
            << 0 << "sent" << 1 << "pit11_2023_4.xml" << 7 << "sent" << 1 << true << true << files;
        // A row of the same name stored for unit 2 is not asked about. It is kept beside the new
        // row of unit 1, giving 2 rows.
        QTest::newRow("stored for another unit") << 0 << "unsent" << 2 << "Pit11_2023_4.xml" << 0 << "" << 2 << true << true << files;
    }
    void storageDecisions()
    {
        QFETCH(int, storage);
        QFETCH(QString, storedRow);
        QFETCH(int, storedUnit);
        QFETCH(QString, storedFile);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, rows);
        QFETCH(bool, oldRowKept);
        QFETCH(bool, fileWritten);
        QFETCH(QString, endMessage);
        markPersons("#Osoby11", "11", "4");
        // ID 900 is forced with IDENTITY_INSERT so the planted row can be told apart from the
        // run's new row. A non-null RefID is what makes it a sent row.
        if (!storedRow.isEmpty())
            run("SET IDENTITY_INSERT tblDeklaracje ON "
                "INSERT INTO tblDeklaracje (ID, JK, Modul, DataW, Typ, Okres, Plik, Zawartosc, RefID) VALUES "
                "(900, " + QString::number(storedUnit) + ", 'R27-Movit', '2024-01-01', 'PIT-11', '2023', '" + storedFile
                + "', 'stary', " + QString(storedRow == "sent" ? "'REF-1'" : "NULL") + ") SET IDENTITY_INSERT tblDeklaracje OFF");
        DialogScript dialog(answer ? QList<int>{answer} : QList<int>{});
        RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, storage), ids.environment());

        QStringList asked;
        // Only requests whose buttons value is 12 are collected as questions. Closing messages use
        // another value and are left out.
        for (const DialogRequest& r : dialog.requests())
            if (r.buttons == 12)
                asked.append(r.text);
        if (question.isEmpty())
            QCOMPARE(asked, QStringList());
        else
            QCOMPARE(asked, QStringList({question == "sent"
                                             ? "\r\nPlik: Pit11_2023_4.xml już jest w bazie i był wysyłany. Czy zapisać nowy ?"
                                             : "\r\nPlik: Pit11_2023_4.xml już jest w bazie. Czy nadpisać ?"}));
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje WHERE Plik = 'Pit11_2023_4.xml'"), rows);
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje WHERE ID = 900"), oldRowKept ? 1 : 0);
        QCOMPARE(xmlFiles().contains("Pit11_2023_4.xml"), fileWritten);
        // Every storage kind, even a declined database-only run, leaves exactly one log row for
        // the person.
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ WHERE Zbior = 'Pit11_2023_4'"), 1);
        QCOMPARE(dialog.requests().last().text, endMessage);
        // Checks the new row's fields only when the run added one, that is, when there are more
        // rows than the single kept old one. The type, period, version 27, purpose 1 and document
        // kind D are joined with '|'.
        if (rows > (oldRowKept ? 1 : 0)) {
            QCOMPARE(scalar("SELECT Typ + '|' + Okres + '|' + CONVERT(varchar(5), Wersja) + '|' + CONVERT(varchar(2), Cel) + '|' + TypDok "
                            "FROM tblDeklaracje "
                            "WHERE ID <> 900").toString(),
                     QString("PIT-11|2023|27|1|D"));
            QVERIFY(scalar("SELECT Zawartosc FROM tblDeklaracje WHERE ID <> 900").toString().contains("<Rok>2023</Rok>\r\n"));
        }
    }

    void pit40SentStatusBoundaries_data()
    {
        QTest::addColumn<QString>("upo");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        // A PIT-40 counts as sent when its status is from 200 to 399 or it has an UPO. Statuses
        // 199 and 400 are the boundaries just outside that range.
        QTest::newRow("199") << "NULL" << 199 << false;
        QTest::newRow("200") << "NULL" << 200 << true;
        QTest::newRow("399") << "NULL" << 399 << true;
        QTest::newRow("400") << "NULL" << 400 << false;
        QTest::newRow("UPO") << "'upo'" << 0 << true;
    }
    void pit40SentStatusBoundaries()
    {
        QFETCH(QString, upo);
        QFETCH(int, status);
        QFETCH(bool, sent);
        markPersons("#Osoby40", "40", "5");
        run("INSERT INTO tblDeklaracje (JK, Modul, DataW, Typ, Okres, Plik, UPO, Status) VALUES "
            "(1, 'R27-Movit', '2024-01-01', 'PIT-40', '2023', 'Pit40_2023_5.xml', " + upo + ", " + QString::number(status) + ")");
        // Answer 7 declines the question. The test looks only at which question was asked.
        DialogScript dialog({7});
        RunXmlDeclarations(connection(), request(DeclarationWindow::Pit40, 0), ids.environment());
        QCOMPARE(dialog.requests().first().text.contains("był wysyłany"), sent);
    }

    void collectiveDocumentIsOneFileWithOneIdentifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // The ".xml" extension is added unless the name already ends in lower-case ".xml". An
        // upper-case ".XML" therefore gets a second extension.
        QTest::newRow("plain") << "Zbiorczy" << "Zbiorczy.xml";
        QTest::newRow("with extension") << "Zbiorczy.xml" << "Zbiorczy.xml";
        QTest::newRow("upper-case extension") << "Zbiorczy.XML" << "Zbiorczy.XML.xml";
    }
    void collectiveDocumentIsOneFileWithOneIdentifier()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        DialogScript dialog;
        XmlRunRequest r = request(DeclarationWindow::Pit11, 0, name);
        r.purposeIndex = 1; // a collective document is always a first submission
        const XmlRunOutcome outcome = RunXmlDeclarations(connection(), r, ids.environment());
        QCOMPARE(xmlFiles(), QStringList({file}));
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje WHERE Typ = 'PIT-11Z' AND Cel = 1 AND Plik = '" + file + "'"), 1);
        // The log rows keep the name as it was given, not the file name. They are one per person,
        // and all three share one identifier, the outcome's reportFileUid.
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ WHERE Zbior = '" + name + "'"), 3);
        QCOMPARE(count("SELECT COUNT(DISTINCT UID) FROM kdtPityZ"), 1);
        QCOMPARE(scalar("SELECT UID FROM kdtPityZ").toString(), outcome.reportFileUid);
        // A collective run writing the file and the database shows no dialog at all here.
        QCOMPARE(dialog.requests().size(), 0);
    }

    // The collective run reads its persons forward; its file holds what the
    // payer's and the persons' data sets give, value for value.
    void collectiveDocumentHoldsWhatThePersonsDataSetGives_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("PIT-11Z") << int(DeclarationWindow::Pit11) << "pl_Pit11_Wydr;1";
        QTest::newRow("PIT-40Z") << int(DeclarationWindow::Pit40) << "pl_Pit40_wydr;1";
    }
    void collectiveDocumentHoldsWhatThePersonsDataSetGives()
    {
        QFETCH(int, window);
        QFETCH(QString, procedure);
        const XmlRunRequest r = request(DeclarationWindow(window), 1, "Zbiorczy");
        DialogScript dialog;
        QVERIFY(RunXmlDeclarations(connection(), r, ids.environment()).finished);

        data::DataSet payer(connection());
        // The payer data set is opened with the request's unit, signatory and purpose, the same
        // values the run received.
        payer.setProcedure("plr_ParPIT;1");
        payer.parameters().add("@JK", data::FieldType::SmallInt).setValue(r.unit);
        payer.parameters().add("@Nazwisko", data::FieldType::Text, 50).setValue(r.signatoryLastName);
        payer.parameters().add("@Imie", data::FieldType::Text, 50).setValue(r.signatoryFirstName);
        payer.parameters().add("@Cel", data::FieldType::TinyInt).setValue(r.purposeIndex);
        payer.parameters().add("@pitR", data::FieldType::TinyInt).setValue(1);
        payer.open();
        data::DataSet persons(connection());
        persons.setProcedure(procedure);
        persons.open();
        // At least two persons are required, so the comparison covers more than one person's part
        // of the document.
        QVERIFY(persons.recordCount() >= 2);
        // Each current record is turned into a DeclarationRow keyed by field name, so the expected
        // document is built from exactly the values these data sets give.
        auto rowOf = [](data::DataSet& rows) {
            QVariantHash values;
            for (int i = 0; i < rows.fieldCount(); ++i)
                values.insert(rows.field(i).name(), rows.field(i).value());
            return DeclarationRow::fromHash(values);
        };
        CollectiveDeclaration expected(window == int(DeclarationWindow::Pit11) ? CollectiveDeclaration::Form::Pit11Z
                                                                               : CollectiveDeclaration::Form::Pit40Z,
                                       2023, rowOf(payer));
        for (persons.first(); !persons.eof(); persons.next())
            expected.addPerson(rowOf(persons));
        // The file must equal, byte for byte, the stored text of the document built here from the
        // payer and each person in order.
        QCOMPARE(fileBytes(xmlPath("Zbiorczy.xml")), expected.document().storedText().toUtf8());
    }

    void refusedRunsWriteNothing_data()
    {
        QTest::addColumn<QString>("collective");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("message");
        // Each row is refused with a single message containing the given text. Collective names
        // that point to another folder or start with a dot, years before 2019, and runs with no
        // marked person all count as refused.
        QTest::newRow("parent folder") << "../Zbiorczy" << "2023" << "1" << "katalogu: ../Zbiorczy";
        QTest::newRow("absolute path") << "/tmp/Zbiorczy" << "2023" << "1" << "katalogu: /tmp/Zbiorczy";
        QTest::newRow("backslash") << "a\\b" << "2023" << "1" << "katalogu: a\\b";
        QTest::newRow("hidden name") << ".ukryty" << "2023" << "1" << "od kropki: .ukryty";
        QTest::newRow("only an extension") << ".xml" << "2023" << "1" << "od kropki: .xml";
        QTest::newRow("year before 2019") << "" << "2018" << "1" << "za rok 2018";
        QTest::newRow("no marked person") << "" << "2023" << "0" << "Brak danych  !!!";
        QTest::newRow("no marked person, collective") << "Zbiorczy" << "2023" << "0" << "Brak danych  !!!";
    }
    void refusedRunsWriteNothing()
    {
        QFETCH(QString, collective);
        QFETCH(QString, year);
        QFETCH(QString, numbers);
        QFETCH(QString, message);
        markPersons("#Osoby11", "11", numbers);
        DialogScript dialog;
        XmlRunRequest r = request(DeclarationWindow::Pit11, 0, collective);
        r.yearText = year;
        QVERIFY(!RunXmlDeclarations(connection(), r, ids.environment()).finished);
        QCOMPARE(dialog.requests().size(), 1);
        QVERIFY2(dialog.requests()[0].text.contains(message), qPrintable(dialog.requests()[0].text));
        QCOMPARE(xmlFiles(), QStringList());
        // Nothing may appear beside the folder or in /tmp, where the parent-folder and
        // absolute-path names would have pointed.
        QVERIFY(!QFile::exists(out.path() + "/Zbiorczy.xml") && !QFile::exists("/tmp/Zbiorczy.xml"));
        // The two counts are added, so any stored document or log row at all fails the check.
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje") + count("SELECT COUNT(*) FROM kdtPityZ"), 0);
    }

    // A run again over the files of an earlier one, or over other files of their names.
    void filesOfEarlierRunsAreReplacedWhole_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        // Three earlier contents are planted over the first run's file. A longer one would leave a
        // tail behind if the file were only overwritten in place, and an empty one checks that the
        // replacement still happens.
        QTest::newRow("longer") << QByteArray(100000, 'x');
        QTest::newRow("shorter") << QByteArray("<a/>");
        QTest::newRow("empty") << QByteArray();
    }
    void filesOfEarlierRunsAreReplacedWhole()
    {
        QFETCH(QByteArray, earlier);
        DialogScript dialog;
        RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment());
        const QString path = out.path() + "/xml/Pit11_2023_1.xml";
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();
        QVERIFY(written.startsWith("<?xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();

        // The second run must give exactly the first run's bytes, so every earlier content is
        // replaced whole.
        RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), written);
    }

    void duplicatePersonNumbersAreRefusedBeforeWriting()
    {
        run("DELETE FROM #Osoby11");
        // Person 1's PIT-11 rows of 2023 are taken for every unit, which gives two marked rows
        // with the same personnel number.
        run("INSERT INTO #Osoby11 (UID, ID, NrEto, tak) SELECT k.UID_tblPracownicy, k.ID, p.NrEto, 'tak' FROM kdtPity k "
            "JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy WHERE k.Rok = 2023 AND k.Typ = '11' AND p.NrEto = 1");
        QCOMPARE(count("SELECT COUNT(*) FROM #Osoby11"), 2);
        DialogScript dialog;
        QVERIFY(!RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0), ids.environment()).finished);
        QCOMPARE(dialog.requests().size(), 1);
        // Both rows are named in the refusal before any file is written, with no file and no log
        // row.
        QCOMPARE(dialog.requests()[0].text.count("(nr 1)"), 2);
        QCOMPARE(xmlFiles(), QStringList());
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ"), 0);
    }

    void aPersonWithoutBirthDateIsNamedAndTheOthersWritten()
    {
        run("UPDATE tblPracownicy SET DataUrodzenia = NULL WHERE JK = 1 AND NrEto = 2");
        DialogScript dialog;
        const XmlRunOutcome outcome = RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment());
        // The birth date is put back right after the run, before the checks, so that a failing
        // check cannot leave the demo person changed for later tests.
        run("UPDATE tblPracownicy SET DataUrodzenia = '1978-03-20 00:00:00.000' WHERE JK = 1 AND NrEto = 2");
        QCOMPARE(xmlFiles(), QStringList({"Pit11_2023_1.xml", "Pit11_2023_3.xml"}));
        // A refusal names the person, their number and the missing field, and the closing message
        // repeats it. The other two persons are still written and logged.
        QCOMPARE(outcome.refusedPersons, QStringList({"Kowalczyk Agnieszka (nr 2): Data urodzenia"}));
        QVERIFY(dialog.requests().last().text.contains("Kowalczyk Agnieszka (nr 2): Data urodzenia"));
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ"), 2);
    }

    // A person whose PIT-11 of the year holds no revenue, cost, advance or
    // contribution (all its amounts are 0, as "Nalicz i dopisz" leaves a person
    // the year paid nothing) gets no document: no file, no stored row, no log
    // row, not in the collective file; the run says how many were left out.
    void aPit11OfZerosIsLeftOut_data()
    {
        QTest::addColumn<int>("storage");
        QTest::addColumn<QString>("collective");
        QTest::newRow("per person, file and database") << 0 << QString();
        QTest::newRow("collective, file and database") << 0 << QStringLiteral("Zbiorczy");
    }
    void aPit11OfZerosIsLeftOut()
    {
        QFETCH(int, storage);
        QFETCH(QString, collective);
        static const QStringList amounts = {
            "P1", "K1", "Pz1", "Z1", "P2", "K2", "Pz2", "Z2", "P3", "K3", "Pz3", "Z3", "P4", "K4", "Pz4", "Z4",
            "P5", "K5", "Pz5", "Z5", "P6", "K6", "Pz6", "Z6", "P7", "K7", "Pz7", "Z7", "P8", "K8", "Pz8", "Z8",
            "P9", "K9", "Pz9", "Z9", "P10", "K10", "Pz10", "Z10", "P1a", "K1a", "P2a", "K2a", "P6b", "P7b", "P8b",
            "SklSpol", "SklSpol_z", "SklSpol26", "SklSpol26zw", "SklZdr", "SklZdr_z", "SklZdr26", "SklZdr26zw",
            "Pi_K0", "Pi_K1", "Pi_K2", "Pi_K3", "Pi_K", "P_zw0", "P_zw1", "P_zw2", "P_zw3", "P_zw4", "P_zw5"};
        // Selects person 2's PIT-11 row of 2023. Below, row.section(' ', 2) drops "FROM kdtPity"
        // and keeps "WHERE JK = 1 …", so the UPDATE uses the same filter.
        const QString row = "FROM kdtPity WHERE JK = 1 AND Rok = 2023 AND Typ = '11' AND UID_tblPracownicy = "
                            "(SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto = 2)";
        QVariantHash held;
        for (const QString& column : amounts)
            held.insert(column, scalar("SELECT " + column + " " + row));
        // A non-null P1 proves that the row exists before it is zeroed and restored.
        QVERIFY(!held.value("P1").isNull());
        auto setRow = [&row](const QVariantHash& values) {
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                data::Command command(connection());
                command.setCommandText("UPDATE kdtPity SET " + it.key() + " = :v " + row.section(' ', 2));
                command.parameters().setValue("v", it.value());
                command.execute();
            }
        };
        QVariantHash zeros;
        for (const QString& column : amounts)
            zeros.insert(column, 0);
        // Every amount column is set to 0 through parameters. After the run, the saved values are
        // written back the same way.
        setRow(zeros);
        DialogScript dialog;
        const XmlRunOutcome outcome =
            RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, storage, collective), ids.environment());
        setRow(held);
        QVERIFY(outcome.finished);
        if (collective.isEmpty()) {
            // Per person, only persons 1 and 3 get files and stored rows. The collective document
            // is one stored row that must not mention person 2 in either case.
            QCOMPARE(xmlFiles(), QStringList({"Pit11_2023_1.xml", "Pit11_2023_3.xml"}));
            QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje"), 2);
        } else {
            QCOMPARE(xmlFiles(), QStringList({"Zbiorczy.xml"}));
            const QString document = QString::fromUtf8(fileBytes(xmlPath("Zbiorczy.xml")));
            QVERIFY2(!document.contains("Kowalczyk") && !document.contains("KOWALCZYK"), qPrintable(document));
            QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje"), 1);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ WHERE UID_tblPracownicy = (SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto = 2)"), 0);
        bool told = false;
        // Some message must end with the count of PIT-11s made only of zeros, here 1, matching the
        // outcome.
        for (const DialogRequest& request : dialog.requests())
            told |= request.text.endsWith("(PIT-11 z samymi zerami): 1");
        QVERIFY2(told, qPrintable(dialog.requests().isEmpty() ? QString() : dialog.requests().last().text));
        QCOMPARE(outcome.personsReportingNothing, 1);
    }

    void aFailedInsertKeepsTheStoredDocument()
    {
        markPersons("#Osoby11", "11", "4");
        // A stored row 900 of the person's file is planted. The answer 6 below accepts replacing
        // it.
        run("SET IDENTITY_INSERT tblDeklaracje ON "
            "INSERT INTO tblDeklaracje (ID, JK, Modul, DataW, Typ, Okres, Plik, Zawartosc) VALUES "
            "(900, 1, 'R27-Movit', '2024-01-01', 'PIT-11', '2023', 'Pit11_2023_4.xml', 'stary') "
            "SET IDENTITY_INSERT tblDeklaracje OFF");
        {
            sqlite3* db = nullptr;
            const QString file = data::sqlite::ServerFolder(demo.serverDir.path()).databaseFile("KADRY_DEMO");
            QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            // The trigger aborts every insert into tblDeklaracje, so the new document's row can
            // never be written.
            sqlite3_exec(db, "CREATE TRIGGER refuse_documents BEFORE INSERT ON tblDeklaracje "
                             "BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        DialogScript dialog({6});
        // The run must throw. Afterwards the old row must still hold its text, so replacing a
        // stored document is undone when its new row fails to go in.
        QVERIFY_THROWS_EXCEPTION(std::exception, RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0),
                                                                    ids.environment()));
        {
            sqlite3* db = nullptr;
            const QString file = data::sqlite::ServerFolder(demo.serverDir.path()).databaseFile("KADRY_DEMO");
            sqlite3_open(file.toUtf8().constData(), &db);
            sqlite3_exec(db, "DROP TRIGGER refuse_documents", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        QCOMPARE(scalar("SELECT Zawartosc FROM tblDeklaracje WHERE ID = 900").toString(), QString("stary"));
    }

    // An error ends the run with the persons before committed (seen from another
    // connection), and the error is the one reported. The file of the person
    // whose row failed is whole in its place, named by no row.
    void anErrorEndsTheRunKeepingTheEarlierPersons()
    {
        auto onDatabase = [this](const char* sql) { return committedAnswer(databaseFile(), sql); };
        // The trigger aborts only the third file's row, so the first two persons have gone through
        // before the error.
        onDatabase("CREATE TRIGGER refuse_third BEFORE INSERT ON tblDeklaracje WHEN NEW.Plik = 'Pit11_2023_3.xml' "
                   "BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END");
        DialogScript dialog;
        QVERIFY_THROWS_EXCEPTION(std::exception, RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0),
                                                                    ids.environment()));
        // The error the connection reports first must be the trigger's own message.
        QCOMPARE(connection()->errors().first().description, QString("dysk pełny"));
        onDatabase("DROP TRIGGER refuse_third");
        QCOMPARE(onDatabase("SELECT COUNT(*) FROM tblDeklaracje"), 2);
        QCOMPARE(onDatabase("SELECT COUNT(*) FROM kdtPityZ"), 2);
        // The third file is in the folder even though its row failed. The check that follows only
        // requires that every committed row names a whole file.
        QCOMPARE(xmlFiles(), QStringList({"Pit11_2023_1.xml", "Pit11_2023_2.xml", "Pit11_2023_3.xml"}));
        verifyCommittedRowsNameWholeFiles(QByteArray());
    }

    // A disk that fills up at the k-th file: the file of an earlier run stays as
    // it was, no row names the file that failed, the persons before keep theirs,
    // and the message gives the system's reason and names the file.
    void aFullDiskKeepsTheEarlierFileAndStoresNothingForIt_data()
    {
        QTest::addColumn<QString>("collective");
        QTest::addColumn<int>("failingFile");
        QTest::addColumn<int>("storedDocuments");
        QTest::addColumn<QString>("failedFile");
        QTest::newRow("collective") << "Zbiorczy" << 1 << 0 << "Zbiorczy.xml";
        QTest::newRow("first person") << "" << 1 << 0 << "Pit11_2023_2.xml"; // the run goes by surname
        QTest::newRow("third person") << "" << 3 << 2 << "Pit11_2023_3.xml";
    }
    void aFullDiskKeepsTheEarlierFileAndStoresNothingForIt()
    {
        QFETCH(QString, collective);
        QFETCH(int, failingFile);
        QFETCH(int, storedDocuments);
        QFETCH(QString, failedFile);
        const QByteArray earlier = QByteArray("<?xml version=\"1.0\"?>\r\n<Deklaracja>poprzednia</Deklaracja>\r\n");
        // The failing file's name is planted with earlier content that is whole, so the test can
        // see that it survives the failed write.
        writeEarlierFiles({failedFile}, earlier);
        XmlRunEnvironment environment = ids.environment();
        const auto write = environment.stageFile;
        int files = 0;
        // The failingFile-th staging runs with the file size capped at half its bytes, so it fails
        // part way. Every other call stages normally.
        environment.stageFile = [&](files::StagedFiles& staged, const QString& path, const QByteArray& bytes) {
            if (++files != failingFile)
                return write(staged, path, bytes);
            const FileSizeLimit fullDisk(bytes.size() / 2);
            write(staged, path, bytes);
        };
        DialogScript dialog;
        QString message;
        try {
            RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0, collective), environment);
        } catch (const std::exception& failure) {
            message = QString::fromUtf8(failure.what());
        }
        // The message names the full path and the system's reason, then lists the unwritten file
        // by name under a line saying its persons have no rows.
        QCOMPARE(message, QString("Nie można zapisać pliku %1: %2\r\nZapis przerwano. Nie powstały pliki XML (ich osoby nie mają wpisów "
                                  "w bazie danych):\r\n%3\r\nUruchom zapis ponownie.")
                              .arg(xmlPath(failedFile), QStringLiteral("plik przekracza dopuszczalny rozmiar"), failedFile));
        QCOMPARE(fileBytes(xmlPath(failedFile)), earlier);
        QCOMPARE(committedAnswer(databaseFile(), "SELECT COUNT(*) FROM tblDeklaracje"), storedDocuments);
        QCOMPARE(committedAnswer(databaseFile(), "SELECT COUNT(*) FROM kdtPityZ"), storedDocuments);
        // Only the earlier files and the written ones remain, with no staged copy. For the third
        // person that means files 1 and 2 plus the planted file 3, that is, 3; for the other rows,
        // 1.
        QCOMPARE(QDir(out.path() + "/xml").entryList(QDir::Files | QDir::Hidden).size(), qMax(failingFile, 1));
        verifyCommittedRowsNameWholeFiles(earlier);
    }

    // The program killed before the k-th file: what is committed at that moment
    // (and what the stopped run leaves) names only whole files, files of the
    // earlier run are whole, and every batch before the k-th file kept its rows.
    void aRunKilledAtAnyFileLeavesNoRowWithoutItsFile_data()
    {
        QTest::addColumn<int>("killedAt");
        QTest::addColumn<int>("personsPerCommit");
        // Runs of four persons are stopped at each of files 1 to 4, committing one or two persons
        // at a time.
        for (int batch : {1, 2})
            for (int k = 1; k <= 4; ++k)
                QTest::addRow("file %d, batches of %d", k, batch) << k << batch;
    }
    void aRunKilledAtAnyFileLeavesNoRowWithoutItsFile()
    {
        QFETCH(int, killedAt);
        QFETCH(int, personsPerCommit);
        markPersons("#Osoby11", "11", "1, 2, 3, 4");
        const QByteArray earlier = "<?xml version=\"1.0\"?>\r\n<Deklaracja/>\r\n";
        writeEarlierFiles({"Pit11_2023_1.xml", "Pit11_2023_2.xml", "Pit11_2023_3.xml", "Pit11_2023_4.xml"}, earlier);
        XmlRunEnvironment environment = ids.environment();
        environment.personsPerCommit = personsPerCommit;
        const auto write = environment.stageFile;
        int files = 0;
        int committedAtKill = -1;
        environment.stageFile = [&](files::StagedFiles& staged, const QString& path, const QByteArray& bytes) {
            // At the kill point the committed rows are checked and counted from another
            // connection. Then Killed is thrown, which is no std::exception.
            if (++files == killedAt) {
                verifyCommittedRowsNameWholeFiles(earlier);
                committedAtKill = committedAnswer(databaseFile(), "SELECT COUNT(*) FROM tblDeklaracje");
                throw Killed();
            }
            write(staged, path, bytes);
        };
        DialogScript dialog;
        QVERIFY_THROWS_EXCEPTION(Killed, RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0), environment));
        // Only whole batches before the killed file are committed at that moment. For example, k=4
        // with batches of 2 gives 3/2×2 = 2.
        QCOMPARE(committedAtKill, (killedAt - 1) / personsPerCommit * personsPerCommit);
        verifyCommittedRowsNameWholeFiles(earlier);
        // After the throw, every file staged before it has its row: k−1, for example 3 for k=4.
        // The check before it makes sure those rows name whole files.
        QCOMPARE(committedAnswer(databaseFile(), "SELECT COUNT(*) FROM tblDeklaracje"), killedAt - 1);
    }
    // The program killed when a batch's files are in place and its rows not yet
    // committed (a child process stops dead there): the next run names exactly
    // the files without their rows, in its message and the error log, and
    // leaves neither the journal nor a temporary file.
    void aRunKilledBetweenPublishAndCommitHasItsFilesNamed_data()
    {
        QTest::addColumn<int>("killedBatch");
        QTest::addColumn<int>("personsPerCommit");
        for (int batch : {1, 2})
            for (int k = 1; k <= 2; ++k)
                QTest::addRow("batch %d of %d persons", k, batch) << k << batch;
    }
    void aRunKilledBetweenPublishAndCommitHasItsFilesNamed()
    {
        QFETCH(int, killedBatch);
        QFETCH(int, personsPerCommit);
        markPersons("#Osoby11", "11", "1, 2, 3, 4");
        XmlRunEnvironment environment = ids.environment();
        environment.personsPerCommit = personsPerCommit;
        int batches = 0;
        // The child exits with 0 when the chosen batch's files are in place and before its rows
        // are committed. _exit skips every destructor and every rollback, as a kill would.
        environment.published = [&] {
            if (++batches == killedBatch)
                ::_exit(0);
        };
        const pid_t child = ::fork();
        // The child exits with 1 when the run returns or throws without reaching the hook, so the
        // parent's status check tells whether it stopped at the intended step.
        if (child == 0) {
            try {
                DialogScript dialog;
                RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0), environment);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the run did not stop between publishing and committing");

        QStringList recorded;
        for (const auto& file : committedFiles(databaseFile()))
            recorded.append(file.first);
        // Only the batches before the killed one are logged. Exactly one batch's files are in the
        // folder with no row naming them.
        QCOMPARE(committedAnswer(databaseFile(), "SELECT COUNT(*) FROM kdtPityZ"), (killedBatch - 1) * personsPerCommit);
        QStringList unrecorded;
        for (const QString& file : xmlFiles())
            if (!recorded.contains(file))
                unrecorded.append(file);
        QCOMPARE(unrecorded.size(), personsPerCommit);

        DialogScript dialog;
        // The next run reports the earlier run's files first, naming exactly those that have no
        // row, one per line.
        QVERIFY(RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment()).finished);
        const QString told = dialog.requests().isEmpty() ? QString() : dialog.requests().first().text;
        QVERIFY2(told.startsWith("\r\nPrzerwany zapis pozostawił w katalogu " + out.path() + "/xml pliki XML bez wpisów"),
                 qPrintable(told));
        for (const QString& file : xmlFiles())
            QCOMPARE(told.contains("\r\n" + file), unrecorded.contains(file));
        // Four declarations remain, with no journal and no staged copy left beside them.
        QCOMPARE(QDir(out.path() + "/xml").entryList(QDir::Files | QDir::Hidden).size(), 4); // no journal, no copy

        // A third run must not report them again, because the journal went with the first report.
        DialogScript again; // named once
        QVERIFY(RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment()).finished);
        for (const auto& request : again.requests())
            QVERIFY2(!request.text.contains("Przerwany zapis"), qPrintable(request.text));
    }

    // The database refuses a batch's rows at its commit, when the batch's files
    // are already in place: the run stops with a message that names each file
    // left without its rows, and nothing of the batch is committed.
    void filesWhoseRowsWereNotCommittedAreNamed()
    {
        markPersons("#Osoby11", "11", "1, 2, 3, 4");
        XmlRunEnvironment environment = ids.environment();
        environment.personsPerCommit = 2;
        // From here on, each log row is refused at its commit. The objects are removed again
        // before any check, so a failing check leaves no trigger behind.
        refuseCommittingLogRows(true);
        DialogScript dialog;
        QString message;
        try {
            RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0), environment);
        } catch (const std::exception& failure) {
            message = QString::fromUtf8(failure.what());
        }
        refuseCommittingLogRows(false);
        // The message says that the files are in the folder but that the database took none of
        // their rows.
        QVERIFY2(message.startsWith("Pliki XML są już w katalogu " + out.path() + "/xml, ale baza danych nie przyjęła ich wpisów"),
                 qPrintable(message));
        QVERIFY2(message.contains("(Aktualizacja nie powiodła się z powodu przekroczenia ograniczenia")
                     && !message.contains("constraint", Qt::CaseInsensitive) && !message.contains("statement", Qt::CaseInsensitive),
                 qPrintable(message)); // the server's reason in Polish, not its English
        // Only the first batch's files exist, because the run stopped at that batch's commit. Each
        // of them must be named in the message after a CRLF.
        QCOMPARE(xmlFiles().size(), 2); // the first batch's, published before its commit
        for (const QString& file : xmlFiles())
            QVERIFY2(message.contains("\r\n" + file), qPrintable(file));
        QCOMPARE(committedAnswer(databaseFile(), "SELECT COUNT(*) FROM tblDeklaracje"), 0);
        QCOMPARE(committedAnswer(databaseFile(), "SELECT COUNT(*) FROM kdtPityZ"), 0);
        // Nothing of the batch was committed, and the run's connection has no transaction left
        // open.
        QCOMPARE(count("SELECT @@TRANCOUNT"), 0);
    }

    // With every marked person refused nothing is written, and the closing
    // message says so instead of announcing files.
    void aRunWithEveryPersonRefusedSaysNoFileWasMade_data()
    {
        QTest::addColumn<int>("storage");
        QTest::addColumn<QString>("collective");
        for (const QString& collective : {QString(), QStringLiteral("Zbiorczy")}) {
            const QString kind = collective.isEmpty() ? QStringLiteral("per person, ") : QStringLiteral("collective, ");
            QTest::newRow(qPrintable(kind + "file and database")) << 0 << collective;
            QTest::newRow(qPrintable(kind + "file")) << 1 << collective;
            QTest::newRow(qPrintable(kind + "database")) << 2 << collective;
        }
    }
    void aRunWithEveryPersonRefusedSaysNoFileWasMade()
    {
        QFETCH(int, storage);
        QFETCH(QString, collective);
        // The only marked person lacks a birth date, so every storage kind and both file kinds
        // refuse everyone.
        markPersons("#Osoby11", "11", "2");
        run("UPDATE tblPracownicy SET DataUrodzenia = NULL WHERE JK = 1 AND NrEto = 2");
        DialogScript dialog;
        const XmlRunOutcome outcome =
            RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, storage, collective), ids.environment());
        run("UPDATE tblPracownicy SET DataUrodzenia = '1978-03-20 00:00:00.000' WHERE JK = 1 AND NrEto = 2");
        QCOMPARE(xmlFiles(), QStringList());
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ"), 0);
        QCOMPARE(outcome.reportFileUid, QString());
        QCOMPARE(outcome.refusedPersons, QStringList({"Kowalczyk Agnieszka (nr 2): Data urodzenia"}));
        QCOMPARE(dialog.requests().size(), 1);
        const QString told = dialog.requests().last().text;
        // The single message starts with the "no XML file was made" text and lists the refusal. It
        // must not contain "powstały", the word of the message announcing files.
        QVERIFY2(told.startsWith("\r\nNie powstał żaden plik XML  !!!"), qPrintable(told));
        QVERIFY(told.contains("Kowalczyk Agnieszka (nr 2): Data urodzenia"));
        QVERIFY(!told.contains("powstały"));
    }

    // A personnel number that would put the file elsewhere, or name another, is
    // refused with the person named; the others are written in the folder.
    void hostilePersonnelNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("parent folder") << "../../poza";
        QTest::newRow("sub-folder") << "a/b";
        QTest::newRow("two dots") << "..";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("drive") << "C:poza";
        QTest::newRow("control character") << "2\n3";
        QTest::newRow("absolute") << "/poza";
    }
    // The personnel number is a whole number in the work database, which refuses
    // anything else as the server does; the file name is checked all the same.
    void hostilePersonnelNumbersAreRefused()
    {
        QFETCH(QString, number);
        // Every hostile number must make the per-person base name unsafe, while the plain number 2
        // must not.
        QVERIFY(IsUnsafeFileName(PerPersonXmlBaseName(DeclarationWindow::Pit11, 2023, number)));
        QVERIFY(!IsUnsafeFileName(PerPersonXmlBaseName(DeclarationWindow::Pit11, 2023, QStringLiteral("2"))));
        // The column refuses the text itself, so person 2 keeps its number.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, setPersonColumn(2, "NrEto", number));
        QCOMPARE(count("SELECT COUNT(*) FROM tblPracownicy WHERE JK = 1 AND NrEto = 2"), 1);
    }

    // A value beyond the schema's limits refuses the person with the field named;
    // one at the limit is written and the file validates.
    void valuesBeyondTheSchemasLimitsAreRefused_data()
    {
        QTest::addColumn<QString>("collective");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal"); // empty: written
        // Each row gives the column to set, the value and the refusal expected, where an empty
        // refusal means the person is written. Limits count characters, not bytes, so 50 'Ł' (two
        // bytes each in UTF-8) is still written.
        QTest::newRow("surname of 120") << "" << "Nazwisko" << QString(120, 'K') << "Nazwisko (najwyżej 81 znaków)";
        QTest::newRow("surname as long as its column") << "" << "Nazwisko" << QString(50, 'K') << "";
        QTest::newRow("surname of letters with diacritics") << "" << "Nazwisko" << QString(50, QChar(0x0141)) << "";
        QTest::newRow("surname of 82, collective") << "Zbiorczy" << "Nazwisko" << QString(82, 'K') << "Nazwisko (najwyżej 81 znaków)";
        QTest::newRow("town of 57") << "" << "Miasto" << QString(57, 'M') << "Miejscowość (najwyżej 56 znaków)";
        QTest::newRow("house number of 10") << "" << "NrDomu" << "1234567890" << "Nr domu (najwyżej 9 znaków)";
        QTest::newRow("birth date as text") << "" << "DataUrodzenia" << "1 stycznia 1985" << "Data urodzenia (to nie jest data)";
        QTest::newRow("birth date that is no day") << "" << "DataUrodzenia" << "1985-02-30" << "Data urodzenia (to nie jest data)";
        QTest::newRow("birth date, collective") << "Zbiorczy" << "DataUrodzenia" << "1 stycznia 1985" << "Data urodzenia (to nie jest data)";
    }
    void valuesBeyondTheSchemasLimitsAreRefused()
    {
        QFETCH(QString, collective);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        markPersons("#Osoby11", "11", "2");
        QVariant held;
        try {
            // A value the column refuses already must be one that the run would refuse too. The
            // test ends there.
            held = setPersonColumn(2, column, value);
        } catch (const data::DatabaseError&) {
            // the work database's column refuses it already, as the server does
            QVERIFY(!refusal.isEmpty());
            return;
        }
        DialogScript dialog;
        const XmlRunOutcome outcome = RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1, collective), ids.environment());
        // The old value is restored right after the run, before the checks.
        setPersonColumn(2, column, held);
        if (refusal.isEmpty()) {
            QCOMPARE(outcome.refusedPersons, QStringList());
            QCOMPARE(xmlFiles().size(), 1);
            const QString errors = schemaErrors(xmlPath(xmlFiles().first()));
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
            return;
        }
        QCOMPARE(outcome.refusedPersons.size(), 1);
        // The refusal ends with the person's number, the field's Polish name and its limit or
        // reason.
        QVERIFY2(outcome.refusedPersons.first().endsWith("(nr 2): " + refusal), qPrintable(outcome.refusedPersons.first()));
        QVERIFY(dialog.requests().last().text.contains(refusal));
        QCOMPARE(count("SELECT COUNT(*) FROM kdtPityZ"), 0);
        // Per person, a refused person leaves no file. For a collective run, only the missing log
        // row is checked.
        if (collective.isEmpty())
            QCOMPARE(xmlFiles(), QStringList());
    }

    // Copies that killed runs staged go with the next run into the folder; a
    // live run's copy and files that are not the program's stay.
    void leftoversOfKilledRunsGoWithTheNextRun()
    {
        QDir().mkpath(out.path() + "/xml");
        // This live StagedFiles object stays alive through the run, so its copy belongs to a run
        // still in progress.
        files::StagedFiles live;
        live.stage(xmlPath("Pit11_2023_9.xml"), "w toku");
        const QStringList staged = QDir(out.path() + "/xml").entryList(QDir::Files);
        QCOMPARE(staged.size(), 1);
        QProcess ended;
        ended.start("true");
        QVERIFY(ended.waitForStarted());
        const QString endedPid = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        QString killed = staged.first();
        // The digits after "r27-" in the live copy's name are replaced by the ended process's id,
        // and the name is moved to Pit11_2023_1.xml. The result reads as a copy staged by a run
        // that was killed.
        killed.replace(QRegularExpression("^Pit11_2023_9\\.xml\\.r27-\\d+-"), "Pit11_2023_1.xml.r27-" + endedPid + "-");
        QVERIFY(killed != staged.first());
        // One name ends in ".<pid>.tmp" without the r27 mark and one is unrelated. Neither follows
        // the run's naming, so both must stay.
        const QStringList others = {"Pit11_2023_2.xml." + endedPid + ".tmp", "notatki.tmp"};
        const QStringList planted = others + QStringList{killed};
        for (const QString& name : planted) {
            QFile file(xmlPath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml");
        }
        DialogScript dialog;
        QVERIFY(RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 1), ids.environment()).finished);
        const QStringList left = QDir(out.path() + "/xml").entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Only the killed run's copy is gone. The live copy, the two foreign files and the new
        // declarations remain, listed in name order.
        QCOMPARE(left, QStringList({"Pit11_2023_1.xml", "Pit11_2023_2.xml", "Pit11_2023_2.xml." + endedPid + ".tmp",
                                    "Pit11_2023_3.xml", staged.first(), "notatki.tmp"}));
    }

    // A payer's value that no document could hold stops the run before any
    // file, with the field and its limit named in Polish.
    void aPayerNameBeyondItsLimitStopsTheRunWithTheFieldNamed_data()
    {
        QTest::addColumn<QString>("collective");
        QTest::newRow("per person") << "";
        QTest::newRow("collective") << "Zbiorczy";
    }
    void aPayerNameBeyondItsLimitStopsTheRunWithTheFieldNamed()
    {
        QFETCH(QString, collective);
        const QVariant held = scalar("SELECT NazwaFirmy FROM kdsParametry WHERE JK = 1");
        data::Command rename(connection());
        rename.setCommandText("UPDATE kdsParametry SET NazwaFirmy = :v WHERE JK = 1");
        // 241 characters is one more than the payer's name may hold. The old name is restored
        // right after the run.
        rename.parameters().setValue("v", QString(241, u'Ł'));
        rename.execute();
        DialogScript dialog;
        const XmlRunOutcome outcome =
            RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, 0, collective), ids.environment());
        rename.parameters().setValue("v", held);
        rename.execute();
        QVERIFY(!outcome.finished);
        QCOMPARE(dialog.requests().size(), 1);
        QCOMPARE(dialog.requests()[0].caption, QString(" U W A G A !!!"));
        // The single warning names the field and its limit, then says that no file was made.
        // Nothing at all is written or stored.
        QCOMPARE(dialog.requests()[0].text, QString("\r\nDanych płatnika formularz nie przyjmie: Nazwa firmy (najwyżej 240 znaków)\r\n"
                                                    "Nie powstał żaden plik XML  !!!"));
        QCOMPARE(xmlFiles(), QStringList());
        QCOMPARE(count("SELECT COUNT(*) FROM tblDeklaracje") + count("SELECT COUNT(*) FROM kdtPityZ"), 0);
    }

    // Every PIT-11 person of the demo, and of a copy holding the cases the
    // tax authority's types refuse, gets a file valid against the stand-ins and
    // both official sets, or is refused with the field named.
    void everyDemoFileIsValidOrThePersonRefused_data()
    {
        QTest::addColumn<QString>("collective");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("demo, per person") << "" << false;
        QTest::newRow("demo, collective") << "Zbiorczy" << false;
        QTest::newRow("damaged copy, per person") << "" << true;
        QTest::newRow("damaged copy, collective") << "Zbiorczy" << true;
    }
    void everyDemoFileIsValidOrThePersonRefused()
    {
        QFETCH(QString, collective);
        QFETCH(bool, damaged);
        QVariant heldOffice, heldSurname;
        if (damaged) {
            // A damaged copy removes person 1's tax office and gives person 2 a surname of control
            // characters, both in unit 1.
            heldOffice = setPersonColumn(1, "UrzSkarbowyID", QVariant());
            heldSurname = setPersonColumn(2, "Nazwisko", QString("\x01\x02\x03"));
        }
        // The guard restores both values even when a QVERIFY below leaves the test early.
        const auto restore = qScopeGuard([&] {
            if (damaged) {
                setPersonColumn(1, "UrzSkarbowyID", heldOffice);
                setPersonColumn(2, "Nazwisko", heldSurname);
            }
        });
        for (int unit : {1, 2}) {
            QDir(out.path() + "/xml").removeRecursively();
            run("DELETE FROM tblDeklaracje");
            run("DELETE FROM kdtPityZ");
            run("DELETE FROM #Osoby11");
            // Marks every PIT-11 person of the unit for 2023, replacing the marking made by init.
            run("INSERT INTO #Osoby11 (UID, ID, Osoba, NrEto, tak) SELECT k.UID_tblPracownicy, k.ID, p.Nazwisko, p.NrEto, 'tak' "
                "FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy "
                "WHERE k.JK = " + QString::number(unit) + " AND k.Rok = 2023 AND k.Typ = '11'");
            const int marked = count("SELECT COUNT(*) FROM #Osoby11");
            QVERIFY2(marked > 0, qPrintable(QString("unit %1 has no PIT-11 person").arg(unit)));
            XmlRunRequest r = request(DeclarationWindow::Pit11, 0, collective);
            r.unit = unit;
            DialogScript dialog;
            const XmlRunOutcome outcome = RunXmlDeclarations(connection(), r, ids.environment());
            for (const QString& refusal : outcome.refusedPersons)
                QVERIFY2(QRegularExpression("\\(nr \\d+\\): [^()]+( \\(.+\\))?$").match(refusal).hasMatch(), qPrintable(refusal));
            if (collective.isEmpty()) { // the schemas at hand are those of the PIT-11 (27) document
                for (const QString& file : xmlFiles()) {
                    const QString errors = schemaErrors(xmlPath(file));
                    QVERIFY2(errors.isEmpty(), qPrintable(file + ":\n" + errors));
                }
            }
            // Per person, each written person is a file. In a collective run each is a log row,
            // and together with the refused persons they must account for every marked one.
            const int written = collective.isEmpty() ? xmlFiles().size() : count("SELECT COUNT(*) FROM kdtPityZ");
            QCOMPARE(written + outcome.refusedPersons.size(), marked);
            if (damaged && unit == 1) {
                // With the damaged copy, unit 1 must refuse person 1 for the missing tax office
                // and person 2 for the surname.
                QVERIFY(outcome.refusedPersons.filter(QRegularExpression("\\(nr 1\\): Urząd skarbowy \\(nie podano\\)$")).size() == 1);
                QVERIFY(outcome.refusedPersons.filter(QRegularExpression("\\(nr 2\\): Nazwisko \\(")).size() == 1);
            }
        }
    }

    // The runs the edge tests go through: per person and collective, each to
    // a file alone and to a file and the database.
    static void edgeRuns()
    {
        // Gives the four combinations of per-person or collective with storage 0 or 1, shared by
        // the edge tests' data functions.
        QTest::addColumn<QString>("collective");
        QTest::addColumn<int>("storage");
        for (const QString& collective : {QString(), QStringLiteral("Zbiorczy")})
            for (const int storage : {0, 1})
                QTest::addRow("%s, %s", collective.isEmpty() ? "per person" : "collective",
                              storage == 0 ? "file and database" : "file only")
                    << collective << storage;
    }

    // A disk that fills up at any byte of the run (a file, a copy, a journal):
    // no committed row names a file that is not whole, every file without its
    // row is named in the message, and the message names the files that
    // failed; the next start leaves no copy or journal behind.
    void aDiskThatFillsUpAnywhereLosesNoFileUnsaid_data() { edgeRuns(); }
    void aDiskThatFillsUpAnywhereLosesNoFileUnsaid()
    {
        QFETCH(QString, collective);
        QFETCH(int, storage);
        markPersons("#Osoby11", "11", "1, 2, 3, 4");
        XmlRunEnvironment environment = ids.environment();
        environment.personsPerCommit = 2;
        bool everythingFitted = false;
        // The room grows by 700 bytes each round, from 0 until the run finishes. Each round first
        // clears what the last one wrote, and more than 200000 bytes fails the test.
        for (qint64 room = 0; !everythingFitted; room += 700) {
            QVERIFY2(room < 200000, "the run never fitted");
            clearRun();
            DialogScript dialog;
            QString message;
            {
                // The full disk lasts only for this block. The checks and the next start that
                // follow can write again.
                const files::SimulatedFullDisk full(room);
                try {
                    everythingFitted = RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, storage, collective),
                                                          environment).finished;
                } catch (const std::exception& failure) {
                    message = QString::fromUtf8(failure.what());
                }
            }
            if (everythingFitted)
                break;
            QVERIFY2(message.startsWith(QStringLiteral("Nie można zapisać")), qPrintable(message));
            QVERIFY2(message.contains(QLatin1String(".xml")), qPrintable(message)); // the files that failed are named
            // A file that kept its row was written, so it must not appear in the message as a file
            // without a row.
            const QStringList recorded = recordedFiles();
            for (const QString& file : recorded)
                QVERIFY2(!message.contains(QStringLiteral("\r\n") + file), qPrintable(file + " has its row but was named in:\n" + message + "\nrecorded: " + recorded.join(u',')));
            // Whatever the message does not name must be reported by the next start, after which
            // only declarations remain.
            verifyNothingLostAtTheEdge(message + nextStart());
        }
    }

    // The program killed at any step of the run (a child process stops dead):
    // while staging a file, when a batch's files are in place and its rows not
    // yet committed, or at the question whether to replace a stored file.
    // Every committed row names a whole file, every file without its row is
    // named at the next start, and nothing else of the run is left.
    void aRunKilledAtAnyStepLosesNoFileUnsaid_data()
    {
        QTest::addColumn<QString>("collective");
        QTest::addColumn<int>("storage");
        QTest::addColumn<QString>("step"); // "stage <k>", "published <k>", "question"
        for (const QString& collective : {QString(), QStringLiteral("Zbiorczy")}) {
            const QString kind = collective.isEmpty() ? QStringLiteral("per person") : QStringLiteral("collective");
            for (const int storage : {0, 1}) {
                const QString where = storage == 0 ? QStringLiteral("file and database") : QStringLiteral("file only");
                // Per-person runs of four persons with batches of 2 also stop at their third
                // staging and their second batch. Only storage 0 asks about stored files, so only
                // those runs get the question step.
                QStringList steps = {QStringLiteral("stage 1"), QStringLiteral("published 1")};
                if (collective.isEmpty())
                    steps << QStringLiteral("stage 3") << QStringLiteral("published 2");
                if (storage == 0)
                    steps << QStringLiteral("question");
                for (const QString& step : steps)
                    QTest::newRow(qPrintable(kind + ", " + where + ", " + step)) << collective << storage << step;
            }
        }
    }
    void aRunKilledAtAnyStepLosesNoFileUnsaid()
    {
        QFETCH(QString, collective);
        QFETCH(int, storage);
        QFETCH(QString, step);
        markPersons("#Osoby11", "11", "1, 2, 3, 4");
        if (step == QLatin1String("question")) {
            // For the question step, every file the run will write is already stored, so the run
            // asks before replacing it.
            const QStringList stored = collective.isEmpty()
                                           ? QStringList{"Pit11_2023_1.xml", "Pit11_2023_2.xml", "Pit11_2023_3.xml", "Pit11_2023_4.xml"}
                                           : QStringList{"Zbiorczy.xml"};
            for (const QString& file : stored)
                run("INSERT INTO tblDeklaracje (JK, Modul, DataW, Typ, Okres, Plik, Zawartosc) VALUES (1, 'R27-Movit', '2024-01-01', '"
                    + QString(collective.isEmpty() ? "PIT-11" : "PIT-11Z") + "', '2023', '" + file + "', 'stary')");
        }
        XmlRunEnvironment environment = ids.environment();
        environment.personsPerCommit = 2;
        // The number after the space is the step's count, for example 3 for "stage 3". "question"
        // has no number and gives 0, which is not used.
        const int at = step.section(u' ', 1).toInt();
        int staged = 0;
        int published = 0;
        const auto write = environment.stageFile;
        environment.stageFile = [&](files::StagedFiles& files, const QString& path, const QByteArray& bytes) {
            // The real staging runs first, so the child stops with its copy written but not yet
            // moved into place.
            write(files, path, bytes);
            if (step.startsWith(QLatin1String("stage")) && ++staged == at)
                ::_exit(0); // its copy written, not yet in place
        };
        environment.published = [&] {
            if (step.startsWith(QLatin1String("published")) && ++published == at)
                ::_exit(0);
        };
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                DialogScript dialog;
                // A request whose buttons value is 12 is a question. The child stops when the
                // first one is asked.
                dialog.whenAsked([](const DialogRequest& asked) {
                    if (asked.buttons == 12)
                        ::_exit(0);
                });
                RunXmlDeclarations(connection(), request(DeclarationWindow::Pit11, storage, collective), environment);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the run did not stop at the step");
        // After the child has stopped, the next start must report every file that lacks its row
        // and leave nothing else behind.
        verifyNothingLostAtTheEdge(nextStart());
    }
};

// Provides main, which runs every private slot of TestXmlRun as a test.
QTEST_MAIN(TestXmlRun)
#include "tst_xml_run.moc"
