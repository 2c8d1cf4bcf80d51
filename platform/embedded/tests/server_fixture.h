/*
 * Builds a server folder inside a temporary directory, holding one login and two work databases,
 * and registers a provider that serves procedure texts from a fixed table. The constructor calls
 * clearRegistries() before adding its own provider, then creates the login and both databases.
 * Tests construct one Server and open each Connection through open(), which points the connection
 * at the embedded backend for this folder. run() executes raw SQL on a handle while a database is
 * being created and turns any SQLite failure into an exception.
 */
#pragma once
// A small embedded server in a temporary folder: two work databases and a few
// stand-in procedures, for the data-access tests.

#include "platform/data/connection.h"
#include "platform/embedded/embedded_server.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <sqlite3.h>

namespace fixture {

// Parent gets IDs 1 and 2. Child's third row leaves amount, date and flag NULL, so cases can
// compare filled and null values. Pelny is computed from Opis with '!' appended.
inline const char* const Schema = R"(
CREATE TABLE Parent (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(20) NOT NULL);
CREATE TABLE Child (
  UID UNIQUEIDENTIFIER PRIMARY KEY,
  ParentID INT REFERENCES Parent(ID),
  Kwota MONEY,
  Data DATETIME,
  Opis VARCHAR(50) NOT NULL,
  Flaga BIT,
  Pelny VARCHAR(60) GENERATED ALWAYS AS (Opis || '!') VIRTUAL);
CREATE TABLE ProcLog (Name TEXT, Value TEXT, WasNull INT);
INSERT INTO Parent VALUES (1, 'Pierwszy'), (2, 'Drugi');
INSERT INTO Child (UID, ParentID, Kwota, Data, Opis, Flaga) VALUES
  ('{00000000-0000-0000-0000-00000000000A}', 1, 1234.5678, '2022-03-31 00:00:00.000', 'alfa', 1),
  ('{00000000-0000-0000-0000-00000000000B}', 1, 0.01, '2021-01-05 08:30:00.000', 'beta', 0),
  ('{00000000-0000-0000-0000-00000000000C}', 2, NULL, NULL, 'gamma', NULL);
)";

inline const QHash<QString, QString>& procedures()
{
    // Built once on first use and shared by every Server. Keys are lowercase because the provider
    // lowers the name it is asked for, so "T_LIST" finds t_list.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("t_list"), QStringLiteral(
             "-- @ParentID int\n"
             "SELECT c.*, p.Name AS ParentName FROM Child c LEFT JOIN Parent p ON p.ID = c.ParentID\n"
             "WHERE @ParentID IS NULL OR c.ParentID = @ParentID ORDER BY c.Opis")},
        {QStringLiteral("t_record"), QStringLiteral(
             "-- @A int\n"
             "-- @B varchar(10) = 'dflt'\n"
             "-- @C uniqueidentifier\n"
             "DELETE FROM ProcLog;\n"
             "INSERT INTO ProcLog VALUES ('A', @A, @A IS NULL);\n"
             "INSERT INTO ProcLog VALUES ('B', @B, @B IS NULL);\n"
             "INSERT INTO ProcLog VALUES ('C', @C, @C IS NULL);\n"
             "SELECT Name, Value, WasNull FROM ProcLog ORDER BY Name")},
        {QStringLiteral("t_required"), QStringLiteral("-- @X int REQUIRED\nSELECT @X AS X")},
        {QStringLiteral("t_maketemp"), QStringLiteral(
             "-- @N int\n"
             "CREATE TEMP TABLE IF NOT EXISTS \"#Osoby\" (N int);\n"
             "INSERT INTO \"#Osoby\" VALUES (@N)")},
        {QStringLiteral("t_readtemp"), QStringLiteral("SELECT N FROM \"#Osoby\" ORDER BY N")},
        {QStringLiteral("t_beyond_money"), QStringLiteral("SELECT 930000000000000.5 AS Kwota")},
    };
    return texts;
}

class Server {
public:
    Server()
    {
        data::sqlite::clearRegistries();
        data::sqlite::addProcedureProvider([](const QString& name) -> std::optional<QString> {
            auto it = procedures().constFind(name.toLower());
            // Unknown names yield nullopt, not an empty text.
            return it == procedures().constEnd() ? std::nullopt : std::optional<QString>(*it);
        });
        data::sqlite::ServerFolder folder(path());
        // The login is stored as ADAM while open() signs in as "adam", so tests can check that the
        // server reports its own spelling.
        folder.create(QStringLiteral("ADAM"), QStringLiteral("tajne"), true, data::sqlite::PasswordCost::Minimal);
        folder.createDatabase(QStringLiteral("TESTDB"), [](sqlite3* db) { run(db, Schema); });
        folder.createDatabase(QStringLiteral("OTHERDB"), [](sqlite3* db) { run(db, "CREATE TABLE Other (A INT);"); });
    }

    // The folder lives one level below the temporary directory. file("TESTDB") gives
    // <path>/TESTDB.sqlite, which the concurrency tests open with raw SQLite handles.
    QString path() const { return m_dir.path() + QStringLiteral("/serwer"); }
    QString file(const QString& db) const { return path() + u'/' + db + QStringLiteral(".sqlite"); }

    // Opens `connection` as ADAM on the database.
    void open(data::Connection& connection, const QString& database = QStringLiteral("TESTDB"),
              const QString& password = QStringLiteral("tajne"), int lockWaitMs = -1) const
    {
        data::ConnectionParams params;
        params.server = QStringLiteral("(wbudowany)");
        params.user = QStringLiteral("adam");
        params.password = password;
        params.database = database;
        connection.setParams(params);
        connection.open(data::sqlite::makeEmbeddedBackend({path(), lockWaitMs}));
    }

    // Runs a case of the shared tables (check() of the case's namespace) on a
    // connection of its own, so that it sees nothing an earlier case left.
    template <class Case>
    void checkOnItsOwnConnection(const Case& shared) const
    {
        data::Connection connection;
        open(connection);
        // check is unqualified, so argument-dependent lookup finds it in the namespace of Case.
        check(connection, shared);
    }

    static void run(sqlite3* db, const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is copied into a QString before sqlite3_free releases SQLite's buffer.
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            throw std::runtime_error(text.toStdString());
        }
    }

private:
    // QTemporaryDir removes the folder and its database files when the Server is destroyed.
    QTemporaryDir m_dir;
};

} // namespace fixture
