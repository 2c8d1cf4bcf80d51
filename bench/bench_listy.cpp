// Opening the payroll-lists window on a list of 5,000 persons and showing its
// persons page, against a plain fetch of the same rows (the persons procedure
// opened on a data set), in the same run on the demo database. Prints:
//   lists-open-vs-fetch: <window time / fetch time> (goal: 1.3; both times)

#include "bench/demo_bench_server.h"
#include "bench/large_list.h"
#include "contracts/f_Listy.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "platform/widgets/data_grid.h"
#include "timing.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <cstdio>

namespace {

constexpr int Persons = 5000;
constexpr int Runs = 5;
const char* const ListUid = "{0B0B0B0B-0000-4000-8000-000000005000}";

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    InitGlobals();
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    bench::AddLargeList(bench::DemoDatabaseFile(serverFolder), Persons, ListUid);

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
        TfListy* lists = OpenChildWindow<TfListy>();
        lists->GoToList(QString::fromLatin1(ListUid));
        lists->ShowPage(TfListy::PagePersons);
        QCoreApplication::processEvents();
        for (const QTableView* grid : lists->findChildren<QTableView*>())
            if (grid->isVisible())
                shownRows = grid->model()->rowCount();
    };
    auto closeWindow = [] {
        CloseChildWindow(FindForm<TfListy>());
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
    std::printf("lists-open-vs-fetch: %.2f (goal: 1.3; window %.0f ms, fetch %.0f ms)\n", windowMs / fetchMs, windowMs,
                fetchMs);
    return 0;
}
