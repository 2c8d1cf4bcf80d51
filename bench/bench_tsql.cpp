// Translation of a typical text the program sends (about 300 characters): the first
// time (parse and write) and from the translator's cache, beside what SQLite takes to
// prepare the translated text. And the cost of the runtime (text "+", the Polish
// collation) on 100,000 rows against SQLite's own operators: both queries warmed up
// once, then timed in turns, the best of five runs each.

#include "platform/embedded/tsql/tsql_translator.h"
#include "timing.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace {

const QString typicalText =
    u"SELECT Osoba=Rtrim(IsNull(o.Nazwisko,''))+' '+Rtrim(IsNull(o.Imie,''))+' '+Rtrim(IsNull(o.ImieDrugie,''))"
    u"+' ('+Convert(varchar(10),o.NrEto)+')',p.UID,p.UID_kdtListy_wykaz\r\nFROM kdtListy_pozycje p INNER JOIN "
    u"tblPracownicy o\r\nON p.UID_tblPracownicy=o.UID\r\nWHERE UID_kdtListy_wykaz=:wUID\r\n"
    u"ORDER BY o.Nazwisko,o.Imie,IsNull(o.ImieDrugie,''),o.NrEto"_qs;

double microsecondsPer(int rounds, const auto& work)
{
    const double start = bench::threadMilliseconds();
    for (int i = 0; i < rounds; ++i)
        work(i);
    return (bench::threadMilliseconds() - start) * 1000.0 / rounds;
}

constexpr int Runs = 5;

void read(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        sqlite3_column_text(statement, 0);
    sqlite3_finalize(statement);
}

// The translated person list against the same query in SQLite's own terms: the
// best times of both, in milliseconds.
std::pair<double, double> runtimeTimes()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    data::sqlite::registerTsqlRuntime(db);
    sqlite3_exec(db,
                 "CREATE TABLE o (Nazwisko nvarchar(50) COLLATE PL_CI, Imie nvarchar(50) COLLATE PL_CI, NrEto int);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                 " INSERT INTO o SELECT 'Nazwisko' || (i * 7919 % 100000), 'Imię' || (i % 97), i FROM n;",
                 nullptr, nullptr, nullptr);
    data::sqlite::TsqlTranslator translator;
    const QByteArray translated = translator
                                      .translate(u"SELECT Osoba=Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' ('"
                                                 u"+Convert(varchar(10),NrEto)+')' FROM o ORDER BY Nazwisko,Imie"_qs)
                                      .constFirst()
                                      .sql.toUtf8();
    const char* plain = "SELECT rtrim(ifnull(Nazwisko,'')) || ' ' || rtrim(ifnull(Imie,'')) || ' (' || NrEto || ')'"
                        " FROM o ORDER BY Nazwisko COLLATE NOCASE, Imie COLLATE NOCASE";
    const auto times = bench::bestWarmMs(Runs, [&] { read(db, translated.constData()); }, [&] { read(db, plain); });
    sqlite3_close(db);
    return times;
}

// What SQLite takes to compile the translated typical text, on its tables.
double microsecondsToPrepare(const QString& translated)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    data::sqlite::registerTsqlRuntime(db);
    sqlite3_exec(db,
                 "CREATE TABLE tblPracownicy (UID text, Nazwisko text, Imie text, ImieDrugie text, NrEto int);"
                 "CREATE TABLE kdtListy_pozycje (UID text, UID_kdtListy_wykaz text, UID_tblPracownicy text);",
                 nullptr, nullptr, nullptr);
    const QByteArray sql = translated.toUtf8();
    const double result = microsecondsPer(2000, [&](int) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        sqlite3_finalize(statement);
    });
    sqlite3_close(db);
    return result;
}

} // namespace

int main()
{
    std::size_t sink = 0;
    const double cold = microsecondsPer(2000, [&](int) {
        data::sqlite::TsqlTranslator translator;
        sink += translator.translate(typicalText).size();
    });
    data::sqlite::TsqlTranslator cached;
    cached.translate(typicalText);
    const double warm = microsecondsPer(200000, [&](int) { sink += cached.translate(typicalText).size(); });
    const double prepare = microsecondsToPrepare(cached.translate(typicalText).constFirst().sql);
    std::printf("tsql-translate-us: %.1f / %.3f (goal: 50 / 1; %d characters; SQLite prepares the translation in %.1f)\n",
                cold, warm, int(typicalText.size()), prepare);
    const auto [ours, theirs] = runtimeTimes();
    std::printf("tsql-runtime-ratio: %.2f (goal: 1.4; 100,000 rows joined with \"+\" and sorted by the Polish collation "
                "%.1f ms, against || and NOCASE %.1f ms, best of %d warm runs each)\n",
                ours / theirs, ours, theirs, Runs);
    return sink == 0;
}
