#pragma once
// The schema of a work database on the embedded server. The schema is a series of
// numbered scripts (":/workdb/schema/NNN_name.sql"); a database records the last
// script it holds in its version row (toolSysVersion, Del = 0), and a database made
// by an older program gets the scripts it lacks, in order.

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

// Number of the last script of a script folder.
int latestSchemaVersion(const QString& scriptFolder = QString::fromLatin1(SchemaFolder));

// Number of the last script applied to the database; 0 for an empty database.
int schemaVersion(sqlite3* db);

// Applies the scripts of the folder that the database lacks, in order, in one
// transaction, and records the new version; on failure the database is left as it
// was and WorkDbError is raised. A database newer than the scripts is left alone.
// A script that gives a table a key which rows it already holds share fails with a
// text naming the table, the key and the shared values: the upgrade drops no row.
// The connection must have the work database's collations registered.
void upgradeSchema(sqlite3* db, const QString& scriptFolder = QString::fromLatin1(SchemaFolder));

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
