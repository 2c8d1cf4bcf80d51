#pragma once
// The demo server: an embedded server with the work database KADRY_DEMO, made by
// the program in the per-user data folder when that folder holds nothing, and the
// upgrade of the work databases of an existing embedded server.
//
// Demo logins: ADMIN (system administrator) and KADRY (an ordinary login whose
// access to the persons of the bakery unit is restricted). Their passwords are
// read from the environment, R27_DEMO_ADMIN_PASSWORD and R27_DEMO_PASSWORD, when
// the demo server is made; without them the demo defaults of demo_server.cpp hold.

#include "platform/embedded/embedded_server.h"
#include "workdb/schema.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace data {
class Connection;
}

namespace workdb {

inline constexpr const char* DemoDatabaseName = "KADRY_DEMO";

struct DemoLogin {
    QString login;
    QString password;
    bool sysAdmin = false;
};

QList<DemoLogin> demoLogins(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

enum class DemoServerOutcome {
    Created,       // the folder was empty or missing and now holds the demo server
    ServerExists,  // a server was there; its work databases were brought up to date
    FolderInUse,   // the folder holds something that is not a server; left alone
};

// A step of the demo's build that a layer above the work database supplies, run
// on a connection to the demo work database as its first login.
using DemoDatabaseStep = std::function<void(data::Connection&)>;

struct DemoServerOptions {
    data::sqlite::PasswordCost passwordCost = data::sqlite::PasswordCost::Interactive;
    QString demoData = QStringLiteral(":/workdb/demo/kadry_demo.sql"); // the demo rows
    QString demoRights = QStringLiteral(":/workdb/demo/prawa_demo.sql"); // menu rights of the demo logins; empty: none
    // The rows of further windows, run after the demo rows in this order.
    QStringList moreDemoData = {
        QStringLiteral(":/workdb/demo/slowniki_demo.sql"),
        QStringLiteral(":/workdb/demo/contracts_demo.sql"),
        QStringLiteral(":/workdb/demo/deklaracje_demo.sql"),
        QStringLiteral(":/workdb/demo/listy_demo.sql"),
        QStringLiteral(":/workdb/demo/dodatki_listy_demo.sql"),
        QStringLiteral(":/workdb/demo/przelewy_listy_demo.sql"),
        QStringLiteral(":/workdb/demo/premie_kwartalne_demo.sql"),
        QStringLiteral(":/workdb/demo/umowy_listy_demo.sql"),
        QStringLiteral(":/workdb/demo/czas_demo.sql"),
        QStringLiteral(":/workdb/demo/zestawienia_demo.sql"),
        QStringLiteral(":/workdb/demo/raporty_demo.sql"),
        QStringLiteral(":/workdb/demo/zlecenia_demo.sql"),
        QStringLiteral(":/workdb/demo/kadry2_demo.sql"),
        QStringLiteral(":/workdb/demo/zus_demo.sql"),
        QStringLiteral(":/workdb/demo/raporty2_demo.sql"),
        QStringLiteral(":/workdb/demo/pit_demo.sql"),
        QStringLiteral(":/workdb/demo/handover_demo.sql"),
        QStringLiteral(":/workdb/demo/raporty4_demo.sql"),
        QStringLiteral(":/workdb/demo/osoba_demo.sql"),
        QStringLiteral(":/workdb/demo/parametry_demo.sql"),
        QStringLiteral(":/workdb/demo/kadry3_demo.sql"),
        QStringLiteral(":/workdb/demo/dokumenty_demo.sql"),
        QStringLiteral(":/workdb/demo/menu_demo.sql"),
    };
    // Run in this order after the dated rows have moved to `today`: what follows
    // the real dates.
    QStringList datedData = {
        QStringLiteral(":/workdb/demo/daty_demo.sql"),
        QStringLiteral(":/workdb/demo/zgodnosc_daty_demo.sql"),
        QStringLiteral(":/workdb/demo/listy_daty_demo.sql"),
    };
    // Computes the contract bills as the program computes them (the contracts'
    // own computation): run once the rows lie where they belong, before anything
    // takes the bills' figures (their hand-over to the payroll lists, the limit of
    // the positions' exempt income), and again once the positions are computed,
    // since a bill reads the approved lists. The stand-in procedures must be
    // registered (registerStandInProcedures). Empty: the bills keep the figures
    // the scripts write.
    DemoDatabaseStep computeBills = {};
    // Run after the dated rows and the bills, when the rows have moved: the
    // hand-over of the bills of paid months to the payroll lists.
    QStringList handOverData = {QStringLiteral(":/workdb/demo/rachunki_listy_demo.sql")};
    // The day the dated rows move to (workdb/demo_dates.h); invalid: they stay as
    // the scripts write them.
    QDate today = {};
};

// Makes the demo server in `folder` when the folder is empty or missing. The server
// is built in a temporary folder beside it and moved into place when complete, so a
// failure leaves nothing behind; the error (data::DatabaseError or WorkDbError)
// passes to the caller. An existing server is only upgraded.
DemoServerOutcome prepareDemoServer(const QString& folder, const QList<DemoLogin>& logins,
                                    const DemoServerOptions& options = {});

// The demo as the program makes it: its rows moved to the current date, its bills
// computed by `computeBills`.
DemoServerOptions todaysDemo(DemoDatabaseStep computeBills);

// That demo in the per-user embedded server folder, with the demo logins.
DemoServerOutcome prepareEmbeddedServer(DemoDatabaseStep computeBills);

// Work databases of a server whose upgrade failed, each with the reason; the
// others were brought up to date. The refused ones keep their older schema and
// are not opened (refuseOlderSchema).
class UpgradeRefused : public WorkDbError {
public:
    explicit UpgradeRefused(QStringList refusals)
        : WorkDbError(refusals.join(QStringLiteral("\r\n"))), m_refusals(std::move(refusals)) {}
    // "KADRY: reason", one a database.
    const QStringList& refusals() const { return m_refusals; }

private:
    QStringList m_refusals;
};

// Brings every work database of a server up to the program's schema; one whose
// upgrade fails does not stop the others. Raises UpgradeRefused naming those
// that failed.
void upgradeServer(const QString& folder);

} // namespace workdb
