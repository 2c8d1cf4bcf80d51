/*
 * Manages the embedded server's folder: a master SQLite file holding logins (with libsodium
 * password hashes) and the list of databases, plus one SQLite file per database. The file also
 * registers the embedded backend with Connection. ServerFolder::create makes the folder and the
 * master file, lays down the master schema, then adds the first login. createDatabase builds a
 * database file through setUpHandle and the caller's build function before listing it in the
 * master, and removes the file if any step throws. setUpHandle turns on extended result codes,
 * registers the T-SQL runtime, then runs each setup added by addHandleSetup in the order added, so
 * setups must be added before handles are opened.
 */
#include "platform/embedded/embedded_server.h"

#include "platform/data/connection.h"
#include "platform/embedded/embedded_backend.h"
#include "platform/embedded/server_files.h"
#include "platform/embedded/sqlite_errors.h"
#include "platform/embedded/sqlite_util.h"
#include "platform/embedded/tsql/tsql_translator.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <sodium.h>

namespace data::sqlite {

namespace {

// A function-local static, so the list exists on first use whatever the static initialization
// order; every handle set up afterwards runs it, and clearRegistries empties it.
QList<HandleSetup>& handleSetups()
{
    static QList<HandleSetup> list;
    return list;
}

// Run as one script when the master file is created. COLLATE NOCASE makes login and database names
// compare case-insensitively, so "Sales" and "sales" name the same database.
const char* const MasterSchema = R"(
CREATE TABLE r27_server (key TEXT PRIMARY KEY, value TEXT);
INSERT INTO r27_server VALUES ('format', 'R27-Movitz embedded server 1');
CREATE TABLE r27_logins (name TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT NOT NULL,
                         sysadmin INTEGER NOT NULL DEFAULT 0);
CREATE TABLE r27_databases (name TEXT PRIMARY KEY COLLATE NOCASE, file TEXT NOT NULL);
)";

[[noreturn]] void fail(ProviderErrorList records) { throw DatabaseError(std::move(records)); }

// Runs SQL on a handle of the server's own files; failures as connection errors.
void run(sqlite3* db, const char* sql, const QString& what)
{
    char* message = nullptr;
    // sqlite3_exec stops at the first failing statement and allocates the message, which must go
    // back through sqlite3_free; a null message becomes empty text.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        fail({connectionError(0, QStringLiteral("%1: %2").arg(what, text), QStringLiteral("HY000"))});
    }
}

// crypto_pwhash_str yields a string carrying the algorithm, cost and salt, so checking it later
// needs no stored cost; Minimal trades strength for speed. The string is ASCII, hence fromLatin1.
QString passwordHash(const QString& password, PasswordCost cost)
{
    // sodium_init may be called repeatedly: it answers 1 once already initialised, which passes
    // this check.
    if (sodium_init() < 0)
        fail({connectionError(0, QStringLiteral("The password library cannot start."), QStringLiteral("HY000"))});
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool minimal = cost == PasswordCost::Minimal;
    if (crypto_pwhash_str(hash, utf8.constData(), std::size_t(utf8.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        fail({connectionError(0, QStringLiteral("Out of memory while hashing a password."), QStringLiteral("HY000"))});
    return QString::fromLatin1(hash);
}

} // namespace

QString embeddedServerFolder()
{
    // A set override wins; otherwise XDG_DATA_HOME, falling back to ~/.local/share when that is
    // unset or empty.
    const QString overridden = qEnvironmentVariable("R27_EMBEDDED_DIR");
    if (!overridden.isEmpty())
        return overridden;
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("R27-Movitz/serwer"));
}

void addHandleSetup(HandleSetup setup) { handleSetups().append(std::move(setup)); }

void clearRegistries()
{
    handleSetups().clear();
    clearProcedureProviders();
}

void setUpHandle(sqlite3* db)
{
    // Extended codes let errorsFromSqlite tell, for example, SQLITE_CONSTRAINT_UNIQUE from plain
    // SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(db, 1);
    registerTsqlRuntime(db);
    for (const HandleSetup& setup : handleSetups())
        setup(db);
}

// --- ServerFolder ---------------------------------------------------------------------

bool ServerFolder::exists() const { return holdsServerMaster(m_folder, SetUpLockWaitMs); }

void ServerFolder::create(const QString& login, const QString& password, bool sysadmin, PasswordCost cost)
{
    createPrivateFolder(m_folder);
    // A failed createPrivateFile is taken as the master file already being there, so an existing
    // server is not overwritten.
    if (!createPrivateFile(masterFilePath(m_folder)))
        fail({connectionError(0, QStringLiteral("The folder '%1' already holds a server.").arg(m_folder), QStringLiteral("HY000"))});
    {
        // Scoped so the handle closes before addLogin opens the master again.
        Handle master;
        openDatabaseFile(master, masterFilePath(m_folder), QStringLiteral("master"), SetUpLockWaitMs);
        run(master.get(), MasterSchema, QStringLiteral("master.sqlite"));
    }
    addLogin(login, password, sysadmin, cost);
}

void ServerFolder::addLogin(const QString& login, const QString& password, bool sysadmin, PasswordCost cost)
{
    Handle master;
    openServerMaster(master, m_folder, SetUpLockWaitMs);
    Statement insert;
    // INSERT OR REPLACE: adding a login that exists, in any letter case, replaces its hash and
    // sysadmin flag.
    sqlite3_prepare_v2(master.get(), "INSERT OR REPLACE INTO r27_logins (name, password_hash, sysadmin) VALUES (?, ?, ?)", -1,
                       insert.out(), nullptr);
    bindText(insert.get(), 1, login);
    bindText(insert.get(), 2, passwordHash(password, cost));
    sqlite3_bind_int(insert.get(), 3, sysadmin ? 1 : 0);
    if (sqlite3_step(insert.get()) != SQLITE_DONE)
        fail(errorsFromSqlite(master.get(), sqlite3_errcode(master.get()), QString(), QStringLiteral("master")));
}

QStringList ServerFolder::databases() const
{
    Handle master;
    openServerMaster(master, m_folder, SetUpLockWaitMs);
    Statement list;
    QStringList names;
    // When the prepare fails the answer is an empty list, not an error.
    if (sqlite3_prepare_v2(master.get(), "SELECT name FROM r27_databases ORDER BY name", -1, list.out(), nullptr) == SQLITE_OK) {
        while (sqlite3_step(list.get()) == SQLITE_ROW)
            names.append(columnText(list.get(), 0));
    }
    return names;
}

QString ServerFolder::databaseFile(const QString& name) const
{
    Handle master;
    openServerMaster(master, m_folder, SetUpLockWaitMs);
    return databaseFileIn(master.get(), m_folder, name);
}

void ServerFolder::createDatabase(const QString& name, const std::function<void(sqlite3*)>& build)
{
    // A letter or underscore first, at most 100 characters in all: "2024db" and "my-db" are
    // refused.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,99}$"));
    if (!valid.match(name).hasMatch())
        fail({serverError(0, QStringLiteral("'%1' is not a valid database name.").arg(name))});
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".sqlite"));
    // The listing is checked first, then the file itself, which also refuses a file left on disk
    // without a listing.
    if (!databaseFile(name).isEmpty() || !createPrivateFile(path))
        fail({serverError(1801, QStringLiteral("Database '%1' already exists.").arg(name))});
    // Any throw, including one from build, removes the new file; the master row is written last,
    // so a listed database had its build finish.
    try {
        {
            Handle db;
            openDatabaseFile(db, path, name, SetUpLockWaitMs);
            setUpHandle(db.get());
            build(db.get());
        }
        Handle master;
        openServerMaster(master, m_folder, SetUpLockWaitMs);
        Statement insert;
        sqlite3_prepare_v2(master.get(), "INSERT INTO r27_databases (name, file) VALUES (?, ?)", -1, insert.out(), nullptr);
        bindText(insert.get(), 1, name);
        bindText(insert.get(), 2, QFileInfo(path).fileName());
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            fail(errorsFromSqlite(master.get(), sqlite3_errcode(master.get()), QString(), QStringLiteral("master")));
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

// --- registration -------------------------------------------------------------------------

std::unique_ptr<Backend> makeEmbeddedBackend(const EmbeddedOptions& options)
{
    return std::make_unique<EmbeddedBackend>(options);
}

void registerEmbeddedServer(const EmbeddedOptions& options)
{
    // Each open naming the embedded server gets a fresh backend sharing these options; for other
    // servers nullptr declines the params.
    Connection::registerBackend([options](const ConnectionParams& params) -> std::unique_ptr<Backend> {
        if (!isEmbeddedServerName(params.server))
            return nullptr;
        return makeEmbeddedBackend(options);
    });
}

sqlite3* nativeHandle(Backend* backend)
{
    // Any backend that is not an EmbeddedBackend, or a null one, answers nullptr.
    auto* embedded = dynamic_cast<EmbeddedBackend*>(backend);
    return embedded ? embedded->handle() : nullptr;
}

} // namespace data::sqlite
