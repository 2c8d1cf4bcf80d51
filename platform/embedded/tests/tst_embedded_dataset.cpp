// Data sets and commands on the embedded server: cursor, states, events,
// posting to the base table, parameters, values, the session's temporary tables.

#include "platform/data/dataset.h"
#include "platform/data/tests/identity_post_cases.h"
#include "server_fixture.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using data::DataSet;
using data::FieldType;

// Each private slot is one test case run against the embedded server, and each _data slot feeds
// rows to the case of the same name; the private helpers open their own data sets on the shared
// connection.
class TestEmbeddedDataSet : public QObject {
    Q_OBJECT

private:
    // The server and connection are rebuilt by init() and dropped by cleanup(), so rows one test
    // writes never reach the next.
    std::unique_ptr<fixture::Server> server;
    std::unique_ptr<data::Connection> connection;

    // Opens Child sorted by Opis, with where placed before ORDER BY: an empty where gives all
    // three rows (alfa, beta, gamma), and "WHERE 1 = 0" gives none. Posts go to Child, and rows
    // are found again by UID. The set holds the raw connection pointer, so it must be destroyed
    // before cleanup() resets the connection.
    std::unique_ptr<DataSet> children(const QString& where = QString())
    {
        auto ds = std::make_unique<DataSet>(connection.get());
        ds->setObjectName(QStringLiteral("qChild"));
        ds->setCommandText(QStringLiteral("SELECT * FROM Child ") + where + QStringLiteral(" ORDER BY Opis"));
        ds->setUpdateTable(QStringLiteral("Child"));
        ds->setKeyFields(QStringLiteral("UID"));
        ds->open();
        return ds;
    }

    // The first row's fields as text, joined by "/".
    QString row(const QString& sql)
    {
        DataSet ds(connection.get());
        ds.setCommandText(sql);
        ds.open();
        QStringList texts;
        // Reads whatever row open() leaves current. asString() gives each value in the text
        // formats the tests compare, e.g. "12,34" for an amount and "01-02-2023" for a date.
        for (int i = 0; i < ds.fieldCount(); ++i)
            texts << ds.field(i).asString();
        return texts.join(u'/');
    }

    QVariant scalar(const QString& sql)
    {
        DataSet ds(connection.get());
        ds.setCommandText(sql);
        ds.open();
        // Gives an invalid QVariant when the query returns no rows, so a caller using toInt() gets
        // 0 for an empty answer.
        return ds.isEmpty() ? QVariant() : ds.field(0).value();
    }

private Q_SLOTS:
    void init()
    {
        // Qt calls init() before each test function and before each data row, so every case starts
        // from the same two Parent and three Child rows.
        server = std::make_unique<fixture::Server>();
        connection = std::make_unique<data::Connection>();
        server->open(*connection);
    }
    void cleanup()
    {
        // Released in the reverse order of init(), connection first, so the connection never
        // outlives the server it was opened on.
        connection.reset();
        server.reset();
    }

    void opensWithTypedFieldsByName()
    {
        auto ds = children();
        // Three rows, with the cursor on the first: recNo counts from 1, and bof() is already true
        // right after open().
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(ds->recNo(), 1);
        QVERIFY(ds->bof());
        // Field lookup ignores case: "opis", "KWOTA" and "Kwota" all reach the same columns.
        QCOMPARE(ds->field(QStringLiteral("opis")).asString(), QStringLiteral("alfa"));
        QCOMPARE(ds->field(QStringLiteral("KWOTA")).type(), FieldType::Currency);
        QCOMPARE(ds->field(QStringLiteral("Kwota")).asCurrency(), Currency::fromScaled(12345678));
        // Currency is held scaled by 10^4: fromScaled(12345678) is 1234.5678, shown with a decimal
        // comma as "1234,5678".
        QCOMPARE(ds->field(QStringLiteral("Kwota")).asString(), QStringLiteral("1234,5678"));
        QCOMPARE(ds->field(QStringLiteral("Data")).asDateTime(), QDateTime(QDate(2022, 3, 31), QTime(0, 0)));
        QCOMPARE(ds->field(QStringLiteral("Data")).asString(), QStringLiteral("31-03-2022"));
        QCOMPARE(ds->field(QStringLiteral("Flaga")).asBoolean(), true);
        QCOMPARE(ds->field(QStringLiteral("Flaga")).asString(), QStringLiteral("True"));
        QCOMPARE(ds->field(QStringLiteral("UID")).asString(), QStringLiteral("{00000000-0000-0000-0000-00000000000A}"));
        // last() moves to gamma and sets eof() at once, without a move past the end. Gamma's Kwota
        // and Data are NULL, and they read back as an empty Currency and an invalid date.
        ds->last();
        QVERIFY(ds->eof());
        QVERIFY(ds->field(QStringLiteral("Kwota")).isNull());
        QCOMPARE(ds->field(QStringLiteral("Kwota")).asCurrency(), Currency());
        QVERIFY(!ds->field(QStringLiteral("Data")).asDateTime().isValid());
        // An unknown field name throws instead of answering a null field.
        QVERIFY_THROWS_EXCEPTION(data::DataSetError, ds->field(QStringLiteral("Brak")));
    }

    void appendEntersInsertWithUnknownRecNoAndPostReturnsToBrowse()
    {
        auto ds = children();
        int afterInsertCalls = 0;
        // append() calls the afterInsert hook once, after the new row exists, so the hook can fill
        // ParentID before the caller types anything.
        ds->afterInsert = [&](DataSet& d) {
            ++afterInsertCalls;
            d.field(QStringLiteral("ParentID")).setValue(2);
        };
        ds->append();
        QCOMPARE(ds->state(), DataSet::State::Insert);
        // While the new row is being inserted it has no position (recNo -1), and recordCount()
        // does not count it.
        QCOMPARE(ds->recNo(), -1);
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(afterInsertCalls, 1);
        // The key is typed without braces and in lower case; the query below finds it in the
        // braced upper-case form.
        ds->field(QStringLiteral("UID")).setValue(QStringLiteral("00000000-0000-0000-0000-0000000000dd"));
        ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("delta"));
        ds->field(QStringLiteral("Kwota")).setValue(QStringLiteral("12,34"));
        ds->field(QStringLiteral("Data")).setValue(QDate(2023, 2, 1));
        ds->post();
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), 4);
        // After post() the row is counted and current: 4 rows, with the cursor on the fourth.
        QCOMPARE(ds->recNo(), 4);
        QCOMPARE(row(QStringLiteral("SELECT Opis, ParentID, Kwota, Data FROM Child "
                                    "WHERE UID = '{00000000-0000-0000-0000-0000000000DD}'")),
                 QStringLiteral("delta/2/12,34/01-02-2023"));
    }

    void cancelOfNewRowLeavesNothing_data()
    {
        QTest::addColumn<bool>("atTheEnd");
        QTest::newRow("inserted before the row") << false;
        QTest::newRow("appended") << true;
    }
    // Nothing of the given-up row stays, and the cursor is back where it stood.
    void cancelOfNewRowLeavesNothing()
    {
        QFETCH(bool, atTheEnd);
        auto ds = children();
        // The cursor first moves to beta, so the check after cancel() also proves the cursor did
        // not fall back to row 1.
        ds->next();
        atTheEnd ? ds->append() : ds->insert();
        // rowCount() includes the pending row, while recordCount() stays at 3 until a post.
        QCOMPARE(ds->rowCount(), 4);
        ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("x"));
        // cancel() drops the pending row together with its typed Opis and writes nothing.
        ds->cancel();
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("beta"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Child")).toInt(), 3);
    }

    // The client copy of a new row takes the number the server gave it, so that
    // the row can be found again by its key; a number typed into the identity is
    // not written (SQL Server refuses it), the server's number replaces it.
    void newRowTakesTheNumberTheServerGave_data()
    {
        QTest::addColumn<QString>("keyFields");
        QTest::addColumn<QVariant>("typedId");
        QTest::addColumn<int>("expectedId");
        // Parent starts with two rows, so in every case the server numbers the new row 3.
        QTest::newRow("declared key") << "ID" << QVariant() << 3;
        // An empty key list leaves the set to find rows by the table's own key.
        QTest::newRow("the table's key") << "" << QVariant() << 3;
        // The typed 7 is not written: after post() ID reads 3, and the check finds the row under
        // 3.
        QTest::newRow("number typed") << "ID" << QVariant(7) << 3;
    }
    void newRowTakesTheNumberTheServerGave()
    {
        QFETCH(QString, keyFields);
        QFETCH(QVariant, typedId);
        QFETCH(int, expectedId);
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT * FROM Parent ORDER BY Name"));
        ds.setUpdateTable(QStringLiteral("Parent"));
        ds.setKeyFields(keyFields);
        ds.open();
        ds.append();
        if (typedId.isValid())
            ds.field(QStringLiteral("ID")).setValue(typedId);
        ds.field(QStringLiteral("Name")).setValue(QStringLiteral("Trzeci"));
        ds.post();
        QCOMPARE(ds.field(QStringLiteral("ID")).asInteger(), expectedId);
        QCOMPARE(scalar(QStringLiteral("SELECT Name FROM Parent WHERE ID = %1").arg(expectedId)).toString(),
                 QStringLiteral("Trzeci"));
    }

    // These rows and checks are shared with another test: addRows() defines the data rows, and
    // check() runs the current row against this connection.
    void newRowOfAnIdentityTableIsNumberedByTheServer_data() { identity_post_cases::addRows(); }
    void newRowOfAnIdentityTableIsNumberedByTheServer() { identity_post_cases::check(*connection); }

    // A work table's identity is the server's to give, as on SQL Server: a text names
    // a value for it only under IDENTITY_INSERT, and never changes it.
    void identityOfAWorkTableIsTheServers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        // error is the native error number the first error record must carry; 0 means the text
        // must run without raising.
        QTest::newRow("value named") << "INSERT INTO Parent (ID, Name) VALUES (7, 'Trzeci')" << 544;
        QTest::newRow("values of a query") << "INSERT INTO dbo.Parent (Name, ID) SELECT 'Trzeci', 7" << 544;
        // A single text turns IDENTITY_INSERT on and off around the insert, so only this row may
        // store ID 7.
        QTest::newRow("under IDENTITY_INSERT") << "SET IDENTITY_INSERT Parent ON INSERT INTO Parent (ID, Name) "
                                                  "VALUES (7, 'Trzeci') SET IDENTITY_INSERT Parent OFF"
                                               << 0;
        QTest::newRow("updated") << "UPDATE Parent SET ID = 7 WHERE ID = 2" << 8102;
        QTest::newRow("updated through a join") << "UPDATE p SET ID = 7 FROM Parent p WHERE p.ID = 2" << 8102;
    }
    void identityOfAWorkTableIsTheServers()
    {
        QFETCH(QString, text);
        QFETCH(int, error);
        int raised = 0;
        try {
            connection->executeText(text);
        } catch (const data::DatabaseError& e) {
            // Only the first record's native number is compared; raised stays 0 when nothing is
            // thrown.
            raised = e.records().front().nativeError;
        }
        QCOMPARE(raised, error);
        // A row with ID 7 exists only when no error was expected, so a refused text must leave the
        // table unchanged.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Parent WHERE ID = 7")).toInt(), error == 0 ? 1 : 0);
    }

    void editOnEmptySetStartsANewRow()
    {
        // The always-false condition gives an open set with no rows and no position.
        auto ds = children(QStringLiteral("WHERE 1 = 0"));
        QVERIFY(ds->isEmpty());
        QCOMPARE(ds->recNo(), -1);
        // With no row to edit, edit() switches to Insert instead of failing.
        ds->edit();
        QCOMPARE(ds->state(), DataSet::State::Insert);
    }

    void priorAtBeginningStaysAndReportsBof()
    {
        auto ds = children();
        int scrolls = 0;
        // afterScroll counts only real moves of the cursor.
        ds->afterScroll = [&](DataSet&) { ++scrolls; };
        ds->next();
        QVERIFY(!ds->bof());
        // Back on alfa at recNo 1, but bof() stays false because the cursor arrived by a move, not
        // by pushing past the start.
        ds->prior();
        QCOMPARE(ds->recNo(), 1);
        // A prior() on the first row does not move: recNo stays 1, bof() turns true and
        // afterScroll is not called, so scrolls is 2 (the next() and the first prior()).
        ds->prior();
        QVERIFY(ds->bof());
        QCOMPARE(ds->recNo(), 1);
        QCOMPARE(scrolls, 2);
        ds->next();
        ds->next();
        ds->next();
        // From row 1, two next() calls reach gamma, and the third sets eof() while recNo stays 3.
        QVERIFY(ds->eof());
        QCOMPARE(ds->recNo(), 3);
    }

    void locateFindsByValueAndBookmarkReturns()
    {
        auto ds = children();
        // The key is given in lower case and still matches gamma's UID.
        QVERIFY(ds->locate(QStringLiteral("UID"), QStringLiteral("{00000000-0000-0000-0000-00000000000c}")));
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("gamma"));
        const data::Bookmark mark = ds->bookmark();
        // Several fields are named with ";" and matched against values in the same order. ParentID
        // 1 together with Kwota 0.01 (fromScaled(100)) selects beta.
        QVERIFY(ds->locate(QStringLiteral("ParentID;Kwota"), {1, QVariant::fromValue(Currency::fromScaled(100))}));
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("beta"));
        // By default the match is exact and case-sensitive, so "ALFA" fails and the cursor stays
        // on beta.
        QVERIFY(!ds->locate(QStringLiteral("Opis"), QStringLiteral("ALFA")));
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("beta"));
        // With both options, "ALF" matches the start of "alfa" in any case, so the cursor moves to
        // row 1.
        QVERIFY(ds->locate(QStringLiteral("Opis"), QStringLiteral("ALF"),
                           unsigned(data::LocateOption::CaseInsensitive) | unsigned(data::LocateOption::PartialKey)));
        QCOMPARE(ds->recNo(), 1);
        // The bookmark taken on gamma brings the cursor back there after the other moves.
        ds->gotoBookmark(mark);
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("gamma"));
        ds->close();
        ds->open();
        ds->gotoBookmark(mark); // the same position after reopening
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("gamma"));
    }

    void procedureRowIsPostedToItsBaseTable()
    {
        DataSet ds(connection.get());
        // Rows come from a procedure, but updateTable and keyFields still send edits to Child,
        // found by UID.
        ds.setProcedure(QStringLiteral("t_List;1"));
        // Parameters are declared by hand, the return value first.
        ds.parameters().add(QStringLiteral("@RETURN_VALUE"), FieldType::Integer);
        ds.parameters().add(QStringLiteral("@ParentID"), FieldType::Integer);
        ds.setUpdateTable(QStringLiteral("Child"));
        ds.setKeyFields(QStringLiteral("UID"));
        // The parameter is looked up ignoring case.
        ds.param(QStringLiteral("@parentid")).setValue(1);
        ds.open();
        // With @ParentID 1 the procedure answers two rows, alfa first, with ParentName joined from
        // Parent.
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.field(QStringLiteral("ParentName")).asString(), QStringLiteral("Pierwszy"));
        ds.edit();
        // fromScaled(999900) is 99.99, which is read back as "99,99".
        ds.field(QStringLiteral("Kwota")).setValue(Currency::fromScaled(999900));
        ds.field(QStringLiteral("Flaga")).setValue(false);
        ds.post();
        QCOMPARE(row(QStringLiteral("SELECT Kwota, Flaga FROM Child WHERE Opis = 'alfa'")), QStringLiteral("99,99/False"));
        // A column of a join is not the base table's: never written.
        ds.edit();
        ds.field(QStringLiteral("ParentName")).setValue(QStringLiteral("inny"));
        ds.post();
        QCOMPARE(scalar(QStringLiteral("SELECT Name FROM Parent WHERE ID = 1")).toString(), QStringLiteral("Pierwszy"));
        // deleteRecord() removes the row from the client set and from Child.
        ds.deleteRecord();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Child")).toInt(), 2);
    }

    void computedColumnsAreNeverWritten()
    {
        auto ds = children();
        ds->edit();
        ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("omega"));
        // Pelny is derived by the server, so the typed value is dropped at post(); the server
        // gives "omega!" for Opis "omega".
        ds->field(QStringLiteral("Pelny")).setValue(QStringLiteral("ignored"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT Pelny FROM Child WHERE Opis = 'omega'")).toString(), QStringLiteral("omega!"));

        DataSet declared(connection.get());
        declared.setCommandText(QStringLiteral("SELECT UID, Opis FROM Child"));
        // A field declared Computed is read-only in the client, so setValue() throws during edit
        // instead of the value being dropped at post().
        declared.declareField(QStringLiteral("Opis"), FieldType::Text, 50, data::Computed);
        declared.open();
        declared.edit();
        QVERIFY_THROWS_EXCEPTION(data::DataSetError, declared.field(QStringLiteral("Opis")).setValue(QStringLiteral("x")));
    }

    // Half of a surrogate pair on its own is refused where the text is set, with the
    // field named, and the row keeps its text; a whole pair is kept as it is.
    void loneSurrogateIsRefusedAndNeverStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        // These are the two halves of one surrogate pair. Each case below leaves at least one half
        // unpaired, and code is the first lone half when the text is read from the left.
        const QChar high(0xD83D);
        const QChar low(0xDE00);
        QTest::newRow("high half at the end") << QStringLiteral("Kowal") + high << QStringLiteral("D83D");
        QTest::newRow("low half at the start") << low + QStringLiteral("Kowal") << QStringLiteral("DE00");
        // The low half comes first, so it cannot close a pair and DE00 is reported.
        QTest::newRow("halves in the wrong order") << QStringLiteral("a") + low + high << QStringLiteral("DE00");
        QTest::newRow("high half before a letter") << QStringLiteral("a") + high + QStringLiteral("b") << QStringLiteral("D83D");
        // The first two characters form a whole pair, and the trailing low half is the lone one.
        QTest::newRow("after a whole pair") << QString(high) + low + low << QStringLiteral("DE00");
    }
    void loneSurrogateIsRefusedAndNeverStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        auto ds = children(QStringLiteral("WHERE Opis = 'alfa'"));
        ds->edit();
        try {
            // setValue() must throw ConversionError; reaching QFAIL means the text was accepted.
            ds->field(QStringLiteral("Opis")).setValue(typed);
            QFAIL("the text was taken");
        } catch (const data::ConversionError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Pole \"Opis\" zawiera niepełny znak (U+%1, połowę pary zastępczej UTF-16); "
                                    "tekst nie został zapisany.").arg(code));
        }
        // The refused text left the field's old value in place.
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("alfa"));
        // A post() after the refusal still leaves exactly one alfa row.
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Child WHERE Opis = 'alfa'")).toInt(), 1);

        // A whole pair (U+1F600) after Polish letters survives setValue(), post() and a fresh read
        // unchanged.
        const QString smile = QString::fromUcs4(U"Uśmiech \U0001F600");
        ds->edit();
        ds->field(QStringLiteral("Opis")).setValue(smile);
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT Opis FROM Child WHERE UID = '{00000000-0000-0000-0000-00000000000A}'")).toString(), smile);
    }

    // An integer field holds what its column holds, 64 bits for BIGINT; a number
    // its column cannot hold is refused, naming the field, and never stored.
    void integerFieldsHoldTheirColumnsRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        // Limits per column: TINYINT 0..255, SMALLINT -32768..32767, INT up to 2147483647, and
        // BIGINT up to 9223372036854775807. Text values are parsed against the same limits.
        QTest::newRow("TINYINT top") << "M" << QVariant(255) << true;
        QTest::newRow("TINYINT past top") << "M" << QVariant(256) << false;
        QTest::newRow("TINYINT below 0") << "M" << QVariant(-1) << false;
        QTest::newRow("SMALLINT bottom") << "S" << QVariant(-32768) << true;
        QTest::newRow("SMALLINT past top, typed") << "S" << QVariant(QStringLiteral("40000")) << false;
        QTest::newRow("SMALLINT past bottom") << "S" << QVariant(-32769) << false;
        QTest::newRow("INT top") << "I" << QVariant(2147483647) << true;
        QTest::newRow("INT past top") << "I" << QVariant(3000000000LL) << false;
        QTest::newRow("INT past bottom, typed") << "I" << QVariant(QStringLiteral("-2147483649")) << false;
        QTest::newRow("BIGINT past INT") << "B" << QVariant(3000000000LL) << true;
        QTest::newRow("BIGINT top, typed") << "B" << QVariant(QStringLiteral("9223372036854775807")) << true;
    }
    void integerFieldsHoldTheirColumnsRange()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        // Every data row creates the table anew on a fresh server; each column starts at 7.
        connection->executeText(QStringLiteral("CREATE TABLE Liczby (ID int PRIMARY KEY, M tinyint, S smallint, I int, B bigint) "
                                               "INSERT INTO Liczby VALUES (1, 7, 7, 7, 7)"));
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT * FROM Liczby"));
        ds.setUpdateTable(QStringLiteral("Liczby"));
        ds.setKeyFields(QStringLiteral("ID"));
        ds.open();
        ds.edit();
        try {
            // A value out of range throws IntegerRangeError before the field changes; the message
            // starts with the field name and ": liczba ".
            ds.field(field).setValue(value);
            QVERIFY2(taken, "the number was taken");
        } catch (const data::IntegerRangeError& error) {
            QVERIFY2(!taken, error.what());
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(field + QStringLiteral(": liczba ")), error.what());
        }
        // post() runs in both outcomes, and after a refusal the row still holds 7, so stored falls
        // back to 7.
        ds.post();
        // For "BIGINT top, typed", toLongLong() turns the text into 9223372036854775807, which
        // both the client field and the server column must hold.
        const qlonglong stored = taken ? value.toLongLong() : 7;
        QCOMPARE(ds.field(field).value().toLongLong(), stored);
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM Liczby").arg(field)).toLongLong(), stored);
    }

    // An amount field takes what the embedded server keeps exactly (15 significant
    // digits, as a REAL holds them); a longer amount, or one beyond MONEY's range, is
    // refused as it is given, naming the field, and never stored.
    void amountFieldsHoldWhatTheServerKeeps_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored"); // empty: refused
        // 10^11 has 12 significant digits, well within 15.
        QTest::newRow("10^11") << QVariant(QStringLiteral("100000000000")) << "100 000 000 000,0000";
        // Spaces and a decimal comma are accepted: 13 whole digits plus 2 decimals make 15
        // significant digits.
        QTest::newRow("15 digits with grosze") << QVariant(QStringLiteral("9 999 999 999 999,99")) << "9 999 999 999 999,9900";
        // 922337203685477 is MONEY's largest whole part and has 15 digits, so it is kept.
        QTest::newRow("largest whole") << QVariant(QStringLiteral("922337203685477")) << "922 337 203 685 477,0000";
        // With the four decimals added it has 19 significant digits, past 15, so it is refused
        // even though MONEY can hold it.
        QTest::newRow("MONEY's maximum, typed") << QVariant(QStringLiteral("922337203685477,5807")) << "";
        QTest::newRow("MONEY's maximum") << QVariant::fromValue(Currency::fromScaled(INT64_MAX)) << "";
        // 13 whole digits and 3 decimals make 16 significant digits, so it is refused.
        QTest::newRow("16 digits") << QVariant(QStringLiteral("-1000000000000,001")) << "";
        QTest::newRow("beyond MONEY, typed") << QVariant(QStringLiteral("1000000000000000")) << "";
    }
    void amountFieldsHoldWhatTheServerKeeps()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        // K starts at 7, the value a refusal leaves, shown as "7,0000".
        connection->executeText(QStringLiteral("CREATE TABLE Kwoty (ID int PRIMARY KEY, K money) INSERT INTO Kwoty VALUES (1, 7)"));
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT * FROM Kwoty"));
        ds.setUpdateTable(QStringLiteral("Kwoty"));
        ds.setKeyFields(QStringLiteral("ID"));
        ds.open();
        ds.edit();
        try {
            // A refusal throws AmountRangeError, whose message starts with "K: kwota ".
            ds.field(QStringLiteral("K")).setValue(value);
            QVERIFY2(!stored.isEmpty(), "the amount was taken");
        } catch (const data::AmountRangeError& error) {
            QVERIFY2(stored.isEmpty(), error.what());
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("K: kwota ")), error.what());
        }
        ds.post();
        const QString kept = stored.isEmpty() ? QStringLiteral("7,0000") : stored;
        // toDisplayString(4) puts spaces between thousands and shows four decimals, e.g. "100 000
        // 000 000,0000".
        QCOMPARE(ds.field(QStringLiteral("K")).asCurrency().toDisplayString(4), kept);
        // A second set reads the column back from the server, so the check covers what post()
        // actually wrote, not only the client copy.
        DataSet again(connection.get());
        again.setCommandText(QStringLiteral("SELECT K FROM Kwoty"));
        again.open();
        QCOMPARE(again.field(QStringLiteral("K")).asCurrency().toDisplayString(4), kept);
    }

    void unsetParameterArrivesAsNull()
    {
        DataSet ds(connection.get());
        // Only @A and @C are declared; @B is left to the procedure's own default.
        ds.setProcedure(QStringLiteral("dbo.t_Record;1"));
        ds.parameters().add(QStringLiteral("@A"), FieldType::Integer);
        ds.parameters().add(QStringLiteral("@C"), FieldType::Guid);
        // The GUID is typed bare and in lower case.
        ds.param(QStringLiteral("@c")).setValue(QStringLiteral("00000000-0000-0000-0000-0000000000ab"));
        ds.open();
        QStringList got;
        // Each row of t_Record holds a parameter name, its value as text and WasNull. The expected
        // list is: @A unset arrives as NULL ("A=/1"), the undeclared @B takes "dflt", and @C comes
        // back braced and in upper case.
        for (ds.first(); !ds.eof(); ds.next())
            got << ds.field(QStringLiteral("Name")).asString() + u'=' + ds.field(QStringLiteral("Value")).asString() + u'/'
                       + ds.field(QStringLiteral("WasNull")).asString();
        QCOMPARE(got, (QStringList{QStringLiteral("A=/1"), QStringLiteral("B=dflt/0"),
                                   QStringLiteral("C={00000000-0000-0000-0000-0000000000AB}/0")}));
    }

    void execTextCallsTheProcedureWithPositionalAndNamedArguments()
    {
        DataSet ds(connection.get());
        // In EXEC text, ":wA" becomes a bound parameter passed by position, while @C is passed by
        // name as a literal.
        ds.setCommandText(QStringLiteral("EXEC dbo.t_Record :wA, @C='{00000000-0000-0000-0000-0000000000EF}'"));
        ds.param(QStringLiteral("wA")).setValue(42);
        ds.open();
        QCOMPARE(ds.recordCount(), 3);
        // The first row carries A's 42, and the last row carries C's GUID.
        QCOMPARE(ds.field(QStringLiteral("Value")).asInteger(), 42);
        ds.last();
        QCOMPARE(ds.field(QStringLiteral("Value")).asString(), QStringLiteral("{00000000-0000-0000-0000-0000000000EF}"));
    }

    void insertExecFillsTheTableAndAnswersOnlyTheFollowingSelect()
    {
        DataSet ds(connection.get());
        // The text holds three statements. CREATE and INSERT...EXEC run too, but the set's rows
        // come only from the final SELECT.
        ds.setCommandText(QStringLiteral("CREATE TABLE #R (Name varchar(20), Value varchar(60), WasNull int) "
                                         "INSERT INTO #R EXEC dbo.t_Record @A=7 "
                                         "SELECT Jest=COUNT(*) FROM #R WHERE Value IS NOT NULL"));
        ds.open();
        QCOMPARE(ds.fieldCount(), 1);
        // With @A=7 and @C unset, two of the three rows have a Value (A's 7 and B's default), so
        // Jest is 2.
        QCOMPARE(ds.field(QStringLiteral("Jest")).asInteger(), 2);
        // #R outlives the text that created it, so a separate set on the same connection can still
        // read it.
        QCOMPARE(scalar(QStringLiteral("SELECT Value FROM #R WHERE Name='A'")).toString(), QStringLiteral("7"));
    }

    void sqlTextParametersAreBoundByName()
    {
        DataSet ds(connection.get());
        // setCommandText() parses the ":name" markers, so the parameter list exists before open().
        ds.setCommandText(QStringLiteral("SELECT Opis FROM Child WHERE ParentID = :wJK AND Data >= :wData ORDER BY Opis"));
        QCOMPARE(ds.parameters().count(), 2);
        // Parameter names match ignoring case: "WJK" binds ":wJK".
        ds.param(QStringLiteral("WJK")).setValue(1);
        ds.param(QStringLiteral("wData")).setValue(QDate(2021, 1, 1));
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
        ds.close();
        ds.param(QStringLiteral("wData")).clear(); // NULL: nothing compares
        ds.open();
        // Clearing a parameter sends NULL, and the comparison with NULL keeps no rows.
        QCOMPARE(ds.recordCount(), 0);
    }

    // A name in Polish letters is bound as one in plain letters is, by name
    // and whatever the case it is given in.
    void parametersNamedInPolishLettersAreBoundByName()
    {
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT :Łączna AS Razem, :wJK AS Jednostka, :Ilość AS Ile"));
        ds.param(QStringLiteral("ŁĄCZNA")).setValue(12);
        ds.param(QStringLiteral("WJK")).setValue(1);
        ds.param(QStringLiteral("ilość")).setValue(3);
        // After open() each alias carries its bound value, whatever case the name was given in.
        ds.open();
        QCOMPARE(ds.field(QStringLiteral("Razem")).asInteger(), 12);
        QCOMPARE(ds.field(QStringLiteral("Jednostka")).asInteger(), 1);
        QCOMPARE(ds.field(QStringLiteral("Ile")).asInteger(), 3);
    }

    void commandAnswersTheRowsItChanged_data()
    {
        QTest::addColumn<QString>("sql");
        // first and second are the row counts from the two execute() calls; -1 means the statement
        // changes no rows.
        QTest::addColumn<long long>("first");
        QTest::addColumn<long long>("second");
        QTest::newRow("insert") << "INSERT INTO Parent (Name) VALUES ('Trzeci')" << 1LL << 1LL;
        // Leading CR, LF and tab and a lower-case keyword still give the count of the two rows
        // changed.
        QTest::newRow("update after blanks, in lower case")
            << "\r\n\t update Child SET Opis = Opis WHERE ParentID = 1" << 2LL << 2LL;
        // The second run finds nothing left with ParentID 2, so it answers 0.
        QTest::newRow("delete") << "DELETE FROM Child WHERE ParentID = 2" << 1LL << 0LL;
        QTest::newRow("no change of rows") << "CREATE TABLE #Inserts (N int)" << -1LL << -1LL;
    }

    // Run twice: the second run takes the statement prepared by the first.
    void commandAnswersTheRowsItChanged()
    {
        QFETCH(QString, sql);
        QFETCH(long long, first);
        QFETCH(long long, second);
        data::Command command(connection.get());
        command.setCommandText(sql);
        QCOMPARE(command.execute(), first);
        // Dropping #Inserts between the runs lets the CREATE row execute twice; in the other rows
        // the table does not exist and the drop does nothing.
        connection->executeText(QStringLiteral("IF OBJECT_ID('tempdb..#Inserts') IS NOT NULL DROP TABLE #Inserts"));
        QCOMPARE(command.execute(), second);
    }

    void missingDeclaredColumnFailsToOpen()
    {
        DataSet ds(connection.get());
        ds.setObjectName(QStringLiteral("qWykaz"));
        ds.setCommandText(QStringLiteral("SELECT UID, Opis FROM Child"));
        // Every declared field must appear in the query's result: Opis does, NrZlec does not.
        ds.declareField(QStringLiteral("Opis"), FieldType::Text, 50);
        ds.declareField(QStringLiteral("NrZlec"), FieldType::Integer);
        try {
            ds.open();
            QFAIL("opened without a declared column");
        } catch (const data::DataSetError& error) {
            // The message starts with the set's objectName, followed by the missing field.
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("qWykaz: Field 'NrZlec' not found"));
        }
        // A failed open() leaves the set inactive.
        QVERIFY(!ds.active());
    }

    void declaredTypeOverridesAnExpressionColumn()
    {
        DataSet ds(connection.get());
        // The sum of Kwota is alfa 12345678 plus beta 100, with gamma's NULL skipped: 12345778,
        // which is 1234.5778.
        ds.setCommandText(QStringLiteral("SELECT sum(Kwota) AS Suma FROM Child"));
        ds.declareField(QStringLiteral("Suma"), FieldType::Currency);
        ds.open();
        QCOMPARE(ds.field(QStringLiteral("Suma")).asCurrency(), Currency::fromScaled(12345778));
        // value() holds a Currency inside the QVariant, following the declared type rather than
        // the expression's.
        QCOMPARE(ds.field(QStringLiteral("Suma")).value().value<Currency>(), Currency::fromScaled(12345778));
    }

    void filterShowsOnlyPassingRows()
    {
        auto ds = children();
        // The predicate receives each record, but it applies only once setFiltered(true) is
        // called.
        ds->setFilter([](const data::Record& r) { return r.field(QStringLiteral("ParentID")).asInteger() == 1; });
        ds->setFiltered(true);
        // Only alfa and beta have ParentID 1.
        QCOMPARE(ds->recordCount(), 2);
        ds->last();
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("beta"));
        // Switching the filter off shows all three rows again.
        ds->setFiltered(false);
        QCOMPARE(ds->recordCount(), 3);
    }

    void disabledControlsHearNothingUntilEnabled()
    {
        auto ds = children();
        QSignalSpy resets(ds.get(), &DataSet::rowsReset);
        QSignalSpy moves(ds.get(), &DataSet::currentRowChanged);
        // disableControls() nests: two calls need two enableControls() calls before signals
        // return.
        ds->disableControls();
        ds->disableControls();
        ds->next();
        ds->last();
        // The first enableControls() only brings the count back to one, so signals stay silent.
        ds->enableControls();
        QCOMPARE(moves.count(), 0);
        ds->enableControls();
        // When the count reaches zero, a single rowsReset and a single currentRowChanged stand for
        // all the moves made while disabled.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(moves.count(), 1);
        ds->first();
        // Once controls are enabled, each move emits currentRowChanged again.
        QCOMPARE(moves.count(), 2);
    }

    void batchModeKeepsEditsInTheClient()
    {
        auto ds = children();
        // In batch mode, post() and deleteRecord() change only the client copy.
        ds->setBatchMode(true);
        ds->edit();
        ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("zmiana"));
        ds->post();
        ds->next();
        ds->deleteRecord();
        QCOMPARE(ds->recordCount(), 2);
        ds->first();
        QCOMPARE(ds->field(QStringLiteral("Opis")).asString(), QStringLiteral("zmiana"));
        // The server still holds all three original rows.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Child WHERE Opis IN ('alfa', 'beta', 'gamma')")).toInt(), 3);
    }

    void movingAwayPostsAChangedRowAndThrowingBeforePostKeepsIt()
    {
        auto ds = children();
        ds->edit();
        ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("alef"));
        // Moving off a changed row posts it first: the row is written and the state returns to
        // Browse.
        ds->next();
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Child WHERE Opis = 'alef'")).toInt(), 1);

        // A beforePost hook that throws aborts the post.
        ds->beforePost = [](DataSet&) { throw std::runtime_error("refused"); };
        ds->edit();
        ds->field(QStringLiteral("Opis")).setValue(QStringLiteral("bet"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->post());
        // The row stays in Edit with the typed value, so the caller can correct it and post again;
        // nothing reaches the server.
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Child WHERE Opis = 'bet'")).toInt(), 0);
    }

    void temporaryTableOfOneCallIsReadByTheNextAndSurvivesUse()
    {
        data::Command make(connection.get());
        make.setCommandType(data::CommandType::StoredProcedure);
        make.setCommandText(QStringLiteral("t_MakeTemp;1"));
        make.parameters().add(QStringLiteral("@N"), FieldType::Integer);
        make.param(QStringLiteral("@N")).setValue(7);
        // The procedure is run twice on the same session, with @N 7 and then 3, and the temporary
        // table it makes stays between calls.
        make.execute();
        make.param(QStringLiteral("@N")).setValue(3);
        make.execute();

        // Switching database keeps the session's temporary tables.
        connection->executeText(QStringLiteral("Use OTHERDB"));
        QCOMPARE(connection->currentDatabase(), QStringLiteral("OTHERDB"));
        DataSet read(connection.get());
        read.setProcedure(QStringLiteral("t_ReadTemp;1"));
        read.open();
        // t_ReadTemp, run while OTHERDB is current, finds two rows, the first with N 3.
        QCOMPARE(read.recordCount(), 2);
        QCOMPARE(read.field(QStringLiteral("N")).asInteger(), 3);
        // The unqualified name Other now resolves in OTHERDB, which holds no rows.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Other")).toInt(), 0);
    }

    void temporaryTableOfTsqlTextsSurvivesUse()
    {
        // Dropping first lets the CREATE succeed even if #Osoby is still left in the session.
        connection->executeText(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NOT NULL DROP TABLE #Osoby"));
        connection->executeText(QStringLiteral("CREATE TABLE #Osoby (UID uniqueidentifier, Tak varchar(1))"));
        connection->executeText(QStringLiteral("INSERT INTO #Osoby (UID, Tak) SELECT UID, 'V' FROM Child"));
        connection->executeText(QStringLiteral("Use OTHERDB"));
        // After Use, #Osoby still holds all three Child rows.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM #Osoby WHERE Tak = 'V'")).toInt(), 3);
        connection->executeText(QStringLiteral("Use TESTDB"));
        // Back in TESTDB the temporary table joins Child, and all three UIDs match.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM #Osoby o JOIN Child c ON c.UID = o.UID")).toInt(), 3);
    }

    void sessionDateFormatHoldsAcrossUse()
    {
        // '05-03-2021' gives month 5 when the month comes first and month 3 when the day comes
        // first.
        const QString read = QStringLiteral("SELECT Month(CAST('05-03-2021' AS datetime))");
        QCOMPARE(scalar(read).toInt(), 5); // the server's default order is month first
        // One batch changes both the language and the date order; its SELECT returns a row that
        // nothing reads.
        connection->executeText(QStringLiteral("Set LANGUAGE polski\nSET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL"));
        QCOMPARE(scalar(read).toInt(), 3);
        // The session's dmy order stays in force after Use.
        connection->executeText(QStringLiteral("Use OTHERDB"));
        QCOMPARE(scalar(read).toInt(), 3);
    }

    void databaseListAnswersTheCatalogueQuery()
    {
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT Name FROM sysdatabases ORDER BY Name"));
        ds.open();
        QStringList names;
        for (; !ds.eof(); ds.next())
            names << ds.field(QStringLiteral("name")).asString();
        // The expected names follow the query's ORDER BY.
        QCOMPARE(names, (QStringList{QStringLiteral("OTHERDB"), QStringLiteral("TESTDB")}));
    }

    // Transactions nest as on SQL Server: only the outermost COMMIT commits, and a
    // ROLLBACK at any depth undoes everything since the outermost BEGIN.
    void transactionsNestAsOnSqlServer_data()
    {
        QTest::addColumn<QStringList>("batches");
        QTest::addColumn<int>("parents");
        QTest::addColumn<int>("nativeError");
        // Parent starts with 2 rows, so each committed add raises the count by one.
        const QString add = QStringLiteral("INSERT INTO Parent (Name) VALUES ('Nowy')");
        QTest::newRow("committed") << QStringList{"BEGIN TRAN", add, "COMMIT TRAN"} << 3 << 0;
        QTest::newRow("rolled back") << QStringList{"BEGIN TRANSACTION", add, "ROLLBACK"} << 2 << 0;
        // The inner COMMIT only lowers the nesting, and the outer ROLLBACK undoes both adds.
        QTest::newRow("inner commit, outer rollback")
            << QStringList{"BEGIN TRAN", add, "BEGIN TRAN", add, "COMMIT", "ROLLBACK TRAN"} << 2 << 0;
        // The inner ROLLBACK ends the whole transaction, so the later COMMIT finds none and
        // raises; the count stays 2.
        QTest::newRow("inner rollback undoes the outer too")
            << QStringList{"BEGIN TRAN", add, "BEGIN TRAN", add, "ROLLBACK", "COMMIT"} << 2 << 3902;
        QTest::newRow("both committed") << QStringList{"BEGIN TRAN", add, "BEGIN TRAN", add, "COMMIT", "COMMIT"} << 4 << 0;
        QTest::newRow("COMMIT without BEGIN") << QStringList{"COMMIT TRAN"} << 2 << 3902;
        // An add outside a transaction is committed on its own, so the count is 3 even though the
        // ROLLBACK raises.
        QTest::newRow("ROLLBACK without BEGIN") << QStringList{add, "ROLLBACK TRAN"} << 3 << 3903;
    }
    void transactionsNestAsOnSqlServer()
    {
        QFETCH(QStringList, batches);
        QFETCH(int, parents);
        QFETCH(int, nativeError);
        // Every batch runs even after one fails, and raised keeps the number from the last batch
        // that threw.
        int raised = 0;
        for (const QString& batch : batches) {
            try {
                connection->executeText(batch);
            } catch (const data::DatabaseError& error) {
                raised = error.records().first().nativeError;
            }
        }
        QCOMPARE(raised, nativeError);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Parent")).toInt(), parents);
    }

    void uncommittedRowsAreNotSeenByAnotherConnection()
    {
        data::Connection other;
        // A second session on the same server.
        server->open(other);
        // The transaction is left open on the first connection.
        connection->executeText(QStringLiteral("BEGIN TRAN INSERT INTO Parent (Name) VALUES ('Nowy')"));
        auto parentsSeenByOther = [&] {
            DataSet ds(&other);
            ds.setCommandText(QStringLiteral("SELECT count(*) FROM Parent"));
            ds.open();
            return ds.field(0).asInteger();
        };
        // The other session sees two Parent rows while the insert is uncommitted, and three after
        // COMMIT.
        QCOMPARE(parentsSeenByOther(), 2);
        connection->executeText(QStringLiteral("COMMIT TRAN"));
        QCOMPARE(parentsSeenByOther(), 3);
    }
};

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEmbeddedDataSet)
#include "tst_embedded_dataset.moc"
