#pragma once
// The schema of a work database on the embedded server. The tables are a series of
// numbered scripts (":/workdb/schema/NNN_name.sql"); a database records the last
// script it holds in its version row (toolSysVersion, Del = 0), and a database made
// by an older program gets the scripts it lacks, in order. The views are code, not
// history: each view's current text is a file of its own
// (":/workdb/views/<view>.sql", with the triggers of the view), and a database holds
// exactly the views of those files.

#include <QtCore/QString>
#include <stdexcept>

struct sqlite3;

namespace workdb {

class WorkDbError : public std::runtime_error {
public:
    explicit WorkDbError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Major and minor number of the version row; the script number is the third part.
inline constexpr int SchemaMajorVersion = 1;
inline constexpr int SchemaMinorVersion = 0;

// Where the program's schema scripts are.
inline constexpr const char* SchemaFolder = ":/workdb/schema";
// Where the program's views are.
inline constexpr const char* ViewFolder = ":/workdb/views";

// Number of the last script of a script folder.
int latestSchemaVersion(const QString& scriptFolder = QString::fromLatin1(SchemaFolder));

// Number of the last script applied to the database; 0 for an empty database.
int schemaVersion(sqlite3* db);

// Applies the program's scripts that the database lacks, in order, in one
// transaction, and records the new version; its views are then those of the
// program's view files. On failure the database is left as it was and WorkDbError
// is raised. A database newer than the scripts is left alone.
// When a script is due, or a view of the database is not its file's text (or the
// database holds a view no file has), every view is dropped before the scripts
// (so that they alter tables no view reads) and each file is run after them; a view
// file that fails, or a view that does not compile afterwards, fails the upgrade
// with a text naming the view. A database whose views are the files' is not
// written to.
// A script that gives a table a key which rows it already holds share fails with a
// text naming the table, the key and the shared values: the upgrade drops no row.
// The connection must have the work database's collations and functions registered.
void upgradeSchema(sqlite3* db);

// The same with the scripts of `scriptFolder` and the views of `viewFolder` (none
// when empty): an older database, or a view folder of its own.
void upgradeSchema(sqlite3* db, const QString& scriptFolder, const QString& viewFolder = QString());

// A work database below the program's schema (its upgrade was refused) is not
// opened: what the program runs would read tables and views it lacks. Raises
// data::DatabaseError naming the database and both versions. A database without
// a version row (not yet built, or no work database) passes, as do the current
// schema and a newer one.
void refuseOlderSchema(sqlite3* db);

// Runs a text of several statements; raises WorkDbError with the failure's text.
void runScript(sqlite3* db, const QString& sql);

// The text of the handle's last failure: what the user can act on in Polish (a
// full disk, a folder that cannot be written), else SQLite's own message.
QString sqliteFailure(sqlite3* db);

// The text of a resource of the work database (":/workdb/..."); raises when missing.
QString resourceText(const QString& path);

} // namespace workdb
