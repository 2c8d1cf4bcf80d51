// The CSV export of the absences on a day (code 260) over 100,000 rows of the
// embedded server: the report writer with its data set, separator and
// Windows-1250 file, against the same query's rows written as CSV straight
// from sqlite3's C API. Prints:
//   csv-export-vs-sqlite3: <writer time / sqlite3 time> (goal: 2.0)

#include "bench/demo_bench_server.h"
#include "bench/timing.h"
#include "core/f_dane.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "platform/embedded/embedded_server.h"
#include "summaries/csv_report_writers.h"
#include "summaries/csv_writer.h"
#include "summaries/f_Zestawienia.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Generated rows, numbered 1 to Rows by the recursive insert.
constexpr int Rows = 100000;

// @Data only has to be bound to a non-null value. Both sides bind a date, so every row comes back,
// and ORDER BY ID gives both the same order.
const char* const AbsencesSql =
    "SELECT Osoba, DataOd, DataDo, DniRob, DniKal FROM BenchAbsencje WHERE @Data IS NOT NULL ORDER BY ID";

void exec(sqlite3* db, const QByteArray& sql)
{
    // The message is copied into text before sqlite3_free releases it.
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void addAbsences(sqlite3* db)
{
    exec(db, "CREATE TABLE BenchAbsencje (ID INTEGER PRIMARY KEY, Osoba TEXT, DataOd DATETIME, DataDo DATETIME, "
             "DniRob INT, DniKal INT)");
    // Every row has the same dates and days. For i = 7 the name is 'Łukaszewicz-Żółkiewska 7', so
    // the writer's Windows-1250 file has letters to convert.
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(Rows) +
                 ") INSERT INTO BenchAbsencje (Osoba, DataOd, DataDo, DniRob, DniKal) "
                 "SELECT 'Łukaszewicz-Żółkiewska ' || i, '2025-03-03 00:00:00.000', '2025-03-07 00:00:00.000', 5, 5 "
                 "FROM n");
}

// The procedure of the writer's data set, over the bench's rows.
void offerProcedure()
{
    // Answers only plr_ZestAbsD, in any case; every other name gets nullopt. The text declares the
    // eleven parameters in comment lines ahead of the query, which uses only @Data.
    data::sqlite::addOverridingProcedureProvider([](const QString& name) -> std::optional<QString> {
        if (name.compare(QLatin1String("plr_ZestAbsD"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return QStringLiteral("-- @JK smallint\n-- @Data datetime\n-- @TypAbsencji varchar(300)\n"
                              "-- @KodZus varchar(300)\n-- @UIDp uniqueidentifier\n-- @Listy varchar(50)\n"
                              "-- @Jedn varchar(15)\n-- @Komorka varchar(10)\n-- @Uz varchar(20)\n-- @Co smallint\n"
                              "-- @Dni smallint\n") +
               QString::fromLatin1(AbsencesSql);
    });
}

// The same rows as "n;"name";from;to;days;days;" lines, in UTF-8, with no conversion.
int writeWithSqlite(sqlite3* db, const char* path)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, AbsencesSql, -1, &statement, nullptr);
    // The same day as ReportParams.DataOd. SQLITE_STATIC suffices because the literal outlives the
    // statement.
    sqlite3_bind_text(statement, 1, "2025-03-05 00:00:00.000", -1, SQLITE_STATIC);
    FILE* file = std::fopen(path, "wb");
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // ++rows numbers the lines from 1. Text columns are printed as stored, and each line ends
        // in CR LF.
        std::fprintf(file, "%d;\"%s\";%s;%s;%d;%d;\r\n", ++rows, sqlite3_column_text(statement, 0),
                     sqlite3_column_text(statement, 1), sqlite3_column_text(statement, 2),
                     sqlite3_column_int(statement, 3), sqlite3_column_int(statement, 4));
    }
    std::fclose(file);
    sqlite3_finalize(statement);
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    offerProcedure();
    RememberForm<TBazaDanych>(new TBazaDanych);
    bench::OpenDemoDatabase(*CheckedForm<TBazaDanych>()->SERWER, serverFolder);
    // The bench's table is created through the connection's own database, and writeWithSqlite then
    // reads it without the connection layer.
    sqlite3* db = data::sqlite::nativeHandle(CheckedForm<TBazaDanych>()->SERWER->backend());
    addAbsences(db);
    CurrentJK = 1;
    // Parameters are reset to defaults, with only DataOd set.
    ReportParams = TReportParams{};
    ReportParams.DataOd = QDate(2025, 3, 5).startOfDay();
    auto* summaries = new TfZestawienia;
    RememberForm(summaries);
    RegisterReportCsvWriters();
    data::DataSet absences(CheckedForm<TBazaDanych>()->SERWER);
    absences.setProcedure(QStringLiteral("plr_ZestAbsD;1"));
    // Each call clears the parameters before adding the given ones, so repeated runs do not pile
    // them up. The data set returned lives in main, so the reference stays valid.
    RegisterReportDataSetPreparer([&absences](const QString&, const ReportDataSetValues& values) -> data::DataSet& {
        absences.parameters().clear();
        for (const auto& [name, value] : values)
            absences.parameters().add(name).setValue(value);
        return absences;
    });

    const QString writerPath = dir.filePath(QStringLiteral("pisarz.csv"));
    const QByteArray sqlitePath = dir.filePath(QStringLiteral("sqlite.csv")).toLocal8Bit();
    auto writer = [&] { WriteCsvOfCode(260, writerPath, QString()); };
    int rows = 0;
    auto plain = [&] { rows = writeWithSqlite(db, sqlitePath.constData()); };
    // Three runs of each side, timed as bestWarmMs counts them.
    const auto [writerMs, sqliteMs] = bench::bestWarmMs(3, writer, plain);
    // rows comes from the last sqlite3 run.
    std::fprintf(stderr, "CSV 260: %d rows; writer %.1f ms, sqlite3 %.1f ms\n", rows, writerMs, sqliteMs);
    std::printf("csv-export-vs-sqlite3: %.2f (goal: 2.0)\n", writerMs / sqliteMs);
    delete summaries;
    delete FindForm<TBazaDanych>();
    return 0;
}
