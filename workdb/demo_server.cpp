/*
 * Builds the demo embedded server in a hidden, locked folder beside the target and renames it into
 * place, or upgrades the work databases of a server already there. prepareDemoServer first removes
 * folders left by killed builds, then upgrades an existing server, leaves a non-empty folder
 * alone, or builds. A build creates the logins, then the demo database: schema, date functions,
 * the scripts' rows in one transaction, the pay computation and the Polish index rebuild. With a
 * bills step, the pay runs after the database is created instead, between two bills passes on a
 * separate connection.
 */
#include "workdb/demo_server.h"

#include "platform/data/connection.h"
#include "platform/embedded/embedded_backend.h"
#include "platform/files/file_safety.h"
#include "platform/embedded/server_files.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "workdb/demo_dates.h"
#include "workdb/demo_pay.h"
#include "workdb/schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace workdb {

namespace {

// Demo defaults of the logins' passwords, used when the environment gives none.
struct DemoLoginDefault {
    const char* login;
    // Environment variable that demoLogins reads; when it is unset or empty, defaultPassword is
    // used.
    const char* passwordVariable;
    const char* defaultPassword;
    bool sysAdmin;
};
// ADMIN is first, so when the logins come from demoLogins it is the login the server is created
// with and the one the bills step connects as.
constexpr DemoLoginDefault DemoLoginDefaults[] = {
    {"ADMIN", "R27_DEMO_ADMIN_PASSWORD", "admin27", true},
    {"KADRY", "R27_DEMO_PASSWORD", "kadry27", false},
};

// A missing folder counts as empty; hidden and system entries count as content, so a folder
// holding only dot-files is reported in use.
bool folderIsEmpty(const QString& folder)
{
    const QDir dir(folder);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Indexes built under an earlier Polish order are rebuilt; a new database is marked as
// built under the current one.
void rebuildPolishIndexes(sqlite3* db, const QString& name)
{
    if (!data::sqlite::rebuildPolishIndexes(db))
        throw WorkDbError(QStringLiteral("%1: %2").arg(name, sqliteFailure(db)));
}

// The demo's rows as the scripts write them, moved to the day when there is one.
void layDemoRows(sqlite3* db, const DemoServerOptions& options)
{
    // The main script runs first, then moreDemoData in list order, then the rights; the move and
    // the dated scripts run only when a day is set.
    runScript(db, resourceText(options.demoData));
    for (const QString& more : options.moreDemoData)
        runScript(db, resourceText(more));
    if (!options.demoRights.isEmpty())
        runScript(db, resourceText(options.demoRights));
    if (!options.today.isValid())
        return;
    moveDemoRows(db);
    // These run after moveDemoRows, so what they write follows the moved dates rather than the
    // scripts' own.
    for (const QString& script : options.datedData)
        runScript(db, resourceText(script));
}

// What takes the bills' figures: their hand-over to the lists of paid months, then
// the computation of every list position and of the declarations from them.
void payDemoLists(sqlite3* db, const DemoServerOptions& options)
{
    // The hand-over scripts run only for a dated demo; without a day the lists are computed from
    // the figures the scripts write.
    if (options.today.isValid()) {
        for (const QString& script : options.handOverData)
            runScript(db, resourceText(script));
    }
    computeDemoPay(db);
    // Declarations of persons paid nothing in the year are removed only when the rows were moved
    // to a day.
    computeDemoDeclarations(db, options.today.isValid() ? UnpaidDeclarations::Removed : UnpaidDeclarations::KeptAsTyped);
}

// The work runs between BEGIN and COMMIT; an exception from it propagates before COMMIT is
// reached.
void inTransaction(sqlite3* db, const std::function<void()>& work)
{
    runScript(db, QStringLiteral("BEGIN"));
    work();
    runScript(db, QStringLiteral("COMMIT"));
}

void openDemoDatabase(data::Connection& connection, const QString& folder, const DemoLogin& login)
{
    data::ConnectionParams params;
    params.server = QString::fromLatin1(data::EmbeddedServerName);
    params.user = login.login;
    params.password = login.password;
    params.database = QString::fromLatin1(DemoDatabaseName);
    connection.setParams(params);
    // The backend opens the server folder given here, waiting up to the set-up lock time when the
    // database is busy.
    connection.open(data::sqlite::makeEmbeddedBackend({folder, data::sqlite::SetUpLockWaitMs}));
}

// The bills computed on a connection to the finished demo database, the lists paid
// on a handle of the build's own, and the bills once more on the lists' figures.
void computeBillsAndPay(const data::sqlite::ServerFolder& server, const DemoLogin& login, const DemoDates& dates,
                        const DemoServerOptions& options)
{
    data::Connection connection;
    openDemoDatabase(connection, server.path(), login);
    // This first pass comes before anything takes the bills' figures: the hand-over and the
    // positions' exempt-income limit.
    options.computeBills(connection);
    {
        const QString name = QString::fromLatin1(DemoDatabaseName);
        data::sqlite::Handle db;
        // A handle of the build's own, opened directly on the database file, separate from the
        // connection.
        data::sqlite::openDatabaseFile(db, server.databaseFile(name), name, data::sqlite::SetUpLockWaitMs);
        data::sqlite::setUpHandle(db.get());
        // This handle is given the same dates the creation used, so both work from the same day.
        registerDemoDateFunctions(db.get(), dates);
        inTransaction(db.get(), [&] { payDemoLists(db.get(), options); });
    }
    // This second pass runs after the positions are computed, because a bill reads the approved
    // lists; the handle's block has already ended.
    options.computeBills(connection);
}

void buildDemoServer(const QString& folder, const QList<DemoLogin>& logins, const DemoServerOptions& options)
{
    // The first login is the one the server is created with, so an empty list cannot build
    // anything.
    if (logins.isEmpty())
        throw WorkDbError(QStringLiteral("Serwer demonstracyjny wymaga co najmniej jednego loginu"));
    data::sqlite::ServerFolder server(folder);
    const DemoLogin& first = logins.first();
    server.create(first.login, first.password, first.sysAdmin, options.passwordCost);
    for (qsizetype i = 1; i < logins.size(); ++i)
        server.addLogin(logins[i].login, logins[i].password, logins[i].sysAdmin, options.passwordCost);
    // Without a day the dates are built from DemoBaseDay, and the rows keep the dates the scripts
    // write.
    const DemoDates dates(options.today.isValid() ? options.today : DemoBaseDay);
    server.createDatabase(QString::fromLatin1(DemoDatabaseName), [&](sqlite3* db) {
        upgradeSchema(db);
        registerDemoDateFunctions(db, dates);
        inTransaction(db, [&] {
            layDemoRows(db, options);
            // Without a bills step the pay is computed in the same transaction as the rows; with
            // one it waits for the first bills pass in computeBillsAndPay.
            if (!options.computeBills)
                payDemoLists(db, options);
        });
        // Runs after the transaction has committed, so the new database is marked as built under
        // the current order.
        rebuildPolishIndexes(db, QString::fromLatin1(DemoDatabaseName));
    });
    if (options.computeBills)
        computeBillsAndPay(server, first, dates, options);
}

// Moves the finished server into place; an empty target folder is replaced.
void moveIntoPlace(const QString& built, const QString& folder)
{
    std::error_code error;
    // On POSIX, rename replaces an existing empty directory but fails on a non-empty one or across
    // filesystems; the building folder sits beside the target so both are on one filesystem.
    std::filesystem::rename(QFile::encodeName(built).constData(), QFile::encodeName(folder).constData(), error);
    if (error)
        throw WorkDbError(QStringLiteral("Nie można utworzyć serwera w folderze %1: %2")
                              .arg(folder, files::systemErrorText(error.value())));
}

// A build's own folder, locked while the build lives: a folder beside the
// server's whose lock can be taken is what a killed build left.
class BuildingFolder {
public:
    // Template ".<target name>-XXXXXX" in the target's parent; QTemporaryDir fills in six
    // characters, which is the shape removeFoldersOfKilledBuilds looks for.
    explicit BuildingFolder(const QFileInfo& target)
        : m_folder(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"))
    {
        if (!m_folder.isValid())
            throw WorkDbError(QStringLiteral("Nie można utworzyć folderu tymczasowego: %1").arg(m_folder.errorString()));
        // The exclusive flock on the directory's descriptor lasts until the destructor closes it;
        // if open fails, no lock is held.
        m_lock = ::open(QFile::encodeName(m_folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_lock >= 0)
            ::flock(m_lock, LOCK_EX);
    }
    // Closing the descriptor releases the lock; the QTemporaryDir member is destroyed after this
    // body and removes the folder unless keep was called.
    ~BuildingFolder()
    {
        if (m_lock >= 0)
            ::close(m_lock);
    }
    BuildingFolder(const BuildingFolder&) = delete;
    BuildingFolder& operator=(const BuildingFolder&) = delete;

    QString path() const { return m_folder.path(); }
    // Called once the folder has been renamed to the target, so nothing tries to remove the path
    // it had.
    void keep() { m_folder.setAutoRemove(false); }

private:
    QTemporaryDir m_folder;
    int m_lock = -1;
};

// Removes the folders that builds of the server killed before their end left
// beside it (with a database and the logins' hashes in them); a live build's
// folder stays.
void removeFoldersOfKilledBuilds(const QFileInfo& target)
{
    const QDir parent(target.absolutePath());
    // Example: for target "server", ".server-a1B2c3" matches, while ".server-old" and
    // "server-a1B2c3" do not.
    const QRegularExpression own(QStringLiteral("^\\.%1-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(target.fileName())));
    for (const QString& name : parent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!own.match(name).hasMatch())
            continue;
        const QString path = parent.filePath(name);
        // O_NOFOLLOW with NoSymLinks keeps a symbolic link from being opened in place of a build
        // folder.
        const int lock = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0)
            continue;
        // A non-blocking lock succeeds only when no live build holds one; a live build makes it
        // fail and its folder stays.
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(lock);
    }
}

void upgradeDatabaseFile(const QString& name, const QString& file)
{
    data::sqlite::Handle db;
    data::sqlite::openDatabaseFile(db, file, name, data::sqlite::SetUpLockWaitMs);
    // The T-SQL runtime is registered before upgradeSchema, which runs the schema scripts on this
    // handle.
    data::sqlite::registerTsqlRuntime(db.get());
    upgradeSchema(db.get());
    rebuildPolishIndexes(db.get(), file);
}

} // namespace

QList<DemoLogin> demoLogins(const QProcessEnvironment& environment)
{
    QList<DemoLogin> logins;
    for (const DemoLoginDefault& entry : DemoLoginDefaults) {
        const QString variable = QString::fromLatin1(entry.passwordVariable);
        const QString password = environment.value(variable);
        logins.append({QString::fromLatin1(entry.login),
                       password.isEmpty() ? QString::fromLatin1(entry.defaultPassword) : password,
                       entry.sysAdmin});
    }
    return logins;
}

// Every database is tried even when an earlier one fails; failures are gathered as "name: reason"
// and thrown together after the loop.
void upgradeServer(const QString& folder)
{
    const data::sqlite::ServerFolder server(folder);
    QStringList refusals;
    for (const QString& name : server.databases()) {
        try {
            upgradeDatabaseFile(name, server.databaseFile(name));
        } catch (const std::exception& failure) {
            refusals.append(name + QStringLiteral(": ") + QString::fromUtf8(failure.what()));
        }
    }
    if (!refusals.isEmpty())
        throw UpgradeRefused(refusals);
}

DemoServerOutcome prepareDemoServer(const QString& folder, const QList<DemoLogin>& logins,
                                    const DemoServerOptions& options)
{
    const QFileInfo target(folder);
    removeFoldersOfKilledBuilds(target);
    // An existing server is only upgraded, whatever the options; UpgradeRefused from it reaches
    // the caller.
    if (data::sqlite::ServerFolder(folder).exists()) {
        upgradeServer(folder);
        return DemoServerOutcome::ServerExists;
    }
    if (!folderIsEmpty(folder))
        return DemoServerOutcome::FolderInUse;

    // The parent must exist for QTemporaryDir to create the building folder beside the target.
    QDir().mkpath(target.absolutePath());
    BuildingFolder building(target);
    buildDemoServer(building.path(), logins, options);
    moveIntoPlace(building.path(), target.absoluteFilePath());
    // Reached only after the move has succeeded; if the build or the move throws, the building
    // folder is removed when it goes out of scope.
    building.keep();
    return DemoServerOutcome::Created;
}

DemoServerOptions todaysDemo(DemoDatabaseStep computeBills)
{
    DemoServerOptions options;
    options.today = QDate::currentDate();
    options.computeBills = std::move(computeBills);
    return options;
}

DemoServerOutcome prepareEmbeddedServer(DemoDatabaseStep computeBills)
{
    return prepareDemoServer(data::sqlite::embeddedServerFolder(), demoLogins(), todaysDemo(std::move(computeBills)));
}

} // namespace workdb
