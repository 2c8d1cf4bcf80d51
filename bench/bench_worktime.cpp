// The monthly work-time card of 500 persons from the embedded server (the form
// prepared, its procedure run and fetched, the report generated) against
// fetching the same procedure's rows alone, in the same run. Prints:
//   worktime-card-vs-fetch: <card time / fetch time> (goal: 3.0)

#include "bench/demo_bench_server.h"
#include "bench/timing.h"
#include "core/f_dane.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/report/report_generator.h"
#include "reports/r_CzasMies.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/schema.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Persons = 500;
constexpr int Runs = 3;
constexpr int Unit = 3;

// Unit 3: 500 employees with their calendars and hours of February 2025.
void addPersons(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(databaseFile).constData(), &db);
    data::sqlite::registerTsqlRuntime(db);  // the Polish collation of the tables
    const QString unit = QString::number(Unit);
    workdb::runScript(db, QStringLiteral("BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") + QString::number(Persons) + QStringLiteral(") "
        "INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Plec, Pracownik, DataZatrudnienia, Jedn, Komorka, NrListy) "
        "SELECT printf('{%08X-0000-4000-8000-%012d}', i, i), ") + unit + QStringLiteral(", i, 'Łukaszewicz-' || i, 'Zofia', 'K', 1,"
        " '2020-01-01 00:00:00.000', 'PROD', '501', 1 FROM n;"
        "INSERT INTO kdtKalendarzIndywidualny (UID_tblPracownicy, Data, KodDnia, NumerZmiany, CzasNom) "
        "SELECT p.UID, c.Data, CASE WHEN c.TypDnia = 'R' THEN 'R1' ELSE c.TypDnia END,"
        " CASE WHEN c.TypDnia = 'R' THEN 1 END, CASE WHEN c.TypDnia = 'R' THEN 480 ELSE 0 END "
        "FROM tblPracownicy p JOIN kdsKalendarz c ON c.Data >= '2025-02-01' AND c.Data < '2025-03-01' WHERE p.JK = ") + unit + QStringLiteral(";"
        "INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, Wejscie, Wyjscie, CzasPracy) "
        "SELECT k.UID_tblPracownicy, k.Data, 358, 842, 480 FROM kdtKalendarzIndywidualny k "
        "JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy WHERE p.JK = ") + unit + QStringLiteral(" AND k.CzasNom > 0;"
        "COMMIT"));
    sqlite3_close(db);
}

void fetchRows(data::Connection* connection)
{
    data::DataSet rows(connection);
    rows.setProcedure(QStringLiteral("plr_CzasMies;1"));
    rows.parameters().add(QStringLiteral("@JK")).setValue(Unit);
    rows.parameters().add(QStringLiteral("@Rok")).setValue(2025);
    rows.parameters().add(QStringLiteral("@Mies")).setValue(2);
    rows.parameters().add(QStringLiteral("@Uz")).setValue(QStringLiteral(""));
    rows.open();
}

int generateCard()
{
    TrCzasMies form;
    form.Create();
    return report::generate(form.qRep).pageCount();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    addPersons(bench::DemoDatabaseFile(serverFolder));

    RememberForm<TBazaDanych>(new TBazaDanych);
    bench::OpenDemoDatabase(*CheckedForm<TBazaDanych>()->SERWER, serverFolder);
    CurrentJK = Unit;
    ReportParams.RokOd = 2025;
    ReportParams.MiesOd = 2;

    int pages = 0;
    const auto [cardMs, fetchMs] =
        bench::bestWarmMs(Runs, [&] { pages = generateCard(); }, [&] { fetchRows(CheckedForm<TBazaDanych>()->SERWER); });
    std::printf("worktime-card-vs-fetch: %.2f (goal: 3.0)   [card %.0f ms, fetch %.0f ms; %d persons, %d pages]\n",
                cardMs / fetchMs, cardMs, fetchMs, Persons, pages);
    delete FindForm<TBazaDanych>();
    return 0;
}
