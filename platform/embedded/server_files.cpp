/*
 * Opens the server's master file and its work database files, sorting each failure into missing,
 * unreadable folder, unreadable file, locked or damaged, and turns each kind into the
 * DatabaseError records that callers throw or test. Every open goes through openAndRead, which
 * looks at the path before SQLite could create a file there. It then forces a schema read under a
 * busy timeout, so a lock shows up as Locked rather than Damaged. The master is further checked
 * for the format row in r27_server. The file also looks up a work database's file in r27_databases
 * and makes the owner-only folder and files.
 */
#include "platform/embedded/server_files.h"

#include "platform/embedded/sqlite_errors.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace data::sqlite {

namespace {

constexpr const char* ServerFormat = "R27-Movitz embedded server";

[[noreturn]] void fail(ProviderErrorList records) { throw DatabaseError(std::move(records)); }

// Why a server file could not be opened and read.
struct FileFault {
    enum Kind { None, Missing, FolderUnreadable, Unreadable, Locked, Damaged };
    Kind kind = None;
    QString reason; // in the system's or SQLite's words
};

QString systemErrorText(int error) { return QString::fromStdString(std::generic_category().message(error)); }

std::filesystem::path filesystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

FileFault faultOf(sqlite3* db, int rc)
{
    // Only the primary result code is switched on, so extended codes such as SQLITE_IOERR_READ
    // fall into their primary case.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {FileFault::Locked, {}};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR: {
        const int error = sqlite3_system_errno(db);
        // The OS errno, when SQLite kept one, gives a more specific reason; otherwise SQLite's own
        // message is used.
        return {FileFault::Unreadable, error != 0 ? systemErrorText(error) : QString::fromUtf8(sqlite3_errmsg(db))};
    }
    default:
        return {FileFault::Damaged, QString::fromUtf8(sqlite3_errmsg(db))};
    }
}

// Opens the file, never creating it, and reads its schema, waiting for a writer
// for up to lockWaitMs.
FileFault openAndRead(Handle& db, const QString& path, int lockWaitMs)
{
    std::error_code error;
    const auto status = std::filesystem::status(filesystemPath(path), error);
    // Missing is decided from the returned type before the error code is looked at, so a missing
    // file is never reported as an unreadable folder.
    if (status.type() == std::filesystem::file_type::not_found)
        return {FileFault::Missing, {}};
    if (error)
        return {FileFault::FolderUnreadable, QString::fromStdString(error.message())};
    // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE never makes the file. NOMUTEX fits handles
    // that one thread uses.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return faultOf(db.get(), rc);
    // Opening reads nothing, so the count over sqlite_master forces the first read. The busy
    // timeout set just before lets that read wait lockWaitMs for a writer, and a file that is not
    // a database fails here and falls to Damaged.
    sqlite3_busy_timeout(db.get(), lockWaitMs);
    rc = sqlite3_exec(db.get(), "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? FileFault{} : faultOf(db.get(), rc);
}

FileFault readServerFormat(sqlite3* master)
{
    Statement format;
    int rc = sqlite3_prepare_v2(master, "SELECT value FROM r27_server WHERE key='format'", -1, format.out(), nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(format.get());
    if (rc == SQLITE_ROW && columnText(format.get(), 0).startsWith(QLatin1String(ServerFormat)))
        return {};
    // A row of another format, no row, or a missing table (a plain SQLITE_ERROR at prepare) all
    // mean the file is some other SQLite database, so it counts as Damaged. Busy and I/O codes go
    // through faultOf.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE || (rc & 0xff) == SQLITE_ERROR) // another format, no row, no table
        return {FileFault::Damaged, {}};
    return faultOf(master, rc);
}

FileFault openMasterFile(Handle& master, const QString& folder, int lockWaitMs)
{
    const FileFault fault = openAndRead(master, masterFilePath(folder), lockWaitMs);
    return fault.kind == FileFault::None ? readServerFormat(master.get()) : fault;
}

ProviderErrorList masterErrors(const FileFault& fault, const QString& folder)
{
    const QString path = masterFilePath(folder);
    // Every master failure except a lock is reported as native 17 with SQLSTATE 08001 and the
    // reason appended, so callers see a failed server connection. A lock gets the lock record for
    // "master".
    auto noServer = [](const QString& why) {
        return connectionError(17, QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied. ") + why,
                               QStringLiteral("08001"));
    };
    switch (fault.kind) {
    case FileFault::Missing:
        return {noServer(QStringLiteral("The folder '%1' holds no embedded server (master.sqlite is missing).").arg(folder))};
    case FileFault::FolderUnreadable:
        return {noServer(QStringLiteral("The folder '%1' cannot be read: %2.").arg(folder, fault.reason))};
    case FileFault::Unreadable:
        return {noServer(QStringLiteral("The file '%1' cannot be read: %2.").arg(path, fault.reason))};
    case FileFault::Locked:
        return {lockError(QStringLiteral("master"))};
    default:
        return {noServer(QStringLiteral("The file '%1' is damaged or is not an embedded server's master database.").arg(path))};
    }
}

ProviderErrorList databaseFileErrors(const FileFault& fault, const QString& path, const QString& database)
{
    // Work-file failures use native 0 and SQLSTATE HY000. FolderUnreadable and Unreadable share
    // one text.
    auto error = [](const QString& text) { return connectionError(0, text, QStringLiteral("HY000")); };
    switch (fault.kind) {
    case FileFault::Missing:
        return {error(QStringLiteral("The database file '%1' of '%2' is missing.").arg(path, database))};
    case FileFault::FolderUnreadable:
    case FileFault::Unreadable:
        return {error(QStringLiteral("The database file '%1' of '%2' cannot be read: %3.").arg(path, database, fault.reason))};
    case FileFault::Locked:
        return {lockError(database)};
    default:
        return {error(QStringLiteral("The database file '%1' of '%2' is damaged or is not a database: %3").arg(path, database, fault.reason))};
    }
}

} // namespace

QString masterFilePath(const QString& folder) { return QDir(folder).filePath(QLatin1String(MasterFileName)); }

void openServerMaster(Handle& master, const QString& folder, int lockWaitMs)
{
    const FileFault fault = openMasterFile(master, folder, lockWaitMs);
    if (fault.kind != FileFault::None)
        fail(masterErrors(fault, folder));
}

bool holdsServerMaster(const QString& folder, int lockWaitMs)
{
    Handle master;
    const FileFault fault = openMasterFile(master, folder, lockWaitMs);
    // Only Missing and Damaged mean "no server here". Unreadable, unreadable-folder and locked
    // masters throw, so a busy master is never taken as absent.
    switch (fault.kind) {
    case FileFault::None:
        return true;
    case FileFault::Missing:
    case FileFault::Damaged:
        return false;
    default:
        fail(masterErrors(fault, folder));
    }
}

void openDatabaseFile(Handle& db, const QString& path, const QString& database, int lockWaitMs)
{
    const FileFault fault = openAndRead(db, path, lockWaitMs);
    if (fault.kind != FileFault::None)
        fail(databaseFileErrors(fault, path, database));
}

QString databaseFileIn(sqlite3* master, const QString& folder, const QString& name, QString* listedName)
{
    Statement find;
    int rc = sqlite3_prepare_v2(master, "SELECT file, name FROM r27_databases WHERE name = ?", -1, find.out(), nullptr);
    if (rc == SQLITE_OK) {
        bindText(find.get(), 1, name);
        rc = sqlite3_step(find.get());
    }
    // SQLITE_DONE means the name is not listed, and the empty result tells the caller so.
    if (rc == SQLITE_DONE)
        return QString();
    if (rc != SQLITE_ROW)
        fail(errorsFromSqlite(master, rc, QString(), QStringLiteral("master")));
    // The name as stored in the row goes to listedName, not the name that was asked for.
    if (listedName)
        *listedName = columnText(find.get(), 1);
    // QDir::filePath joins a relative stored file name to the folder and keeps an absolute one as
    // it is.
    return QDir(folder).filePath(columnText(find.get(), 0));
}

void createPrivateFolder(const QString& folder)
{
    const std::filesystem::path path = filesystemPath(folder);
    std::error_code error;
    // create_directories also succeeds when the folder already exists. permissions then replaces
    // its mode with owner_all (0700), so an existing folder is narrowed as well.
    std::filesystem::create_directories(path, error);
    if (!error)
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    if (error)
        fail({connectionError(0, QStringLiteral("The folder '%1' cannot be created: %2.").arg(folder, QString::fromStdString(error.message())),
                              QStringLiteral("HY000"))});
}

bool createPrivateFile(const QString& path)
{
    // O_CREAT with O_EXCL fails with EEXIST instead of opening a file that is already there, and
    // the file is created with mode 0600, less the umask, from the start.
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0) {
        ::close(file);
        return true;
    }
    const int error = errno;
    // An existing file is reported as false for the caller to decide on; only other errno values
    // throw.
    if (error == EEXIST)
        return false;
    fail({connectionError(0, QStringLiteral("The file '%1' cannot be created: %2.").arg(path, systemErrorText(error)), QStringLiteral("HY000"))});
}

} // namespace data::sqlite
