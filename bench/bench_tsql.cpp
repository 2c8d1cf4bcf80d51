// Translation of a typical text the program sends (about 300 characters): the first
// time (parse and write) and from the translator's cache. And the cost of the runtime
// (text "+", the Polish collation) on 100,000 rows against SQLite's own operators.

#include "platform/data/sqlite/tsql/tsql_translator.h"

#include <QtCore/QElapsedTimer>

#include <sqlite3.h>

#include <cstdio>

namespace {

const QString typicalText =
    u"SELECT Osoba=Rtrim(IsNull(o.Nazwisko,''))+' '+Rtrim(IsNull(o.Imie,''))+' '+Rtrim(IsNull(o.ImieDrugie,''))"
    u"+' ('+Convert(varchar(10),o.NrEto)+')',p.UID,p.UID_kdtListy_wykaz\r\nFROM kdtListy_pozycje p INNER JOIN "
    u"tblPracownicy o\r\nON p.UID_tblPracownicy=o.UID\r\nWHERE UID_kdtListy_wykaz=:wUID\r\n"
    u"ORDER BY o.Nazwisko,o.Imie,IsNull(o.ImieDrugie,''),o.NrEto"_qs;

double microsecondsPer(int rounds, const auto& work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work(i);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

double millisecondsToRead(sqlite3* db, const char* sql)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        sqlite3_column_text(statement, 0);
    sqlite3_finalize(statement);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The translated person list against the same query in SQLite's own terms.
double runtimeRatio()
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
    millisecondsToRead(db, plain); // warm the cache
    const double ours = millisecondsToRead(db, translated.constData());
    const double theirs = millisecondsToRead(db, plain);
    sqlite3_close(db);
    return ours / theirs;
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
    std::printf("tsql-translate-us: %.1f / %.3f (goal: 200 / 1; %d characters)\n", cold, warm, int(typicalText.size()));
    std::printf("tsql-runtime-ratio: %.2f (goal: 2.0; 100,000 rows joined with \"+\" and sorted by the Polish collation, "
                "against || and NOCASE)\n",
                runtimeRatio());
    return sink == 0;
}
