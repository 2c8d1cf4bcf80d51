// A text run again on one connection of the embedded server answers as it would
// the first time: with other values, after its table changed, after a failed run,
// and while the same text is still being read.

#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"
#include "platform/embedded/sqlite_util.h"
#include "server_fixture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

namespace {

const QString RangeQuery = QStringLiteral("SELECT * FROM Reuse WHERE A >= :A ORDER BY A");
const QString Insert = QStringLiteral("INSERT INTO Reuse (A, B) VALUES (:A, :B)");

QStringList rowsOf(data::Connection& connection, const QString& text, const QVariant& a)
{
    data::DataSet dataSet(&connection);
    dataSet.setCommandText(text);
    dataSet.parameters().setValue(QStringLiteral("A"), a);
    dataSet.open();
    QStringList rows;
    for (; !dataSet.eof(); dataSet.next()) {
        QStringList cells;
        for (int c = 0; c < dataSet.fieldCount(); ++c)
            cells << dataSet.field(c).asString();
        rows << cells.join(u'|');
    }
    return rows;
}

void insert(data::Connection& connection, const QVariant& a, const QVariant& b)
{
    data::Command command(&connection);
    command.setCommandText(Insert);
    command.parameters().setValue(QStringLiteral("A"), a);
    command.parameters().setValue(QStringLiteral("B"), b);
    command.execute();
}

} // namespace

class TestEmbeddedReuse : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;
    data::Connection m_connection; // runs every text at least twice

    QStringList freshRowsOf(const QString& text, const QVariant& a)
    {
        data::Connection fresh;
        m_server->open(fresh);
        return rowsOf(fresh, text, a);
    }

    // Changes the database as another program would, beside the connection.
    void changeBeside(const QString& sql)
    {
        data::sqlite::Handle db;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_server->file(QStringLiteral("TESTDB"))).constData(), db.out()), SQLITE_OK);
        fixture::Server::run(db.get(), sql.toUtf8().constData());
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<fixture::Server>();
        m_server->open(m_connection);
        m_connection.executeText(QStringLiteral("CREATE TABLE Reuse (A INT PRIMARY KEY, B VARCHAR(10) NOT NULL) "
                                                "INSERT INTO Reuse VALUES (1, 'jeden'), (2, 'dwa'), (3, 'trzy')"));
    }
    void cleanup()
    {
        m_connection.close();
        m_server.reset();
    }

    void reusedTextAnswersAsAFreshOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("rows");
        QTest::newRow("other values") << RangeQuery << "" << 3 << 2 << 2;
        QTest::newRow("a column added") << RangeQuery << "ALTER TABLE Reuse ADD COLUMN C INT; UPDATE Reuse SET C = A * 10" << 1 << 1
                                        << 3;
        QTest::newRow("the table dropped and made again")
            << RangeQuery
            << "DROP TABLE Reuse; CREATE TABLE Reuse (B VARCHAR(10), A INT); INSERT INTO Reuse VALUES ('nowy', 5)" << 1 << 1
            << 1;
        QTest::newRow("a row written between") << RangeQuery << "INSERT INTO Reuse VALUES (4, 'cztery')" << 2 << 2 << 3;
        QTest::newRow("statements of one text")
            << QStringLiteral("UPDATE Reuse SET B = 'nowe' WHERE A = :A; SELECT A, B FROM Reuse ORDER BY A") << "" << 1
            << 2 << 3;
        QTest::newRow("a temporary table made by the text")
            << QStringLiteral("CREATE TABLE #Kopia (A INT); INSERT INTO #Kopia SELECT A FROM Reuse WHERE A >= :A; "
                              "SELECT A FROM #Kopia ORDER BY A; DROP TABLE #Kopia")
            << "" << 1 << 3 << 1;
    }
    void reusedTextAnswersAsAFreshOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, between);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, rows);
        rowsOf(m_connection, text, first);
        if (!between.isEmpty())
            changeBeside(between);
        const QStringList reused = rowsOf(m_connection, text, second);
        QCOMPARE(reused, freshRowsOf(text, second));
        QCOMPARE(reused.size(), rows);
    }

    // A text whose translation follows its column's type (MONEY keeps four
    // decimals of a quotient, a FLOAT all it has), run again after the
    // column's type changed: on the connection itself, in a temporary table, or
    // on another connection (also after the connection last wrote into the table,
    // its write's reading of the schema being no answer for the next request).
    void reusedTextFollowsAChangedColumnType_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("writtenBefore");
        QTest::newRow("a table changed on another connection") << "Typy" << true << false;
        QTest::newRow("a table written, then changed on another connection") << "Typy" << true << true;
        QTest::newRow("a table changed on the connection") << "Typy" << false << false;
        QTest::newRow("a temporary table") << "#Typy" << false << false;
    }
    void reusedTextFollowsAChangedColumnType()
    {
        QFETCH(QString, table);
        QFETCH(bool, beside);
        QFETCH(bool, writtenBefore);
        const auto change = [&](const QString& sql) {
            data::Connection other;
            if (beside)
                m_server->open(other);
            (beside ? other : m_connection).executeText(sql);
        };
        const QString text = u"SELECT CASE WHEN t.B / 3 = 3.3333 THEN 'cztery miejsca' ELSE 'wszystkie' END AS S FROM "_qs
            + table + u" t WHERE t.A >= :A"_qs;
        const auto madeWith = [&](const QString& type) {
            return u"CREATE TABLE %1 (A INT, B %2); INSERT INTO %1 VALUES (1, 10)"_qs.arg(table, type);
        };
        change(madeWith(u"MONEY"_qs));
        QCOMPARE(rowsOf(m_connection, text, 1), QStringList(u"cztery miejsca"_qs));
        if (writtenBefore)
            m_connection.executeText(u"UPDATE %1 SET B = B * 1"_qs.arg(table));
        change(u"DROP TABLE "_qs + table + u"; "_qs + madeWith(u"FLOAT"_qs));
        QCOMPARE(rowsOf(m_connection, text, 1), QStringList(u"wszystkie"_qs));
        change(u"DROP TABLE "_qs + table + u"; "_qs + madeWith(u"MONEY"_qs));
        QCOMPARE(rowsOf(m_connection, text, 1), QStringList(u"cztery miejsca"_qs));
    }

    // An insert run again after its column was made longer, then shorter,
    // checks a text against the length the column has then.
    void reusedInsertChecksTheColumnAsItIsNow()
    {
        const QString fourteen = QStringLiteral("czternaście zn");
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, insert(m_connection, 10, fourteen));
        changeBeside(QStringLiteral("DROP TABLE Reuse; CREATE TABLE Reuse (A INT PRIMARY KEY, B VARCHAR(20) NOT NULL)"));
        insert(m_connection, 10, fourteen);
        QCOMPARE(rowsOf(m_connection, RangeQuery, 10), QStringList(u"10|"_qs + fourteen));
        m_connection.executeText(QStringLiteral("DROP TABLE Reuse CREATE TABLE Reuse (A INT PRIMARY KEY, B VARCHAR(5) NOT NULL)"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, insert(m_connection, 11, QStringLiteral("siedem")));
        insert(m_connection, 12, QStringLiteral("sześć"));
        QCOMPARE(rowsOf(m_connection, RangeQuery, 0), QStringList(u"12|sześć"_qs));
    }

    // An insert that follows a change of its table within the same text writes
    // into the column as the text has just made it, though the same insert ran
    // against the old column a moment before.
    void insertAfterItsTableChangedInTheSameTextChecksTheNewColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("a work table") << "Krotka";
        QTest::newRow("a temporary table") << "#Krotka";
    }
    void insertAfterItsTableChangedInTheSameTextChecksTheNewColumn()
    {
        QFETCH(QString, table);
        const auto madeAndWritten = [&](int length) {
            return u"CREATE TABLE %1 (B VARCHAR(%2)) INSERT INTO %1 (B) VALUES ('osiem zn') "_qs.arg(table).arg(length);
        };
        const QString dropped = u"DROP TABLE "_qs + table + u" "_qs;
        m_connection.executeText(madeAndWritten(10) + dropped);
        int raised = 0;
        try {
            m_connection.executeText(madeAndWritten(10) + dropped + madeAndWritten(5));
        } catch (const data::DatabaseError& error) {
            raised = error.records().constFirst().nativeError;
        }
        QCOMPARE(raised, 8152); // String or binary data would be truncated.
    }

    void failedRunLeavesTheNextWhole_data()
    {
        QTest::addColumn<QVariant>("failingA");
        QTest::addColumn<QVariant>("failingB");
        QTest::newRow("a key taken") << QVariant(2) << QVariant(QStringLiteral("dwa"));
        QTest::newRow("a NULL where none may be") << QVariant(4) << QVariant();
        QTest::newRow("a text too long") << QVariant(4) << QVariant(QStringLiteral("jedenaście-znaków"));
    }
    void failedRunLeavesTheNextWhole()
    {
        QFETCH(QVariant, failingA);
        QFETCH(QVariant, failingB);
        insert(m_connection, 5, QStringLiteral("pięć"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, insert(m_connection, failingA, failingB));
        insert(m_connection, 6, QStringLiteral("sześć"));
        const QStringList expected{QStringLiteral("1|jeden"), QStringLiteral("2|dwa"), QStringLiteral("3|trzy"),
                                   QStringLiteral("5|pięć"), QStringLiteral("6|sześć")};
        QCOMPARE(rowsOf(m_connection, RangeQuery, 0), expected);
        data::Connection other; // no lock or half-run statement left behind
        m_server->open(other);
        other.executeText(QStringLiteral("UPDATE Reuse SET B = B"));
        QCOMPARE(freshRowsOf(RangeQuery, 0), expected);
    }

    // While a reader still steps through the text's rows, the connection runs no
    // other statement, the same text included (as the driver of a real server
    // refuses it); once the read has ended, the text runs again and answers afresh.
    void sameTextWaitsUntilItsReadHasEnded()
    {
        data::DataSet outer(&m_connection);
        outer.setCommandText(RangeQuery);
        outer.parameters().setValue(QStringLiteral("A"), 1);
        QStringList read;
        QStringList refusals;
        data::ForwardReader reader(outer);
        reader.forEachRow([&](const data::ForwardRow& row) {
            read << row.field(QStringLiteral("B")).asString();
            try {
                rowsOf(m_connection, RangeQuery, 3);
            } catch (const data::DatabaseError& refused) {
                refusals << QString::fromUtf8(refused.what());
            }
        });
        QCOMPARE(read, (QStringList{QStringLiteral("jeden"), QStringLiteral("dwa"), QStringLiteral("trzy")}));
        QCOMPARE(refusals, QStringList(3, QStringLiteral("Invalid cursor state")));
        QCOMPARE(rowsOf(m_connection, RangeQuery, 3).join(u','), QStringLiteral("3|trzy"));
        QCOMPARE(rowsOf(m_connection, RangeQuery, 1).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedReuse)
#include "tst_embedded_reuse.moc"
