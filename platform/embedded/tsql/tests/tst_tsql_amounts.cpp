#include "platform/embedded/tsql/tests/tsql_test_support.h"

#include <QtTest/QtTest>

using data::sqlite::testing::TsqlDatabase;

// Amounts reckoned as exact decimals by the translated statements. A REAL shows
// as text to 15 digits, which hides a sum a hair off its value: the cases compare
// with literals in SQL wherever exactness is the point.
class TstTsqlAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reckoning_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* tag, const char* tsql, const char* expected) {
            QTest::newRow(tag) << QString::fromUtf8(tsql) << QString::fromUtf8(expected);
        };
        // + - * / on amounts
        row("sum of literals", "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END", "1");
        row("sum of columns", "SELECT CASE WHEN Kwota + Kwota + Kwota = 0.3 THEN 1 ELSE 0 END FROM k WHERE ID = 1", "1");
        row("difference", "SELECT CASE WHEN 1.1 - 0.9 = 0.2 THEN 1 ELSE 0 END, 5 - 7", "1|-2");
        row("product", "SELECT CASE WHEN 1.1 * 1.1 = 1.21 AND Kwota * 3 = 0.3 THEN 1 ELSE 0 END FROM k WHERE ID = 1", "1");
        row("product keeps every decimal", "SELECT CASE WHEN 1234.56 * 0.0976 = 120.493056 THEN 1 ELSE 0 END", "1");
        row("quotient that ends", "SELECT CASE WHEN 0.3 / 0.1 = 3 AND 1.5 / 4 = 0.375 THEN 1 ELSE 0 END", "1");
        row("quotient to 15 digits", "SELECT 1.0 / 3, 2 / 3.0, -200.0 / 3", "0.333333333333333|0.666666666666667|-66.6666666666667");
        row("integers stay integers", "SELECT 7 / 2, N * 3, N + 1 FROM k WHERE ID = 1", "3|6|3");
        row("integer product overflow", "SELECT N * N * N * N FROM k WHERE ID = 3",
            "ERROR: Arithmetic overflow error converting expression to data type int.");
        row("text number times a number", "SELECT '2.5' * 2.0, '3' * N FROM k WHERE ID = 1", "5.0|6");
        row("text that is no number", "SELECT 'x' * 2", "ERROR: Conversion failed when converting the varchar value 'x' to data type int.");
        row("text times text", "SELECT 'a' * 'b'", "ERROR: Operand data type varchar is invalid for multiply operator.");
        row("text number plus an amount", "SELECT CASE WHEN '0.1' + 0.2 = 0.3 THEN 1 ELSE 0 END", "1");
        row("NULL stays NULL", "SELECT NULL * 2, Kwota * NULL FROM k WHERE ID = 1", "NULL|NULL");
        // aggregates
        row("SUM", "SELECT CASE WHEN SUM(Kwota) = 0.6 THEN 1 ELSE 0 END FROM k", "1");
        row("SUM of integers", "SELECT SUM(N) FROM k", "4000000003");
        row("SUM of nothing", "SELECT SUM(Kwota) FROM k WHERE ID = 0", "NULL");
        row("SUM DISTINCT", "SELECT CASE WHEN SUM(DISTINCT Stawka) = 0.3 THEN 1 ELSE 0 END FROM k", "1");
        row("SUM of text", "SELECT SUM(Opis) FROM k", "ERROR: Operand data type varchar is invalid for sum operator.");
        row("AVG to six decimals", "SELECT CASE WHEN AVG(Kwota) = 0.2 THEN 1 ELSE 0 END, AVG(Stawka) FROM k", "1|0.166667");
        row("AVG of integers", "SELECT AVG(N) FROM k WHERE ID < 3", "1");
        // rounding
        row("ROUND half away from zero", "SELECT ROUND(2.675, 2), ROUND(-2.675, 2), ROUND(2.665, 2)", "2.68|-2.68|2.67");
        row("ROUND to tens", "SELECT ROUND(1250.5, -2), ROUND(15, -1)", "1300.0|20");
        row("ROUND truncating", "SELECT ROUND(2.679, 2, 1), ROUND(-2.679, 2, 1)", "2.67|-2.67");
        row("ROUND with extreme lengths", "SELECT ROUND(1250.5, 2147483647), ROUND(1250.5, -2147483648), ROUND(7, -2147483648), ROUND(1250.5, 9223372036854775807, 1)",
            "1250.5|0.0|0|1250.5");
        row("CONVERT to money", "SELECT convert(money, 2.00005), convert(money, '-0.00005'), convert(decimal(10,2), 2.675)",
            "2.0001|-0.0001|2.68");
        row("CONVERT to decimal keeps six decimals", "SELECT CASE WHEN convert(decimal(12,6), '0.1234565') = 0.123457 THEN 1 ELSE 0 END", "1");
        row("amount as text", "SELECT convert(varchar(10), convert(money, 2.675)), Cast(0.1 + 0.2 AS varchar(10))", "2.68|0.3");
        // beyond the amounts' range: binary floating point, as float
        row("huge numbers", "SELECT 1e300 * 10, 1e200 + 1e-200", "1.0e+301|1.0e+200");
    }

    void reckoning()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.exec("CREATE TABLE k (ID INT, N INT, Kwota MONEY, Stawka DECIMAL(12,6), Opis VARCHAR(10));"
                "INSERT INTO k VALUES (1, 2, 0.1, 0.1, 'a'), (2, 1, 0.2, 0.2, 'b'), (3, 4000000000, 0.3, 0.2, 'c');");
        QCOMPARE(db.value(tsql), expected);
    }

    // A result whose amount has more digits than a REAL keeps is refused, never
    // answered or stored rounded; the rows stay as they were.
    void amountsBeyondTheRealAreRefused_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        const QString refused = u"ERROR: Arithmetic overflow error converting expression to data type numeric."_qs;
        QTest::newRow("SUM") << "SELECT SUM(M) FROM l" << refused;
        QTest::newRow("AVG") << "SELECT AVG(D * 3) FROM l" << refused;
        QTest::newRow("sum") << "SELECT M + M FROM l WHERE N = 1" << refused;
        QTest::newRow("product") << "SELECT D * 2 FROM l WHERE N = 1" << refused;
        QTest::newRow("difference") << "SELECT M - -M FROM l WHERE N = 1" << refused;
        QTest::newRow("UPDATE") << "UPDATE l SET M = M + M WHERE N = 1" << refused;
        QTest::newRow("INSERT ... SELECT") << "INSERT INTO l (N, M) SELECT 3, SUM(M) FROM l" << refused;
        QTest::newRow("15 digits are kept") << "SELECT M + 0.0001, D - 0.0001 FROM l WHERE N = 1" << "60000000000.0002|60000000000.0";
        QTest::newRow("beyond 15 digits of ten-thousandths only") << "SELECT CASE WHEN 123456789.123456789 * 1 > 123456789.1234 THEN 1 ELSE 0 END"
                                                                 << "1";
    }
    void amountsBeyondTheRealAreRefused()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.exec("CREATE TABLE l (N INT, M MONEY, D DECIMAL(19,4));"
                "INSERT INTO l VALUES (1, 60000000000.0001, 60000000000.0001), (2, 60000000000.0001, 60000000000.0001);");
        QCOMPARE(db.value(tsql), expected);
        QCOMPARE(db.value(u"SELECT COUNT(*), MIN(M), MAX(M) FROM l"_qs), u"2|60000000000.0001|60000000000.0001"_qs);
    }

    // A number written into a column of amounts is stored to the column's scale.
    void storedToTheColumnsScale_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("INSERT literals") << "INSERT INTO m (K, D, F, T, N) VALUES (1.23455, 1.235, 1.23456, 1.23456, 7)"
                                         << "1.2346|1.24|1.23456|1.23456|7";
        QTest::newRow("INSERT without columns") << "INSERT INTO m VALUES (-1.23455, -1.235, 0.5, 'x', 1)"
                                                << "-1.2346|-1.24|0.5|x|1";
        QTest::newRow("UPDATE with a product") << "INSERT INTO m VALUES (0, 0, 0, '', 0)\n"
                                                  "UPDATE m SET K = 1234.56 * 0.0976, D = 2.675 * 1, F = 1234.56 * 0.0976"
                                               << "120.4931|2.68|120.493056||0";
        QTest::newRow("UPDATE from a column") << "INSERT INTO m VALUES (0, 0, 1.23456, '', 0)\nUPDATE m SET K = F, D = F"
                                              << "1.2346|1.23|1.23456||0";
    }

    void storedToTheColumnsScale()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.exec("CREATE TABLE m (K MONEY, D DECIMAL(10,2), F FLOAT, T VARCHAR(10), N INT)");
        QCOMPARE(db.value(tsql), QString());
        QCOMPARE(db.value(u"SELECT K, D, F, T, N FROM m"_qs), expected);
    }

    // A written value meets the rule of the column it goes into, whichever way
    // the column is named; a name that is no declared column sets no rule.
    void writtenValueMeetsItsColumnsRule_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        const QString truncated = u"ERROR: String or binary data would be truncated."_qs;
        QTest::newRow("column by name") << "SELECT tsql_assigned('t', 'Kod', 'abcd')" << truncated;
        QTest::newRow("name in another case") << "SELECT tsql_assigned('T', 'KOD', 'abcd')" << truncated;
        QTest::newRow("column by position") << "SELECT tsql_assigned('t', 1, 'abcd')" << truncated;
        QTest::newRow("a view's column") << "SELECT tsql_assigned('v', 'Kod', 'abcd')" << truncated;
        QTest::newRow("temporary table before the main one") << "SELECT tsql_assigned('s', 'Kod', 'abcd')" << truncated;
        QTest::newRow("amount to the column's scale") << "SELECT tsql_assigned('t', 'Kwota', 1.23455)" << "1.2346";
        QTest::newRow("row id") << "SELECT tsql_assigned('t', 'rowid', 'abcd')" << "abcd";
        QTest::newRow("no such column") << "SELECT tsql_assigned('t', 'Brak', 'abcd')" << "abcd";
        QTest::newRow("no such table") << "SELECT tsql_assigned('brak', 'Kod', 'abcd')" << "abcd";
    }
    void writtenValueMeetsItsColumnsRule()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.exec("CREATE TABLE t (ID INT, Kod VARCHAR(3), Kwota MONEY); CREATE VIEW v AS SELECT Kod FROM t;"
                "CREATE TABLE s (Kod VARCHAR(10)); CREATE TEMP TABLE s (Kod VARCHAR(3));");
        QCOMPARE(db.runSql(sql).join(u';'), expected);
    }

    // A table made before amounts had REAL affinity keeps whole amounts as integers;
    // once keepAmountsExact has run they read back as amounts, with the rows (and an
    // index on them) as they were.
    void olderTablesReckonWholeAmountsAsAmounts_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("division") << "SELECT K / 32, D / 32 FROM m WHERE N = 1" << "162.5|162.5";
        QTest::newRow("average") << "SELECT AVG(K), AVG(D) FROM m" << "5200.5|5200.5";
        QTest::newRow("as text") << "SELECT CONVERT(varchar(10), K) FROM m WHERE N = 1" << "5200.00";
        QTest::newRow("found by index") << "SELECT N FROM m WHERE K = 5201" << "2";
        QTest::newRow("a column named as a type") << "SELECT [Decimal] / 2 FROM m WHERE N = 2" << "1";
    }
    void olderTablesReckonWholeAmountsAsAmounts()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.exec("CREATE TABLE m (N INT, K MONEY, D DECIMAL(9,2), \"Decimal\" INT); CREATE INDEX m_K ON m (K);"
                "INSERT INTO m VALUES (1, 5200, 5200, 1), (2, 5201, 5201, 2);");
        QVERIFY(data::sqlite::keepAmountsExact(db.handle()));
        QVERIFY(data::sqlite::keepAmountsExact(db.handle())); // once is enough: the second changes nothing
        QCOMPARE(db.value(tsql), expected);
    }

    // Integers stay integers, amounts are REAL: how SQLite holds each result.
    void storageClasses_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer product") << "N * 3" << "integer";
        QTest::newRow("integer sum") << "N + N" << "integer";
        QTest::newRow("amount product") << "Kwota * 3" << "real";
        QTest::newRow("SUM of integers") << "(SELECT SUM(N) FROM k)" << "integer";
        QTest::newRow("SUM of amounts") << "(SELECT SUM(Kwota) FROM k)" << "real";
        QTest::newRow("ROUND of an integer") << "ROUND(N, -1)" << "integer";
        QTest::newRow("ROUND of an amount") << "ROUND(Kwota, 1)" << "real";
        QTest::newRow("text times an integer") << "'3' * N" << "integer";
    }

    void storageClasses()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.exec("CREATE TABLE k (ID INT, N INT, Kwota MONEY);"
                "INSERT INTO k VALUES (1, 2, 0.1), (2, 1, 0.2);");
        data::sqlite::TsqlTranslator translator;
        const QString translated = translator.translate(u"SELECT "_qs + expression + u" AS v FROM k WHERE ID = 1"_qs).constFirst().sql;
        QCOMPARE(db.runSql(u"SELECT typeof(v) FROM ("_qs + translated + u')').join(u';'), expected);
    }
};

QTEST_GUILESS_MAIN(TstTsqlAmounts)
#include "tst_tsql_amounts.moc"
