#pragma once
// The embedded server speaks SQLite; the program speaks T-SQL. Every SQL text the
// program sends passes this translator, which parses the batch and gives back the
// statements in a form the embedded backend can run, keeping SQL Server's meaning.
//
// What the translations rely on (the backend's side of the bargain):
// - registerTsqlRuntime() has run on the connection (functions tsql_*, collation PL_CI);
//   setTsqlSessionOption() is called for every SetOption statement it carries out.
// - Text columns of the work database declare COLLATE PL_CI; so do date columns, which
//   hold ISO text "YYYY-MM-DD HH:MM:SS.SSS" (or "YYYY-MM-DD"). Comparisons between two
//   columns, or a column and a parameter or number, use the column's collation; every
//   other text comparison and every ORDER BY gets COLLATE PL_CI written out.
// - PL_CI: case and trailing blanks ignored, Polish letters in Polish order, and two
//   texts that both hold dates compare as dates ('20240131' = '2024-01-31 00:00:00.000').
// - Date literals 'YYYYMMDD' (the program's DateToSqlText) in comparisons, BETWEEN and
//   IN lists become tsql_datelit(other side, literal): the stored form of the date when
//   the other side holds a date, else the literal unchanged. So a date column with
//   numeric affinity (declared datetime) never turns the literal into a number, while
//   an 8-digit code compared with a text or a number keeps SQL Server's meaning.
//   Written by INSERT ... VALUES or UPDATE ... SET into a column declared as a date,
//   it is stored in the stored form (tsql_assigned_date looks the column's type up).
// - Amounts (MONEY, DECIMAL) are REALs standing for their decimal values; "+", "-",
//   "*", "/", SUM and AVG become tsql_* functions that reckon on the decimals exactly
//   (rules in tsql_decimal.h), and a number written by INSERT ... VALUES or UPDATE ...
//   SET into a column of amounts is rounded to its scale (tsql_assigned_amount).
//   Arithmetic on integers written in the text stays SQLite's own.
// - GUIDs are stored as braced upper-case text; braced GUID literals are upper-cased.
// - Tables are rowid tables: UPDATE/DELETE with a FROM clause that names the target
//   select the target's rows by rowid.
// - `sysobjects` and `sysdatabases` stay table names (also master..sysdatabases): the
//   backend provides views of those names. Owners ("dbo.") are dropped from table and
//   function names; other databases' tables come as "db".table (schema = database).
// - #name and ##name tables are temporary tables named "#name" (temp schema).
// - Scalar functions called as dbo.name(...) keep their bare name; the backend
//   registers them.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QDateTime>
#include <stdexcept>
#include <unordered_map>

struct sqlite3;

namespace data::sqlite {

// One argument of an EXEC: `name` is empty for a positional argument and holds the
// parameter name without "@" for "@name=value"; `expression` is a SQLite expression
// (a literal, a bound ":param", or an expression to evaluate).
struct ExecArgument {
    QString name;
    QString expression;
};

struct TranslatedStatement {
    enum class Kind {
        Sql,       // run `sql` on the connection; parameters stay ":name"
        Exec,      // call the stand-in procedure `name` with `arguments`
        Use,       // switch the work database to `name`
        SetOption, // a session setting: `name` (upper case, e.g. "DATEFORMAT", "LANGUAGE") = `value`
    };
    Kind kind = Kind::Sql;
    QString sql;
    QString name;
    QString value;
    QList<ExecArgument> arguments;
    // INSERT ... EXEC: an Exec whose result rows go into this table, written as SQLite
    // text with its column list when one was given ("#X" (a, b)); empty otherwise.
    QString insertTarget;
};

using TranslatedBatch = QList<TranslatedStatement>;

// Raised for a text the translator cannot read; carries the native error number and
// the English text a real server gives for it (all reported as 80040E14): 170 syntax
// error near a token, 156 near a keyword, 105 unclosed quote, 113 unclosed comment,
// 137 undeclared variable, 155 unknown date part, 174 wrong argument count, 191 nested
// too deeply, 195 unknown function, 243/2715 unknown type, 131 size too large,
// 1038 empty name, 8154 ambiguous UPDATE/DELETE target.
class TsqlSyntaxError : public std::runtime_error {
public:
    TsqlSyntaxError(int nativeError, const QString& message)
        : std::runtime_error(message.toStdString()), m_nativeError(nativeError) {}
    int nativeError() const { return m_nativeError; }

private:
    int m_nativeError;
};

class TsqlTranslator {
public:
    // Translates a whole batch; results are cached per text. The reference stays valid
    // until the next call (texts built with values are many: the cache is emptied
    // when it holds CacheLimit of them).
    const TranslatedBatch& translate(const QString& tsql);

    static constexpr std::size_t CacheLimit = 10000;

private:
    std::unordered_map<QString, TranslatedBatch> m_cache;
};

// Registers with a SQLite connection the functions and collations that the
// translations call (string/number "+", Len, convert styles, the Polish
// case-insensitive collation, ...). Must run once on every new connection.
// Also turns off SQLite's reading of "text" as a string: in T-SQL it is an identifier.
void registerTsqlRuntime(sqlite3* db);

// Records a session setting that changes how the runtime reads texts: DATEFORMAT
// (dmy/mdy/ymd), LANGUAGE (polski: dmy and weeks from Monday), DATEFIRST.
void setTsqlSessionOption(sqlite3* db, const QString& name, const QString& value);

// Replaces the clock of GETDATE()/CURRENT_TIMESTAMP (local time); nullptr restores it.
void setTsqlClock(QDateTime (*now)());

// The collation name that text columns of the work database declare.
inline constexpr const char* PolishCollation = "PL_CI";

} // namespace data::sqlite
