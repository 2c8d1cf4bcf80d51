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
// - PL_CI: SQL Server's Polish_CI_AS order (see comparePolish in tsql_values.h), and two
//   texts that both hold dates in the stored form compare as dates. Eight-digit codes
//   ('20240131') in text columns stay texts. Texts equal under PL_CI may differ in
//   length ('abc' and 'abc '): registerTsqlRuntime turns off SQLite's Bloom filters,
//   which tell texts apart by their length and so would drop join rows.
// - A text literal compared with anything but another literal (comparisons, BETWEEN, IN
//   lists) becomes tsql_literal(other side, literal), which converts it as SQL Server
//   converts a varchar meeting the other side's type: to a number (error 245 for a text
//   that is none), a GUID (8169) or a date read under the session's DATEFORMAT; against
//   a text it stays as it is. Against a column of a table of the FROM clause the call
//   also names the table and column, and a column declared as a text keeps the literal
//   a text whatever its values look like. A select list and an UPDATE's assignments
//   know their columns' tables: their FROM clause is read before them. Braced GUID literals are only upper-cased, so
//   keys stay found by index.
//   A date text written by INSERT ... VALUES or UPDATE ... SET into a column declared
//   as a date is stored in the stored form (tsql_assigned below looks the column's type
//   up; 241/242 for a text that is no date), so a date column with numeric affinity
//   never turns it into a number.
// - Amounts (MONEY, DECIMAL) are REALs standing for their decimal values, whole or not:
//   their columns have REAL affinity (see keepAmountsExact). "+", "-", "*", "/", "%",
//   SUM and AVG become tsql_* functions that reckon on the decimals exactly (rules in
//   tsql_decimal.h); only two integers divide as integers. CAST/CONVERT to MONEY or
//   DECIMAL gives a REAL.
// - Values written by INSERT ... VALUES, INSERT ... SELECT (by the column list, or by
//   position when the select list names its columns) and UPDATE ... SET pass
//   tsql_assigned(table, column, value), which checks them against
//   the column's declared type as SQL Server does (8152 for a text longer than a
//   CHAR/VARCHAR column, 245/235/8114 for a text that is no number of an int, money or
//   decimal column, 220/8115 for an integer beyond its column's type, 8115 for an
//   amount beyond MONEY, 241 for a text that is no date in a DATETIME column) and
//   rounds amounts to the column's scale.
//   Arithmetic on integers written in the text stays SQLite's own while it stays
//   within an int; when it would not (overflow, a remainder by zero) it becomes the
//   runtime's function, which raises SQL Server's error. Integers are ints while they
//   fit one: the runtime's "+", "-", "*", "/" and SUM raise 8115 past an int's range.
//   Two operands of one integer type give that type: where the translation knows it is
//   a TINYINT, SMALLINT or BIGINT (a column declared so, a conversion, a parameter, or
//   MIN/MAX, CASE, COALESCE, ISNULL of those) tsql_add/tsql_subtract/tsql_multiply/
//   tsql_divide take its name as a third argument and keep its range, and SUM of a
//   BIGINT becomes tsql_sum_bigint. "-" and ABS of an integer type are tsql_negate and
//   tsql_abs, which refuse the int minimum's positive (8115).
// - An integer written beyond an int's range is a decimal constant (2147483649 / 2 is
//   1073741824.5): a REAL up to 15 digits, else SQLite's integer that "/" divides as a
//   decimal; -9223372036854775808 is the BIGINT minimum.
// - A decimal written with more than 15 significant digits becomes tsql_to_number of
//   its text. Every amount the runtime makes or takes (arithmetic, SUM, AVG, ROUND,
//   conversions, writes into MONEY or DECIMAL columns, bound parameters) is a REAL that
//   gives back its value to MONEY's four decimals, or it is refused (8115), never kept
//   as another value: a DECIMAL(18,9) of 18 digits is taken, two amounts of
//   60 000 000 000,0001 do not add. DECIMAL(p,s) refuses more than p - s whole digits
//   (8115), and so does ROUND of a decimal whose rounding needs one more.
// - Decimal arithmetic has the type SQL Server gives it (precision and scale of "+",
//   "-", "*", "/"), where the operands' types are known; converted to text a decimal
//   shows that scale (tsql_to_text's fifth argument), or is refused (8115) where the
//   REAL does not keep the digits shown. A CAST/CONVERT to DECIMAL or MONEY that is
//   itself the value converted to text (and a long literal it converts) becomes
//   tsql_to_exact_number, which hands its exact text to the text conversion (marked
//   as ExactDecimalSubtype, tsql_amounts.h): up to 38 digits shown as SQL Server
//   shows them. A number too long for its text is "*" for an integer into
//   CHAR/VARCHAR, else refused (8115).
// - A negative decimal written with more than 15 significant digits keeps its sign
//   in the text of its tsql_to_number.
// - A text column compared with a number (a number written in the text, a column
//   declared as a number, a parameter bound as one) is converted to the number's type,
//   as SQL Server converts the side of lower precedence (245 for a text that is no
//   number); the column's index is then of no use, as on SQL Server. This needs the
//   declared types (TypeLookup): a column whose type is not known is compared as SQLite
//   compares it.
// - A text expression (a text column, a function that gives text, MIN/MAX of a text,
//   a column of a derived table that selects one of those) compared with a number is
//   converted to the number's type as well; a date column
//   compared with a text that is not a literal converts it with tsql_to_datetime.
// - A subquery used as a value (not one of IN or EXISTS, nor a TOP 1) is read through
//   tsql_single_value, which gives its one row's value, NULL for none, and SQL Server's
//   512 for a second row, rather than SQLite's first row.
// - A UNION's (EXCEPT's, INTERSECT's) columns take the type of highest precedence over
//   its members, as CASE's branches do (below); a query that groups its rows refuses a
//   column of its select list that it does not group by (8120), and SELECT DISTINCT an
//   ORDER BY item outside its list (145).
// - CASE branches and COALESCE arguments take the number type of highest precedence
//   among them, where their types are known (an integer beside a decimal, money or
//   float a REAL; a text beside an integer converted to an int); SUM, AVG, MIN, MAX,
//   ISNULL and CASE keep the type they give, so that MONEY arithmetic on them keeps its
//   four decimals.
// - Date-times the runtime makes are kept to DATETIME's 1/300 s.
// - ISNULL(column, replacement) becomes tsql_isnull(column, replacement, table, name):
//   the replacement takes the column's declared type (an int, an amount rounded to its
//   scale, a text cut to its length). Over an expression whose type the translation
//   knows (CAST/CONVERT, an integer, a parameter) the replacement is converted to it.
// - MONEY arithmetic (MONEY beside MONEY or an integer type, where the types are known:
//   CAST/CONVERT to MONEY, money columns and parameters) keeps four decimals at each
//   step, as SQL Server does: a quotient is cut to them, a product rounded
//   (tsql_money). CAST/CONVERT of a column to text names the column
//   too, so that a DECIMAL(p,s) gives s decimals (other numbers: two).
// - GUIDs are stored as braced upper-case text; converted to a text type they lose the
//   braces, as SQL Server writes them. ORDER BY a uniqueidentifier sorts by
//   tsql_guid_order, SQL Server's order of its bytes (the last group first).
// - A blank text is 1900-01-01 as a date; a text meeting a date-time in CASE or
//   COALESCE is converted to one (241 for a text that is no date); LEN of a date-time
//   counts its text of style 0; a DATETIME column converted to an integer gives its
//   days, rounded at noon; a text literal with decimals against an int column is
//   refused (245).
// - Identity columns are "INTEGER PRIMARY KEY AUTOINCREMENT" (a seed other than 1
//   starts the table's sqlite_sequence below it), with the constraint that keeps them
//   within their declared type (identityColumnDefinition: 8115 past it). A PRIMARY KEY
//   of other columns beside an identity becomes their UNIQUE constraint; a second
//   identity is refused (2744), as is a second PRIMARY KEY (8110). The type name
//   INTEGER is int. An identity with a step other than 1
//   or a seed below 1 is a plain "INTEGER PRIMARY KEY": its table's sqlite_sequence row
//   holds the last value handed out and a trigger ("<table> identity") moves each new
//   row to the next value (seed, seed + step, ...). @@IDENTITY and SCOPE_IDENTITY() are
//   NULL unless the session's last insert made an identity value. A value written by
//   position (tsql_assigned with a number) goes to the columns other than the identity.
//   An identity whose first value is not 1 keeps the value before it in its schema's
//   sqlite_sequence as "<table> identity seed": TRUNCATE TABLE deletes the rows and
//   starts the identity again from there (from 1 for a table that kept none).
//   A value an INSERT's column list names for the identity of a table passes
//   tsql_identity_inserted, which refuses it (544) unless SET IDENTITY_INSERT <table> ON
//   (a SetOption "IDENTITY_INSERT" of value "<table> ON|OFF") holds for the table; an
//   UPDATE that sets it is refused by the translation (8102). The identity is known
//   from the declared types (TypeLookup; the backend answers a table's identity
//   "int identity", "tinyint identity" ..., see tableIdentity): an INSERT into a table
//   that a SELECT ... INTO of the same batch makes is checked when it runs.
// - An INSERT's values are counted against its column list as SQL Server counts them
//   (109/110 for VALUES, 120/121 for a query, 10709 for rows of different lengths); the
//   backend holds values by position against the table's columns (213, 8101 for a value
//   for the identity too) and, while IDENTITY_INSERT is on for the table, an INSERT
//   without the identity in its column list (545, 8101 without a list).
// - Transactions, IF ... ELSE and BEGIN ... END blocks of a batch are statements the
//   backend carries out (Kind::Transaction, If, Jump); @@ROWCOUNT and @@TRANCOUNT
//   read what it counts (registerStatementCounters).
// - Date-time and FLOAT expressions have no declared type in SQLite: a query names its
//   result columns that hold one (TranslatedStatement::computedColumns).
// - CAST/CONVERT to FLOAT or REAL gives a REAL (a REAL's value kept to its single
//   precision); "+", "-", "*", "/" with an operand the translation knows to be a FLOAT
//   or REAL (a conversion, a column or parameter declared so, ISNULL of one, a derived
//   table's such column) become tsql_float, which reckons in binary floating point, so
//   that no decimal rule of the amounts applies; "%" on one is refused (8117).
// - Tables are rowid tables: UPDATE/DELETE with a FROM clause that names the target
//   select the target's rows by rowid.
// - `sysobjects` and `sysdatabases` stay table names (also master..sysdatabases): the
//   backend provides views of those names. Owners ("dbo.") are dropped from table and
//   function names; other databases' tables come as "db".table (schema = database).
// - #name and ##name tables are temporary tables named "#name" (temp schema).
//   SELECT ... INTO #name names the table and its query (intoTable, intoQuery): the
//   backend makes the table with the declared types of the query's columns (and those
//   of its computed columns the translation knows, intoTypes), NOT NULL where the
//   column it copies holds no NULL, and an identity where the query selects the
//   identity of its one table as it is (no join, UNION or GROUP BY).
// - A PRIMARY KEY column is declared NOT NULL (SQLite would let it hold NULL).
// - Scalar functions called as dbo.name(...) keep their bare name; the backend
//   registers them.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QDateTime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace data::sqlite {

// One argument of an EXEC: `name` is empty for a positional argument and holds the
// parameter name without "@" for "@name=value"; `expression` is a SQLite expression
// (a literal, a bound ":param", or an expression to evaluate).
struct ExecArgument {
    QString name;
    QString expression;
};

// A query's result columns (by name) that SQLite gives no declared type but SQL Server
// does: date-times the runtime computes (GETDATE(), DATEADD, CONVERT to a date type)
// and FLOAT expressions, which are no amounts.
struct ComputedColumns {
    QStringList dateTimes;
    QStringList floats;
};

struct TranslatedStatement {
    enum class Kind {
        Sql,       // run `sql` on the connection; parameters stay ":name"
        Exec,      // call the stand-in procedure `name` with `arguments`
        Use,       // switch the work database to `name`
        SetOption, // a session setting: `name` (upper case, e.g. "DATEFORMAT", "LANGUAGE") = `value`
        Transaction, // `name` "BEGIN", "COMMIT", "ROLLBACK" or "SAVE"; `value` the transaction's or savepoint's name
        If,        // when the condition `sql` (an SQLite expression) is not true, continue at statement `jump`
        Jump,      // continue at statement `jump` (past the ELSE of an IF whose branch ran)
    };
    Kind kind = Kind::Sql;
    QString sql;
    QString name;
    QString value;
    QList<ExecArgument> arguments;
    ComputedColumns computedColumns;
    // INSERT ... EXEC: an Exec whose result rows go into this table, written as SQLite
    // text with its column list when one was given ("#X" (a, b)); empty otherwise.
    QString insertTarget;
    // If and Jump: the index in the batch of the statement that follows; the batch's
    // size continues at its end.
    qsizetype jump = -1;
    // INSERT: the table written into and the schema SQLite keeps it in ("main", "temp"
    // or another database's), so that an insert that fails a constraint still uses up
    // the identity value it was given.
    QString insertedSchema;
    QString insertedTable;
    // An INSERT that names no columns: its target as the text names it ("INSERT INTO
    // <target> ..."). Its values go to the columns other than the identity, as SQL
    // Server's do: the backend names those columns.
    QString positionalTarget;
    // INSERT: the columns its list names (none for values by position or DEFAULT
    // VALUES), and for values by position the number of values a row gives (-1: not
    // known, as for SELECT *), which the backend holds against the table's columns.
    QStringList insertedColumns;
    qsizetype positionalValues = -1;
    // SELECT ... INTO #X: the new table and the query that fills it; the backend gives
    // the table the declared types of the query's columns (`sql` makes it as SQLite's
    // CREATE TABLE ... AS would, with affinities only).
    QString intoTable;
    QString intoQuery;
    // SELECT ... INTO #X: the types SQL Server gives the query's computed columns, where
    // the translation knows them ("money", "varchar(10)"), by the columns' names.
    QHash<QString, QString> intoTypes;
};

using TranslatedBatch = QList<TranslatedStatement>;

// Raised for a text the translator cannot read; carries the native error number and
// the English text a real server gives for it (all reported as 80040E14): 170 syntax
// error near a token, 156 near a keyword, 105 unclosed quote, 113 unclosed comment,
// 137 undeclared variable, 155 unknown date part, 174 wrong argument count, 191 nested
// too deeply, 195 unknown function, 4121 unknown function of an owner other than dbo
// (those of dbo are the backend's), 243/2715 unknown type, 131 size too large,
// 1038 empty name, 8154 ambiguous UPDATE/DELETE target.
class TsqlSyntaxError : public std::runtime_error {
public:
    TsqlSyntaxError(int nativeError, const QString& message)
        : std::runtime_error(message.toStdString()), m_nativeError(nativeError) {}
    int nativeError() const { return m_nativeError; }

private:
    int m_nativeError;
};

// What a translation may depend on beyond its text: the type a table's column is
// declared with and the type of a bound parameter, as SQL Server names them in lower
// case ("varchar(10)", "int", "money", "decimal(9,2)"); empty when not known. An
// identity column's type ends in IdentityMark ("int identity").
inline const QString IdentityMark = QStringLiteral(" identity");

// An identity column is its table's row id, the one INTEGER PRIMARY KEY of the table
// ("INTEGER PRIMARY KEY AUTOINCREMENT", without AUTOINCREMENT for a stepped one); an
// INTEGER column of a key of several columns is none. The SQL Server type it was
// declared with names the CHECK constraint that keeps it within that type's range
// (CONSTRAINT "identity tinyint" CHECK (...)): SQLite's refusal of a new value beyond
// it is SQL Server's 8115. An identity without that constraint (the work database's
// tables) is an int.
struct IdentityColumn {
    QString name;
    QString type; // "tinyint", "smallint", "int" or "bigint"
};
// The table's identity; `schema` empty: the table as an unqualified name finds it.
std::optional<IdentityColumn> tableIdentity(sqlite3* db, const QString& table, const QString& schema = QString());
// Whether the schemas of a handle's databases changed since it last looked: a
// number that stays while every database is at the schema version read last
// (and none was attached or detached), and grows with every change seen. An
// answer is kept until a statement starts on the handle (its trace tells) or a
// request starts (another connection may have changed a schema meanwhile).
class SchemaWatch {
public:
    SchemaWatch() = default;
    ~SchemaWatch();
    SchemaWatch(const SchemaWatch&) = delete;
    SchemaWatch& operator=(const SchemaWatch&) = delete;
    // Reads each database's version; a number never answered before when one changed.
    quint64 generation(sqlite3* db);
    void requestStarts() { m_answerHolds = false; }
    // The handle goes: the next answer is a new number.
    void forget();

private:
    struct SchemaVersion {
        QByteArray database;
        sqlite3_stmt* read = nullptr; // "PRAGMA <database>.schema_version"
        qint64 version = -1;
    };
    static int statementStarts(unsigned event, void* watch, void* statement, void* sql);
    void watch(sqlite3* db);
    bool schemasUnchanged();
    void readSchemaVersions();
    void readChangedSchema(const QByteArray& database);
    void finalizeReads();
    sqlite3* m_db = nullptr;
    std::vector<SchemaVersion> m_versions;
    quint64 m_generation = 0;
    bool m_answerHolds = false;
};

// tableIdentity's answers for one handle, kept while its schemas stay as they
// were (SchemaWatch): a run of inserts looks its table up once rather than once a row.
class TableIdentities {
public:
    std::optional<IdentityColumn> of(sqlite3* db, quint64 schemaGeneration, const QString& table,
                                     const QString& schema = QString());
    // The handle goes: nothing of it is kept.
    void forget()
    {
        m_identities.clear();
        m_last.reset();
    }

private:
    // The table asked for last, as it was named: a statement run again asks for it again.
    struct LastAnswer {
        QString table;
        QString schema;
        std::optional<IdentityColumn> identity;
    };

    quint64 m_generation = 0;
    QHash<QString, std::optional<IdentityColumn>> m_identities; // by "schema.table", lower case
    std::optional<LastAnswer> m_last;
};
namespace tsql { struct ColumnRule; }

// The rules of the columns a connection's statements write (see tsql_assigned),
// by table and column name as the statements give them, kept while the
// connection's schemas stay as they were: a statement run again finds them
// without looking its columns up in the schema. Whoever runs the connection's
// statements says when one starts and how to learn whether a schema changed
// (a SchemaWatch's generation); until then, and for a column whose declared
// type alone does not make its rule, each run of a statement looks its columns up.
class ColumnRuleCache {
public:
    void watchSchemas(std::function<quint64()> schemaGeneration);
    void statementStarts() { ++m_statement; }
    // nullptr: not kept.
    const tsql::ColumnRule* find(std::string_view table, std::string_view column);
    void keep(std::string_view table, std::string_view column, const tsql::ColumnRule* rule);

private:
    struct Key {
        std::string table;
        std::string column;
    };
    struct KeyView {
        std::string_view table;
        std::string_view column;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.table, key.column}); }
    };
    struct SameKey {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const { return a.table == b.table && a.column == b.column; }
    };
    bool schemasAsKept();

    std::function<quint64()> m_schemaGeneration;
    quint64 m_statement = 0;
    quint64 m_checkedStatement = 0;
    quint64 m_keptGeneration = 0;
    std::unordered_map<Key, const tsql::ColumnRule*, KeyHash, SameKey> m_rules;
};

// The column rules of a connection registerTsqlRuntime() set up; nullptr for another.
ColumnRuleCache* columnRulesOf(sqlite3* db);

// The column definition of an identity of `type`, counted by AUTOINCREMENT or not (a
// stepped one, whose trigger holds the values it gives to identityInRange).
QString identityColumnDefinition(const QString& quotedColumn, const QString& type, bool autoincrement);
// The SQLite condition that `value` lies within the range of an identity's `type`.
QString identityInRange(const QString& type, const QString& value);

// The table (lower case) for which the session has SET IDENTITY_INSERT ON; empty for none.
QString identityInsertTable(sqlite3* db);

class TypeLookup {
public:
    virtual ~TypeLookup() = default;
    virtual QString columnType(const QString& table, const QString& column) const = 0;
    virtual QString parameterType(const QString& name) const = 0;
    // A number that stays while the answers of columnType stay (see SchemaWatch);
    // nothing when that is not known.
    virtual std::optional<quint64> schemaGeneration() const { return std::nullopt; }
};

// A type the translation of a text asked for, and the answer it was given.
struct TypeAnswer {
    bool parameter = false; // a parameter's type (`name`), else a column's (`table`.`name`)
    QString table;
    QString name;
    QString type;
    bool operator==(const TypeAnswer&) const = default;
};

class TsqlTranslator {
public:
    // Translates a whole batch; results are cached per text, and kept while `types`
    // gives the answers they were made with (its columns' answers are asked again
    // only once its schema generation has changed). The reference stays valid until the next
    // call (texts built with values are many: the cache is emptied when it holds
    // CacheLimit of them). Without `types` no type is known.
    const TranslatedBatch& translate(const QString& tsql, const TypeLookup* types = nullptr);

    static constexpr std::size_t CacheLimit = 10000;

private:
    struct Translation {
        TranslatedBatch batch;
        QList<TypeAnswer> answers;
        std::optional<quint64> checkedAt; // the schema generation its column types were last found in
    };
    std::unordered_map<QString, Translation> m_cache;
};

// Registers with a SQLite connection the functions and collations that the
// translations call (string/number "+", Len, convert styles, the Polish
// case-insensitive collation, ...). Must run once on every new connection.
// Also turns off SQLite's reading of "text" as a string: in T-SQL it is an identifier.
void registerTsqlRuntime(sqlite3* db);

// Indexes on PL_CI columns keep the order of the collation they were built with. A
// database whose indexes were built under an earlier Polish order (its user_version
// below PolishOrderVersion) has them rebuilt, and its user_version raised. Needs
// registerTsqlRuntime() on `db`; returns false (with SQLite's error on `db`) on failure.
bool rebuildPolishIndexes(sqlite3* db);

// The version of the Polish order of comparePolish; raised whenever that order changes.
inline constexpr int PolishOrderVersion = 1;

// Columns of amounts (MONEY, SMALLMONEY, DECIMAL, NUMERIC) are declared with a REAL
// affinity after their type ("money real", "decimal real(7,2)"): SQLite then keeps a
// whole amount as a REAL, so that the runtime reckons on it as an exact decimal and
// never as an integer. withExactAmountAffinity gives a CREATE TABLE text that form;
// keepAmountsExact gives it to every table of the database that lacks it (the rows
// stay as they are). Returns false (with SQLite's error on `db`) on failure.
inline constexpr const char* AmountAffinity = "real";
QString withExactAmountAffinity(const QString& createTable);
bool keepAmountsExact(sqlite3* db);

// Gives every table of the database the CREATE TABLE text `rewrite` makes of its own
// (the same text for a table left as it is); the rows stay as they are, so the new
// text may only declare what they already hold. Returns false (with SQLite's error on
// `db`) on failure.
bool rewriteTableDefinitions(sqlite3* db, const std::function<QString(const QString& table, const QString& sql)>& rewrite);

// Records a session setting that changes how the runtime reads texts: DATEFORMAT
// (dmy/mdy/ymd), LANGUAGE (polski: dmy and weeks from Monday), DATEFIRST.
void setTsqlSessionOption(sqlite3* db, const QString& name, const QString& value);

// Records the login of the connection, which SUSER_SNAME() (suser_sname()) gives.
void setTsqlSessionLogin(sqlite3* db, const QString& login);

// Replaces the clock of GETDATE()/CURRENT_TIMESTAMP (local time); nullptr restores it.
void setTsqlClock(QDateTime (*now)());

// What @@ROWCOUNT and @@TRANCOUNT read (tsql_rowcount(), tsql_trancount()): kept by
// the backend that runs the batches, for as long as the connection lives.
struct StatementCounters {
    long long rowCount = 0;
    int tranCount = 0;
};
void registerStatementCounters(sqlite3* db, const StatementCounters* counters);

// The collation name that text columns of the work database declare.
inline constexpr const char* PolishCollation = "PL_CI";

} // namespace data::sqlite
