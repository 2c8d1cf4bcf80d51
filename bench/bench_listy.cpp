// Opening the payroll-lists window on a list of 5,000 persons and showing its
// persons page, against a plain fetch of the same rows (the persons procedure
// opened on a data set), in the same run on the demo database. Prints:
//   lists-open-vs-fetch: <window time / fetch time> (goal: 1.5; both times)

#include "bench/demo_bench_server.h"
#include "contracts/f_Listy.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "platform/data/dataset.h"
#include "platform/data/sqlite/embedded_server.h"
#include "platform/data/sqlite/tsql/tsql_translator.h"
#include "platform/widgets/data_grid.h"
#include "timing.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Persons = 5000;
constexpr int Runs = 5;
const char* const ListUid = "{0B0B0B0B-0000-4000-8000-000000005000}";

void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
}

// A list of January 2025 in unit 1 with 5,000 persons of their own, each with its
// contributions, tax and three components.
void addLargeList(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    sqlite3_open(databaseFile.toUtf8().constData(), &db);
    data::sqlite::registerTsqlRuntime(db);
    exec(db, "BEGIN");
    exec(db, QByteArray("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(Persons)
                        + ") INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Pracownik, Jedn, Komorka) "
                          "SELECT printf('{0B0B0B0B-0000-4000-8000-%012d}', i), 1, 100000 + i, 'Nowicki' || i, 'Adam', 1, "
                          "'PROD', '501' FROM n")
                 .constData());
    const QByteArray list(ListUid);
    exec(db, QByteArray("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty) VALUES ('" + list
                        + "', 1, 2025, 1, 1, 'Płace - styczeń 2025', '2025-02-10 00:00:00.000')")
                 .constData());
    exec(db, QByteArray(QByteArray("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, "
                         "RodzajZatrudnienia, SystemPlac, Ubezpieczenie, PodstawaER, PodstawaCH, PodstawaZUS, SklEm, SklRe, "
                         "SklCh, SklEm1, SklRe1, SklWy, SklFP, SklFG, PodstawaZdr, SklZdr, Koszt, Ulga, PodstawaPod, ZalPod) "
                         "SELECT replace(UID, '{0B0B0B0B', '{0C0C0C0C'), '")
              + list
              + "', UID, 'PROD', '501', 'PE', 1, 1, 6000, 6000, 6000, 585.6, 90, 147, 585.6, 390, 100.2, 147, 6, "
                "5177.4, 465.97, 250, 300, 4927, 291 FROM tblPracownicy WHERE NrEto > 100000")
                 .constData());
    exec(db, "INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota) "
             "SELECT tsql_newid(), p.UID, s.Symbol, s.Kwota FROM kdtListy_pozycje p "
             "CROSS JOIN (SELECT 'W001' AS Symbol, 5500 AS Kwota UNION ALL SELECT 'W003', 500 "
             "UNION ALL SELECT 'B001', 4317.43) s WHERE p.UID LIKE '{0C0C0C0C%'");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    InitGlobals();
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    addLargeList(bench::DemoDatabaseFile(serverFolder));

    TBazaDanych module;
    bench::OpenDemoDatabase(*module.SERWER, serverFolder);
    CurrentJK = 1;
    CurrentDatabase = QStringLiteral("KADRY_DEMO");
    TfGlowny mainWindow;
    mainWindow.setEnabled(true);
    mainWindow.resize(1280, 900);
    mainWindow.show();

    double windowMs = 1e300, fetchMs = 1e300;
    int shownRows = 0, fetchedRows = 0;
    auto openWindow = [&] {
        OpenChildWindow(fListy);
        fListy->qWykaz->locate(QStringLiteral("UID"), QString::fromLatin1(ListUid));
        fListy->ShowPage(TfListy::PagePersons);
        QCoreApplication::processEvents();
        shownRows = fListy->DBp->model()->rowCount();
    };
    auto closeWindow = [] {
        CloseChildWindow(fListy);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    auto fetch = [&] {
        data::DataSet persons(module.SERWER);
        persons.setProcedure(QStringLiteral("pl_ListaOsoby;1"));
        persons.parameters().add(QStringLiteral("@JK")).setValue(1);
        persons.parameters().add(QStringLiteral("@UID")).setValue(QString::fromLatin1(ListUid));
        persons.parameters().add(QStringLiteral("@Uz")).setValue(QString());
        persons.open();
        fetchedRows = persons.recordCount();
    };
    openWindow();
    closeWindow();
    fetch();
    for (int i = 0; i < Runs; ++i) {
        windowMs = std::min(windowMs, bench::milliseconds(openWindow));
        closeWindow();
        fetchMs = std::min(fetchMs, bench::milliseconds(fetch));
    }
    if (shownRows != Persons || fetchedRows != Persons) {
        std::fprintf(stderr, "rows: window %d, fetch %d, expected %d\n", shownRows, fetchedRows, Persons);
        return 1;
    }
    std::printf("lists-open-vs-fetch: %.2f (goal: 1.5; window %.0f ms, fetch %.0f ms)\n", windowMs / fetchMs, windowMs,
                fetchMs);
    return 0;
}
