// The ODBC backend's code path run for real through unixODBC and the SQLite
// ODBC driver.

#include "platform/data/dataset.h"
#include "platform/data/odbc/diagnostics.h"
#include "platform/data/tests/concurrent_edit_cases.h"
#include "platform/data/tests/forward_read_cases.h"
#include "requests.h"
#include "sqlite_driver.h"

#include <QtTest/QtTest>

using namespace data;
using namespace odbc_test;

class TestSqliteDriver : public QObject {
    Q_OBJECT
private:
    // Holds the database file, and is removed together with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<Backend> m_backend;

    // Every test uses the same path; init deletes the file first.
    QString file() const { return m_dir.filePath(QStringLiteral("test.db")); }
    ExecuteResult run(const QString& sql, QList<Parameter> parameters = {})
    {
        return m_backend->execute(textRequest(sql, std::move(parameters)));
    }
    // Returns the error that was thrown. If nothing was thrown, qFail records a failure at this
    // helper and an empty error is returned.
    DatabaseError failure(const QString& sql, QList<Parameter> parameters = {})
    {
        try {
            run(sql, std::move(parameters));
        } catch (const DatabaseError& error) {
            return error;
        }
        QTest::qFail("no error", __FILE__, __LINE__);
        return DatabaseError({});
    }
    // First cell of the first result set, decoded as the given type.
    QVariant single(const ExecuteResult& result, FieldType type = FieldType::Unknown)
    {
        const ResultSet& set = result.resultSets.at(0);
        return set.rows.value(set.rows.cell(0, 0), type);
    }

private Q_SLOTS:
    // Qt runs init before each test and each data row. Every row therefore starts with an empty
    // file and a new backend, which is why tables such as v and emp can be created without
    // checking for them first.
    void init()
    {
        QFile::remove(file());
        m_backend = sqliteOdbcBackend(file());
        m_backend->open(ConnectionParams{});
        QVERIFY(m_backend->isOpen());
    }
    // Drops the backend after each test, so the file is released before the next init removes it.
    void cleanup() { m_backend.reset(); }

    void boundValueComesBackAsItsType_data()
    {
        QTest::addColumn<QString>("columnType");
        QTest::addColumn<QVariant>("value");
        // FieldType is held as an int in the data column. Rows with Unknown give the parameter no
        // explicit type.
        QTest::addColumn<int>("paramType");
        QTest::addColumn<QVariant>("expected");
        const auto unknown = int(FieldType::Unknown);
        QTest::newRow("integer") << "INTEGER" << QVariant(-42) << unknown << QVariant(qlonglong(-42));
        // 9007199254740993 is 2^53 + 1, which no double can hold, so it comes back exact only if
        // the value never passes through floating point.
        QTest::newRow("bigint") << "BIGINT" << QVariant(qlonglong(9007199254740993LL)) << unknown
                                << QVariant(qlonglong(9007199254740993LL));
        QTest::newRow("bit true") << "BIT" << QVariant(true) << unknown << QVariant(true);
        QTest::newRow("bit false") << "BIT" << QVariant(false) << int(FieldType::Boolean) << QVariant(false);
        QTest::newRow("float") << "FLOAT" << QVariant(1.25) << unknown << QVariant(1.25);
        QTest::newRow("money exact") << "MONEY" << QVariant::fromValue(Currency::fromScaled(123456789012345))
                                     << unknown << QVariant::fromValue(Currency::fromScaled(123456789012345));
        QTest::newRow("negative decimal") << "DECIMAL(19,4)" << QVariant::fromValue(Currency::fromScaled(-1))
                                          << unknown << QVariant::fromValue(Currency::fromScaled(-1));
        // The text "1234,56", with a decimal comma, is bound as Currency and stored as 1234.56,
        // which is 12345600 scaled by 10000.
        QTest::newRow("amount from text") << "DECIMAL(19,4)" << QVariant(QStringLiteral("1234,56"))
                                          << int(FieldType::Currency) << QVariant::fromValue(Currency::fromScaled(12345600));
        const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
        QTest::newRow("datetime with ms") << "DATETIME" << QVariant(stamp) << unknown << QVariant(stamp);
        // A DATE column comes back as a QDateTime at midnight.
        QTest::newRow("date") << "DATE" << QVariant(QDate(1999, 12, 31)) << unknown
                              << QVariant(QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
        QTest::newRow("unicode") << "NVARCHAR(50)" << QVariant(QStringLiteral("Zażółć gęślą jaźń € 𝄞")) << unknown
                                 << QVariant(QStringLiteral("Zażółć gęślą jaźń € 𝄞"));
        // A bound value is never read as SQL: the quote and the comment marker come back
        // unchanged, and table v survives.
        QTest::newRow("quotes stay data") << "TEXT" << QVariant(QStringLiteral("'); DROP TABLE v; --")) << unknown
                                          << QVariant(QStringLiteral("'); DROP TABLE v; --"));
        QTest::newRow("empty text") << "TEXT" << QVariant(QString(u""_qs)) << unknown << QVariant(QString(u""_qs));
        QTest::newRow("long text") << "TEXT" << QVariant(QString(20000, u'ą')) << unknown << QVariant(QString(20000, u'ą'));
        // 10000 bytes followed by a zero byte; the value must come back whole, trailing NUL
        // included.
        QTest::newRow("binary") << "BLOB" << QVariant(QByteArray(10000, '\x01') + QByteArray(1, '\0'))
                                << unknown << QVariant(QByteArray(10000, '\x01') + QByteArray(1, '\0'));
        // For the NULL rows only nullness is compared, since no value is expected.
        QTest::newRow("null int") << "INTEGER" << QVariant() << int(FieldType::Integer) << QVariant();
        QTest::newRow("null text") << "NVARCHAR(5)" << QVariant() << unknown << QVariant();
        QTest::newRow("null money") << "MONEY" << QVariant() << int(FieldType::Currency) << QVariant();
        QTest::newRow("null datetime") << "DATETIME" << QVariant() << int(FieldType::DateTime) << QVariant();
    }
    void boundValueComesBackAsItsType()
    {
        QFETCH(QString, columnType);
        QFETCH(QVariant, value);
        QFETCH(int, paramType);
        QFETCH(QVariant, expected);
        // The column type of the current row is placed into the CREATE statement as text.
        run(QStringLiteral("CREATE TABLE v (x %1)").arg(columnType));
        const ExecuteResult insert = run(QStringLiteral("INSERT INTO v (x) VALUES (:x)"),
                                         {param(QStringLiteral("x"), value, FieldType(paramType))});
        QCOMPARE(insert.rowsAffected, 1);
        const ExecuteResult read = run(QStringLiteral("SELECT x FROM v"));
        QCOMPARE(read.resultSets.size(), std::size_t(1));
        QCOMPARE(read.resultSets[0].rows.rowCount(), 1);
        const QVariant got = single(read);
        // Nullness is compared first, so that a NULL against a value fails here; the values are
        // compared only when one is expected.
        QCOMPARE(got.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(got, expected);
    }

    void columnsAreTypedByTheServersTypeNames()
    {
        // Each column's FieldType must follow its declared type name: MONEY gives Currency,
        // UNIQUEIDENTIFIER gives Guid, BIT gives Boolean.
        run(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, amount MONEY, uid UNIQUEIDENTIFIER, "
                           "flag BIT, name NVARCHAR(20), at DATETIME)"));
        run(QStringLiteral("INSERT INTO t VALUES (1, '10.5', '6f9619ff-8b86-d011-b42d-00c04fc964ff', 1, 'a', '2024-01-02 03:04:05')"));
        const ExecuteResult result = run(QStringLiteral("SELECT * FROM t"));
        const ResultSet& set = result.resultSets.at(0);
        const QList<FieldType> types{FieldType::Integer, FieldType::Currency, FieldType::Guid,
                                     FieldType::Boolean, FieldType::Text, FieldType::DateTime};
        for (int c = 0; c < types.size(); ++c)
            QCOMPARE(set.columns[c].type, types[c]);
        QCOMPARE(set.columns[0].baseTable, QStringLiteral("t"));
        // NVARCHAR(20) reports a size of 20.
        QCOMPARE(set.columns[4].size, 20);
        // The text '10.5' is read back as Currency 105000, that is 10.5 with four decimals.
        QCOMPARE(set.rows.value(set.rows.cell(0, 1), FieldType::Currency).value<Currency>(), Currency::fromScaled(105000));
        QCOMPARE(set.rows.value(set.rows.cell(0, 2), FieldType::Guid).toString(),
                 QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    }

    void markersBecomeQuestionMarksOutsideLiterals()
    {
        // :a becomes "A" and :B matches parameter b, giving "B". The literal ':b', the quoted ":a"
        // and both comments keep their markers. The result is "A" + ":b" + "B" + ":a" = "A:bB:a".
        const ExecuteResult result = run(
            QStringLiteral("SELECT :a || ':b' || :B || \":a\" /* :c */ -- :c\n"),
            {param(QStringLiteral("a"), QStringLiteral("A")), param(QStringLiteral("b"), QStringLiteral("B"))});
        // "\":a\"" is an identifier to SQL Server; SQLite reads an unknown one as a string.
        QCOMPARE(single(result).toString(), QStringLiteral("A:bB:a"));
    }

    void markerWithoutParameterIsNull()
    {
        // A marker with no parameter behind it is bound as NULL, so "IS NULL" yields true.
        QVERIFY(single(run(QStringLiteral("SELECT :missing IS NULL"))).toBool());
    }

    void serverErrorKeepsItsRecordWithoutDriverPrefix()
    {
        // A single record whose description starts with SQLite's own message, with no driver
        // prefix in front of it; source and SQL state are checked as well.
        const DatabaseError error = failure(QStringLiteral("SELECT nosuch FROM nowhere"));
        QCOMPARE(error.records().size(), 1);
        const ProviderErrorRecord& record = error.records().first();
        QCOMPARE(record.number, hresult::CommandError);
        QVERIFY2(record.description.startsWith(QLatin1String("no such table")), qPrintable(record.description));
        QCOMPARE(record.source, ProviderSource);
        QCOMPARE(record.sqlState, QStringLiteral("HY000"));
    }

    void missingDriverIsProviderNotFound()
    {
        // A driver name that is not installed: open must fail with ProviderNotFound, name that
        // driver and leave the backend closed.
        auto backend = sqliteOdbcBackend(file(), QStringLiteral("No Such Driver"));
        try {
            backend->open(ConnectionParams{});
            QFAIL("opened");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.records().first().number, odbc::hresult::ProviderNotFound);
            QVERIFY2(error.records().first().description.contains(QLatin1String("No Such Driver")),
                     qPrintable(error.records().first().description));
        }
        QVERIFY(!backend->isOpen());
    }

    void closedBackendRefusesStatements()
    {
        // Once closed, any statement fails with an Unspecified record.
        m_backend->close();
        QVERIFY(!m_backend->isOpen());
        QCOMPARE(failure(QStringLiteral("SELECT 1")).records().first().number, hresult::Unspecified);
    }

    void describeTableGivesKeysAndTypes()
    {
        // A two-column key: a and b must both be flagged as primary key, and the MONEY column c
        // must be typed Currency and writable.
        run(QStringLiteral("CREATE TABLE k (a INTEGER, b NVARCHAR(10), c MONEY, PRIMARY KEY (a, b))"));
        const QList<TableColumn> columns = m_backend->describeTable(QStringLiteral("k"));
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].name, QStringLiteral("a"));
        QVERIFY(columns[0].primaryKey && columns[1].primaryKey && !columns[2].primaryKey);
        QCOMPARE(columns[2].type, FieldType::Currency);
        QVERIFY(columns[2].writable);
    }

    // A row deleted behind the data set's back is not written: the update hits no
    // row, which the data set reports as 80040E38.
    void updateOfAVanishedRowIsRowChanged()
    {
        run(QStringLiteral("CREATE TABLE emp (id INTEGER PRIMARY KEY, name NVARCHAR(40))"));
        run(QStringLiteral("INSERT INTO emp VALUES (1, 'A')"));
        // The driver must report 0 rows for an UPDATE that matches nothing; the data set below
        // relies on this count to detect the vanished row.
        QCOMPARE(run(QStringLiteral("UPDATE emp SET name = 'B' WHERE id = 99")).rowsAffected, 0);
        Connection connection;
        // The test's own backend is dropped before the connection opens its own backend on the
        // same file.
        m_backend.reset();
        connection.open(sqliteOdbcBackend(file()));
        DataSet set(&connection);
        set.setCommandText(QStringLiteral("SELECT id, name FROM emp"));
        set.open();
        // Runs on the same connection after the data set has loaded row 1, so the row the data set
        // holds is gone from the table.
        connection.executeText(QStringLiteral("DELETE FROM emp"));
        set.edit();
        set.field(QStringLiteral("name")).setValue(QStringLiteral("mine"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, set.post());
        QCOMPARE(connection.errors().first().number, hresult::RowChanged);
    }

    void connectionKeepsNoPasswordAfterLogin()
    {
        m_backend.reset();
        Connection connection;
        // The password comes from a connection string. After login, neither the parameters nor the
        // string may still hold it.
        connection.setConnectionString(QStringLiteral("Data Source=srv;User ID=JAN;Password=tajne;"));
        connection.open(sqliteOdbcBackend(file()));
        QVERIFY(connection.params().password.isEmpty());
        QVERIFY(!connection.connectionString().contains(QLatin1String("tajne")));

        Connection failed;
        failed.setConnectionString(QStringLiteral("Data Source=srv;User ID=JAN;Password=tajne;"));
        // The password must be cleared even when open fails.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, failed.open(sqliteOdbcBackend(file(), QStringLiteral("No Such Driver"))));
        QVERIFY(failed.params().password.isEmpty());
    }

    // An amount the server computed has more decimals than the data set keeps; the
    // row is found by its key all the same, whichever field was edited.
    void amountComputedByTheServerIsEditedAndSaved_data()
    {
        QTest::addColumn<QString>("computation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        // 0.1 + 0.2 is computed in floating point, 1234.56 * 0.0976 is 120.494656 and 1234.56 / 7
        // has even more decimals. Each stored value has more than the data set's four decimals.
        QTest::newRow("sum of literals, amount edited") << "0.1 + 0.2" << "pay" << "pay = 7.5";
        QTest::newRow("amount times rate, amount edited") << "pay * rate" << "pay" << "pay = 7.5";
        QTest::newRow("quotient, amount edited") << "pay / 7" << "pay" << "pay = 7.5";
        // With only the name edited, pay keeps the server's product, so the stored check repeats
        // that product.
        QTest::newRow("amount times rate, name edited") << "pay * rate" << "name"
                                                        << "name = 'Kowalska' AND pay = 1234.56 * 0.0976";
    }

    void amountComputedByTheServerIsEditedAndSaved()
    {
        QFETCH(QString, computation);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        run(QStringLiteral("CREATE TABLE emp (id INTEGER PRIMARY KEY, name NVARCHAR(40), pay DECIMAL(19,4), rate DECIMAL(12,6))"));
        run(QStringLiteral("INSERT INTO emp VALUES (1, 'Kowalski', 1234.56, 0.0976)"));
        // The computation of the current row is appended as SQL text, so the server computes the
        // stored amount.
        run(QStringLiteral("UPDATE emp SET pay = ") + computation);
        Connection connection;
        m_backend.reset();
        connection.open(sqliteOdbcBackend(file()));
        DataSet set(&connection);
        set.setCommandText(QStringLiteral("SELECT id, name, pay FROM emp"));
        set.open();
        QCOMPARE(set.field(QStringLiteral("pay")).type(), FieldType::Currency);
        set.edit();
        // 75000 scaled is 7.5, the value that the "pay = 7.5" checks expect.
        if (field == u"pay")
            set.field(field).setValue(QVariant::fromValue(Currency::fromScaled(75000)));
        else
            set.field(field).setValue(QStringLiteral("Kowalska"));
        set.post();
        DataSet check(&connection);
        // Exactly one row may match, and only if the post found the row by its key and wrote the
        // edited field.
        check.setCommandText(QStringLiteral("SELECT COUNT(*) FROM emp WHERE ") + stored);
        check.open();
        QCOMPARE(check.field(0).asInteger(), 1);
    }

    // Two users save the same row through the ODBC path, each on a connection of its own.
    void secondSaveOfARowIsRefused_data() { edit_cases::addRows(); }
    void secondSaveOfARowIsRefused()
    {
        m_backend.reset();
        Connection own, other;
        // Two connections, each with its own backend on the same file, stand for the two users.
        own.open(sqliteOdbcBackend(file()));
        other.open(sqliteOdbcBackend(file()));
        edit_cases::createTable(own, QStringLiteral("Edycje"), QStringLiteral("varchar(30)"));
        edit_cases::check(own, other, QStringLiteral("Edycje"));
    }
    void saveAfterOwnSaveIsRefusedWhenTheOtherSaved_data() { edit_cases::addSecondSaveRows(); }
    void saveAfterOwnSaveIsRefusedWhenTheOtherSaved()
    {
        m_backend.reset();
        Connection own, other;
        own.open(sqliteOdbcBackend(file()));
        other.open(sqliteOdbcBackend(file()));
        edit_cases::createTable(own, QStringLiteral("Edycje"), QStringLiteral("varchar(30)"));
        edit_cases::checkSecondSave(own, other, QStringLiteral("Edycje"));
    }

    // Edited rows are written by the data set's generated statements, whose
    // ":p0" markers reach the driver as bound "?" parameters.
    void dataSetPostsThroughBoundParameters()
    {
        run(QStringLiteral("CREATE TABLE emp (id INTEGER PRIMARY KEY, name NVARCHAR(40), pay MONEY)"));
        run(QStringLiteral("INSERT INTO emp VALUES (1, 'Kowalski', '100.5')"));
        Connection connection;
        m_backend.reset();
        connection.open(sqliteOdbcBackend(file()));
        DataSet set(&connection);
        set.setCommandText(QStringLiteral("SELECT id, name, pay FROM emp ORDER BY id"));
        set.open();
        set.edit();
        // The quote, semicolon and comment marker go through bound parameters, so they are stored
        // as written; 12345678 scaled is 1234.5678.
        set.field(QStringLiteral("name")).setValue(QStringLiteral("Kowalska's; --"));
        set.field(QStringLiteral("pay")).setValue(Currency::fromScaled(12345678));
        set.post();
        // The appended row sets no pay, so its pay is NULL.
        set.append();
        set.field(QStringLiteral("id")).setValue(2);
        set.field(QStringLiteral("name")).setValue(QStringLiteral("Żak"));
        set.post();
        // Deletes row 1, so only the appended row, Żak with a NULL pay, is left for the check.
        set.first();
        set.deleteRecord();

        DataSet check(&connection);
        check.setCommandText(QStringLiteral("SELECT id, name, pay FROM emp ORDER BY id"));
        check.open();
        QCOMPARE(check.recordCount(), 1);
        QCOMPARE(check.field(QStringLiteral("name")).asString(), QStringLiteral("Żak"));
        QVERIFY(check.field(QStringLiteral("pay")).isNull());
    }

    // The ODBC path streams a forward read's rows as it fetches them: what a data set
    // would give, NULLs, amounts, dates and texts included.
    void forwardReadStreamsAsADataSet_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("every row") << "SELECT id, name, pay, born, rate FROM emp ORDER BY id";
        QTest::newRow("no row") << "SELECT id, name FROM emp WHERE id < 0";
        QTest::newRow("expressions") << "SELECT id * 2 AS twice, name || '!' AS shout FROM emp ORDER BY id";
    }
    void forwardReadStreamsAsADataSet()
    {
        QFETCH(QString, query);
        run(QStringLiteral("CREATE TABLE emp (id INTEGER PRIMARY KEY, name NVARCHAR(40), pay MONEY, born DATETIME, rate FLOAT)"));
        // Three rows: one full, one that is NULL apart from its key, and one with a small amount
        // and a late timestamp.
        run(QStringLiteral("INSERT INTO emp VALUES (1, 'Łukasz', '5200', '1980-03-05 00:00:00', 1.5)"));
        run(QStringLiteral("INSERT INTO emp VALUES (2, NULL, NULL, NULL, NULL)"));
        run(QStringLiteral("INSERT INTO emp VALUES (3, 'Żak', '0.0100', '2024-12-31 23:59:59', -2)"));
        Connection connection;
        m_backend.reset();
        connection.open(sqliteOdbcBackend(file()));
        // Kept in a local because the case refers to the query through a char pointer, which must
        // stay valid while check runs.
        const QByteArray text = query.toUtf8();
        forward_cases::check(connection, {"", "", text.constData()});
    }
};

QTEST_GUILESS_MAIN(TestSqliteDriver)
#include "tst_odbc_sqlite_driver.moc"
