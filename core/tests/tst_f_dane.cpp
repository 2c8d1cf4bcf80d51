// The data module: its connection, shared data sets and the object factories.
#include "core/ado_factory.h"
#include "core/f_dane.h"
#include "core/shared_data.h"

#include <QtTest/QtTest>

namespace {

// A server that records what it is sent and refuses every statement that
// starts with "BAD" with one SQL Server error.
class ScriptedBackend : public data::Backend {
public:
    // The list belongs to the caller and must outlive the backend, because every executed
    // statement is appended to it.
    explicit ScriptedBackend(QStringList* sent) : m_sent(sent) {}
    void open(const data::ConnectionParams&) override {}
    void close() override {}
    bool isOpen() const override { return true; }
    QString currentDatabase() const override { return QStringLiteral("FIRMA"); }
    // The text is recorded before the check for "BAD". A refused statement therefore still appears
    // in the list, between BEGIN and the end statement.
    data::ExecuteResult execute(const data::Request& request) override
    {
        m_sent->append(request.text);
        if (request.text.startsWith(QLatin1String("BAD")))
            throw data::DatabaseError({{0x80040E14, 2627, QStringLiteral("Violation of PRIMARY KEY"),
                                        QStringLiteral("Provider"), QStringLiteral("23000")}});
        // Any statement that does not start with "BAD" succeeds and returns an empty result.
        return {};
    }
    QList<data::TableColumn> describeTable(const QString&) override { return {}; }

private:
    QStringList* m_sent;
};

} // namespace

class TestDataModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Building a module makes it the one FindForm returns. The connection starts closed with both
    // timeouts at 90, and qPar runs on SERWER with a command timeout of 300.
    void componentsCarryTheirNamesAndTimeouts()
    {
        TBazaDanych module;
        QCOMPARE(FindForm<TBazaDanych>(), &module);
        QCOMPARE(module.objectName(), QStringLiteral("BazaDanych"));
        QCOMPARE(module.SERWER->objectName(), QStringLiteral("SERWER"));
        QCOMPARE(module.SERWER->connectionTimeout(), 90);
        QCOMPARE(module.SERWER->commandTimeout(), 90);
        QVERIFY(!module.SERWER->connected());
        QCOMPARE(module.qPom->objectName(), QStringLiteral("qPom"));
        QVERIFY(module.qPom->commandText().isEmpty());
        QCOMPARE(module.qPom->parameters().count(), 0);
        QCOMPARE(module.qPar->objectName(), QStringLiteral("qPar"));
        QCOMPARE(module.qPar->commandTimeout(), 300);
        QCOMPARE(module.qPar->connection(), module.SERWER);
    }

    // keepUnfinished picks what a transaction does when it ends without commit(). In the "failed"
    // rows commit is true but never reached, because executeText throws first.
    void transactionsEndAsTheirWorkDid_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("commit");
        QTest::addColumn<bool>("keepUnfinished");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("errorLeft"); // the native error the connection holds afterwards
        QTest::newRow("committed") << "UPDATE A" << true << false << "COMMIT TRANSACTION" << 0;
        QTest::newRow("unfinished, rolled back") << "UPDATE A" << false << false << "ROLLBACK TRANSACTION" << 0;
        // A transaction told to keep unfinished work sends COMMIT when it is destroyed without
        // commit().
        QTest::newRow("unfinished, kept") << "UPDATE A" << false << true << "COMMIT TRANSACTION" << 0;
        QTest::newRow("failed, rolled back") << "BAD UPDATE" << true << false << "ROLLBACK TRANSACTION" << 2627;
        // Keeping unfinished work commits even after a failed statement, and the connection still
        // reports the 2627 error from ScriptedBackend.
        QTest::newRow("failed, kept") << "BAD UPDATE" << true << true << "COMMIT TRANSACTION" << 2627;
    }
    void transactionsEndAsTheirWorkDid()
    {
        QFETCH(QString, statement);
        QFETCH(bool, commit);
        QFETCH(bool, keepUnfinished);
        QFETCH(QString, end);
        QFETCH(int, errorLeft);
        QStringList sent;
        data::Connection connection;
        connection.open(std::make_unique<ScriptedBackend>(&sent));
        try {
            // The transaction lives inside the try block, so its destructor runs when the block
            // ends or while the exception unwinds. Its end statement is sent before the list is
            // compared.
            Transaction transaction(&connection, keepUnfinished ? Transaction::Unfinished::Commit
                                                                : Transaction::Unfinished::RollBack);
            // For "BAD UPDATE" this throws, so commit() is skipped and the destructor decides how
            // the transaction ends.
            connection.executeText(statement);
            if (commit)
                transaction.commit();
        } catch (const data::DatabaseError&) {
            // the work failed; the transaction ends with it
        }
        // Exactly one end statement is expected. In the "committed" row, commit() sends COMMIT and
        // the destructor then sends nothing more.
        QCOMPARE(sent, (QStringList{QStringLiteral("BEGIN TRANSACTION"), statement, end}));
        // An empty error list counts as 0, so successful rows expect no error left on the
        // connection.
        QCOMPARE(connection.errors().isEmpty() ? 0 : connection.errors().first().nativeError, errorLeft);
    }

    // The module exists only inside the inner block, so its destructor must clear the global that
    // FindForm reads.
    void globalIsClearedWithTheModule()
    {
        { TBazaDanych module; }
        QVERIFY(!FindForm<TBazaDanych>());
    }

    // Each row names one of qPar's parameters and the field type it must be created with.
    void qParParameters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("version") << "wWersja" << int(data::FieldType::Text);
        QTest::newRow("print date") << "wDataWydruku" << int(data::FieldType::DateTime);
        QTest::newRow("unit") << "wJK" << int(data::FieldType::SmallInt);
    }
    void qParParameters()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        TBazaDanych module;
        // qPar has exactly three parameters, so these rows cover all of them.
        QCOMPARE(module.qPar->parameters().count(), 3);
        QCOMPARE(int(module.qPar->param(name).type), type);
        // Parameters start null until the caller binds a value.
        QVERIFY(module.qPar->param(name).isNull());
    }

    void qParText()
    {
        // qParSql is static, so the text can be checked without building a module.
        const QString sql = TBazaDanych::qParSql();
        QVERIFY(sql.startsWith(QLatin1String("SELECT p. * , Gmina=g.Nazwa,")));
        QVERIFY(sql.endsWith(QLatin1String("WHERE p.JK=:wJK")));
        QVERIFY(sql.contains(QLatin1String("LEFT OUTER JOIN tslGminy g ON p.IDGminy=g.Symbol")));
        // Each NIP digit is taken after spaces and dashes are removed, one character per column.
        QVERIFY(sql.contains(QLatin1String("NipP1=SUBSTRING(Replace(Replace(NIP,' ',''),'-',''),1,1)")));
        QVERIFY(sql.contains(QLatin1String("NipP10=SUBSTRING(Replace(Replace(NIP,' ',''),'-',''),10,1)")));
        // NIP columns stop at the tenth character and Regon columns at the fourteenth, as the
        // absent NipP11 and RegonP15 show.
        QVERIFY(!sql.contains(QLatin1String("NipP11")));
        QVERIFY(sql.contains(QLatin1String("RegonP14=SUBSTRING(Regon,14,1)")));
        QVERIFY(!sql.contains(QLatin1String("RegonP15")));
        QVERIFY(sql.contains(QLatin1String("Wersja=:wWersja")));
        QVERIFY(sql.contains(QLatin1String("DataWydruku=:wDataWydruku")));
    }

    // With no TBazaDanych alive, both factories return false and leave their pointers empty.
    void factoriesNeedTheDataModule()
    {
        std::unique_ptr<data::Command> command;
        std::unique_ptr<data::DataSet> dataSet;
        QVERIFY(!NewAdoCommand(command));
        QVERIFY(!NewAdoDataSet(dataSet));
        QVERIFY(!command && !dataSet);
    }

    // With a module alive, each factory binds its object to SERWER, with command timeout 30 and
    // text command type. That is lower than the module's own timeouts.
    void factoriesWorkOnTheSharedConnection()
    {
        TBazaDanych module;
        std::unique_ptr<data::Command> command;
        std::unique_ptr<data::DataSet> dataSet;
        QVERIFY(NewAdoCommand(command));
        QVERIFY(NewAdoDataSet(dataSet));
        QCOMPARE(command->connection(), module.SERWER);
        QCOMPARE(command->commandTimeout(), 30);
        QCOMPARE(command->commandType(), data::CommandType::Text);
        QCOMPARE(dataSet->connection(), module.SERWER);
        QCOMPARE(dataSet->commandTimeout(), 30);
        QCOMPARE(dataSet->commandType(), data::CommandType::Text);
    }
};

// Runs without a widget application, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_f_dane.moc"
