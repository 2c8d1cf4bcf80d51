#pragma once
// The embedded server speaks SQLite; the program speaks T-SQL. Every SQL text the
// program sends passes this translator, which parses the batch and gives back the
// statements in a form the embedded backend can run, keeping SQL Server's meaning.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <stdexcept>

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
};

using TranslatedBatch = QList<TranslatedStatement>;

// Raised for a text the translator cannot read; carries the native error number a
// real server gives for it (170: syntax error near a token, 156: near a keyword).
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
    // Translates a whole batch; results are cached per text.
    const TranslatedBatch& translate(const QString& tsql);

private:
    QHash<QString, TranslatedBatch> m_cache;
};

// Registers with a SQLite connection the functions and collations that the
// translations call (string/number "+", Len, convert styles, the Polish
// case-insensitive collation, ...). Must run once on every new connection.
void registerTsqlRuntime(sqlite3* db);

// The collation name that text columns of the work database declare.
inline constexpr const char* PolishCollation = "PL_CI";

} // namespace data::sqlite
