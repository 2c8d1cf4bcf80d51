// r27-demo-server [folder]: makes the demo server (work database KADRY_DEMO, logins
// ADMIN and KADRY) in the folder, by default the per-user embedded server folder,
// when it holds nothing; an existing server only gets its work databases upgraded.
// The logins' passwords come from R27_DEMO_ADMIN_PASSWORD and R27_DEMO_PASSWORD; the
// demo is the program's: its dated rows laid for the current date, its bills
// computed as the program computes them.

#include "contracts/bill_recomputation.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() > 2 || arguments.contains(QStringLiteral("--help"))) {
        err << "Użycie: r27-demo-server [folder]\n";
        return 2;
    }
    const QString folder = arguments.size() == 2 ? arguments[1] : data::sqlite::embeddedServerFolder();
    // The same server as the program's: its scripts may call the stand-in functions.
    workdb::registerStandInProcedures();
    try {
        switch (workdb::prepareDemoServer(folder, workdb::demoLogins(), workdb::todaysDemo(bill::RecomputeEveryBill))) {
        case workdb::DemoServerOutcome::Created:
            out << "Utworzono serwer demonstracyjny: " << folder << "\n";
            return 0;
        case workdb::DemoServerOutcome::ServerExists:
            out << "Serwer już istnieje, bazy robocze są aktualne: " << folder << "\n";
            return 0;
        case workdb::DemoServerOutcome::FolderInUse:
            err << "Folder nie jest pusty i nie jest serwerem, nic nie zmieniono: " << folder << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        err << "Błąd: " << QString::fromUtf8(error.what()) << "\n";
    }
    return 1;
}
