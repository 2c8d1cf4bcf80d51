#pragma once
// The embedded server's own files: master.sqlite and the work database files.
//
// Opening a file makes its first read at once, waiting up to the caller's bound
// while another program holds a write lock on it, so that a busy file is never
// mistaken for a damaged one. Files are opened for reading and writing (read-only
// where their permissions say so), so that SQLite rolls back the write of a
// program that died in the middle of it. What still fails is told apart: missing,
// in a folder that cannot be read, unreadable, locked, or damaged. Handles are
// used by one thread only.
//
// The files and the folder that the server makes are its owner's alone (0600,
// 0700): they hold the password hashes and the payroll data.

#include "platform/data/provider_error.h"
#include "platform/embedded/sqlite_util.h"

#include <QtCore/QString>

namespace data::sqlite {

inline constexpr const char* MasterFileName = "master.sqlite";
// How long the set-up and the tools wait for a file that another program writes.
inline constexpr int SetUpLockWaitMs = 5000;

QString masterFilePath(const QString& folder);

// Opens master.sqlite of the folder and checks that it is a server's; throws
// DatabaseError otherwise.
void openServerMaster(Handle& master, const QString& folder, int lockWaitMs);
// The same as a question: false when the folder holds no master.sqlite or the file
// is not a server's; a master that cannot be read or stays locked still throws.
bool holdsServerMaster(const QString& folder, int lockWaitMs);

// Opens the file of the work database `database`; throws DatabaseError when it
// cannot be read.
void openDatabaseFile(Handle& db, const QString& path, const QString& database, int lockWaitMs);

// The file of a listed work database, or empty when the name is not listed; the
// name as listed goes to `listedName`.
QString databaseFileIn(sqlite3* master, const QString& folder, const QString& name, QString* listedName = nullptr);

// Makes the folder (with its parents) and leaves it to its owner alone.
void createPrivateFolder(const QString& folder);
// Makes an empty file that only its owner may read and write; false when the file
// exists. Other failures throw DatabaseError.
bool createPrivateFile(const QString& path);

} // namespace data::sqlite
