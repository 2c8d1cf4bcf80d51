/*
 * Checks the T-SQL translator against corpus.txt, where each entry is a T-SQL text with optional
 * expected translation lines, rows and column types. initTestCase fixes the clock, loads
 * corpus_fixture.sql into one SQLite database, registers functions with fixed answers and reads
 * the corpus, refusing entries that check nothing and queries without an answer. translations
 * compares each described translation with its S: lines. answersOnTheFixture runs every entry's
 * statements in corpus order on that one database and compares the rows and types of the last
 * statement. Rows must run in order, as temporary tables made by one text serve later ones.
 */
#include "platform/data/sqlite/tsql/tests/tsql_test_support.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

using data::sqlite::TranslatedStatement;
using data::sqlite::TsqlSyntaxError;
using data::sqlite::TsqlTranslator;
using data::sqlite::testing::describe;
using data::sqlite::testing::TsqlDatabase;

namespace {

// line is the number of the entry's T: line and names its test row. rows and types left empty skip
// those checks, while rows holding an empty list expects no rows.
struct CorpusEntry {
    int line = 0;
    QString tsql;
    QStringList translation;
    std::optional<QStringList> rows;
    std::optional<QStringList> types;
};

// Only the \r\n and \t escapes are undone, and only in the T-SQL text.
QString unescape(QString text)
{
    return text.replace(u"\\r\\n"_qs, u"\r\n"_qs).replace(u"\\t"_qs, u"\t"_qs);
}

// "T: " starts an entry, "S: " adds a translation line, "R:" gives rows separated by ';' (nothing
// after it means no rows), and "Y: " gives types separated by '|'; other lines are ignored.
QList<CorpusEntry> readCorpus()
{
    QFile file(qEnvironmentVariable("R27_TEST_SOURCE_DIR") + u"/platform/data/sqlite/tsql/tests/corpus.txt"_qs);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("corpus.txt not found");
    QList<CorpusEntry> entries;
    int lineNumber = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u"T: ")) {
            entries.append({lineNumber, unescape(line.mid(3)), {}, std::nullopt, std::nullopt});
        } else if (line.startsWith(u"S: ")) {
            entries.last().translation.append(line.mid(3));
        } else if (line.startsWith(u"R:")) {
            const QString rows = line.mid(3);
            entries.last().rows = rows.isEmpty() ? QStringList() : rows.split(u';');
        } else if (line.startsWith(u"Y: ")) {
            entries.last().types = line.mid(3).split(u'|');
        }
    }
    return entries;
}

// setTsqlClock uses this, so answers that depend on the current time are the same on every run.
QDateTime fixedNow()
{
    return QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5, 250));
}

// Stand-ins of the work database's scalar functions, which the backend provides.
void registerStandInFunctions(sqlite3* db)
{
    // Answers its integer argument followed by " min", e.g. 90 gives "90 min"; SQLITE_TRANSIENT
    // makes SQLite copy the local buffer.
    const auto czasM = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        const QByteArray text = QByteArray::number(sqlite3_value_int64(argv[0])) + " min";
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    };
    // Constant answers for functions that only need to exist.
    const auto zero = [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 0); };
    const auto one = [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 1); };
    sqlite3_create_function(db, "pl_czasM", 1, SQLITE_UTF8, nullptr, czasM, nullptr, nullptr);
    sqlite3_create_function(db, "pl_KosztyA", 4, SQLITE_UTF8, nullptr, zero, nullptr, nullptr);
    sqlite3_create_function(db, "pl_PracTak", 2, SQLITE_UTF8, nullptr, one, nullptr, nullptr);
    sqlite3_create_function(db, "FK_UserName", 1, SQLITE_UTF8, nullptr, zero, nullptr, nullptr);
}

} // namespace

// The texts the program sends: their translations, and their answers on a fixture.
class TstTsqlCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        data::sqlite::setTsqlClock(fixedNow);
        QFile fixture(qEnvironmentVariable("R27_TEST_SOURCE_DIR") + u"/platform/data/sqlite/tsql/tests/corpus_fixture.sql"_qs);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        m_db.exec(fixture.readAll().constData());
        registerStandInFunctions(m_db.handle());
        m_entries = readCorpus();
        // Guards against a truncated or emptied corpus file.
        QVERIFY(m_entries.size() > 60);
        for (const CorpusEntry& entry : m_entries) {
            // Every entry must check a translation or an answer.
            QVERIFY2(!entry.translation.isEmpty() || entry.rows, qPrintable(u"line %1 checks nothing"_qs.arg(entry.line)));
            // What a query means shows in its answer, not in its translation.
            QVERIFY2(!entry.tsql.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive) || entry.rows,
                     qPrintable(u"line %1: a query without its answer"_qs.arg(entry.line)));
        }
    }
    void cleanupTestCase() { data::sqlite::setTsqlClock(nullptr); }

    // Only where the text itself is the point: what the backend does with it
    // (SET, USE, EXEC) or what no answer shows.
    void translations_data() { entryRows([](const CorpusEntry& entry) { return !entry.translation.isEmpty(); }); }
    void translations()
    {
        QFETCH(int, index);
        const CorpusEntry& entry = m_entries.at(index);
        TsqlTranslator translator;
        try {
            // The described translation must equal the S: lines joined by newlines; a syntax error
            // fails the row with its message.
            QCOMPARE(describe(translator.translate(entry.tsql)), entry.translation.join(u'\n'));
        } catch (const TsqlSyntaxError& e) {
            QFAIL(e.what());
        }
    }

    // In order, on one connection: temporary tables made by one text serve the next.
    void answersOnTheFixture_data() { entryRows([](const CorpusEntry&) { return true; }); }
    void answersOnTheFixture()
    {
        QFETCH(int, index);
        const CorpusEntry& entry = m_entries.at(index);
        QStringList rows;
        QStringList types;
        // The member translator and the shared database carry state from row to row. SetOption
        // statements change the session, and only the last Sql statement's rows and types are
        // compared.
        for (const TranslatedStatement& statement : m_translator.translate(entry.tsql)) {
            if (statement.kind == TranslatedStatement::Kind::SetOption)
                data::sqlite::setTsqlSessionOption(m_db.handle(), statement.name, statement.value);
            if (statement.kind != TranslatedStatement::Kind::Sql)
                continue; // EXEC and USE are the backend's
            rows = run(statement.sql, types);
            // A statement whose first row starts with "ERROR:" fails the row at once.
            QVERIFY2(rows.isEmpty() || !rows.constFirst().startsWith(u"ERROR:"), qPrintable(rows.join(u'\n')));
        }
        if (entry.rows)
            QCOMPARE(rows, *entry.rows);
        if (entry.types)
            QCOMPARE(types, *entry.types);
    }

private:
    template <class Keep>
    void entryRows(Keep keep)
    {
        // Adds one row per kept entry, named by its corpus line and carrying its index into
        // m_entries.
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (keep(m_entries.at(i)))
                QTest::addRow("line %d", m_entries.at(i).line) << int(i);
    }

    // Runs a statement with the parameters the corpus texts use bound by name.
    QStringList run(const QString& sql, QStringList& types)
    {
        // The binder runs for each statement and binds only the parameters it contains, as an
        // index of 0 means the name is absent. SQLITE_STATIC suits the string literals, which live
        // for the whole program.
        return m_db.runSql(sql, [](sqlite3_stmt* statement) {
            const auto text = [&](const char* name, const char* value) {
                if (const int index = sqlite3_bind_parameter_index(statement, name))
                    sqlite3_bind_text(statement, index, value, -1, SQLITE_STATIC);
            };
            const auto number = [&](const char* name, int value) {
                if (const int index = sqlite3_bind_parameter_index(statement, name))
                    sqlite3_bind_int(statement, index, value);
            };
            number(":wJK", 1);
            number(":wF", 1);
            number(":wTyp", 1);
            number(":wRok", 2024);
            number(":wIDMod", 3);
            number(":wID", 2);
            number(":ID", 1);
            number(":IDp", 1);
            text(":UIDp", "{6F1E2A3B-0000-0000-0000-0000000000D1}");
            text(":wData", "2024-01-31 00:00:00.000");
            text(":wUID", "{6F1E2A3B-0000-0000-0000-000000000001}");
        }, &types);
    }

    // Kept for the whole test, so the fixture and temporary tables persist between rows.
    TsqlDatabase m_db;
    TsqlTranslator m_translator;
    QList<CorpusEntry> m_entries;
};

QTEST_GUILESS_MAIN(TstTsqlCorpus)
#include "tst_tsql_corpus.moc"
