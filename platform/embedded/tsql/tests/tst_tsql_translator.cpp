/*
 * Unit tests for TsqlTranslator, run as data-driven Qt Test slots. Each *_data slot fills a table
 * of rows pairing T-SQL input with the expected translation, and each matching test slot reads one
 * row through checkTranslation. checkTranslation renders the translation as text with describe()
 * and compares it with the expected string. untranslatableInput checks that bad input throws
 * TsqlSyntaxError with a given native error number and message. translationIsCachedPerText checks
 * that the same text yields the same result object.
 */
#include "platform/embedded/tsql/tests/tsql_test_support.h"

#include <QtTest/QtTest>

using data::sqlite::TsqlSyntaxError;
using data::sqlite::TsqlTranslator;
using data::sqlite::testing::describe;

// Q_OBJECT lets moc find the private slots, which QTest runs in order of declaration; each
// foo_data slot feeds the slot named foo.
class TstTsqlTranslator : public QObject {
    Q_OBJECT

private:
    // Pushes the values in the same order as the two addColumn calls in each *_data slot ("tsql",
    // then "expected"); the stream must match that order and count or QTest aborts the row.
    void addRow(const char* tag, const QString& tsql, const QString& sqlite)
    {
        QTest::newRow(tag) << tsql << sqlite;
    }

private Q_SLOTS:
    void selectLists_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        // Shows the T-SQL "alias=expr" form becoming "expr AS alias", and Count(*) becoming lower
        // case.
        addRow("alias=", u"SELECT Napis=Symbol, Il=Count(*) FROM t GROUP BY Symbol"_qs,
               u"SELECT Symbol AS Napis, count(*) AS Il FROM t GROUP BY Symbol"_qs);
        // Quoted aliases lose their quotes when they are plain words ('c' → c) and become
        // double-quoted when they hold a space ('A b' → "A b"); a bare trailing alias gains AS.
        addRow("'alias'= and AS 'alias'", u"SELECT 'A b'=1, 2 AS 'c', 3 d"_qs,
               u"SELECT 1 AS \"A b\", 2 AS c, 3 AS d"_qs);
        addRow("table.* spaced", u"SELECT  p. * , Gmina=g.Nazwa FROM p"_qs,
               u"SELECT p.*, g.Nazwa AS Gmina FROM p"_qs);
        // When an operand is a column, + cannot be known at translation time to mean addition or
        // string concatenation, so it becomes tsql_add; here IsNull also carries the table 't' and
        // column name.
        addRow("+ decided at run time", u"SELECT Symbol+' - '+IsNull(Nazwa,'') FROM t"_qs,
               u"SELECT tsql_add(tsql_add(Symbol, ' - '), tsql_isnull(Nazwa, '', 't', 'Nazwa')) FROM t"_qs);
        // With only numeric literals on both sides, the operators stay native, unlike the column
        // cases above.
        addRow("+ of two numbers", u"SELECT 60*2+5"_qs, u"SELECT 60 * 2 + 5"_qs);
        // Unary plus is dropped (+3 → 3), while minus and ~ are kept; the space in "- -1" keeps
        // the two signs from forming a "--" comment.
        addRow("signs", u"SELECT - -1, -(-a), 2*-1, +3, ~4"_qs, u"SELECT - -1, -(-a), 2 * -1, 3, ~4"_qs);
        // Subtracting from a date and dividing columns also go through run-time helpers, since
        // T-SQL gives them type-dependent meanings.
        addRow("- and /", u"SELECT GetDate()-1, a/b"_qs,
               u"SELECT tsql_subtract(tsql_getdate(), 1), tsql_divide(a, b)"_qs);
        addRow("IsNull any case", u"SELECT ISNULL(a,0), isnull(b,''), IsNull(c,1)"_qs,
               u"SELECT ifnull(a, 0), ifnull(b, ''), ifnull(c, 1)"_qs);
        addRow("text functions",
               u"SELECT Len(a), Rtrim(a), LTRIM(a), Replace(a,'-',''), Substring(a,1,2), Upper(a), Lower(a), Left(a,2), Right(a,2), CharIndex('x',a)"_qs,
               u"SELECT tsql_len(a), rtrim(a), ltrim(a), tsql_replace(a, '-', ''), tsql_substring(a, 1, 2), tsql_upper(a), tsql_lower(a), tsql_left(a, 2), tsql_right(a, 2), tsql_charindex('x', a)"_qs);
        // The type name, length and style code are passed to the helper as separate arguments;
        // convert(money,y) has no style, so NULL fills that place.
        addRow("convert and cast",
               u"SELECT convert(varchar(10),d,105), Convert(varchar(8),d,112), CAST(x AS int), convert(money,y), convert(datetime,'31-01-2024',105)"_qs,
               u"SELECT tsql_to_text(d, 'varchar', 10, 105), tsql_to_text(d, 'varchar', 8, 112), tsql_to_int(x, 'int'), tsql_to_number(y, 'money', NULL), tsql_to_datetime('31-01-2024', 'datetime', 105)"_qs);
        // Datepart abbreviations are spelled out (dd → 'day', mm → 'month') and passed as strings;
        // CURRENT_TIMESTAMP maps to the same helper as GetDate().
        addRow("dates",
               u"SELECT Year(GetDate()), Month(d), Day(d), DateADD(year,26,d), DATEDIFF(dd,a,b), DatePart(mm,d), CURRENT_TIMESTAMP"_qs,
               u"SELECT tsql_year(tsql_getdate()), tsql_month(d), tsql_day(d), tsql_dateadd('year', 26, d), tsql_datediff('day', a, b), tsql_datepart('month', d), tsql_getdate()"_qs);
        addRow("@@IDENTITY", u"SELECT ID=@@IDENTITY"_qs, u"SELECT tsql_identity() AS ID"_qs);
        // The dbo. owner prefix is stripped from user function calls, and arithmetic on columns
        // inside the argument becomes nested tsql_multiply and tsql_add.
        addRow("dbo. function", u"SELECT Czas=dbo.pl_czasM(60*IsNull(GodzRob,0)+IsNull(MinRob,0)), Kto=dbo.FK_UserName(U)"_qs,
               u"SELECT pl_czasM(tsql_add(tsql_multiply(60, ifnull(GodzRob, 0)), ifnull(MinRob, 0))) AS Czas, FK_UserName(U) AS Kto"_qs);
        // A simple CASE whose operand is text gets COLLATE PL_CI so that WHEN matching follows the
        // same collation; "Is Null" is normalised to IS NULL.
        addRow("CASE", u"SELECT Tak=CASE WHEN DataZatw Is Null THEN 1 ELSE 0 END, CASE Rtrim(a) WHEN 'x' THEN 1 END"_qs,
               u"SELECT CASE WHEN DataZatw IS NULL THEN 1 ELSE 0 END AS Tak, CASE rtrim(a) COLLATE PL_CI WHEN 'x' THEN 1 END"_qs);
        // Covers bracket and double-quote identifiers, the N'' prefix, doubled quotes inside
        // strings, nested block comments, a -- line comment ending at CRLF, and "]]" as an escaped
        // bracket inside [ ].
        addRow("lexical forms", u"SELECT [Nazwa firmy], \"Kod\", N'Zażółć ''x''' /* c /* nested */ */ -- line\r\n, [a]]b] FROM [dbo].[T]"_qs,
               u"SELECT \"Nazwa firmy\", Kod, 'Zażółć ''x''', \"a]b\" FROM T"_qs);
        // Database and owner parts are dropped from multi-part column and table names, leaving
        // table.column.
        addRow("owner in a column name", u"SELECT dbo.t.a, KADRY.dbo.t.b FROM dbo.t"_qs, u"SELECT t.a, t.b FROM t"_qs);
        // An embedded NUL cannot stay inside a string literal, so it is rebuilt as a concatenation
        // with char(0).
        addRow("NUL inside a string", u"SELECT 'V\0W'"_qs, u"SELECT ('V' || char(0) || 'W')"_qs);
        // Only words that SQLite reserves (Group, Limit, Order) are double-quoted; Key1 and Index1
        // stay bare.
        addRow("SQLite keywords quoted", u"SELECT Key1, [Group], Limit, Index1 FROM [Order]"_qs,
               u"SELECT Key1, \"Group\", \"Limit\", Index1 FROM \"Order\""_qs);
    }
    void selectLists() { checkTranslation(); }

    void queries_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        // TOP n moves to a trailing LIMIT n, and each ORDER BY term gets COLLATE PL_CI.
        addRow("TOP", u"SELECT TOP 1 * FROM t WHERE (JK=1) ORDER BY a DESC"_qs,
               u"SELECT * FROM t WHERE (JK = 1) ORDER BY a COLLATE PL_CI DESC LIMIT 1"_qs);
        addRow("TOP in sub-query", u"SELECT x=(SELECT TOP 1 Nazwa FROM s WHERE s.Symbol=t.Symbol) FROM t"_qs,
               u"SELECT (SELECT Nazwa FROM s WHERE s.Symbol = t.Symbol LIMIT 1) AS x FROM t"_qs);
        // Without TOP, a scalar sub-query is wrapped in a CTE, and tsql_single_value reads its
        // column v, so one value comes out of the sub-query whatever its row count.
        addRow("sub-query used as a value gives one row", u"SELECT x=(SELECT Nazwa FROM s WHERE s.Symbol=t.Symbol) FROM t"_qs,
               u"SELECT (WITH tsql_subquery(v) AS (SELECT Nazwa FROM s WHERE s.Symbol = t.Symbol) "
               u"SELECT tsql_single_value(v) FROM tsql_subquery) AS x FROM t"_qs);
        // SQLite applies a LIMIT written in a compound SELECT to the whole compound, so the TOP
        // member is wrapped in its own derived table to keep the limit on that member alone.
        addRow("TOP in a UNION member", u"SELECT TOP 2 a FROM t UNION ALL SELECT b FROM u ORDER BY 1"_qs,
               u"SELECT * FROM (SELECT a FROM t LIMIT 2) UNION ALL SELECT b FROM u ORDER BY 1 COLLATE PL_CI"_qs);
        // Tokenising must end a number where letters begin: "3AND" splits into 3 and AND, and
        // "1.5OR" into 1.5 and OR.
        addRow("glued number", u"SELECT * FROM t WHERE Symbol<3AND x>=1.5OR y=2"_qs,
               u"SELECT * FROM t WHERE Symbol < 3 AND x >= 1.5 OR y = 2"_qs);
        // Named parameters like :p pass through, != becomes <>, and a string compared with a plain
        // column is wrapped in tsql_literal with that column, plus the table 't' and column name
        // when the column belongs to the FROM table.
        addRow("comparisons",
               u"SELECT * FROM t WHERE a=:p AND b<>c AND d!=1 AND Rtrim(e)='x' AND f='y' AND :q=g AND Len(h)>0"_qs,
               u"SELECT * FROM t WHERE a = :p AND b <> c AND d <> 1 AND rtrim(e) = 'x' COLLATE PL_CI AND f = tsql_literal(f, 'y', 't', 'f') COLLATE PL_CI AND :q = g AND tsql_len(h) > 0"_qs);
        // A brace-wrapped GUID literal is upper-cased.
        addRow("GUID literal upper-cased", u"SELECT * FROM t WHERE UID='{6f1e2a3b-aaaa-bbbb-cccc-444455556666}'"_qs,
               u"SELECT * FROM t WHERE UID = '{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}' COLLATE PL_CI"_qs);
        // BETWEEN with a literal on the left is split into two comparisons so the literal can be
        // wrapped against each bound; the second bound is an expression, so its tsql_literal gets
        // no table or column arguments.
        addRow("date literal BETWEEN", u"SELECT * FROM t WHERE '20240131' BETWEEN DataOd AND IsNull(DataDo,'20240131')"_qs,
               u"SELECT * FROM t WHERE (DataOd <= tsql_literal(DataOd, '20240131', 't', 'DataOd') COLLATE PL_CI AND tsql_isnull(DataDo, '20240131', 't', 'DataDo') >= tsql_literal(tsql_isnull(DataDo, '20240131', 't', 'DataDo'), '20240131') COLLATE PL_CI)"_qs);
        // s.DataA uses an alias absent from FROM, so its tsql_literal has only two arguments,
        // while NIP and d resolve to table t; for IN, each list item is wrapped and COLLATE moves
        // onto the left operand.
        addRow("date literal compared", u"SELECT * FROM t WHERE (s.DataA<='20240131') AND NIP='12345678' AND d IN ('20240101','x')"_qs,
               u"SELECT * FROM t WHERE (s.DataA <= tsql_literal(s.DataA, '20240131') COLLATE PL_CI) AND NIP = tsql_literal(NIP, '12345678', 't', 'NIP') COLLATE PL_CI AND d COLLATE PL_CI IN (tsql_literal(d, '20240101', 't', 'd'), tsql_literal(d, 'x', 't', 'd'))"_qs);
        // Numeric IN lists stay untouched; LIKE becomes tsql_like because T-SQL patterns such as
        // [a-c] are bracket classes that SQLite's LIKE lacks.
        addRow("IN, EXISTS, LIKE",
               u"SELECT * FROM t WHERE Typ IN (7,8) AND s IN ('a','b') AND u NOT IN (SELECT u FROM v) AND EXISTS (SELECT * FROM w) AND n LIKE 'Kow%' AND m NOT LIKE '[a-c]%'"_qs,
               u"SELECT * FROM t WHERE Typ IN (7, 8) AND s COLLATE PL_CI IN (tsql_literal(s, 'a', 't', 's'), tsql_literal(s, 'b', 't', 's')) AND u NOT IN (SELECT u FROM v) AND EXISTS (SELECT * FROM w) AND tsql_like(n, 'Kow%') AND NOT tsql_like(m, '[a-c]%')"_qs);
        addRow("joins", u"SELECT * FROM a INNER JOIN b ON a.x=b.x LEFT OUTER JOIN c ON c.y=b.y RIGHT JOIN d ON 1=1 CROSS JOIN e"_qs,
               u"SELECT * FROM a INNER JOIN b ON a.x = b.x LEFT JOIN c ON c.y = b.y RIGHT JOIN d ON 1 = 1 CROSS JOIN e"_qs);
        addRow("derived table and GROUP BY",
               u"SELECT * FROM o LEFT OUTER JOIN (SELECT UID_p, IlZ=count(*) FROM z GROUP BY UID_p HAVING count(*)>1) z ON o.UID=z.UID_p"_qs,
               u"SELECT * FROM o LEFT JOIN (SELECT UID_p, count(*) AS IlZ FROM z GROUP BY UID_p HAVING count(*) > 1) z ON o.UID = z.UID_p"_qs);
        // Table hints in both the WITH (NOLOCK) and the bare (NOLOCK) forms are dropped, and the
        // alias x stays.
        addRow("table hints", u"SELECT * FROM t WITH (NOLOCK) x, u (NOLOCK)"_qs, u"SELECT * FROM t x, u"_qs);
        // A ";" or a new statement splits the batch; the rendered statements are joined by
        // newlines, and master.. and dbo. prefixes on system tables are removed.
        addRow("system tables", u"SELECT Name FROM master..sysdatabases ORDER BY Name; SELECT name FROM dbo.sysobjects"_qs,
               u"SELECT Name FROM sysdatabases ORDER BY Name COLLATE PL_CI\nSELECT name FROM sysobjects"_qs);
    }
    void queries() { checkTranslation(); }

    void changes_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        // When the UPDATE target also appears in FROM, the join runs in a sub-query that yields
        // the target rowid as _rid and each new value as _v0, _v1…; the outer UPDATE then matches
        // _tgt.rowid to _src._rid.
        addRow("UPDATE FROM, target by table name",
               u"UPDATE kdtPity SET Typ='11' FROM kdtPity p INNER JOIN #Osoby40 o  ON p.ID=o.ID WHERE o.tak='tak'"_qs,
               u"UPDATE kdtPity AS _tgt SET Typ = _src._v0 FROM (SELECT p.rowid AS _rid, tsql_assigned('kdtPity', 'Typ', '11') AS _v0 FROM kdtPity p INNER JOIN \"#Osoby40\" o ON p.ID = o.ID WHERE o.tak = tsql_literal(o.tak, 'tak', '#Osoby40', 'tak') COLLATE PL_CI) AS _src WHERE _tgt.rowid = _src._rid"_qs);
        // The target may be named by an alias of the FROM clause; the alias o is resolved back to
        // the table #O, which is quoted.
        addRow("UPDATE FROM, target by alias", u"UPDATE o SET o.Tak='V' FROM t p JOIN #O o ON p.ID=o.ID"_qs,
               u"UPDATE \"#O\" AS _tgt SET Tak = _src._v0 FROM (SELECT o.rowid AS _rid, tsql_assigned('#O', 'Tak', 'V') AS _v0 FROM t p JOIN \"#O\" o ON p.ID = o.ID) AS _src WHERE _tgt.rowid = _src._rid"_qs);
        addRow("UPDATE FROM by alias, date written", u"UPDATE s SET DataA='20240131' FROM kdtUbezpieczenia s JOIN t ON t.a=s.a"_qs,
               u"UPDATE kdtUbezpieczenia AS _tgt SET DataA = _src._v0 FROM (SELECT s.rowid AS _rid, tsql_assigned('kdtUbezpieczenia', 'DataA', '20240131') AS _v0 FROM kdtUbezpieczenia s JOIN t ON t.a = s.a) AS _src WHERE _tgt.rowid = _src._rid"_qs);
        // When the target table is not listed in FROM, the SQLite UPDATE … FROM form is kept as
        // written, with only the assigned value wrapped.
        addRow("UPDATE FROM another table", u"UPDATE t SET a=u.b FROM u WHERE u.id=t.id"_qs,
               u"UPDATE t SET a = tsql_assigned('t', 'a', u.b) FROM u WHERE u.id = t.id"_qs);
        addRow("UPDATE", u"UPDATE #Osoby SET Tak='V' WHERE (UID='{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}')"_qs,
               u"UPDATE \"#Osoby\" SET Tak = tsql_assigned('#Osoby', 'Tak', 'V') WHERE (UID = '{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}' COLLATE PL_CI)"_qs);
        // A DELETE without FROM gains it, and # table names are always double-quoted.
        addRow("DELETE", u"DELETE FROM kdtPity WHERE ID=5; DELETE #T"_qs,
               u"DELETE FROM kdtPity WHERE ID = 5\nDELETE FROM \"#T\""_qs);
        addRow("DELETE FROM join", u"DELETE p FROM kdtPity p INNER JOIN #O o ON p.ID=o.ID WHERE o.tak='tak'"_qs,
               u"DELETE FROM kdtPity WHERE rowid IN (SELECT p.rowid FROM kdtPity p INNER JOIN \"#O\" o ON p.ID = o.ID WHERE o.tak = tsql_literal(o.tak, 'tak', '#O', 'tak') COLLATE PL_CI)"_qs);
        // Assigned values go through tsql_assigned with table and column names, but the value for
        // JK stays bare.
        addRow("INSERT VALUES", u"INSERT INTO kdsZusRp7 (JK,Typ,Skladnik) Values(1,2,'W01')"_qs,
               u"INSERT INTO kdsZusRp7 (JK, Typ, Skladnik) VALUES (1, tsql_assigned('kdsZusRp7', 'Typ', 2), tsql_assigned('kdsZusRp7', 'Skladnik', 'W01'))"_qs);
        // With no column list, the column is given by its position (0) instead of by name.
        addRow("date literal written", u"INSERT INTO #T (d, n) VALUES ('20240131', '12345678'); INSERT INTO #T VALUES ('20240131'); UPDATE t SET d='20240201'"_qs,
               u"INSERT INTO \"#T\" (d, n) VALUES (tsql_assigned('#T', 'd', '20240131'), tsql_assigned('#T', 'n', '12345678'))\n"
               u"INSERT INTO \"#T\" VALUES (tsql_assigned('#T', 0, '20240131'))\n"
               u"UPDATE t SET d = tsql_assigned('t', 'd', '20240201')"_qs);
        // The SELECT runs first in a CTE with numbered columns _c0.._c2, so that each value can be
        // wrapped by tsql_assigned for its target column in the outer INSERT.
        addRow("INSERT SELECT with alias=",
               u"INSERT INTO #Osoby11 (UID,tak,Osoba)SELECT p.UID,'tak',Osoba=IsNull(o.Nazwisko,'')+' '+IsNull(o.Imie,'') FROM kdtPity p"_qs,
               u"WITH _sel(_c0, _c1, _c2) AS (SELECT p.UID, 'tak', tsql_add(tsql_add(ifnull(o.Nazwisko, ''), ' '), ifnull(o.Imie, '')) AS Osoba FROM kdtPity p) "
               u"INSERT INTO \"#Osoby11\" (UID, tak, Osoba) SELECT tsql_assigned('#Osoby11', 'UID', _c0), tsql_assigned('#Osoby11', 'tak', _c1), tsql_assigned('#Osoby11', 'Osoba', _c2) FROM _sel"_qs);
        // INSERT … EXEC is turned into an "EXEC … INTO table" form.
        addRow("INSERT EXEC", u"INSERT INTO #Temp_GetSysAdmins EXEC sp_helpsrvrolemember 'sysadmin'"_qs,
               u"EXEC sp_helpsrvrolemember 'sysadmin' INTO \"#Temp_GetSysAdmins\""_qs);
        // # tables become TEMP tables; text and datetime columns get COLLATE PL_CI, sysname
        // becomes nvarchar(128), and IDENTITY becomes INTEGER PRIMARY KEY AUTOINCREMENT with a
        // CHECK on the range of the declared type.
        addRow("CREATE TABLE #",
               u"CREATE TABLE #SW_WOR(Typ tinyint,Okresy\tvarchar(500),DataOd\tdatetime,Kw money,Id int IDENTITY(1,1) NOT NULL,Sid varbinary(85),N sysname)"_qs,
               u"CREATE TEMP TABLE \"#SW_WOR\" (Typ tinyint, Okresy varchar(500) COLLATE PL_CI, DataOd datetime COLLATE PL_CI, Kw money real, Id INTEGER PRIMARY KEY AUTOINCREMENT CONSTRAINT \"identity int\" CHECK (Id BETWEEN -2147483648 AND 2147483647) NOT NULL, Sid varbinary(85), N nvarchar(128) COLLATE PL_CI)"_qs);
        addRow("drop if exists, three spellings",
               u"IF ((SELECT OBJECT_ID('tempdb..#Osoby')) IS NOT NULL) DROP TABLE #Osoby\nIF OBJECT_ID('tempdb..#E') IS NOT NULL DROP TABLE #E\nIF (OBJECT_ID('tempdb..#F') IS NOT NULL) DROP TABLE #F"_qs,
               u"DROP TABLE IF EXISTS \"#Osoby\"\nDROP TABLE IF EXISTS \"#E\"\nDROP TABLE IF EXISTS \"#F\""_qs);
        // An IDENTITY column that is also the key, whether declared inline or by a table
        // constraint, ends up with one INTEGER PRIMARY KEY AUTOINCREMENT and no separate key
        // clause.
        addRow("identity column as primary key",
               u"CREATE TABLE #I (Id int IDENTITY(1,1) PRIMARY KEY, N int) CREATE TABLE #J (Id int IDENTITY(1,1), CONSTRAINT PK_J PRIMARY KEY (Id))"_qs,
               u"CREATE TEMP TABLE \"#I\" (Id INTEGER PRIMARY KEY AUTOINCREMENT CONSTRAINT \"identity int\" CHECK (Id BETWEEN -2147483648 AND 2147483647), N int)\n"
               u"CREATE TEMP TABLE \"#J\" (Id INTEGER PRIMARY KEY AUTOINCREMENT CONSTRAINT \"identity int\" CHECK (Id BETWEEN -2147483648 AND 2147483647))"_qs);
        // SQLite allows one primary key per table and AUTOINCREMENT needs it, so another declared
        // key becomes NOT NULL UNIQUE; a tinyint identity is checked against 0..255.
        addRow("identity beside a key of other columns",
               u"CREATE TABLE #M (Kod varchar(5) PRIMARY KEY, Id tinyint IDENTITY) CREATE TABLE #N (Id int IDENTITY, A int, PRIMARY KEY (A))"_qs,
               u"CREATE TEMP TABLE \"#M\" (Kod varchar(5) COLLATE PL_CI NOT NULL UNIQUE, Id INTEGER PRIMARY KEY AUTOINCREMENT "
               u"CONSTRAINT \"identity tinyint\" CHECK (Id BETWEEN 0 AND 255))\n"
               u"CREATE TEMP TABLE \"#N\" (Id INTEGER PRIMARY KEY AUTOINCREMENT CONSTRAINT \"identity int\" CHECK (Id BETWEEN -2147483648 AND 2147483647), A int NOT NULL, UNIQUE (A))"_qs);
        // SQLite lets non-integer primary key columns hold NULL, so each key column gains NOT
        // NULL, and the composite PRIMARY KEY constraint is kept.
        addRow("key columns hold no NULL",
               u"CREATE TABLE #K (K varchar(5) PRIMARY KEY, N int) CREATE TABLE #L (A int, B int NOT NULL, C int, CONSTRAINT PK_L PRIMARY KEY (A, B))"_qs,
               u"CREATE TEMP TABLE \"#K\" (K varchar(5) COLLATE PL_CI NOT NULL PRIMARY KEY, N int)\n"
               u"CREATE TEMP TABLE \"#L\" (A int NOT NULL, B int NOT NULL, C int, CONSTRAINT PK_L PRIMARY KEY (A, B))"_qs);
        addRow("create if missing", u"IF OBJECT_ID('tempdb..#G') IS NULL CREATE TABLE #G (a int)"_qs,
               u"CREATE TEMP TABLE IF NOT EXISTS \"#G\" (a int)"_qs);
        // SELECT … INTO # becomes CREATE TEMP TABLE … AS SELECT.
        addRow("SELECT INTO #", u"SELECT a, b INTO #K FROM t"_qs, u"CREATE TEMP TABLE \"#K\" AS SELECT a, b FROM t"_qs);
        // Creating and then dropping an AUTOINCREMENT table makes sure temp.sqlite_sequence
        // exists; the sequence for #K is then reset from its '#K identity seed' row, or to 0 if
        // that row is absent, before all rows are deleted.
        addRow("TRUNCATE", u"TRUNCATE TABLE #K"_qs,
               u"CREATE TABLE IF NOT EXISTS \"temp\".\"identity sequence\" (n INTEGER PRIMARY KEY AUTOINCREMENT); "
               u"DROP TABLE \"temp\".\"identity sequence\"; UPDATE \"temp\".sqlite_sequence SET seq = ifnull((SELECT seq FROM "
               u"\"temp\".sqlite_sequence WHERE name = '#K identity seed'), 0) WHERE name = '#K'; DELETE FROM \"#K\""_qs);
    }
    void changes() { checkTranslation(); }

    void batches_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("expected");
        // A SET needs no ";" before the next statement; the trailing CRLF is dropped.
        addRow("settings then query", u"SET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL\r\n"_qs,
               u"SET DATEFORMAT dmy\nSELECT tsql_getdate() AS DataSQL"_qs);
        // NOCOUNT ON and ANSI_NULLS ON are dropped, while LANGUAGE, DATEFORMAT and DATEFIRST are
        // kept.
        addRow("language, nocount", u"Set LANGUAGE polski\nSET NOCOUNT ON SET ANSI_NULLS ON SET DATEFIRST 1"_qs,
               u"SET LANGUAGE polski\nSET DATEFIRST 1"_qs);
        addRow("use", u"Use \"KADRY_DEMO\"; USE [Inna baza]"_qs, u"USE KADRY_DEMO\nUSE Inna baza"_qs);
        addRow("exec positional", u"EXEC pl_HarmonogramDG '{6f1e2a3b-aaaa-bbbb-cccc-444455556666}', 2024, -1, :wX, NULL"_qs,
               u"EXEC pl_HarmonogramDG '{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}', 2024, -1, :wX, NULL"_qs);
        addRow("exec named", u"exec dbo.plr_SwiadectwoU @JK=1, @UID='x' OUTPUT, @Rok = DEFAULT"_qs,
               u"EXEC plr_SwiadectwoU @JK=1, @UID='x', @Rok=DEFAULT"_qs);
        // A procedure name at the start of a batch is run as EXEC, and a bare word argument
        // becomes a string.
        addRow("procedure first in batch", u"sp_helpsrvrolemember sysadmin"_qs, u"EXEC sp_helpsrvrolemember 'sysadmin'"_qs);
        addRow("several statements without ;",
               u"CREATE TABLE #A (x int) INSERT INTO #A VALUES (1) SELECT * FROM #A UPDATE #A SET x=2 DROP TABLE #A"_qs,
               u"CREATE TEMP TABLE \"#A\" (x int)\nINSERT INTO \"#A\" VALUES (1)\nSELECT * FROM \"#A\"\nUPDATE \"#A\" SET x = tsql_assigned('#A', 'x', 2)\nDROP TABLE \"#A\""_qs);
        // Transaction commands are rendered as "TRAN BEGIN/COMMIT/ROLLBACK/SAVE" plus an optional
        // name.
        addRow("transaction committed", u"BEGIN TRAN DELETE FROM t COMMIT TRAN"_qs, u"TRAN BEGIN\nDELETE FROM t\nTRAN COMMIT"_qs);
        addRow("named transaction rolled back", u"BEGIN TRANSACTION Zapis; DELETE FROM t; ROLLBACK TRANSACTION Zapis"_qs,
               u"TRAN BEGIN Zapis\nDELETE FROM t\nTRAN ROLLBACK Zapis"_qs);
        addRow("short forms", u"begin tran\ncommit\nbegin transaction\nrollback work\nbegin tran\ncommit work"_qs,
               u"TRAN BEGIN\nTRAN COMMIT\nTRAN BEGIN\nTRAN ROLLBACK\nTRAN BEGIN\nTRAN COMMIT"_qs);
        addRow("savepoint", u"BEGIN TRAN A SAVE TRAN Punkt DELETE FROM t ROLLBACK TRAN Punkt COMMIT"_qs,
               u"TRAN BEGIN A\nTRAN SAVE Punkt\nDELETE FROM t\nTRAN ROLLBACK Punkt\nTRAN COMMIT"_qs);
        // In the rendered listing, the number after ELSE is the zero-based position to jump to
        // when the test is false; here 0 is the UPDATE, 1 is the IF and 2 is the INSERT, so 3 is
        // the end of the batch.
        addRow("IF on the row count", u"UPDATE t SET a = 1 IF @@ROWCOUNT = 0 INSERT INTO t (a) VALUES (1)"_qs,
               u"UPDATE t SET a = 1\nIF tsql_rowcount() = 0 ELSE 3\nINSERT INTO t (a) VALUES (1)"_qs);
        // BEGIN…END is flattened: false jumps to 4 (SELECT 2), and the GOTO 5 at position 3 skips
        // the ELSE branch and resumes at SELECT tsql_trancount().
        addRow("IF ELSE with a block", u"IF EXISTS (SELECT 1 FROM t) BEGIN DELETE FROM t; SELECT 1 END ELSE SELECT 2 SELECT @@TRANCOUNT"_qs,
               u"IF EXISTS (SELECT 1 FROM t) ELSE 4\nDELETE FROM t\nSELECT 1\nGOTO 5\nSELECT 2\nSELECT tsql_trancount()"_qs);
        // Each ELSE binds to the nearest open IF: the inner IF jumps to 4, the outer one to 6, and
        // GOTO 7 runs past the last statement, at position 6.
        addRow("ELSE of the nearest IF", u"IF 1=1 IF 2=2 SELECT 1 ELSE SELECT 2 ELSE SELECT 3"_qs,
               u"IF 1 = 1 ELSE 6\nIF 2 = 2 ELSE 4\nSELECT 1\nGOTO 5\nSELECT 2\nGOTO 7\nSELECT 3"_qs);
        addRow("block of its own", u"BEGIN DELETE FROM t END"_qs, u"DELETE FROM t"_qs);
        // A tempdb object test with an ELSE cannot become DROP TABLE IF EXISTS, so it stays a real
        // IF on tsql_object_id.
        addRow("object test with ELSE", u"IF OBJECT_ID('tempdb..#A') IS NOT NULL DROP TABLE #A ELSE SELECT 1"_qs,
               u"IF tsql_object_id('tempdb..#A') IS NOT NULL ELSE 3\nDROP TABLE \"#A\"\nGOTO 4\nSELECT 1"_qs);
    }
    void batches() { checkTranslation(); }

    void untranslatableInput_data()
    {
        QTest::addColumn<QString>("tsql");
        // Rows here carry the error number and message that the thrown exception must hold, not an
        // expected translation.
        QTest::addColumn<int>("nativeError");
        QTest::addColumn<QString>("message");
        QTest::newRow("keyword") << u"SELECT FROM t"_qs << 156 << u"Incorrect syntax near the keyword 'FROM'."_qs;
        QTest::newRow("token") << u"SELECT a b c FROM t"_qs << 170 << u"Line 1: Incorrect syntax near 'c'."_qs;
        QTest::newRow("line number") << u"SELECT a\r\nFROM t\r\nWHERE (x=1"_qs << 170 << u"Line 3: Incorrect syntax near '1'."_qs;
        QTest::newRow("unclosed string") << u"SELECT 'abc"_qs << 105 << u"Unclosed quotation mark after the character string 'abc'."_qs;
        QTest::newRow("unclosed comment") << u"SELECT 1 /* x"_qs << 113 << u"Missing end comment mark '*/'."_qs;
        QTest::newRow("variable") << u"SELECT * FROM t WHERE a=@x"_qs << 137 << u"Must declare the scalar variable \"@x\"."_qs;
        QTest::newRow("unknown function") << u"SELECT Soundex(a) FROM t"_qs << 195 << u"'Soundex' is not a recognized built-in function name."_qs;
        QTest::newRow("function of another owner") << u"SELECT abc.fn(1)"_qs << 4121
                                                   << u"Cannot find either column \"abc\" or the user-defined function or aggregate \"abc.fn\", or the name is ambiguous."_qs;
        QTest::newRow("unknown type") << u"SELECT CAST(a AS geography)"_qs << 243 << u"Type geography is not a defined system type."_qs;
        QTest::newRow("IF without a statement") << u"IF 1=1"_qs << 170 << u"Line 1: Incorrect syntax near '1'."_qs;
        QTest::newRow("ELSE without a statement") << u"IF 1=1 SELECT 1 ELSE"_qs << 156 << u"Incorrect syntax near the keyword 'ELSE'."_qs;
        QTest::newRow("BEGIN without END") << u"IF 1=1 BEGIN SELECT 1"_qs << 170 << u"Line 1: Incorrect syntax near '1'."_qs;
        QTest::newRow("SAVE without a name") << u"BEGIN TRAN SAVE TRAN"_qs << 156 << u"Incorrect syntax near the keyword 'TRAN'."_qs;
        QTest::newRow("ambiguous UPDATE target") << u"UPDATE t SET a=1 FROM t x JOIN t y ON x.a=y.a"_qs << 8154
                                                 << u"The table 't' is ambiguous."_qs;
        QTest::newRow("TOP PERCENT") << u"SELECT TOP 5 PERCENT * FROM t"_qs << 156 << u"Incorrect syntax near the keyword 'PERCENT'."_qs;
        QTest::newRow("DECLARE") << u"DECLARE @a int"_qs << 156 << u"Incorrect syntax near the keyword 'DECLARE'."_qs;
        QTest::newRow("wrong argument count") << u"SELECT IsNull(a)"_qs << 174 << u"The IsNull function requires 2 argument(s)."_qs;
        QTest::newRow("bad datepart") << u"SELECT DateAdd(eon,1,d)"_qs << 155 << u"'eon' is not a recognized datepart option."_qs;
        QTest::newRow("end of text") << u"SELECT * FROM t WHERE"_qs << 156 << u"Incorrect syntax near the keyword 'WHERE'."_qs;
        QTest::newRow("empty alias") << u"SELECT 1 AS ''"_qs << 1038 << u"An object or column name is missing or empty."_qs;
        QTest::newRow("NUL in a name") << u"SELECT 1 AS [a\0b]"_qs << 1038 << u"An object or column name is missing or empty."_qs;
        QTest::newRow("five-part name") << u"SELECT a.b.c.d.e FROM t"_qs << 170 << u"Line 1: Incorrect syntax near 'e'."_qs;
        QTest::newRow("parameter glued to a variable") << u"SELECT * FROM t WHERE (JK=:w@@IDENTITYJK)"_qs << 170
                                                       << u"Line 1: Incorrect syntax near '@@IDENTITYJK'."_qs;
        QTest::newRow("oversized type") << u"SELECT convert(char(9000),a)"_qs << 131
                                        << u"The size (9000) given to the type 'char' exceeds the maximum allowed for any data type (8000)."_qs;
        // 500 nested parentheses, and 500 chained NOTs in the next row, must both stop with error
        // 191 at a depth limit.
        QTest::newRow("nested too deeply") << u"SELECT "_qs + QString(500, u'(') + u'1' + QString(500, u')') << 191
                                           << u"Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."_qs;
        QTest::newRow("NOT chain too long") << u"SELECT * FROM t WHERE "_qs + u"NOT "_qs.repeated(500) + u"a=1"_qs << 191
                                            << u"Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."_qs;
        QTest::newRow("setting that changes meaning") << u"SET ROWCOUNT 10"_qs << 156 << u"Incorrect syntax near the keyword 'ROWCOUNT'."_qs;
        QTest::newRow("ANSI_NULLS OFF") << u"SET ANSI_NULLS OFF"_qs << 170 << u"Line 1: Incorrect syntax near 'ANSI_NULLS'."_qs;
        QTest::newRow("empty parentheses") << u"SELECT ()"_qs << 170 << u"Line 1: Incorrect syntax near ')'."_qs;
    }

    void untranslatableInput()
    {
        // These three QFETCH names must match the columns added in untranslatableInput_data.
        QFETCH(QString, tsql);
        QFETCH(int, nativeError);
        QFETCH(QString, message);
        TsqlTranslator translator;
        try {
            translator.translate(tsql);
            // Reached only if translate returned normally; any other exception type is not caught
            // here.
            QFAIL("no error raised");
        } catch (const TsqlSyntaxError& e) {
            QCOMPARE(e.nativeError(), nativeError);
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }

    // translate returns a reference, so identical text must give back the same cached object,
    // checked by address; other text still gets its own translation.
    void translationIsCachedPerText()
    {
        TsqlTranslator translator;
        const auto& first = translator.translate(u"SELECT a FROM t"_qs);
        const auto& again = translator.translate(u"SELECT a FROM t"_qs);
        QCOMPARE(&first, &again);
        QCOMPARE(describe(translator.translate(u"SELECT b FROM t"_qs)), u"SELECT b FROM t"_qs);
    }

private:
    // Each row builds a fresh translator, so no row depends on text cached by an earlier row.
    void checkTranslation()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, expected);
        TsqlTranslator translator;
        try {
            QCOMPARE(describe(translator.translate(tsql)), expected);
        } catch (const TsqlSyntaxError& e) {
            // A syntax error in a row that should translate fails that row with the error message.
            QFAIL(e.what());
        }
    }
};

// Runs the tests with a QCoreApplication only, and the moc include supplies the meta-object for
// the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TstTsqlTranslator)
#include "tst_tsql_translator.moc"
