// Failures of the embedded server: SQL Server's numbers and texts in the
// connection's error list, a clean exception, and nothing half-written.

#include "platform/data/dataset.h"
#include "server_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <sodium.h>

using data::DataSet;
using data::FieldType;

namespace {

// Each test drives the embedded server into one failure and checks what the connection files and
// throws, and what is left on disk afterwards. init builds a fresh fixture Server and opens
// `connection` on it for every test function and data row, so a tampered or corrupted file never
// reaches the next test. provoke turns each Case into one failing command, procedure call, or data
// set post or delete, and errorMapping checks the first record of connection->errors() against a
// table of error number, native SQL Server number and text. The login tests open a second
// Connection instead, one of them with a hook that receives every hash a password is checked
// against. Two helpers read and rewrite master.sqlite directly through sqlite3.
enum class Case {
    DuplicateKey, NullColumn, MissingParent, ReferencedParent, BadDate, UnknownProcedure, MissingParameter,
    SyntaxError, KeywordSyntaxError, PostDuplicateKey, PostMissingParent, PostNullColumn, PostVanishedRow,
    PostBadDate, DeleteVanishedRow, UnknownProcedureParameter, BadDateInSql, AmountBeyondMoney,
};

} // namespace

// Lets QTest data columns and QFETCH carry a Case.
Q_DECLARE_METATYPE(Case)

class TestEmbeddedErrors : public QObject {
    Q_OBJECT

private:
    // Replaced by init for every test function and data row, so files changed by one test do not
    // reach the next.
    std::unique_ptr<fixture::Server> server;

    // Rebuilds the logins without the NOT NULL of the hash, and sets ADAM's hash.
    static void tamperLogins(const QString& masterFile, const QString& hashSql)
    {
        sqlite3* master = nullptr;
        // QCOMPARE returns only from this helper on failure, so the test that called it records
        // the failure but keeps running.
        QCOMPARE(sqlite3_open(masterFile.toUtf8().constData(), &master), SQLITE_OK);
        // SQLite cannot drop a NOT NULL constraint in place, so the table is renamed, recreated
        // with a nullable password_hash, and refilled. INSERT ... SELECT * only works while the
        // new table has the old columns in the same order. hashSql is pasted in as SQL text, which
        // is why the data rows pass the literals NULL and ''.
        const QByteArray sql = "ALTER TABLE r27_logins RENAME TO old_logins;"
                               "CREATE TABLE r27_logins (name TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT,"
                               "                         sysadmin INTEGER NOT NULL DEFAULT 0);"
                               "INSERT INTO r27_logins SELECT * FROM old_logins; DROP TABLE old_logins;"
                               "UPDATE r27_logins SET password_hash = " + hashSql.toUtf8() + " WHERE name = 'ADAM';";
        fixture::Server::run(master, sql.constData());
        sqlite3_close(master);
    }

    // Reads ADAM's stored hash straight from master.sqlite without going through the server;
    // returns an empty array when there is no row or the hash is NULL.
    static QByteArray adamsHash(const QString& masterFile)
    {
        sqlite3* master = nullptr;
        sqlite3_open(masterFile.toUtf8().constData(), &master);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(master, "SELECT password_hash FROM r27_logins WHERE name = 'ADAM'", -1, &select, nullptr);
        QByteArray hash;
        // sqlite3_column_text gives a null pointer for a NULL value, so the copy is skipped then;
        // an empty-string hash also ends as an empty array.
        if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_text(select, 0))
            hash = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        sqlite3_finalize(select);
        sqlite3_close(master);
        return hash;
    }
    // Opened by init; every helper below runs on it, so its error list is what errorMapping
    // inspects.
    std::unique_ptr<data::Connection> connection;

    // values[i] is bound to the i-th parameter the command already holds after setCommandText, so
    // values must not outnumber those parameters. With no values, as in every call here, nothing
    // is bound.
    void command(const QString& sql, QVariantList values = {})
    {
        data::Command cmd(connection.get());
        cmd.setCommandText(sql);
        for (int i = 0; i < values.size(); ++i)
            cmd.parameters().at(i).setValue(values[i]);
        cmd.execute();
    }

    // At most one Integer parameter is added, and only when param is non-empty, so a call without
    // param reaches the server with no arguments.
    void procedure(const QString& name, const QString& param = QString(), const QVariant& value = QVariant())
    {
        data::Command cmd(connection.get());
        cmd.setCommandType(data::CommandType::StoredProcedure);
        cmd.setCommandText(name);
        if (!param.isEmpty())
            cmd.parameters().add(param, FieldType::Integer).setValue(value);
        cmd.execute();
    }

    // Sorting by Opis makes the first row the same on every run; failedPostKeepsTheRowInEdit reads
    // it back as 'alfa'. setUpdateTable names the table that post and deleteRecord write to.
    std::unique_ptr<DataSet> children(const QString& columns = QStringLiteral("*"))
    {
        auto ds = std::make_unique<DataSet>(connection.get());
        ds->setCommandText(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Child ORDER BY Opis"));
        ds->setUpdateTable(QStringLiteral("Child"));
        ds->open();
        return ds;
    }

    // Returns the first field of the first row as an integer, which serves both for counts and for
    // reading back one value such as ParentID.
    int count(const QString& sql)
    {
        DataSet ds(connection.get());
        ds.setCommandText(sql);
        ds.open();
        return ds.field(0).asInteger();
    }

    // Every case is expected to throw data::DatabaseError; if control comes back, errorMapping
    // fails the row. Data sets are local, so unwinding destroys them.
    void provoke(Case c)
    {
        switch (c) {
        case Case::DuplicateKey:
            // IDENTITY_INSERT lets an explicit ID through, and the expected duplicate-key message
            // shows that ID 1 already exists.
            return command(QStringLiteral("SET IDENTITY_INSERT Parent ON INSERT INTO Parent (ID, Name) VALUES (1, 'x')"));
        case Case::NullColumn:
            return command(QStringLiteral("INSERT INTO Parent (Name) VALUES (NULL)"));
        case Case::MissingParent:
            // Parent 9 does not exist, so the foreign key to Parent refuses the row.
            return command(QStringLiteral("INSERT INTO Child (UID, ParentID, Opis) VALUES ('{1}', 9, 'x')"));
        case Case::ReferencedParent:
            // Child rows still point at Parent 1, so the delete is refused by the same foreign key
            // from the other side.
            return command(QStringLiteral("DELETE FROM Parent WHERE ID = 1"));
        case Case::BadDate:
        {
            data::Command cmd(connection.get());
            cmd.setCommandText(QStringLiteral("UPDATE Child SET Data = :d"));
            // The parameter is typed DateTime, and the expected result is the server's conversion
            // error 241 for a 31 February.
            cmd.param(QStringLiteral("d")).type = FieldType::DateTime;
            cmd.param(QStringLiteral("d")).setValue(QStringLiteral("31-02-2022"));
            cmd.execute();
            return;
        }
        case Case::BadDateInSql:
            // The same conversion failure raised inside the SQL text itself, with no parameter
            // involved.
            return command(QStringLiteral("UPDATE Child SET Data = convert(datetime, 'luty 2022')"));
        case Case::UnknownProcedure:
            // The expected text names the procedure without its ';1' suffix.
            return procedure(QStringLiteral("pl_Nieznana;1"));
        case Case::MissingParameter:
            return procedure(QStringLiteral("t_Required;1"));
        case Case::UnknownProcedureParameter:
            // @Y is supplied as an Integer, but t_Required declares no such parameter.
            return procedure(QStringLiteral("t_Required;1"), QStringLiteral("@Y"), 1);
        case Case::AmountBeyondMoney:
            return procedure(QStringLiteral("t_beyond_money;1"));
        case Case::SyntaxError:
            // The parenthesis is never closed; this row and the next are matched by their numbers
            // only.
            return command(QStringLiteral("SELECT * FROM Child WHERE (Opis = 'a'"));
        case Case::KeywordSyntaxError:
            return command(QStringLiteral("SELECT * FROM WHERE"));
        case Case::PostDuplicateKey: {
            auto ds = children();
            ds->append();
            // The expected PK_Child message shows that this UID is already taken.
            ds->field(QStringLiteral("UID")).setValue(QStringLiteral("{00000000-0000-0000-0000-00000000000A}"));
            ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("dup"));
            return ds->post();
        }
        case Case::PostMissingParent: {
            auto ds = children();
            ds->edit();
            // No Parent 99 exists, so posting the edited first row hits the foreign key.
            ds->field(QStringLiteral("ParentID")).setValue(99);
            return ds->post();
        }
        case Case::PostNullColumn: {
            auto ds = children();
            ds->edit();
            // Clearing the field sends NULL for Opis, which Child does not allow.
            ds->field(QStringLiteral("Opis")).clear();
            return ds->post();
        }
        case Case::PostVanishedRow: {
            auto ds = children();
            // The row is deleted behind the data set's back after it was read, so the UPDATE that
            // post sends finds no row to change.
            command(QStringLiteral("DELETE FROM Child WHERE Opis = 'alfa'"));
            ds->edit();
            // Any change to Kwota is enough to make post send an UPDATE.
            ds->field(QStringLiteral("Kwota")).setValue(QVariant::fromValue(Currency::fromUnits(6)));
            return ds->post();
        }
        case Case::PostBadDate: {
            // Here Data comes from a literal in the select list, yet with the update table set,
            // post still sends the date text to Child.
            auto ds = children(QStringLiteral("UID, Opis, '' AS Data"));
            ds->edit();
            ds->field(QStringLiteral("Data")).setValue(QStringLiteral("31-02-2022"));
            return ds->post();
        }
        case Case::DeleteVanishedRow: {
            auto ds = children();
            // As with the vanished post, the row is gone before deleteRecord; the expected text is
            // the same 'for updating' message.
            command(QStringLiteral("DELETE FROM Child WHERE Opis = 'alfa'"));
            return ds->deleteRecord();
        }
        }
    }

private Q_SLOTS:
    // The connection opens with the fixture's defaults; the expected messages show the database is
    // TESTDB.
    void init()
    {
        server = std::make_unique<fixture::Server>();
        connection = std::make_unique<data::Connection>();
        server->open(*connection);
    }
    void cleanup()
    {
        // The connection is released first, while the server it talks to still exists.
        connection.reset();
        server.reset();
    }

    // number is the error number compared as hex text, and native is the SQL Server number. An
    // empty description means the text is not compared.
    void errorMapping_data()
    {
        QTest::addColumn<Case>("failure");
        QTest::addColumn<quint32>("number");
        QTest::addColumn<int>("native");
        QTest::addColumn<QString>("description");

        // Failed commands mostly report 0x80040E14, while the same constraint failures reached
        // through a data set post report 0x80040E2F. Date conversion, the missing parameter and
        // the money overflow each carry their own number.
        QTest::newRow("command: primary key") << Case::DuplicateKey << 0x80040E14u << 2627
            << "Violation of PRIMARY KEY constraint 'PK_Parent'. Cannot insert duplicate key in object 'Parent'.";
        QTest::newRow("command: not null") << Case::NullColumn << 0x80040E14u << 515
            << "Cannot insert the value NULL into column 'Name', table 'TESTDB.dbo.Parent'; column does not allow nulls. INSERT fails.";
        QTest::newRow("command: foreign key") << Case::MissingParent << 0x80040E14u << 547
            << "INSERT statement conflicted with COLUMN FOREIGN KEY constraint 'FK_Child_Parent'. The conflict occurred in database 'TESTDB', table 'Parent', column 'ID'.";
        QTest::newRow("command: referenced row") << Case::ReferencedParent << 0x80040E14u << 547
            << "DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_Child_Parent'. The conflict occurred in database 'TESTDB', table 'Child', column 'ParentID'.";
        QTest::newRow("command: date text") << Case::BadDate << 0x80040E07u << 241
            << "Syntax error converting datetime from character string.";
        QTest::newRow("command: date text in SQL") << Case::BadDateInSql << 0x80040E07u << 241
            << "Syntax error converting datetime from character string.";
        QTest::newRow("unknown procedure") << Case::UnknownProcedure << 0x80040E14u << 2812
            << "Could not find stored procedure 'pl_Nieznana'.";
        QTest::newRow("missing parameter") << Case::MissingParameter << 0x80040E10u << 201
            << "Procedure 't_Required' expects parameter '@X', which was not supplied.";
        QTest::newRow("parameter not declared") << Case::UnknownProcedureParameter << 0x80040E14u << 8145
            << "@Y is not a parameter for procedure t_Required.";
        // a product of 10 000 beyond a 64-bit integer would have wrapped around to a negative amount
        QTest::newRow("amount beyond money") << Case::AmountBeyondMoney << 0x80040E57u << 8115
            << "Arithmetic overflow error converting expression to data type money.";
        // The texts of syntax errors are not compared, so these rows pass an empty description.
        QTest::newRow("syntax") << Case::SyntaxError << 0x80040E14u << 170 << QString();
        QTest::newRow("syntax at keyword") << Case::KeywordSyntaxError << 0x80040E14u << 156 << QString();
        QTest::newRow("post: primary key") << Case::PostDuplicateKey << 0x80040E2Fu << 2627
            << "Violation of PRIMARY KEY constraint 'PK_Child'. Cannot insert duplicate key in object 'Child'.";
        QTest::newRow("post: foreign key") << Case::PostMissingParent << 0x80040E2Fu << 547
            << "UPDATE statement conflicted with COLUMN FOREIGN KEY constraint 'FK_Child_Parent'. The conflict occurred in database 'TESTDB', table 'Parent', column 'ID'.";
        QTest::newRow("post: not null") << Case::PostNullColumn << 0x80040E2Fu << 515
            << "Cannot insert the value NULL into column 'Opis', table 'TESTDB.dbo.Child'; column does not allow nulls. UPDATE fails.";
        // An update and a delete of a vanished row share the number 0x80040E38, native 32 and one
        // text.
        QTest::newRow("post: row gone") << Case::PostVanishedRow << 0x80040E38u << 32
            << "Row cannot be located for updating. Some values may have been changed since it was last read.";
        QTest::newRow("post: date text") << Case::PostBadDate << 0x80040E07u << 241
            << "Syntax error converting datetime from character string.";
        QTest::newRow("delete: row gone") << Case::DeleteVanishedRow << 0x80040E38u << 32
            << "Row cannot be located for updating. Some values may have been changed since it was last read.";
    }

    void errorMapping()
    {
        QFETCH(Case, failure);
        QFETCH(quint32, number);
        QFETCH(int, native);
        QFETCH(QString, description);
        // Counted before provoking, so the final check can show that the failure wrote nothing.
        const int children = count(QStringLiteral("SELECT count(*) FROM Child"));
        try {
            provoke(failure);
            // Reached only when provoke returned without throwing.
            QFAIL("no error");
        } catch (const data::DatabaseError& error) {
            // The exception carries exactly the records the connection filed.
            QCOMPARE(error.records(), connection->errors());
        }
        const data::ProviderErrorList& errors = connection->errors();
        QVERIFY(!errors.isEmpty());
        // Compared as hex text, so a mismatch shows readable numbers in the log.
        QCOMPARE(QString::number(errors[0].number, 16), QString::number(number, 16));
        QCOMPARE(errors[0].nativeError, native);
        QCOMPARE(errors[0].source, QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
        if (!description.isEmpty())
            QCOMPARE(errors[0].description, description);
        // Primary key, NOT NULL and foreign key failures must carry SQLSTATE 23000 and exactly one
        // further record, whose native number is 3621.
        if (native == 2627 || native == 515 || native == 547) {
            QCOMPARE(errors[0].sqlState, QStringLiteral("23000"));
            QCOMPARE(errors.size(), 2);
            QCOMPARE(errors[1].nativeError, 3621);
        }
        // The vanished-row cases delete a Child row on purpose before failing; for every other
        // case, Child must still hold the rows counted at the start.
        if (failure != Case::DeleteVanishedRow && failure != Case::PostVanishedRow)
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Child")), children);
        // After clearErrors the list must be empty.
        connection->clearErrors();
        QVERIFY(connection->errors().isEmpty());
    }

    // A refused post leaves the data set in Edit with the user's values, so the same record can be
    // corrected and posted. The second post writes ParentID 2 to the 'alfa' row, which the count
    // then reads back.
    void failedPostKeepsTheRowInEdit()
    {
        auto ds = children();
        ds->edit();
        ds->field(QStringLiteral("ParentID")).setValue(99);
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, ds->post());
        QCOMPARE(ds->state(), DataSet::State::Edit);
        ds->field(QStringLiteral("ParentID")).setValue(2);
        ds->post();
        QCOMPARE(count(QStringLiteral("SELECT ParentID FROM Child WHERE Opis = 'alfa'")), 2);
    }

    void wrongPasswordFailsLoginAndCreatesNothing()
    {
        // Listing the folder before and after shows that a refused login creates no file.
        const QStringList before = QDir(server->path()).entryList(QDir::Files);
        data::Connection other;
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, server->open(other, QStringLiteral("TESTDB"), QStringLiteral("zle")));
        QVERIFY(!other.connected());
        // value(0) gives a default record when the list is empty, so a missing error fails the
        // comparison instead of crashing.
        QCOMPARE(QString::number(other.errors().value(0).number, 16), QStringLiteral("80040e4d"));
        QCOMPARE(other.errors().value(0).description, QStringLiteral("Login failed for user 'adam'."));
        QCOMPARE(QDir(server->path()).entryList(QDir::Files), before);
    }

    // Every refusal checks the password against one hash: an unknown login, or a
    // row with no hash (a tampered master.sqlite), against a dummy at the cost of
    // the program's own hashes, so that it takes as long as a wrong password.
    void refusedLoginChecksOnePassword_data()
    {
        // With an empty storedHash, master.sqlite stays as the fixture made it.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("storedHash"); // SQL for ADAM's password_hash; empty: as made
        QTest::addColumn<bool>("againstDummy");
        // A wrong password is checked against the real stored hash; in the other three rows there
        // is no usable hash, so a dummy must be used.
        QTest::newRow("wrong password") << "adam" << QString() << false;
        QTest::newRow("unknown login") << "EWA" << QString() << true;
        QTest::newRow("login without a hash") << "adam" << "NULL" << true;
        QTest::newRow("login with an empty hash") << "adam" << "''" << true;
    }
    // The test's own connection is released before master.sqlite is rewritten.
    void refusedLoginChecksOnePassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, storedHash);
        QFETCH(bool, againstDummy);
        connection.reset();
        const QString masterFile = server->path() + QStringLiteral("/master.sqlite");
        if (!storedHash.isEmpty())
            tamperLogins(masterFile, storedHash);
        // Read after tampering, so in the NULL and '' rows stored is empty.
        const QByteArray stored = adamsHash(masterFile);

        QList<QByteArray> checked;
        data::Connection other;
        data::ConnectionParams params;
        params.server = QStringLiteral("(WBUDOWANY)");
        params.user = user;
        params.password = QStringLiteral("zle");
        other.setParams(params);
        // The backend is built here rather than through the fixture, so that the third member can
        // be a hook that records every hash the server checks the password against.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 other.open(data::sqlite::makeEmbeddedBackend(
                                     {server->path(), 0, [&](const char* hash) { checked.append(QByteArray(hash)); }})));
        QCOMPARE(other.errors().value(0).nativeError, 18456);
        QCOMPARE(other.errors().value(0).description, QStringLiteral("Login failed for user '%1'.").arg(user));
        // There is exactly one hash check for every refusal, whether the login exists or not.
        QCOMPARE(checked.size(), 1);
        if (againstDummy) {
            QVERIFY(checked[0] != stored);
            QVERIFY(sodium_init() >= 0);
            // sodium_init returns 1 when libsodium is already set up, hence >= 0.
            // crypto_pwhash_str_needs_rehash returns 0 only for a valid hash string made with
            // these very limits, so the dummy costs as much as a hash made at the interactive
            // limits.
            QCOMPARE(crypto_pwhash_str_needs_rehash(checked[0].constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                    crypto_pwhash_MEMLIMIT_INTERACTIVE),
                     0);
        } else {
            // A wrong password for an existing login is checked against that login's own stored
            // hash.
            QCOMPARE(checked[0], stored);
        }
    }

    // An empty folder cannot be served. The failure is the generic 0x80004005, its text names the
    // folder, and nothing is created in it.
    void folderWithoutServerFailsAsConnectionError()
    {
        QTemporaryDir empty;
        data::Connection other;
        data::ConnectionParams params;
        params.server = QStringLiteral("(WBUDOWANY)");
        params.user = QStringLiteral("adam");
        other.setParams(params);
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, other.open(data::sqlite::makeEmbeddedBackend({empty.path(), -1})));
        QCOMPARE(QString::number(other.errors().value(0).number, 16), QStringLiteral("80004005"));
        QVERIFY(other.errors().value(0).description.contains(empty.path()));
        QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
    }

    void corruptDatabaseFileFailsCleanly()
    {
        {
            // The inner scope closes the QFile, so all 4096 bytes are written before the server
            // opens the file.
            QFile file(server->file(QStringLiteral("OTHERDB")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        // The bytes overwrite OTHERDB, so SQLite rejects it with 'not a database'.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, connection->executeText(QStringLiteral("Use OTHERDB")));
        QCOMPARE(QString::number(connection->errors().value(0).number, 16), QStringLiteral("80004005"));
        QVERIFY(connection->errors().value(0).description.contains(QStringLiteral("not a database")));
        // The failed Use leaves the session in TESTDB with its three Child rows still readable.
        QCOMPARE(connection->currentDatabase(), QStringLiteral("TESTDB"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Child")), 3);

        data::Connection other;
        // A fresh login straight to OTHERDB fails with the same number.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, server->open(other, QStringLiteral("OTHERDB")));
        QCOMPARE(QString::number(other.errors().value(0).number, 16), QStringLiteral("80004005"));
    }

    void lockedDatabaseWaitsBoundedThenFails()
    {
        data::Connection waiting;
        // The last argument is the lock wait, here 20 ms; that parameter is named lockWaitMs in
        // the files tests.
        server->open(waiting, QStringLiteral("TESTDB"), QStringLiteral("tajne"), 20);
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(server->file(QStringLiteral("TESTDB")).toUtf8().constData(), &holder), SQLITE_OK);
        // The raw handle takes an exclusive transaction on TESTDB's file, so the insert cannot get
        // its lock within the wait and fails with native 1222.
        fixture::Server::run(holder, "BEGIN EXCLUSIVE; INSERT INTO Parent VALUES (50, 'held');");
        data::Command insert(&waiting);
        insert.setCommandText(QStringLiteral("INSERT INTO Parent (Name) VALUES ('waiting')"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, insert.execute());
        QCOMPARE(waiting.errors().value(0).nativeError, 1222);
        // The rollback removes the held row 50, and the refused insert wrote nothing, so the count
        // is 0.
        fixture::Server::run(holder, "ROLLBACK;");
        sqlite3_close(holder);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent WHERE ID = 50 OR Name = 'waiting'")), 0);
        insert.execute(); // the connection goes on working
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent WHERE Name = 'waiting'")), 1);
    }

    // The r27master catalogue can be read through the session, but password_hash reads as NULL.
    // Writes to it are refused, with native 229 for the update. sysdatabases still lists databases
    // after the refused delete.
    void serverCatalogueHidesPasswordsAndRefusesChanges()
    {
        data::DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT name, password_hash FROM r27master.r27_logins"));
        ds.open();
        QVERIFY(!ds.isEmpty());
        QVERIFY(ds.field(QStringLiteral("password_hash")).isNull());
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 connection->executeText(QStringLiteral("UPDATE r27master.r27_logins SET sysadmin = 1")));
        QCOMPARE(connection->errors().value(0).nativeError, 229);
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 connection->executeText(QStringLiteral("DELETE FROM r27master.r27_databases")));
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM sysdatabases")) > 0);
    }

    void closedConnectionRefusesWork()
    {
        connection->close();
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, connection->executeText(QStringLiteral("SELECT 1")));
        // After close, any command fails with the generic 0x80004005.
        QCOMPARE(QString::number(connection->errors().value(0).number, 16), QStringLiteral("80004005"));
    }
};

// Provides main without a GUI application.
QTEST_GUILESS_MAIN(TestEmbeddedErrors)
#include "tst_embedded_errors.moc"
