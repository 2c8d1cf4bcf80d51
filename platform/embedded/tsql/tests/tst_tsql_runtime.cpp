#include "platform/embedded/tsql/tests/tsql_test_support.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <QtTest/QtTest>

#include <cstring>

using data::sqlite::testing::TsqlDatabase;

namespace {

QDateTime fixedNow()
{
    return QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5, 250));
}

} // namespace

// The translated statements run on SQLite with SQL Server's answers.
class TstTsqlRuntime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { data::sqlite::setTsqlClock(fixedNow); }
    void cleanupTestCase() { data::sqlite::setTsqlClock(nullptr); }

    void expressions_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* tag, const char* tsql, const char* expected) {
            QTest::newRow(tag) << QString::fromUtf8(tsql) << QString::fromUtf8(expected);
        };
        // "+"
        row("text + text joins", "SELECT 'Nowak'+' - '+'Jan'", "Nowak - Jan");
        row("number + number adds", "SELECT 2+3, 2.5+1", "5|3.5");
        row("text number + number adds", "SELECT '12'+3", "15");
        row("NULL propagates", "SELECT 'a'+NULL, NULL+1", "NULL|NULL");
        row("date + days", "SELECT '20240131'+1, Convert(datetime,'2024-02-28')+1", "2024-02-01 00:00:00.000|2024-02-29 00:00:00.000");
        row("date - days", "SELECT GetDate()-1", "2024-03-14 09:30:05.250");
        row("text + number that is no number fails", "SELECT 'abc'+1",
            "ERROR: Conversion failed when converting the varchar value 'abc' to data type int.");
        row("integer division", "SELECT 7/2, 7.0/2, -7/2", "3|3.5|-3");
        row("divide by zero fails", "SELECT 1/0", "ERROR: Divide by zero error encountered.");
        // text functions
        row("Len ignores trailing blanks", "SELECT Len('ab  '), Len('  ab'), Len(''), Len(NULL), Len(12345)", "2|4|0|NULL|5");
        row("Len counts characters", "SELECT Len('Łódź')", "4");
        row("Substring", "SELECT Substring('abcdef',2,3), Substring('abcdef',0,3), Substring('żółw',2,2), Substring('abc',5,1)", "bcd|ab|ół|");
        row("Left Right", "SELECT Left('abcdef',2), Right('abcdef',2), Right('ab',5), Left('ab',0)", "ab|ef|ab|");
        row("Replace ignores case", "SELECT Replace('ABCabc','b','x'), Replace(Replace('12-34 5','-',''),' ','')", "AxCaxc|12345");
        row("Upper Lower Polish", "SELECT Upper('zażółć'), Lower('ŁÓDŹ ab')", "ZAŻÓŁĆ|łódź ab");
        row("CharIndex ignores case", "SELECT CharIndex('B','abcb'), CharIndex('b','abcb',3), CharIndex('x','abc')", "2|4|0");
        row("Rtrim Ltrim", "SELECT '['+Rtrim('  a  ')+']', '['+Ltrim('  a  ')+']'", "[  a]|[a  ]");
        row("IsNull", "SELECT IsNull(NULL,'x'), ISNULL('a','x')", "x|a");
        row("texts join as functions give them", "SELECT Rtrim('Żółć  ')+Upper('ą')+Rtrim('  ')+'|'+Ltrim('  ź')+Left('ab',0)", "ŻółćĄ|ź");
        row("long texts join", "SELECT Len(Replicate('ab',300)+Replicate('ć',10)), Right(Replicate('ab',300)+'ż',3)", "610|abż");
        // conversions
        row("convert date styles", "SELECT convert(varchar(10),'2024-01-31 00:00:00.000',105), convert(varchar(8),'2024-01-31 08:00:00.000',112), convert(varchar(10),'2024-01-31',104)",
            "31-01-2024|20240131|31.01.2024");
        row("convert number to text", "SELECT convert(varchar(10),123), convert(varchar(2),123), convert(char(4),'ab')+'|', Cast(12.5 AS varchar(10))",
            "123|*|ab  ||12.5");
        row("convert text truncates", "SELECT convert(varchar(3),'abcdef')", "abc");
        row("convert to int", "SELECT convert(int,' 12 '), Cast(12.9 AS int), convert(bit,5), convert(int,'x')",
            "ERROR: Conversion failed when converting the varchar value 'x' to data type int.");
        row("convert to int values", "SELECT convert(int,' 12 '), Cast(12.9 AS int), convert(bit,5)", "12|12|1");
        row("convert to money", "SELECT convert(money,'12.345678'), convert(decimal(10,2),2.675)", "12.3457|2.68");
        row("convert to datetime", "SELECT convert(datetime,'20240131'), convert(datetime,'31-01-2024',105), convert(datetime,'31.01.2024 10:15',104)",
            "2024-01-31 00:00:00.000|2024-01-31 00:00:00.000|2024-01-31 10:15:00.000");
        row("convert bad date fails", "SELECT convert(datetime,'luty 2024')", "ERROR: Syntax error converting datetime from character string.");
        row("convert date out of range fails", "SELECT convert(datetime,'2024-02-30')",
            "ERROR: The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.");
        // dates
        row("date parts", "SELECT Year('20240131'), Month('2024-01-31 10:00'), Day('20240131'), Year(NULL)", "2024|1|31|NULL");
        row("GetDate and CURRENT_TIMESTAMP in local time", "SELECT GetDate(), CURRENT_TIMESTAMP", "2024-03-15 09:30:05.250|2024-03-15 09:30:05.250");
        row("DateAdd", "SELECT DateAdd(day,1,'20240131'), DATEADD(month,1,'20240131'), DateADD(year,26,'20000229'), DateAdd(hh,-10,'20240101')",
            "2024-02-01 00:00:00.000|2024-02-29 00:00:00.000|2026-02-28 00:00:00.000|2023-12-31 14:00:00.000");
        row("DateDiff counts boundaries", "SELECT DateDiff(day,'20240101','20240131'), DateDiff(month,'20240131','20240201'), DateDiff(year,'20231231','20240101'), DateDiff(week,'20240106','20240107')",
            "30|1|1|1");
        row("dates out of range fail", "SELECT DateAdd(year,9000,'20240101')", "ERROR: Adding a value to a 'datetime' column caused an overflow.");
        row("huge day numbers fail", "SELECT Year(1e300)", "ERROR: Arithmetic overflow error converting expression to data type datetime.");
        row("DatePart", "SELECT DatePart(quarter,'20240515'), DatePart(dayofyear,'20240201'), DatePart(hour,'2024-01-01 13:45')", "2|32|13");
        // comparisons under the Polish collation
        row("case and trailing blanks ignored", "SELECT CASE WHEN 'abc'='ABC  ' THEN 1 ELSE 0 END", "1");
        row("Polish letters order", "SELECT CASE WHEN 'adam'<'Łukasz' AND 'Łukasz'<'Zenon' AND 'Lz'<'Ła' AND 'ż'>'ź' THEN 1 ELSE 0 END", "1");
        row("accents are different letters", "SELECT CASE WHEN 'a'='ą' THEN 1 ELSE 0 END", "0");
        row("two literals compare as texts", "SELECT CASE WHEN '20240131'='2024-01-31 00:00:00.000' THEN 1 ELSE 0 END", "0");
        row("8 digits that are no date stay text", "SELECT CASE WHEN '12345678'<'2024-01-01' THEN 1 ELSE 0 END", "1");
        row("LIKE ignores case", "SELECT CASE WHEN 'Kowalski Jan' LIKE 'kow%' THEN 1 ELSE 0 END, CASE WHEN 'Łoś' LIKE 'łO_' THEN 1 ELSE 0 END", "1|1");
        row("LIKE brackets", "SELECT CASE WHEN 'b1' LIKE '[a-c][0-9]' THEN 1 ELSE 0 END, CASE WHEN 'd1' LIKE '[^a-c]%' THEN 1 ELSE 0 END, CASE WHEN '5%' LIKE '5!%' ESCAPE '!' THEN 1 ELSE 0 END",
            "1|1|1");
        row("NOT LIKE", "SELECT CASE WHEN 'abc' NOT LIKE 'x%' THEN 1 ELSE 0 END", "1");
        row("Round half away from zero", "SELECT Round(2.675,2), Round(-2.5,0), Round(17,-1), Round(2.679,2,1)", "2.68|-3.0|20|2.67");
        row("Floor Ceiling", "SELECT Floor(2.5), Ceiling(2.1), Floor(-2.5)", "2.0|3.0|-3.0");
        row("AVG of integers is an integer", "SELECT Avg(x), Avg(y) FROM (SELECT 1 AS x, 1.0 AS y UNION ALL SELECT 2, 2.0) t", "1|1.5");
        row("Char Ascii", "SELECT 'a'+Char(13)+Char(10)+'b', Ascii('A')", "a\r\nb|65");
        row("Replicate Space", "SELECT Replicate('ab',3), '['+Space(2)+']'", "ababab|[  ]");
        // lengths at and beyond the ends of int
        row("largest lengths", "SELECT Substring('abc',2,2147483647), Left('abc',2147483647), Right('abc',2147483647), Substring('abc',-2147483648,2147483647)",
            "bc|abc|abc|");
        row("Replicate stops at 8000 characters", "SELECT Len(Replicate('ab',2147483647)), Len(Replicate('ż',5000)), Replicate('a',-1)", "8000|5000|NULL");
        row("start beyond int", "SELECT Substring('abc',9223372036854775807,9223372036854775807)",
            "ERROR: Arithmetic overflow error converting expression to data type int.");
        row("length beyond int", "SELECT Left('abc',9223372036854775807)", "ERROR: Arithmetic overflow error converting expression to data type int.");
        row("count beyond int", "SELECT Replicate('ab',-9223372036854775807)", "ERROR: Arithmetic overflow error converting expression to data type int.");
        row("negative length for Substring", "SELECT Substring('abc',1,-1)", "ERROR: Invalid length parameter passed to the LEFT or SUBSTRING function.");
        row("negative length for Left", "SELECT Left('abc',-1)", "ERROR: Invalid length parameter passed to the LEFT or SUBSTRING function.");
        row("negative length for Right", "SELECT Right('abc',-1)", "ERROR: Invalid length parameter passed to the right function.");
        // GUIDs
        row("GUID to text has no braces", "SELECT convert(varchar(36),'{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}'), Cast('6f1e2a3b-aaaa-bbbb-cccc-444455556666' AS uniqueidentifier)",
            "6F1E2A3B-AAAA-BBBB-CCCC-444455556666|{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}");
        row("GUID to a short text fails", "SELECT convert(varchar(30),'{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}')",
            "ERROR: Insufficient result space to convert uniqueidentifier value to char.");
        row("text that is no GUID fails", "SELECT Cast('x' AS uniqueidentifier)",
            "ERROR: Syntax error converting from a character string to uniqueidentifier.");
    }

    void expressions()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        TsqlDatabase db;
        QCOMPARE(db.value(tsql), expected);
    }

    void dateFormatOfTheSession()
    {
        TsqlDatabase db;
        QCOMPARE(db.value(u"SELECT convert(datetime,'02-01-2024')"_qs), u"2024-02-01 00:00:00.000"_qs);
        QCOMPARE(db.value(u"SET DATEFORMAT dmy SELECT convert(datetime,'02-01-2024')"_qs), u"2024-01-02 00:00:00.000"_qs);
        QCOMPARE(db.value(u"Set LANGUAGE polski SELECT DatePart(weekday,'20240101')"_qs), u"1"_qs); // a Monday
    }

    // The constructs that SQLite would run without complaint but with another meaning.
    void aliasOverAnExistingColumn()
    {
        TsqlDatabase db;
        db.exec("CREATE TABLE t (Symbol TEXT COLLATE PL_CI, Nazwa TEXT COLLATE PL_CI);"
                "INSERT INTO t VALUES ('A', 'Alfa'), ('B', 'Beta');");
        QCOMPARE(db.run(u"SELECT Symbol=Nazwa FROM t ORDER BY 1"_qs), QStringList({u"Alfa"_qs, u"Beta"_qs}));
        QCOMPARE(db.run(u"SELECT Napis=Symbol+' - '+IsNull(Nazwa,''),* FROM t WHERE Symbol='b'"_qs),
                 QStringList({u"B - Beta|B|Beta"_qs}));
    }

    void updateFromUpdatesTheJoinedRowsOnly()
    {
        TsqlDatabase db;
        db.exec("CREATE TABLE kdtPity (ID INTEGER, Typ TEXT COLLATE PL_CI);"
                "INSERT INTO kdtPity VALUES (1, '40'), (2, '40'), (3, '40');");
        db.run(u"CREATE TABLE #Osoby40 (ID int, tak varchar(3)) INSERT INTO #Osoby40 VALUES (2,'tak') INSERT INTO #Osoby40 VALUES (3,'nie')"_qs);
        db.run(u"UPDATE kdtPity SET Typ='11' FROM kdtPity p INNER JOIN #Osoby40 o  ON p.ID=o.ID WHERE o.tak='TAK'"_qs);
        QCOMPARE(db.run(u"SELECT ID, Typ FROM kdtPity ORDER BY ID"_qs), QStringList({u"1|40"_qs, u"2|11"_qs, u"3|40"_qs}));

        // the target on the left of a LEFT JOIN: rows without a partner are updated too
        db.run(u"UPDATE x SET Typ=IsNull(o.tak,'nic') FROM kdtPity x LEFT OUTER JOIN #Osoby40 o ON o.ID=x.ID"_qs);
        QCOMPARE(db.run(u"SELECT ID, Typ FROM kdtPity ORDER BY ID"_qs), QStringList({u"1|nic"_qs, u"2|tak"_qs, u"3|nie"_qs}));

        db.run(u"DELETE p FROM kdtPity p INNER JOIN #Osoby40 o ON p.ID=o.ID WHERE o.tak='tak'"_qs);
        QCOMPARE(db.run(u"SELECT ID FROM kdtPity ORDER BY ID"_qs), QStringList({u"1"_qs, u"3"_qs}));
    }

    void guidLiteralsIgnoreCase()
    {
        TsqlDatabase db;
        db.exec("CREATE TABLE t (UID TEXT COLLATE PL_CI, N INTEGER);"
                "INSERT INTO t VALUES ('{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}', 1);");
        QCOMPARE(db.value(u"SELECT N FROM t WHERE UID='{6f1e2a3b-aaaa-bbbb-cccc-444455556666}'"_qs), u"1"_qs);
        db.run(u"INSERT INTO t (UID, N) VALUES ('{6f1e2a3b-aaaa-bbbb-cccc-000000000000}', 2)"_qs);
        QCOMPARE(db.value(u"SELECT UID FROM t WHERE N=2"_qs), u"{6F1E2A3B-AAAA-BBBB-CCCC-000000000000}"_qs);
    }

    void trailingBlanksAndCase()
    {
        TsqlDatabase db;
        db.exec("CREATE TABLE t (Nazwa TEXT COLLATE PL_CI, N INTEGER); INSERT INTO t VALUES ('Kowalski  ', 1);");
        QCOMPARE(db.value(u"SELECT N FROM t WHERE Nazwa='KOWALSKI'"_qs), u"1"_qs);
        QCOMPARE(db.value(u"SELECT N FROM t WHERE Rtrim(Nazwa)+'x'='kowalskiX'"_qs), u"1"_qs);
        QCOMPARE(db.value(u"SELECT Len(Nazwa) FROM t"_qs), u"8"_qs);
    }

    void polishOrderBy()
    {
        TsqlDatabase db;
        db.run(u"CREATE TABLE #Osoby (Imie nvarchar(50), N int)"_qs);
        for (const char* name : {"Zenon", "Łukasz", "adam", "Bartek", "Lech"})
            db.run(u"INSERT INTO #Osoby (Imie) VALUES ('"_qs + QString::fromUtf8(name) + u"')"_qs);
        QCOMPARE(db.run(u"SELECT Imie FROM #Osoby ORDER BY Imie"_qs).join(u", "), u"adam, Bartek, Lech, Łukasz, Zenon"_qs);
        // computed columns have no declared collation; ORDER BY brings it
        QCOMPARE(db.run(u"SELECT Osoba=Rtrim(Imie)+'' FROM #Osoby ORDER BY Osoba DESC"_qs).join(u", "),
                 u"Zenon, Łukasz, Lech, Bartek, adam"_qs);
        QCOMPARE(db.run(u"SELECT TOP 1 Imie FROM #Osoby WHERE Imie>'lz' ORDER BY Imie"_qs), QStringList({u"Łukasz"_qs}));
    }

    void dateLiteralsMeetStoredDates()
    {
        TsqlDatabase db;
        db.exec("CREATE TABLE p (DataOd datetime COLLATE PL_CI, DataDo datetime COLLATE PL_CI, NIP varchar(10) COLLATE PL_CI, N int);"
                "INSERT INTO p VALUES ('2024-01-31 00:00:00.000', NULL, '12345678', 1),"
                "                     ('2024-01-01 00:00:00.000', '2024-01-30 00:00:00.000', '20240131', 2);");
        QCOMPARE(db.run(u"SELECT N FROM p WHERE DataOd='20240131'"_qs), QStringList({u"1"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM p WHERE '20240131' BETWEEN DataOd AND IsNull(DataDo,'20240131')"_qs), QStringList({u"1"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM p WHERE DataOd<='20240131' ORDER BY DataOd"_qs), QStringList({u"2"_qs, u"1"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM p WHERE NIP='12345678'"_qs), QStringList({u"1"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM p WHERE NIP='20240131'"_qs), QStringList({u"2"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM p WHERE N='1'"_qs), QStringList({u"1"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM p WHERE Year(DataOd)=2024 AND Month(DataOd)=1 ORDER BY N"_qs), QStringList({u"1"_qs, u"2"_qs}));
    }

    void dateLiteralsWrittenIntoDateColumns()
    {
        TsqlDatabase db;
        db.run(u"CREATE TABLE #T (d datetime, n varchar(8), k int)"_qs);
        db.run(u"INSERT INTO #T (d, n, k) VALUES ('20240131', '20240131', '20240131')"_qs);
        db.run(u"INSERT INTO #T VALUES ('20240229', '12345678', 1)"_qs);
        QCOMPARE(db.run(u"SELECT d, n, k FROM #T ORDER BY d"_qs),
                 QStringList({u"2024-01-31 00:00:00.000|20240131|20240131"_qs, u"2024-02-29 00:00:00.000|12345678|1"_qs}));
        db.run(u"UPDATE #T SET d='20250101' WHERE k=1"_qs);
        QCOMPARE(db.value(u"SELECT d FROM #T WHERE k=1"_qs), u"2025-01-01 00:00:00.000"_qs);
    }

    void temporaryTables()
    {
        TsqlDatabase db;
        const QString make = u"IF ((SELECT OBJECT_ID('tempdb..#Osoby')) IS NOT NULL) DROP TABLE #Osoby\r\n"
                             "CREATE TABLE #Osoby (UID uniqueidentifier,NrEto int,Nazwisko nvarchar(50),DataZwolnienia datetime,Tak varchar(1))"_qs;
        QCOMPARE(db.run(make), QStringList());
        db.run(u"INSERT INTO #Osoby (UID,NrEto,Nazwisko) VALUES ('{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}',7,'Nowak')"_qs);
        QCOMPARE(db.value(u"SELECT ID=@@IDENTITY"_qs), u"NULL"_qs); // #Osoby has no identity column
        QCOMPARE(db.value(u"SELECT Jest=CASE WHEN OBJECT_ID('tempdb..#Osoby') IS NULL THEN 0 ELSE 1 END"_qs), u"1"_qs);
        QCOMPARE(db.run(make), QStringList()); // made again: the old one is dropped first
        QCOMPARE(db.value(u"SELECT COUNT(*) FROM #Osoby"_qs), u"0"_qs);
        QCOMPARE(db.value(u"SELECT Jest=CASE WHEN OBJECT_ID('tempdb..#Inna') IS NULL THEN 0 ELSE 1 END"_qs), u"0"_qs);
    }

    void quotedNamesAreNeverStrings()
    {
        TsqlDatabase db;
        db.exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);");
        QVERIFY(db.value(u"SELECT \"nosuchcolumn\" FROM t"_qs).startsWith(u"ERROR:"));
    }

    void polishOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("order");
        const auto row = [](const char* first, const char* second, int order) {
            QTest::addRow("%s %s", first, second) << QString::fromUtf8(first) << QString::fromUtf8(second) << order;
        };
        row("Nowakowska", "Nowak-Zielińska", -1); // the hyphen counts after the letters
        row("Nowak", "Nowak-Zielińska", -1);
        row("coop", "co-op", -1);
        row("co-op", "cop", -1);
        row("Oneill", "O'Neill", -1);
        row("O'Neill", "Onufry", -1);
        row("Muller", "Müller", -1); // an accent outside Polish counts after the letters
        row("Müller", "Mullez", -1);
        row("Müller", "Nowak", -1);
        row("Émile", "Ewa", -1);
        row("MÜLLER", "müller", 0);
        row("_x", "1", -1); // punctuation before digits before letters
        row("~", "0", -1);
        row("9", "a", -1);
        row("a", "ą", -1); // Polish letters are letters of their own
        row("ą", "b", -1);
        row("ozon", "ósmy", -1);
        row("Lz", "Ła", -1);
        row("z", "ź", -1);
        row("ź", "ż", -1);
        row("ŻAK", "żak  ", 0);
        // long beginnings in common, up to the middle of a character
        row("Łukaszewicz-ą", "Łukaszewicz-ć", -1);
        row("Łukaszewiczówna", "Łukaszewiczowna", 1);
        row("Kowalska-Nowak", "KowalskaNowak", 1);
        row("ŻÓŁTOWSKA ANNA", "żółtowska anna", 0);
        row("Źdźbło Ą", "Źdźbło ą", 0);
        row("Źdźbło ąb", "Źdźbło ąa", 1);
        row("20240131", "2024-01-31", -1); // codes are texts
        row("2024013", "20240131", -1);
        row("2024-01-31", "2024-01-31 00:00:00.000", 0); // stored dates compare as dates
    }

    void polishOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, order);
        using data::sqlite::tsql::comparePolish;
        const std::string a = first.toStdString();
        const std::string b = second.toStdString();
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(sign(comparePolish(a, b)), order);
        QCOMPARE(sign(comparePolish(b, a)), -order);
    }

    void dateFormatReadsLiterals()
    {
        TsqlDatabase db;
        db.run(u"CREATE TABLE #D (N int, D datetime)"_qs);
        db.run(u"SET DATEFORMAT dmy INSERT INTO #D VALUES (1, '05/03/2024') INSERT INTO #D (N, D) VALUES (2, '20240305')"_qs);
        QCOMPARE(db.run(u"SELECT N, D FROM #D WHERE D = '05/03/2024' ORDER BY N"_qs),
                 QStringList({u"1|2024-03-05 00:00:00.000"_qs, u"2|2024-03-05 00:00:00.000"_qs}));
        QCOMPARE(db.run(u"SELECT N FROM #D WHERE D BETWEEN '04.03.2024' AND '06-03-2024 10:00' AND D IN ('5/3/2024')"_qs).size(), 2);
        QCOMPARE(db.run(u"SET DATEFORMAT mdy SELECT N FROM #D WHERE D = '05/03/2024'"_qs), QStringList());
        QCOMPARE(db.run(u"SELECT N FROM #D WHERE D = '03/05/2024' ORDER BY N"_qs), QStringList({u"1"_qs, u"2"_qs}));
    }

    void literalsTakeTheOtherSidesType_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << u"N = '7'"_qs << u"7"_qs;
        QTest::newRow("empty text is zero") << u"IsNull(N,0) = ''"_qs << u"0"_qs;
        QTest::newRow("text that is no number") << u"N = 'abc'"_qs
                                                << u"ERROR: Conversion failed when converting the varchar value 'abc' to data type int."_qs;
        QTest::newRow("bit written as a word") << u"N <> 'true'"_qs << u"7"_qs;
        QTest::newRow("GUID without braces") << u"U = '6f1e2a3b-aaaa-bbbb-cccc-444455556666'"_qs << u"7"_qs;
        QTest::newRow("GUID in a list") << u"U IN ('x', '{6f1e2a3b-aaaa-bbbb-cccc-444455556666}')"_qs
                                        << u"ERROR: Syntax error converting from a character string to uniqueidentifier."_qs;
        QTest::newRow("GUID and empty text") << u"U = ''"_qs
                                             << u"ERROR: Syntax error converting from a character string to uniqueidentifier."_qs;
        QTest::newRow("text") << u"T = 'abc  '"_qs << u"7"_qs;
        QTest::newRow("text LIKE") << u"T LIKE 'abc' AND T NOT LIKE 'abc %'"_qs << u"7"_qs;
    }

    void literalsTakeTheOtherSidesType()
    {
        QFETCH(QString, where);
        QFETCH(QString, expected);
        TsqlDatabase db;
        db.run(u"CREATE TABLE #T (N int, U uniqueidentifier, T varchar(10))"_qs);
        db.run(u"INSERT INTO #T VALUES (7, '{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}', 'abc  ')"_qs);
        db.run(u"INSERT INTO #T VALUES (NULL, NULL, NULL)"_qs);
        QCOMPARE(db.value(u"SELECT IsNull(N,0) FROM #T WHERE "_qs + where), expected);
    }

    void identity()
    {
        TsqlDatabase db;
        QCOMPARE(db.value(u"SELECT @@IDENTITY, SCOPE_IDENTITY()"_qs), u"NULL|NULL"_qs);
        db.run(u"CREATE TABLE #A (Id int IDENTITY(1,1) PRIMARY KEY, N int) CREATE TABLE #B (Id int PRIMARY KEY IDENTITY(1,1) NOT NULL, N int)"_qs);
        db.run(u"CREATE TABLE #C (Id int IDENTITY(1,1), N int, CONSTRAINT PK_C PRIMARY KEY (Id)) CREATE TABLE #X (N int)"_qs);
        QCOMPARE(db.value(u"INSERT INTO #A (N) VALUES (1) INSERT INTO #A (N) VALUES (2) SELECT @@IDENTITY"_qs), u"2"_qs);
        QCOMPARE(db.value(u"INSERT INTO #C (N) VALUES (1) SELECT @@IDENTITY"_qs), u"1"_qs);
        QCOMPARE(db.value(u"INSERT INTO #X (N) VALUES (1) SELECT @@IDENTITY"_qs), u"NULL"_qs);
        QCOMPARE(db.value(u"INSERT INTO #B (N) VALUES (5) INSERT INTO #B (N) VALUES (6) SELECT N FROM #B WHERE Id = @@IDENTITY"_qs), u"6"_qs);
    }

    // An index built under another order is out of order under this one until rebuilt.
    void indexesOfAnEarlierOrderAreRebuilt()
    {
        TsqlDatabase db;
        const auto byteOrder = [](void*, int la, const void* a, int lb, const void* b) {
            const int c = std::memcmp(a, b, size_t(std::min(la, lb)));
            return c != 0 ? c : la - lb;
        };
        sqlite3_create_collation(db.handle(), "PL_CI", SQLITE_UTF8, nullptr, byteOrder);
        db.exec("CREATE TABLE p (Nazwisko TEXT COLLATE PL_CI); CREATE INDEX p_Nazwisko ON p (Nazwisko);"
                "INSERT INTO p VALUES ('Nowak-Zielińska'), ('Nowakowska'), ('_x'), ('1'), ('Müller'), ('Mullez');");
        data::sqlite::registerTsqlRuntime(db.handle()); // the Polish order again
        QVERIFY(db.runSql(u"PRAGMA integrity_check"_qs) != QStringList({u"ok"_qs}));
        QVERIFY(data::sqlite::rebuildPolishIndexes(db.handle()));
        QCOMPARE(db.runSql(u"PRAGMA integrity_check"_qs), QStringList({u"ok"_qs}));
        QCOMPARE(db.runSql(u"PRAGMA user_version"_qs), QStringList({QString::number(data::sqlite::PolishOrderVersion)}));
        QCOMPARE(db.runSql(u"SELECT Nazwisko FROM p WHERE Nazwisko > 'Nowak' ORDER BY Nazwisko"_qs),
                 QStringList({u"Nowakowska"_qs, u"Nowak-Zielińska"_qs}));
    }

    // SQLite needs a collation that orders consistently, or its indexes go wrong.
    void collationIsATotalOrder()
    {
        const std::vector<std::string> samples = {"", " ", "a", "A", "a ", "ą", "Ą", "b", "ab", "aB", "Łukasz", "lukasz",
                                                  "Lz", "ż", "ź", "z", "1", "12345678", "20240131", "2024-01-31",
                                                  "2024-01-31 00:00:00.000", "2024-01-31 08:00", "2024-13-01", "é", "E",
                                                  "_", "-", "{6F1E}", "{6f1e}", "\xff", "a\xc4", "co-op", "coop", "cop",
                                                  "O'Neill", "Oneill", "Müller", "Muller", "MÜLLER", "Mullez", "~", "2024013",
                                                  "ß", "\xe2\x82\xac", "a-", "-a"};
        using data::sqlite::tsql::comparePolish;
        for (const auto& a : samples) {
            QCOMPARE(comparePolish(a, a), 0);
            for (const auto& b : samples) {
                const int ab = comparePolish(a, b);
                QCOMPARE((ab > 0) - (ab < 0), -((comparePolish(b, a) > 0) - (comparePolish(b, a) < 0)));
                for (const auto& c : samples) {
                    if (ab <= 0 && comparePolish(b, c) <= 0)
                        QVERIFY2(comparePolish(a, c) <= 0, (a + " " + b + " " + c).c_str());
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstTsqlRuntime)
#include "tst_tsql_runtime.moc"
