// Opening the contracts window on 20,000 contracts of one unit until its grid
// shows the first page of rows, against a plain data-set fetch of the same
// procedure's rows, in the same run. Prints:
//   contracts-open-vs-fetch: <open time / fetch time> (goal: 1.5)

#include "bench/demo_bench_server.h"
#include "bench/timing.h"
#include "contracts/contracts_registry.h"
#include "contracts/f_Zlecenia.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/widgets/data_grid.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTabWidget>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Matches the recursive insert, which numbers contracts 0 to 19999; fetchRows also checks for at
// least this many rows.
constexpr int Contracts = 20000;
// Open and fetch are each timed this many times, and only the best of each is kept.
constexpr int Runs = 5;

// Throws on any failure, so a failed setup stops the bench instead of timing an empty table.
void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Twenty thousand contracts of unit 1 over the years 2000 to 2019, for the unit's persons in turn.
void addContracts(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(databaseFile).constData(), &db);
    data::sqlite::registerTsqlRuntime(db); // the Polish collation of the tables
    exec(db, "BEGIN");
    // Numbers unit 1's persons from 0 in NrEto order, so contract i can be joined to person i
    // modulo their count.
    exec(db, "CREATE TEMP TABLE osoby AS SELECT row_number() OVER (ORDER BY NrEto) - 1 AS i, UID, Jedn, Komorka "
             "FROM tblPracownicy WHERE JK = 1");
    // For example, i = 25 gives NrZlec 25 / 20 + 1 = 2, Rok 2005, dates 2005-03-01 to 2005-05-31,
    // Kwota 1525, and person 25 modulo the count. NrZlec and Rok together never repeat. With no
    // persons in unit 1 the modulo gives NULL, nothing is inserted, and fetchRows throws.
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
             "INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, DataZlec, TypZlecenia, Tresc, DataOd, DataDo,"
             " Kwota, TypKwoty, Jedn, Komorka) "
             "SELECT printf('{%08X-0000-4000-8000-%012d}', n.i, n.i), 1, o.UID, n.i / 20 + 1, 2000 + n.i % 20,"
             " printf('%04d-03-01 00:00:00.000', 2000 + n.i % 20), 'Z', 'Prace stolarskie nr ' || n.i,"
             " printf('%04d-03-01 00:00:00.000', 2000 + n.i % 20), printf('%04d-05-31 00:00:00.000', 2000 + n.i % 20),"
             " 1500 + n.i % 700, 0, o.Jedn, o.Komorka "
             "FROM n JOIN osoby o ON o.i = n.i % (SELECT count(*) FROM osoby)");
    // All twenty thousand inserts are committed as one transaction.
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void openWindow()
{
    // the list page is shown first, with the contracts' grid
    QWidget* listPage = OpenChildWindow<TfZlecenia>()->findChild<QTabWidget*>()->currentWidget();
    // Repainting the viewport draws the grid's first page during the timed call, so the time
    // covers the rows shown and not only building the window.
    listPage->findChild<widgets::DataGrid*>()->viewport()->repaint();
}

void closeWindow()
{
    CheckedForm<TfGlowny>()->mdiArea()->closeAllSubWindows();
    // Lets the events of closing run here, so they do not land inside the next timed open.
    QApplication::processEvents();
}

void fetchRows(data::Connection& connection)
{
    data::DataSet list(&connection);
    list.setProcedure(QStringLiteral("pl_WykazZlecen;1"));
    list.parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt).setValue(CurrentJK);
    list.parameters().add(QStringLiteral("@UIDp"), data::FieldType::Guid);
    list.parameters().add(QStringLiteral("@Uz"), data::FieldType::Text, 20).setValue(QString());
    list.open();
    // Guards that the fetch really reads the inserted contracts; with fewer rows, the ratio would
    // compare against a smaller query.
    if (list.recordCount() < Contracts)
        throw std::runtime_error("the contracts are missing");
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, so the windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Both folders point into the temporary folder, which is removed with it at exit.
    qputenv("R27_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("R27_PROGRAM_DIR", dir.filePath(QStringLiteral("program")).toLocal8Bit());
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    addContracts(bench::DemoDatabaseFile(serverFolder));

    RegisterContracts();
    // The main window is made and shown before any child window: openWindow opens inside it, and
    // closeWindow empties its MDI area.
    RememberForm<TfGlowny>(new TfGlowny);
    CheckedForm<TfGlowny>()->resize(1200, 800);
    CheckedForm<TfGlowny>()->setEnabled(true);
    CheckedForm<TfGlowny>()->show();
    RememberForm<TBazaDanych>(new TBazaDanych);
    bench::OpenDemoDatabase(*CheckedForm<TBazaDanych>()->SERWER, serverFolder);
    CurrentJK = 1;

    // One untimed open, close and fetch first, so first-use costs fall outside every timed run.
    openWindow();
    closeWindow();
    fetchRows(*CheckedForm<TBazaDanych>()->SERWER);
    double bestOpen = 1e300, bestFetch = 1e300;
    for (int i = 0; i < Runs; ++i) {
        // Open and fetch alternate within each run, so both meet the database in the same state.
        bestOpen = std::min(bestOpen, bench::milliseconds(openWindow));
        closeWindow();
        auto fetch = [] { fetchRows(*CheckedForm<TBazaDanych>()->SERWER); };
        bestFetch = std::min(bestFetch, bench::milliseconds(fetch));
    }
    std::printf("contracts-open-vs-fetch: %.2f (goal: 1.5; open %.1f ms, fetch %.1f ms, %d contracts, best of %d runs each)\n",
                bestOpen / bestFetch, bestOpen, bestFetch, Contracts, Runs);
    // Both forms were made with new in main and are deleted here.
    delete FindForm<TBazaDanych>();
    delete FindForm<TfGlowny>();
    return 0;
}
