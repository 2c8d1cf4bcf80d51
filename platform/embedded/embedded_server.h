#pragma once
// The embedded server: a folder that stands in for a SQL Server.
//
//   <folder>/master.sqlite    logins (name, libsodium password hash, sysadmin flag)
//                             and the list of work databases (name -> file)
//   <folder>/<file>.sqlite    one SQLite file per work database
//
// A Connection whose server name is "(WBUDOWANY)" (any case) talks to the folder
// of embeddedServerFolder(). Each Connection holds one sqlite3 handle, whose main
// database is the current work database; "Use X" moves the handle to X and
// carries the temporary tables ("#Name", held as temp."#Name") and the session
// settings over, so that they survive as on SQL Server.
//
// Values in the work databases: texts as TEXT; date-times as TEXT
// "yyyy-MM-dd HH:mm:ss.zzz" (data::convert::storageDateTimeText); amounts in
// columns declared MONEY, SMALLMONEY, DECIMAL(p,s) or NUMERIC(p,s) as plain
// numbers (read back as Currency, rounded to four decimals); GUIDs in columns
// declared UNIQUEIDENTIFIER as braced upper-case text; bits as 0/1.
//
// Stand-in procedures are SQLite SQL files, "<name>.sql" (name without ";1"),
// handed out by the registered procedure providers:
//
//   -- @JK smallint
//   -- @Uz varchar(20) = ''
//   -- @UIDz uniqueidentifier REQUIRED
//   DELETE FROM temp."#Wynik";
//   INSERT INTO temp."#Wynik" SELECT ... WHERE JK = @JK;
//   SELECT * FROM temp."#Wynik" ORDER BY Nr
//
// The leading "-- @Name type [= default] [REQUIRED]" lines declare the
// parameters (matched to the caller's without regard to case; one not given is
// NULL or its default; a REQUIRED one not given fails with 201). The body's
// statements, separated by ";", run one after another on the caller's
// connection with "@Name" bound; the result of the last statement that returns
// columns answers the call.

#include "platform/data/backend.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace data::sqlite {

// $R27_EMBEDDED_DIR, else $XDG_DATA_HOME/R27-Movitz/serwer (~/.local/share/...).
QString embeddedServerFolder();

// The text of a stand-in procedure by its name (no ";1", no "dbo."), or nothing.
using ProcedureProvider = std::function<std::optional<QString>(const QString& name)>;
// Procedures as "<prefix><name>.sql" files, e.g. Qt resources under
// ":/workdb/procedures/"; names match without regard to case.
ProcedureProvider folderProcedures(const QString& folder);

// Called for every new sqlite3 handle, after the T-SQL runtime is registered:
// the place to create the scalar functions (dbo.pl_czasM ...).
using HandleSetup = std::function<void(sqlite3* db)>;

// Process-wide registries that every embedded connection uses.
void addProcedureProvider(ProcedureProvider provider);
// Asked before every provider added so far (a test's own texts of a procedure).
void addOverridingProcedureProvider(ProcedureProvider provider);
void addHandleSetup(HandleSetup setup);
void clearRegistries(); // tests

enum class PasswordCost { Interactive, Minimal /* tests only */ };

// Managing a server folder (the demo set-up, tools and tests). The folder and
// the files it makes are private to their owner.
class ServerFolder {
public:
    explicit ServerFolder(QString folder) : m_folder(std::move(folder)) {}
    const QString& path() const { return m_folder; }

    // master.sqlite is there and is a server's; throws DatabaseError when it
    // cannot be read or stays locked.
    bool exists() const;
    // Makes the folder and master.sqlite with the first login; throws DatabaseError.
    void create(const QString& login, const QString& password, bool sysadmin = true,
                PasswordCost cost = PasswordCost::Interactive);
    void addLogin(const QString& login, const QString& password, bool sysadmin,
                  PasswordCost cost = PasswordCost::Interactive);
    // Makes "<name>.sqlite", runs `build` on it (schema, data), and lists it in
    // master; when `build` throws, the file is removed and nothing is listed.
    void createDatabase(const QString& name, const std::function<void(sqlite3*)>& build);
    QStringList databases() const;
    QString databaseFile(const QString& name) const; // empty when not listed

private:
    QString m_folder;
};

struct EmbeddedOptions {
    QString folder;            // empty: embeddedServerFolder()
    int lockWaitMs = -1;       // wait for a locked database; -1: the login's or the request's time-out
    // Told of each password hash that a login is checked against (tests).
    std::function<void(const char* hash)> checkingPassword = nullptr;
};

std::unique_ptr<Backend> makeEmbeddedBackend(const EmbeddedOptions& options = {});
// Registers the embedded server with data::Connection for "(WBUDOWANY)".
void registerEmbeddedServer(const EmbeddedOptions& options = {});

// The sqlite3 handle of an open embedded connection (benchmarks, tools); nullptr otherwise.
sqlite3* nativeHandle(Backend* backend);

} // namespace data::sqlite
