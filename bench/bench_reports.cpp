// Report 1 (pay by components) over a year of 2,000 persons on the embedded
// server: the report form prepared and its pages generated, against fetching
// the same rows from its procedure with the same parameters. Prints:
//   report-form-vs-fetch: <form time / fetch time> (goal: 3.0)

#include "bench/demo_bench_server.h"
#include "bench/timing.h"
#include "core/f_dane.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "platform/embedded/embedded_server.h"
#include "platform/report/report_generator.h"
#include "reports/r_ZestSkl.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Persons = 2000;

void exec(sqlite3* db, const QByteArray& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Persons of unit 1 on a pay list of every month of 2024, each position with
// its bases, contributions and tax and three pay components.
void addYearOfPay(sqlite3* db)
{
    exec(db, "BEGIN");
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(Persons) +
                 ") INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Plec, DataUrodzenia, Pracownik, Jedn, "
                 "Komorka, UrzSkarbowyID) SELECT printf('{%08X-0000-4000-8000-%012d}', i, i), 1, 100000 + i, "
                 "'Łukaszewicz-' || i, 'Zofia', 'K', '1980-01-01 00:00:00.000', 1, 'PROD', '501', 1208 FROM n");
    exec(db, "WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 12) "
             "INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw) "
             "SELECT printf('{%08X-1111-4000-8000-000000000000}', i), 1, 2024, i, 91, 'Płace zakładowe', "
             "printf('2024-%02d-28 00:00:00.000', i), printf('2024-%02d-27 00:00:00.000', i) FROM m");
    exec(db, "INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, "
             "RodzajZatrudnienia, SystemPlac, Koszt, Ulga, KwotaOB, PodstawaZUS, PodstawaER, PodstawaCH, PodstawaZdr, "
             "PodstawaPod, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklZdr, SklZdr_p, ZalPod, SklWy, SklFP, SklFG, SklFEP, "
             "PPK, PPKz, Zwoln26, NadwZal, UlgaUKS) "
             "SELECT printf('{%08X-2222-4000-8000-%012d}', w.Miesiac, p.NrEto), w.UID, p.UID, 'PROD', '501', 'PE', 1, "
             "250, 300, 0, 6000, 6000, 6000, 5177.40, 4927, 585.60, 585.60, 90, 390, 147, 465.97, 0, 291, 100.20, "
             "147, 6, 0, 120, 90, 0, 0, 0 "
             "FROM kdtListy_wykaz w JOIN tblPracownicy p ON p.NrEto > 100000 WHERE w.Numer = 91");
    exec(db, "INSERT INTO kdtListy_kwoty (UID_kdtListy_pozycje, SkladnikPlac, Kwota) "
             "SELECT UID, 'W001', 5400 FROM kdtListy_pozycje WHERE UID LIKE '%-2222-%' "
             "UNION ALL SELECT UID, 'W003', 600 FROM kdtListy_pozycje WHERE UID LIKE '%-2222-%' "
             "UNION ALL SELECT UID, 'B001', 4000 FROM kdtListy_pozycje WHERE UID LIKE '%-2222-%'");
    exec(db, "COMMIT");
}

void setYear()
{
    ReportParams = TReportParams{};
    ReportParams.RokOd = 2024;
    ReportParams.MiesOd = 1;
    ReportParams.RokDo = 2024;
    ReportParams.MiesDo = 12;
    ReportParams.Listy = QStringLiteral("91");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    RememberForm<TBazaDanych>(new TBazaDanych);
    bench::OpenDemoDatabase(*CheckedForm<TBazaDanych>()->SERWER, serverFolder);
    // On the server's own connection, which knows its collations and functions.
    addYearOfPay(data::sqlite::nativeHandle(CheckedForm<TBazaDanych>()->SERWER->backend()));
    CurrentJK = 1;
    setYear();

    int pages = 0;
    auto form = [&] {
        TrZestSkl report;
        report.Create();
        pages = report::generate(report.qRep).pageCount();
    };
    int rows = 0;
    auto fetch = [&] {
        data::DataSet same(CheckedForm<TBazaDanych>()->SERWER);
        same.setProcedure(QStringLiteral("plr_ZestPlac;1"));
        data::Parameters& list = same.parameters();
        list.add(QStringLiteral("@JK")).setValue(1);
        list.add(QStringLiteral("@RokOd")).setValue(2024);
        list.add(QStringLiteral("@MiesOd")).setValue(1);
        list.add(QStringLiteral("@RokDo")).setValue(2024);
        list.add(QStringLiteral("@MiesDo")).setValue(12);
        list.add(QStringLiteral("@Listy")).setValue(QStringLiteral("91"));
        list.add(QStringLiteral("@Uz")).setValue(QStringLiteral(""));
        same.open();
        rows = 0;
        for (same.first(); !same.eof(); same.next())
            ++rows;
    };
    const auto [formMs, fetchMs] = bench::bestWarmMs(3, form, fetch);
    std::fprintf(stderr, "report 1: %d rows, %d page(s); form %.1f ms, fetch %.1f ms\n", rows, pages, formMs, fetchMs);
    std::printf("report-form-vs-fetch: %.2f (goal: 3.0)\n", formMs / fetchMs);
    delete FindForm<TBazaDanych>();
    return 0;
}
