#include "workdb/schema.h"

#include "platform/data/provider_error.h"
#include "platform/embedded/tsql/tsql_translator.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace workdb {

namespace {

// Scripts by number; a file name is "NNN_description.sql".
QMap<int, QString> schemaScripts(const QString& folder)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_.*\\.sql$"));
    QMap<int, QString> scripts;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const auto match = numbered.match(name);
        if (match.hasMatch())
            scripts.insert(match.captured(1).toInt(), folder + u'/' + name);
    }
    return scripts;
}

bool tableExists(sqlite3* db, const char* table)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    const bool exists = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return exists;
}

// A script numbered above the current version becomes the current version; one
// filling a gap below it (added after the database was upgraded past its
// number) is kept in the history only.
void recordVersion(sqlite3* db, int version, const QString& scriptPath, bool becomesCurrent)
{
    if (becomesCurrent)
        runScript(db, QStringLiteral("UPDATE toolSysVersion SET Del = 1 WHERE Del = 0"));
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO toolSysVersion (NrGlowny, NrPodrzedny_1, NrPodrzedny_2, Del, "
                       "Opis, Aktualizacja) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &statement, nullptr);
    const QByteArray description = QFileInfo(scriptPath).completeBaseName().toUtf8();
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    sqlite3_bind_int(statement, 1, SchemaMajorVersion);
    sqlite3_bind_int(statement, 2, SchemaMinorVersion);
    sqlite3_bind_int(statement, 3, version);
    sqlite3_bind_int(statement, 4, becomesCurrent ? 0 : 1);
    sqlite3_bind_text(statement, 5, description.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 6, now.constData(), -1, SQLITE_TRANSIENT);
    const int result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        throw WorkDbError(sqliteFailure(db));
}

// Whether the table holds a row whose key column `column` is NULL.
bool holdsNullKey(sqlite3* db, const QString& table, const QString& column)
{
    const QByteArray sql = ("SELECT 1 FROM \"" + QString(table).replace(u'"', u"\"\""_qs) + "\" WHERE \""
                            + QString(column).replace(u'"', u"\"\""_qs) + "\" IS NULL LIMIT 1")
                               .toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// A table whose key columns an older schema left without NOT NULL (SQLite lets a key
// other than an INTEGER PRIMARY KEY hold NULL) is given it, unless a row already
// holds a NULL key: that table stays as it was.
QString withKeysNotNull(sqlite3* db, const QString& table, const QString& sql)
{
    static const QRegularExpression columnKey(QStringLiteral(R"((?<!INTEGER )(?<!NOT NULL )\bPRIMARY KEY\b(?!\s*\())"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString rewritten = sql;
    rewritten.replace(columnKey, QStringLiteral("NOT NULL PRIMARY KEY"));
    if (rewritten == sql)
        return sql;
    sqlite3_stmt* keys = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?) WHERE pk > 0", -1, &keys, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(keys, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    bool nullKey = false;
    while (!nullKey && sqlite3_step(keys) == SQLITE_ROW)
        nullKey = holdsNullKey(db, table, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0))));
    sqlite3_finalize(keys);
    return nullKey ? sql : rewritten;
}

QString quotedIdentifier(const QString& name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_qs) + u'"';
}

// The keys that two or more rows of the table share (at most ten), as "(1, 2)".
QStringList sharedKeys(sqlite3* db, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(quotedIdentifier(column));
    const QByteArray sql = ("SELECT " + quoted.join(u", ") + " FROM " + quotedIdentifier(table) + " GROUP BY "
                            + quoted.join(u", ") + " HAVING count(*) > 1 LIMIT 10")
                               .toUtf8();
    QStringList keys;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            values.append(text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        keys.append(u'(' + values.join(u", ") + u')');
    }
    sqlite3_finalize(statement);
    return keys;
}

// The items of a list in parentheses, split at its own commas only.
QStringList topLevelItems(const QString& list)
{
    QStringList items{QString()};
    int depth = 0;
    for (const QChar c : list) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && depth == 0)
            items.append(QString{});
        else
            items.last().append(c);
    }
    return items;
}

struct UniqueKey {
    QString table;
    QStringList columns;
};

// The key whose declaration failed. SQLite names a key of plain columns by its
// columns ("t.a, t.b") and one that reads an expression only by its index
// ("index 'name'"); the columns of such a key are then read from its declaration in
// the script, each item's first column (`ifnull(c, x'')` is c's). None when the
// script declares no such index.
std::optional<UniqueKey> failedKey(const QString& detail, const QString& script)
{
    static const QRegularExpression indexName(QStringLiteral("^index '(.+)'$"));
    const QRegularExpressionMatch index = indexName.match(detail);
    UniqueKey key;
    if (!index.hasMatch()) {
        for (const QString& column : detail.split(QStringLiteral(", "))) {
            key.table = column.section(u'.', 0, 0);
            key.columns.append(column.section(u'.', 1));
        }
        return key;
    }
    const QRegularExpression declaration(
        QStringLiteral(R"(CREATE\s+UNIQUE\s+INDEX\s+%1\s+ON\s+(\w+)\s*\((.*?)\)\s*;)").arg(QRegularExpression::escape(index.captured(1))),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression firstColumn(QStringLiteral(R"(^\s*(?:\w+\s*\(\s*)?(\w+))"));
    const QRegularExpressionMatch declared = declaration.match(script);
    if (!declared.hasMatch())
        return std::nullopt;
    key.table = declared.captured(1);
    for (const QString& item : topLevelItems(declared.captured(2)))
        key.columns.append(firstColumn.match(item).captured(1));
    return key;
}

// Runs a script of the schema. A key it gives a table that already holds two rows of
// one key stops the upgrade with the table, its key and the rows' shared values: the
// rows are the users' to mend, none is dropped.
void runSchemaScript(sqlite3* db, const QString& scriptPath)
{
    const QString script = resourceText(scriptPath);
    try {
        runScript(db, script);
    } catch (const WorkDbError&) {
        static const QRegularExpression duplicate(QStringLiteral("^UNIQUE constraint failed: (.+)$"));
        const QRegularExpressionMatch found = duplicate.match(QString::fromUtf8(sqlite3_errmsg(db)));
        if (sqlite3_extended_errcode(db) != SQLITE_CONSTRAINT_UNIQUE || !found.hasMatch())
            throw;
        const std::optional<UniqueKey> key = failedKey(found.captured(1), script);
        if (!key)
            throw;
        throw WorkDbError(QStringLiteral("Aktualizacja bazy danych (%1) wymaga, by w tabeli %2 klucz (%3) był niepowtarzalny, "
                                         "a kilka wierszy ma ten sam klucz: %4. Popraw lub usuń powtórzone wiersze i uruchom "
                                         "aktualizację ponownie.")
                              .arg(QFileInfo(scriptPath).completeBaseName(), key->table, key->columns.join(QStringLiteral(", ")),
                                   sharedKeys(db, key->table, key->columns).join(QStringLiteral(", "))));
    }
}

// Every script number the database has run, current or in the history.
QSet<int> appliedVersions(sqlite3* db)
{
    QSet<int> versions;
    if (!tableExists(db, "toolSysVersion"))
        return versions;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT NrPodrzedny_2 FROM toolSysVersion", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        versions.insert(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    return versions;
}

// Runs the scripts the database has not run, in order, and records each.
void runDueScripts(sqlite3* db, const QMap<int, QString>& scripts)
{
    int current = schemaVersion(db);
    const QSet<int> applied = appliedVersions(db);
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        if (applied.contains(it.key()))
            continue;
        runSchemaScript(db, it.value());
        const bool becomesCurrent = it.key() > current;
        recordVersion(db, it.key(), it.value(), becomesCurrent);
        current = std::max(current, it.key());
    }
}

// View files by the name of their view ("<view>.sql").
QMap<QString, QString> viewFiles(const QString& folder)
{
    QMap<QString, QString> files;
    if (folder.isEmpty())
        return files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files.insert(QFileInfo(name).completeBaseName(), folder + u'/' + name);
    return files;
}

// Views that an older program made and the files no longer have: an upgrade
// drops them with the program's other views.
const QStringList RetiredViews = {QStringLiteral("kdvListyChoroby")};

// The views that are the program's to drop, compare and re-create: those of its
// files and those it once made. A view a user added to the work database is left
// as it is.
bool isProgramView(const QMap<QString, QString>& files, const QString& view)
{
    return files.contains(view) || RetiredViews.contains(view);
}

// The program's views of a database and the triggers on them, by kind, name and
// table, with their texts as SQLite keeps them.
QMap<QString, QString> viewObjects(sqlite3* db, const QMap<QString, QString>& files)
{
    QMap<QString, QString> objects;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type = 'view' "
                       "OR (type = 'trigger' AND tbl_name IN (SELECT name FROM sqlite_master WHERE type = 'view'))",
                       -1, &statement, nullptr);
    const auto text = [statement](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (isProgramView(files, text(2)))
            objects.insert(text(0) + u' ' + text(1) + u' ' + text(2), text(3));
    }
    sqlite3_finalize(statement);
    return objects;
}

// Whether the database holds exactly the views the files make, text for text. The
// files' texts are read from a scratch database: SQLite keeps a view's text as it
// is given and resolves what it reads only when it is read. A file that does not
// run there is no current view.
bool viewsAreCurrent(sqlite3* db, const QMap<QString, QString>& files)
{
    sqlite3* scratch = nullptr;
    const int opened = sqlite3_open(":memory:", &scratch);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(scratch, sqlite3_close);
    if (opened != SQLITE_OK)
        throw WorkDbError(QStringLiteral("Brak pamięci na porównanie widoków bazy danych."));
    for (const QString& file : files) {
        if (sqlite3_exec(scratch, resourceText(file).toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return viewObjects(scratch, files) == viewObjects(db, files);
}

// The program's views that the database holds.
QStringList programViewNames(sqlite3* db, const QMap<QString, QString>& files)
{
    QStringList names;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (isProgramView(files, name))
            names.append(name);
    }
    sqlite3_finalize(statement);
    return names;
}

// Drops the program's views (and the triggers on them): the scripts then alter
// tables that none of them reads, and a view that an older program made and the
// files no longer have goes.
void dropViews(sqlite3* db, const QMap<QString, QString>& files)
{
    for (const QString& view : programViewNames(db, files))
        runScript(db, QStringLiteral("DROP VIEW ") + quotedIdentifier(view));
}

WorkDbError faultyView(const QString& view, const QString& failure)
{
    return WorkDbError(QStringLiteral("Aktualizacja bazy danych: widok %1 jest błędny (%2).").arg(view, failure));
}

// Runs each view file, then reads every view once, so that a view reading a table,
// column, view or function the database lacks fails here rather than when a window
// opens it.
void createViews(sqlite3* db, const QMap<QString, QString>& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        try {
            runScript(db, resourceText(it.value()));
        } catch (const WorkDbError& failure) {
            throw faultyView(it.key(), QString::fromUtf8(failure.what()));
        }
    }
    for (const QString& view : programViewNames(db, files)) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray read = (QStringLiteral("SELECT * FROM ") + quotedIdentifier(view) + QStringLiteral(" LIMIT 0")).toUtf8();
        const bool compiles = sqlite3_prepare_v2(db, read.constData(), -1, &statement, nullptr) == SQLITE_OK;
        const QString failure = compiles ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        if (!compiles)
            throw faultyView(view, failure);
    }
}

} // namespace

void refuseOlderSchema(sqlite3* db)
{
    if (!tableExists(db, "toolSysVersion"))
        return;
    static const int programVersion = latestSchemaVersion();
    const int version = schemaVersion(db);
    if (version >= programVersion)
        return;
    const QString name = QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).completeBaseName();
    throw data::DatabaseError(
        {{data::hresult::Unspecified, 4060,
          QStringLiteral("Bazy danych '%1' nie zaktualizowano do wersji programu (ma schemat w wersji %2, program wymaga "
                         "wersji %3): program jej nie otworzy. Przyczynę podał komunikat aktualizacji przy starcie "
                         "programu; po jej usunięciu uruchom program ponownie.")
              .arg(name)
              .arg(version)
              .arg(programVersion),
          QStringLiteral("Serwer wbudowany"), QStringLiteral("42000")}});
}

QString sqliteFailure(sqlite3* db)
{
    const int systemError = sqlite3_system_errno(db);
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("Brak miejsca na dysku.");
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return QStringLiteral("Nie można zapisać pliku bazy danych (sprawdź prawa do folderu).");
    case SQLITE_IOERR:
        // SQLite keeps the system's reason of a failed write only as SQLITE_FULL
        // (ENOSPC); a file grown beyond its limit or a disk fault come as this.
        return systemError == ENOSPC || systemError == EDQUOT
                   ? QStringLiteral("Brak miejsca na dysku.")
                   : QStringLiteral("Nie można zapisać danych na dysku (brak miejsca na dysku lub błąd dysku).");
    default:
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
}

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkDbError(QStringLiteral("Brak zasobu bazy roboczej: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

void runScript(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const int code = sqlite3_errcode(db) & 0xff;
        const bool fileFault = code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_CANTOPEN;
        const QString text = fileFault || !message ? sqliteFailure(db) : QString::fromUtf8(message);
        sqlite3_free(message);
        throw WorkDbError(text);
    }
}

int latestSchemaVersion(const QString& scriptFolder)
{
    const auto scripts = schemaScripts(scriptFolder);
    return scripts.isEmpty() ? 0 : scripts.lastKey();
}

int schemaVersion(sqlite3* db)
{
    if (!tableExists(db, "toolSysVersion"))
        return 0;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT NrPodrzedny_2 FROM toolSysVersion WHERE Del = 0 "
                       "ORDER BY ID DESC LIMIT 1",
                       -1, &statement, nullptr);
    const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return version;
}

void upgradeSchema(sqlite3* db)
{
    upgradeSchema(db, QString::fromLatin1(SchemaFolder), QString::fromLatin1(ViewFolder));
}

void upgradeSchema(sqlite3* db, const QString& scriptFolder, const QString& viewFolder)
{
    runScript(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const auto scripts = schemaScripts(scriptFolder);
        const auto views = viewFiles(viewFolder);
        bool recreateViews = false;
        if (scripts.isEmpty() || schemaVersion(db) <= scripts.lastKey()) {
            const bool scriptsDue = !appliedVersions(db).contains(QSet<int>(scripts.keyBegin(), scripts.keyEnd()));
            recreateViews = scriptsDue || !viewsAreCurrent(db, views);
            if (recreateViews)
                dropViews(db, views);
            runDueScripts(db, scripts);
        }
        const auto keysNotNull = [db](const QString& table, const QString& sql) { return withKeysNotNull(db, table, sql); };
        if (!data::sqlite::keepAmountsExact(db) || !data::sqlite::rewriteTableDefinitions(db, keysNotNull))
            throw WorkDbError(sqliteFailure(db));
        if (recreateViews)
            createViews(db, views);
        runScript(db, QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace workdb
