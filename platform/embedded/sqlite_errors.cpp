/*
 * Translates SQLite failures into the error records a SQL Server provider would give, so that
 * callers and the program's messages see SQL Server native numbers, SQLSTATEs and texts.
 * errorsFromSqlite switches on the primary result code. Constraint failures go to
 * constraintErrors, which rebuilds the key, null, foreign-key and check messages from SQLite's
 * detail and the statement's target. Locks, interrupts, authorization failures, damage and file
 * faults get fixed records, in Polish where the user meets them. Everything else goes to
 * statementError, which matches message texts. serverError derives each record's SQLSTATE and
 * HRESULT from its native number.
 */
#include "platform/embedded/sqlite_errors.h"

#include "platform/data/connection.h"
#include "platform/embedded/tsql/server_error.h"

#include <QtCore/QRegularExpression>
#include <cerrno>
#include <sqlite3.h>

namespace data::sqlite {

namespace {

// Maps a native number to its SQLSTATE: the constraint natives to 23000, 208 and 207 to 42S02 and
// 42S22, and 3621 to 01000. Any native not listed, 0 included, gets 42000.
QString sqlStateOf(int native)
{
    switch (native) {
    case 2627:
    case 2601:
    case 515:
    case 547:
        return QStringLiteral("23000");
    case 512:
        return QStringLiteral("21000");
    case 3621:
        return QStringLiteral("01000");
    case 208:
        return QStringLiteral("42S02");
    case 207:
        return QStringLiteral("42S22");
    case 2714:
        return QStringLiteral("42S01");
    case 241:
        return QStringLiteral("22007");
    case 242:
        return QStringLiteral("22008");
    case 8115:
    case 220:
        return QStringLiteral("22003");
    case 1222:
        return QStringLiteral("HY000");
    default:
        return QStringLiteral("42000");
    }
}

// Only the two date natives, 201 and 8115 get their own HRESULT. Every other native, 0 included,
// is reported as a command error.
std::uint32_t numberOf(int native)
{
    switch (native) {
    case 241:
    case 242:
        return hresult::DateConversion;
    case 201:
        return hresult::MissingParameter;
    case 8115:
        return hresult::Canceled;
    default:
        return hresult::CommandError;
    }
}

// Strips one matching pair of double quotes, brackets or backticks around the whole name, so
// "[Pracownicy]" gives "Pracownicy". A single character or an unmatched pair is left as it is.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && ((name.front() == u'"' && name.back() == u'"') || (name.front() == u'[' && name.back() == u']')
                             || (name.front() == u'`' && name.back() == u'`')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The statement's verb and target table: "INSERT INTO t", "UPDATE t", "DELETE FROM t".
struct Target {
    QString verb;
    QString table;
};

Target targetOf(const QString& sql)
{
    // Reads only the start of the statement: an optional OR clause ("INSERT OR REPLACE"), an
    // optional INTO or FROM, an optional schema part, then the table as quoted, bracketed or a
    // word that may hold '#'. For example, INSERT INTO temp."#Wynik" gives the table #Wynik after
    // unquoting.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(INSERT|UPDATE|DELETE|REPLACE)\s+(?:OR\s+\w+\s+)?(?:INTO\s+|FROM\s+)?((?:(?:"[^"]+"|\[[^\]]+\]|\w+)\s*\.\s*)?("[^"]+"|\[[^\]]+\]|[\w#]+)))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    QString verb = m.captured(1).toUpper();
    // REPLACE is reported as INSERT. A statement that starts otherwise, such as a SELECT, gives an
    // empty Target, which the message builders below treat as INSERT.
    if (verb == u"REPLACE")
        verb = QStringLiteral("INSERT");
    return {verb, unquoted(m.captured(3))};
}

struct ForeignKey {
    QString child, childColumn, parent, parentColumn;
};

QList<ForeignKey> foreignKeys(sqlite3* db)
{
    QList<ForeignKey> keys;
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type='table'", -1, &tables, nullptr) != SQLITE_OK)
        return keys;
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QString child = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?)", -1, &list, nullptr) == SQLITE_OK) {
            const QByteArray name = child.toUtf8();
            sqlite3_bind_text(list, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(list) == SQLITE_ROW) {
                auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, i))); };
                keys.append({child, text(1), text(0), text(2)});
            }
        }
        sqlite3_finalize(list);
    }
    sqlite3_finalize(tables);
    return keys;
}

// SQLite does not name the failing key, so the message is built from the first key that leaves the
// target table and the first key that points at it.
QString foreignKeyText(sqlite3* db, const Target& target, const QString& database)
{
    const QList<ForeignKey> keys = foreignKeys(db);
    const ForeignKey* outgoing = nullptr;
    const ForeignKey* incoming = nullptr;
    for (const ForeignKey& key : keys) {
        if (!outgoing && key.child.compare(target.table, Qt::CaseInsensitive) == 0)
            outgoing = &key;
        if (!incoming && key.parent.compare(target.table, Qt::CaseInsensitive) == 0)
            incoming = &key;
    }
    // A DELETE can only break a reference to the target. An UPDATE counts as a reference break
    // only when the target has no outgoing key. An INSERT breaks the target's own key. E.g. DELETE
    // FROM Dzial, with Pracownik.Dzial pointing at it, gives FK_Pracownik_Dzial, table Pracownik,
    // column Dzial.
    const bool reference = target.verb == u"DELETE" || (target.verb == u"UPDATE" && !outgoing);
    const ForeignKey* key = reference ? incoming : outgoing;
    const QString verb = target.verb.isEmpty() ? QStringLiteral("INSERT") : target.verb;
    // With no matching key the text names no constraint, table or column.
    if (!key)
        return QStringLiteral("%1 statement conflicted with COLUMN %2 constraint. The conflict occurred in database '%3'.")
            .arg(verb, reference ? QStringLiteral("REFERENCE") : QStringLiteral("FOREIGN KEY"), database);
    const QString constraint = QStringLiteral("FK_%1_%2").arg(key->child, key->parent);
    if (reference)
        return QStringLiteral("%1 statement conflicted with COLUMN REFERENCE constraint '%2'. The conflict occurred in "
                              "database '%3', table '%4', column '%5'.")
            .arg(verb, constraint, database, key->child, key->childColumn);
    return QStringLiteral("%1 statement conflicted with COLUMN FOREIGN KEY constraint '%2'. The conflict occurred in "
                          "database '%3', table '%4', column '%5'.")
        .arg(verb, constraint, database, key->parent, key->parentColumn);
}

// The table of a key SQLite names by its index: one that reads an expression
// ("index 'name'"), such as a key whose NULLs compare equal as SQL Server's do.
QString tableOfIndex(sqlite3* db, const QString& detail)
{
    // For a key on an expression SQLite's detail reads "index 'name'" instead of "t.a, t.b". The
    // table is then looked up in sqlite_master by that index name. Empty is returned when the
    // detail is a column list or the index is not found.
    static const QRegularExpression indexName(QStringLiteral("^index '(.+)'$"));
    const QRegularExpressionMatch index = indexName.match(detail);
    if (!index.hasMatch())
        return {};
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?", -1, &statement, nullptr);
    const QByteArray name = index.captured(1).toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QString table;
    if (sqlite3_step(statement) == SQLITE_ROW)
        table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return table;
}

ProviderErrorList withTermination(ProviderErrorRecord record)
{
    // The second record, 3621, maps to SQLSTATE 01000 through sqlStateOf.
    return {record, serverError(3621, QStringLiteral("The statement has been terminated."))};
}

ProviderErrorList constraintErrors(sqlite3* db, int extended, const QString& message, const QString& sql,
                                   const QString& database)
{
    int native = 0;
    QString description;
    // A message that parseServerErrorMessage recognises keeps its own native and text and gets no
    // termination record.
    if (parseServerErrorMessage(message, &native, &description)) // raised by a trigger of the translator's
        return {serverError(native, description)};
    const Target target = targetOf(sql);
    // SQLite names the columns: "UNIQUE constraint failed: t.a, t.b", "NOT NULL constraint failed: t.c".
    const QString detail = message.section(u':', 1).trimmed();
    const QString indexedTable = tableOfIndex(db, detail);
    // The table comes from the index when the detail names one. Otherwise it is the detail's part
    // before the first dot ("t" of "t.a, t.b"), or the statement's target when SQLite gave no
    // detail.
    const QString table = !indexedTable.isEmpty() ? indexedTable : detail.isEmpty() ? target.table : detail.section(u'.', 0, 0);
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return withTermination(serverError(
            2627, QStringLiteral("Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object '%1'.").arg(table)));
    case SQLITE_CONSTRAINT_UNIQUE:
        return withTermination(serverError(
            2627, QStringLiteral("Violation of UNIQUE KEY constraint 'UQ_%1'. Cannot insert duplicate key in object '%1'.").arg(table)));
    case SQLITE_CONSTRAINT_NOTNULL: {
        // Everything after the first dot, so the detail "t.c" gives the column "c".
        const QString column = detail.section(u'.', 1);
        const QString verb = target.verb == u"UPDATE" ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
        return withTermination(serverError(
            515, QStringLiteral("Cannot insert the value NULL into column '%1', table '%2.dbo.%3'; column does not allow nulls. %4 fails.")
                     .arg(column, database, table, verb)));
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return withTermination(serverError(547, foreignKeyText(db, target, database)));
    case SQLITE_CONSTRAINT_CHECK: {
        // an identity's range (see tableIdentity): no further value of its type
        if (detail.startsWith(u"identity "))
            return {serverError(IdentityOverflowError, identityOverflowText(detail.mid(9)))};
        // Other check failures put SQLite's detail where SQL Server names the constraint. The
        // table is the statement's target, so it is empty for a statement that targetOf does not
        // read.
        const QString verb = target.verb.isEmpty() ? QStringLiteral("INSERT") : target.verb;
        return withTermination(serverError(
            547, QStringLiteral("%1 statement conflicted with COLUMN CHECK constraint '%2'. The conflict occurred in database '%3', table '%4'.")
                     .arg(verb, detail, database, target.table)));
    }
    default:
        // Any other constraint kind keeps SQLite's own message under 2627.
        return withTermination(serverError(2627, message));
    }
}

// Chooses between the two syntax errors in statementError. A near-token that is one of these words
// gives 156, "near the keyword"; any other gives 170. The compare ignores case.
bool isKeyword(const QString& word)
{
    static const QStringList keywords = {
        QStringLiteral("ADD"), QStringLiteral("ALL"), QStringLiteral("ALTER"), QStringLiteral("AND"), QStringLiteral("AS"),
        QStringLiteral("ASC"), QStringLiteral("BETWEEN"), QStringLiteral("BY"), QStringLiteral("CASE"), QStringLiteral("CREATE"),
        QStringLiteral("DELETE"), QStringLiteral("DESC"), QStringLiteral("DISTINCT"), QStringLiteral("DROP"), QStringLiteral("ELSE"),
        QStringLiteral("END"), QStringLiteral("EXEC"), QStringLiteral("EXISTS"), QStringLiteral("FROM"), QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("IN"), QStringLiteral("INNER"), QStringLiteral("INSERT"), QStringLiteral("INTO"),
        QStringLiteral("IS"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("LIKE"), QStringLiteral("NOT"),
        QStringLiteral("NULL"), QStringLiteral("ON"), QStringLiteral("OR"), QStringLiteral("ORDER"), QStringLiteral("OUTER"),
        QStringLiteral("RIGHT"), QStringLiteral("SELECT"), QStringLiteral("SET"), QStringLiteral("TABLE"), QStringLiteral("THEN"),
        QStringLiteral("UNION"), QStringLiteral("UPDATE"), QStringLiteral("VALUES"), QStringLiteral("WHEN"), QStringLiteral("WHERE"),
    };
    return keywords.contains(word, Qt::CaseInsensitive);
}

ProviderErrorRecord statementError(const QString& message)
{
    int native = 0;
    QString description;
    // A message in the form parseServerErrorMessage reads already carries its native and
    // description and is passed through unchanged.
    if (parseServerErrorMessage(message, &native, &description))
        return serverError(native, description);
    // SQL Server's own texts, as the T-SQL runtime raises them.
    static const std::pair<const char*, int> knownTexts[] = {
        {"Syntax error converting datetime from character string", 241},
        {"The conversion of a varchar data type to a datetime data type resulted in an out-of-range value", 242},
        {"Cannot convert a char value to money", 235},
        {"String or binary data would be truncated", 8152},
        {"Syntax error converting from a character string to uniqueidentifier", 8169},
        {"Insufficient result space to convert uniqueidentifier value to char", 8170},
        {"Invalid length parameter passed to the LEFT or SUBSTRING function", 537},
        {"Invalid length parameter passed to the", 536},
        {"Conversion failed when converting", 245},
        {"Syntax error converting the varchar value", 245},
        {"Divide by zero error encountered", 8134},
        {"Arithmetic overflow error", 8115},
        {"Error converting data type", 8114},
    };
    // The first matching prefix wins, so order matters: the LEFT or SUBSTRING text must come
    // before its own prefix "Invalid length parameter passed to the", which would otherwise give
    // it 536. The message itself stays the description.
    for (const auto& [prefix, number] : knownTexts) {
        if (message.startsWith(QLatin1String(prefix)))
            return serverError(number, message);
    }
    // An optional "schema." part is dropped and the rest is unquoted, so "no such table:
    // main.Pracownik" gives "Invalid object name 'Pracownik'."
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:\\w+\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression exists(QStringLiteral("^(?:table|index|view) (.+) already exists$"));
    static const QRegularExpression ambiguous(QStringLiteral("^ambiguous column name: (.+)$"));
    static const QRegularExpression near(QStringLiteral("^near \"(.*)\": syntax error$"));
    // The translator lets through only the calls of dbo.name(...) to functions it does not know.
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.+)$"));
    QRegularExpressionMatch m;
    if ((m = noTable.match(message)).hasMatch())
        return serverError(208, QStringLiteral("Invalid object name '%1'.").arg(unquoted(m.captured(1))));
    // Only the part after the last dot is kept, so "no such column: p.Nazwisko" reports
    // 'Nazwisko'.
    if ((m = noColumn.match(message)).hasMatch())
        return serverError(207, QStringLiteral("Invalid column name '%1'.").arg(m.captured(1).section(u'.', -1)));
    if ((m = exists.match(message)).hasMatch())
        return serverError(2714, QStringLiteral("There is already an object named '%1' in the database.").arg(unquoted(m.captured(1))));
    if ((m = ambiguous.match(message)).hasMatch())
        return serverError(209, QStringLiteral("Ambiguous column name '%1'.").arg(m.captured(1).section(u'.', -1)));
    // near is matched twice: first only to test for a keyword, then for the general case. near
    // "FROM": syntax error gives 156, and near "xyz": syntax error gives 170.
    if ((m = near.match(message)).hasMatch() && isKeyword(m.captured(1)))
        return serverError(156, QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(m.captured(1)));
    if ((m = near.match(message)).hasMatch())
        return serverError(170, QStringLiteral("Line 1: Incorrect syntax near '%1'.").arg(m.captured(1)));
    if ((m = noFunction.match(message)).hasMatch())
        return serverError(4121, QStringLiteral("Cannot find either column \"dbo\" or the user-defined function or aggregate "
                                                "\"dbo.%1\", or the name is ambiguous.").arg(m.captured(1)));
    // The translations of COMMIT and ROLLBACK without an open transaction.
    if (message.startsWith(QLatin1String("cannot commit - no transaction is active")))
        return serverError(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (message.startsWith(QLatin1String("cannot rollback - no transaction is active")))
        return serverError(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    // The counts of an INSERT's values that the translation could not hold against its columns.
    static const QRegularExpression valuesForColumns(QStringLiteral("^(?:table \\S+ has )?(\\d+) values for (\\d+) columns$"));
    // The two counts decide which side is short: "3 values for 4 columns" gives 120 (fewer), and
    // "5 values for 4 columns" gives 121 (more).
    if ((m = valuesForColumns.match(message)).hasMatch())
        return m.captured(1).toInt() < m.captured(2).toInt()
            ? serverError(120, QStringLiteral("The select list for the INSERT statement contains fewer items than the insert list. "
                                              "The number of SELECT values must match the number of INSERT columns."))
            : serverError(121, QStringLiteral("The select list for the INSERT statement contains more items than the insert list. "
                                              "The number of SELECT values must match the number of INSERT columns."));
    if (message.contains(QLatin1String(" columns but ")) && message.endsWith(QLatin1String(" values were supplied")))
        return serverError(213, QStringLiteral("Column name or number of supplied values does not match table definition."));
    if (message == u"all VALUES must have the same number of terms")
        return serverError(10709, QStringLiteral("The number of columns for each row in a table value constructor must be the same."));
    // mid(6) skips "table ", and the next word is the table, so "table t has more than one primary
    // key" gives 't'.
    if (message.startsWith(QLatin1String("table ")) && message.endsWith(QLatin1String(" has more than one primary key")))
        return serverError(8110, QStringLiteral("Cannot add multiple PRIMARY KEY constraints to table '%1'.")
                                     .arg(unquoted(message.mid(6).section(u' ', 0, 0))));
    // SQLite's text for input that ends in mid-statement is reported as a syntax error near ')'.
    if (message == u"incomplete input")
        return serverError(170, QStringLiteral("Line 1: Incorrect syntax near ')'."));
    // An unrecognised message keeps SQLite's text with native 0, which sqlStateOf maps to 42000
    // and numberOf to a command error.
    return serverError(0, message);
}

} // namespace

ProviderErrorRecord serverError(int nativeError, const QString& description)
{
    // The SQLSTATE and HRESULT follow from the native number alone, so every record with the same
    // native is classed alike.
    return makeError(numberOf(nativeError), nativeError, description, sqlStateOf(nativeError));
}

ProviderErrorRecord connectionError(int nativeError, const QString& description, const QString& sqlState)
{
    // Connection-level records carry an unspecified HRESULT and the caller's own SQLSTATE instead
    // of one derived from the native.
    return makeError(hresult::Unspecified, nativeError, description, sqlState);
}

namespace {
// " 'name'" of a database that is known, for the Polish messages.
QString quotedDatabase(const QString& database)
{
    // An empty name leaves the texts with no name: either " 'Kadry'" or nothing follows "bazy
    // danych".
    return database.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(database);
}

// What the user meets when the database file cannot be written or read: in
// Polish, as the program's own messages are.
ProviderErrorRecord fileError(int code, sqlite3* db, const QString& database)
{
    const QString name = quotedDatabase(database);
    // Without a handle there is no system error, and only the code decides. A full disk is
    // recognised by SQLITE_FULL, or by ENOSPC or EDQUOT from the OS whatever the code.
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    QString text;
    if (code == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        text = QStringLiteral("Brak miejsca na dysku: nie można zapisać bazy danych%1.");
    else if (code == SQLITE_READONLY)
        text = QStringLiteral("Baza danych%1 jest tylko do odczytu: nie można w niej zapisać (sprawdź prawa do pliku bazy "
                              "i jego folderu).");
    else if (code == SQLITE_PERM)
        text = QStringLiteral("Brak uprawnień do pliku bazy danych%1.");
    else if (code == SQLITE_CANTOPEN)
        text = QStringLiteral("Nie można otworzyć pliku bazy danych%1.");
    else
        text = QStringLiteral("Błąd odczytu lub zapisu pliku bazy danych%1 na dysku.");
    return connectionError(0, text.arg(name), QStringLiteral("HY000"));
}
} // namespace

ProviderErrorRecord lockError(const QString& database)
{
    // Through serverError, 1222 gets SQLSTATE HY000 and the command-error HRESULT.
    return serverError(1222, QStringLiteral("Przekroczono czas oczekiwania na blokadę: w bazie danych%1 zapisuje teraz inny "
                                            "użytkownik. Spróbuj ponownie za chwilę.")
                                 .arg(quotedDatabase(database)));
}

// Natives that end only the failing statement; all others, 0 included, give false. The list covers
// the constraint natives that constraintErrors returns with the termination record, and 8134, 8152
// and 8115 from statementError's known texts.
bool endsStatementOnly(int nativeError)
{
    switch (nativeError) {
    case 512:
    case 2627:
    case 2601:
    case 515:
    case 547:
    case 544:
    case 8134:
    case 8152:
    case 8115:
    case 220:
        return true;
    default:
        return false;
    }
}

ProviderErrorList errorsFromSqlite(sqlite3* db, int rc, const QString& sql, const QString& database)
{
    // Without a handle only rc is known, so rc also serves as the extended code and sqlite3_errstr
    // supplies the generic text.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The switch uses the primary code. constraintErrors gets the extended code so it can tell
    // primary-key, unique, not-null, foreign-key and check failures apart.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        return constraintErrors(db, extended, message, sql, database);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {lockError(database)};
    case SQLITE_INTERRUPT:
        // An interrupted statement is reported as a time-out with SQLSTATE HYT00.
        return {makeError(0x80040E31, 0, QStringLiteral("Timeout expired"), QStringLiteral("HYT00"))};
    case SQLITE_AUTH:
        return {serverError(229, QStringLiteral("The permission was denied on an object of the server's master database."))};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {connectionError(0, QStringLiteral("Plik bazy danych%1 jest uszkodzony albo nie jest bazą danych.")
                                       .arg(quotedDatabase(database)),
                                QStringLiteral("HY000"))};
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        // fileError receives the primary code, so its comparisons with SQLITE_FULL,
        // SQLITE_READONLY and the rest see no extended bits.
        return {fileError(rc & 0xff, db, database)};
    default:
        return {statementError(message)};
    }
}

} // namespace data::sqlite
