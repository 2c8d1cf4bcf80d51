#pragma once
// The demo embedded server for the tests: made in a private folder, reached by
// the login window (DemoServerFolder, ProgramWindows) or by a connection opened
// straight away (ConnectToDemoServer, DemoDatabase).

#include "test_support.h"
#include "core/tests/login_steps.h"

#include "core/windows/FU_MenuPr.h"
#include "core/windows/core_windows.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/globals.h"
#include "core/u_SysExceptions.h"
#include "core/work_database.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/schema.h"
#include "core/tests/main_window_steps.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QLockFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>

inline void RegisterEmbeddedServerOnce()
{
    static const bool registered = [] {
        data::sqlite::registerEmbeddedServer();
        workdb::registerStandInProcedures();
        return true;
    }();
    Q_UNUSED(registered);
}

inline workdb::DemoLogin DemoLogin(bool sysAdmin)
{
    for (const workdb::DemoLogin& login : workdb::demoLogins())
        if (login.sysAdmin == sysAdmin)
            return login;
    return {};
}

// The folder of the demo servers that the suites of one CTest run share
// (R27_DEMO_CACHE, emptied when the run starts), or none when a suite runs alone.
inline QString SharedDemoFolder()
{
    return QString::fromLocal8Bit(qgetenv("R27_DEMO_CACHE"));
}

// Builds the demo server of `key` into `cache` once for every suite of the run:
// the first suite to ask builds it under a lock (the others wait for it) and
// renames the finished folder into place, so that a suite that dies midway leaves
// nothing another would take for a demo.
inline workdb::DemoServerOutcome BuildSharedDemo(const QString& cache, const QString& key,
                                                 const std::function<workdb::DemoServerOutcome(const QString&)>& build,
                                                 QString& server)
{
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    QDir folder(cache);
    server = folder.filePath(name);
    QLockFile lock(folder.filePath(name + QStringLiteral(".lock")));
    lock.setStaleLockTime(0); // a build takes as long as it takes; a dead builder's lock is still taken over
    if (!lock.lock()) {
        qWarning("the shared demo folder %s cannot be locked", qPrintable(cache));
        return workdb::DemoServerOutcome::FolderInUse;
    }
    if (QFileInfo::exists(server))
        return workdb::DemoServerOutcome::Created;
    const QString building = folder.filePath(name + QStringLiteral(".building"));
    QDir(building).removeRecursively();
    const workdb::DemoServerOutcome outcome = build(building);
    if (outcome == workdb::DemoServerOutcome::Created && !folder.rename(building, server)) {
        qWarning("the demo built in %s cannot be moved into place", qPrintable(building));
        return workdb::DemoServerOutcome::FolderInUse;
    }
    return outcome;
}

// Makes the demo server in the folder, with the quickest password hashes, its
// dated rows as the demo scripts write them or moved to `today` when given, its
// bills computed by `computeBills` when given (the tests that link the contracts
// pass the contracts' computation, so that their demo is the program's).
// Building it runs every schema and demo script, so a demo is built once per set
// of logins, day and bill computation (once per CTest run, or per test process
// run alone) and its finished files are copied for each further server.
inline workdb::DemoServerOutcome MakeDemoServer(const QString& folder, QDate today = {},
                                                const workdb::DemoDatabaseStep& computeBills = {})
{
    const QList<workdb::DemoLogin> logins = workdb::demoLogins();
    workdb::DemoServerOptions options{data::sqlite::PasswordCost::Minimal};
    options.today = today;
    options.computeBills = computeBills;
    const QDir target(folder);
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return workdb::prepareDemoServer(folder, logins, options);

    QString key = today.toString(Qt::ISODate) + QChar(computeBills ? 'B' : '-') + QChar(2);
    for (const workdb::DemoLogin& login : logins)
        key += login.login + QChar(1) + login.password + QChar(login.sysAdmin ? '1' : '0') + QChar(2);
    const auto build = [&](const QString& server) {
        if (computeBills)
            workdb::registerStandInProcedures(); // the bills' rates are read through them
        return workdb::prepareDemoServer(server, logins, options);
    };

    QString built;
    if (const QString cache = SharedDemoFolder(); !cache.isEmpty()) {
        const workdb::DemoServerOutcome outcome = BuildSharedDemo(cache, key, build, built);
        if (outcome != workdb::DemoServerOutcome::Created)
            return outcome;
    } else {
        static std::map<QString, std::unique_ptr<QTemporaryDir>> builtServers;
        std::unique_ptr<QTemporaryDir>& dir = builtServers[key];
        if (!dir) {
            auto fresh = std::make_unique<QTemporaryDir>();
            const workdb::DemoServerOutcome outcome = build(fresh->filePath(QStringLiteral("serwer")));
            if (outcome != workdb::DemoServerOutcome::Created)
                return outcome;
            dir = std::move(fresh);
        }
        built = dir->filePath(QStringLiteral("serwer"));
    }
    CopyFolder(built, folder);
    return workdb::DemoServerOutcome::Created;
}

// Opens the connection on the embedded server in the folder as the demo
// administrator, in the database.
inline void ConnectToDemoServer(data::Connection& connection, const QString& folder, const QString& database)
{
    const workdb::DemoLogin admin = DemoLogin(true);
    data::ConnectionParams params;
    params.server = QString::fromLatin1(data::EmbeddedServerName);
    params.user = admin.login;
    params.password = admin.password;
    params.database = database;
    connection.setParams(params);
    connection.open(data::sqlite::makeEmbeddedBackend({folder, 0}));
}

// The demo server of R27_EMBEDDED_DIR behind a spy, which the login window
// reaches under the server name SpyServer: it records every request and fails
// on demand (opening with an error that is not the provider's, as a crashed
// driver does; a request as a lost connection).
struct ServerSpy {
    enum class Fault { None, Open, Execute };
    static inline Fault fault = Fault::None;
    static inline QList<data::Request> requests;
    static void reset()
    {
        fault = Fault::None;
        requests.clear();
    }
};
inline const QString SpyServer = QStringLiteral("SZPIEG");

class SpyBackend : public data::Backend {
public:
    SpyBackend() : m_inner(data::sqlite::makeEmbeddedBackend({QString::fromLocal8Bit(qgetenv("R27_EMBEDDED_DIR")), 0})) {}
    void open(const data::ConnectionParams& params) override
    {
        if (ServerSpy::fault == ServerSpy::Fault::Open)
            throw std::runtime_error("sterownik przestał działać");
        data::ConnectionParams embedded = params;
        embedded.server = QString::fromLatin1(data::EmbeddedServerName);
        m_inner->open(embedded);
    }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    QString currentDatabase() const override { return m_inner->currentDatabase(); }
    data::ExecuteResult execute(const data::Request& request) override
    {
        ServerSpy::requests.append(request);
        if (ServerSpy::fault == ServerSpy::Fault::Execute)
            throw data::DatabaseError({data::makeError(0x80004005, 0, QStringLiteral("Communication link failure"),
                                                       QStringLiteral("08S01"))});
        return m_inner->execute(request);
    }
    QList<data::TableColumn> describeTable(const QString& table) override { return m_inner->describeTable(table); }

private:
    std::unique_ptr<data::Backend> m_inner;
};

inline void RegisterServerSpyOnce()
{
    static const bool registered = [] {
        RegisterEmbeddedServerOnce();
        data::Connection::registerBackend([](const data::ConnectionParams& params) -> std::unique_ptr<data::Backend> {
            return params.server == SpyServer ? std::make_unique<SpyBackend>() : nullptr;
        });
        return true;
    }();
    Q_UNUSED(registered);
}

// A demo server in a private folder that the login window finds, with the
// settings and the program folder (error log) private too.
struct DemoServerFolder : PrivateFolders {
    DemoServerFolder()
    {
        RegisterEmbeddedServerOnce();
        folder = QDir(dir.path()).filePath(QStringLiteral("serwer"));
        qputenv("R27_EMBEDDED_DIR", folder.toLocal8Bit());
        MakeDemoServer(folder);
    }
    // A further work database made by the program's schema alone.
    void addWorkDatabase(const QString& name)
    {
        data::sqlite::ServerFolder(folder).createDatabase(name, [](sqlite3* db) { workdb::upgradeSchema(db); });
    }
    void addForeignDatabase(const QString& name)
    {
        data::sqlite::ServerFolder(folder).createDatabase(
            name, [](sqlite3* db) { workdb::runScript(db, QStringLiteral("CREATE TABLE fktPlanKont (a INT)")); });
    }
    QString folder;
};

// The main window, the message dialog, the login window and the data module,
// created in the program's order, with the database choice installed.
struct ProgramWindows {
    ProgramWindows()
    {
        CurrentJK = -1;
        CurrentDatabase.clear();
        LoginName.clear();
        RestrictedLogin.clear();
        main = new TfGlowny;
        dialog = new TfDialog;
        login = new TfServerLogin;
        module = new TBazaDanych;
        InstallDatabaseChoice(*main);
        RegisterCoreWindows();
        main->show();
    }
    ~ProgramWindows()
    {
        delete module;
        delete login;
        delete dialog;
        delete main;
    }
    // Logs in through the login window.
    void logIn(const workdb::DemoLogin& user, const QString& server = QStringLiteral("(WBUDOWANY)"))
    {
        login->show();
        login_steps::fillIn(login, server, user.login, user.password);
        login->btnCONNECTClick();
    }
    void chooseDatabase(const QString& name)
    {
        QComboBox* databases = main_window_steps::databaseChoice(main);
        databases->setCurrentIndex(databases->findText(name));
        WybrBazaChange();
    }
    void chooseUnit(int jk)
    {
        QComboBox* units = main_window_steps::unitChoice(main);
        units->setCurrentIndex(units->findData(jk, Qt::UserRole));
        WybrJKClick();
    }
    QPointer<TfGlowny> main;
    QPointer<TfDialog> dialog;
    QPointer<TfServerLogin> login;
    QPointer<TBazaDanych> module;
};

// The demo work database on a private server, behind the data module, with the
// stand-in procedures and a main window to host the module windows. Errors
// that reach the application's error handler are recorded.
struct DemoDatabase {
    QTemporaryDir serverDir;
    std::unique_ptr<TfGlowny> main;
    QStringList handledErrors;

    void open()
    {
        QCOMPARE(MakeDemoServer(serverDir.path()), workdb::DemoServerOutcome::Created);
        workdb::registerStandInProcedures();
        main = std::make_unique<TfGlowny>();
        main->setEnabled(true); // as after a login
        RememberForm<TBazaDanych>(new TBazaDanych);
        ConnectToDemoServer(*CheckedForm<TBazaDanych>()->SERWER, serverDir.path(), QStringLiteral("MASTER"));
        CheckedForm<TBazaDanych>()->SERWER->executeText(QStringLiteral("Use \"KADRY_DEMO\""));
        SetAppExceptionHandler([this](const QObject*, const std::exception& error) {
            // What the program's handler drops without a word is not recorded.
            if (ErrorKindText(ErrorClassName(error)) != AccessViolationText)
                handledErrors << QString::fromUtf8(error.what());
        });
    }

    void close()
    {
        SetAppExceptionHandler({});
        delete FindForm<TBazaDanych>();
        main.reset();
    }

    // The first column of the first row of a query.
    QVariant value(const QString& sql) const
    {
        data::DataSet query(CheckedForm<TBazaDanych>()->SERWER);
        query.setCommandText(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    void execute(const QString& sql) const { CheckedForm<TBazaDanych>()->SERWER->executeText(sql); }
};
