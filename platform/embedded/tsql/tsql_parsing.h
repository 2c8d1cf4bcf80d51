#pragma once
// The parser's parts, shared by the files that hold them: statements and control flow
// (tsql_parser.cpp), tables' definitions (tsql_parse_ddl.cpp), writes
// (tsql_parse_dml.cpp), queries (tsql_parse_queries.cpp), expressions
// (tsql_parse_expressions.cpp) and function calls (tsql_parse_functions.cpp). Internal
// to the translator.

#include "platform/embedded/tsql/tsql_lexer.h"
#include "platform/embedded/tsql/tsql_parser.h"

#include <QtCore/QSet>
#include <optional>

namespace data::sqlite::tsql::parsing {

using Type = Token::Type;

// What an expression is, as far as the translation of comparisons cares.
// DateTime: a date-time value the runtime makes (GETDATE(), DATEADD, CONVERT to a date
// type), which as a result column is given that type.
enum class ExprKind { Column, String, Number, Parameter, Null, DateTime, Other };

// Binding strength of the emitted text, to know where parentheses are needed.
enum Precedence { PrecOr = 1, PrecAnd, PrecNot, PrecPredicate, PrecAdditive, PrecMultiplicative, PrecUnary, PrecPrimary };

struct Expr {
    Expr(QString text, ExprKind k = ExprKind::Other, int p = PrecPrimary, QString value = {})
        : sql(std::move(text)), kind(k), precedence(p), literal(std::move(value))
    {
    }
    QString sql;
    ExprKind kind = ExprKind::Other;
    int precedence = PrecPrimary;
    QString literal; // the value of a string literal
    // the value of an integer written in the text, or of arithmetic on such integers
    // that stays within an int
    std::optional<qint64> whole;
    // a column of a table of the FROM clause: that table and the column's name
    QString table;
    QString column;
    // the type SQL Server gives it, where the text alone tells (CAST/CONVERT, money
    // arithmetic): "money", "int", "varchar(10)"; empty when not known
    QString sqlType;
};

// A column of a table of the FROM clause selected as it is, by the name it is given.
struct SelectedColumn {
    QString name;
    QString table;
    QString column;
};

// An item of a select list: its expression (as written into the list) and the
// " AS alias" that follows it, and the name of its result column.
struct SelectItem {
    Expr expression;
    QString alias;
    QString name;
};

// The result columns of a query's first SELECT, as far as the statement around it cares.
struct ResultColumns {
    QStringList dateTimeColumns; // the names of those that hold date-time expressions
    QStringList floatColumns;    // the names of those that hold FLOAT or REAL expressions
    QHash<QString, QString> expressionTypes; // the types of the other expressions whose type is known, by name
    QList<SelectedColumn> tableColumns; // those that are columns of the query's tables
    QList<SelectItem> items; // every item, in its order
    int count = 0;
    bool starred = false; // "*" or "table.*": the count is not known
};

struct TableRef {
    QString sql;  // the table as SQLite names it
    QString name; // the table's own name (empty for a derived table)
    QString alias;
    ResultColumns derivedColumns; // a derived table's columns
};

struct FromClause {
    QString sql;
    QList<TableRef> tables;
};

// One SELECT of a query (a member of a UNION): its text without ORDER BY and LIMIT.
struct QueryTerm {
    QString sql;
    QString limit;
    bool needsWrapping = false; // has its own LIMIT or ORDER BY inside a compound query
    QList<TableRef> tables;     // the tables of its FROM clause
    ResultColumns columns;      // its select list
    qsizetype listStart = -1;   // where that list lies in `sql`; -1 for a query in parentheses
    qsizetype listEnd = -1;
    bool distinct = false;
};

inline const QString collate = u" COLLATE PL_CI"_qs;

inline QString wrap(const Expr& e, int precedence)
{
    return e.precedence < precedence ? u'(' + e.sql + u')' : e.sql;
}

// A text that may hold a date ('20240131', '05/03/2024', '31.01.2024 10:15'): written
// into a date column it is read as one (the runtime decides, under the session's
// DATEFORMAT).
bool isDateText(const Expr& e);

// A number written in the text without a decimal point or exponent, or plain
// arithmetic on such numbers.
bool isIntegerLiteral(const Expr& e);

// An integer written in the text beyond an int's range: a decimal constant of no
// decimals, as SQL Server reads it.
bool isDecimalInteger(const Expr& e);

// 9223372036854775808, a decimal constant whose negative is the BIGINT minimum, and
// its translation (which no REAL keeps exactly).
inline const QString BigintMinimumDigits = QStringLiteral("9223372036854775808");
QString bigintMinimumMagnitude();
// A decimal written with more digits than a REAL keeps is this call on its text
// (beyondDouble): "tsql_to_number('1234567890123.456', 'decimal', 3)".
inline const QString LongLiteralCall = QStringLiteral("tsql_to_number('");

bool isGuidLiteral(const QString& value);


// The runtime call that converts `value` to a number type as SQL Server converts a
// varchar meeting it; empty when `type` is no number type.
QString numberConversion(const QString& value, const QString& type);

// The decimals a "decimal(p,s)" declares; "NULL" for none.
QString scaleOf(const QString& type);

// The base name of a type ("decimal(9,2)" gives "decimal").
QString baseType(const QString& type);

// FLOAT or REAL (with or without its size).
bool isFloatType(const QString& type);

// The table and column of a column expression, as the runtime's functions take them.
QString columnArguments(const Expr& column);

class Parser {
    // Nesting the parser follows at most (parentheses, sub-queries, NOT and sign chains).
    static constexpr int MaxDepth = 128;

    class DepthGuard {
    public:
        explicit DepthGuard(int& depth) : m_depth(depth)
        {
            if (++m_depth > MaxDepth)
                throw TsqlSyntaxError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. "
                                                          "Rewrite the query or break it up into smaller queries."));
        }
        ~DepthGuard() { --m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        int& m_depth;
    };

public:
    Parser(const QString& text, const TypeLookup* types, QList<TypeAnswer>& answers)
        : m_tokens(tokenize(text)), m_types(types), m_typeAnswers(answers)
    {
    }

    TranslatedBatch run();

private:
    // ---- tokens ---------------------------------------------------------------

    const Token& peek(qsizetype ahead = 0) const
    {
        return m_tokens.at(std::min(m_pos + ahead, m_tokens.size() - 1));
    }
    bool atEnd() const { return peek().type == Type::End; }
    const Token& take()
    {
        const Token& token = peek();
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return token;
    }
    bool acceptWord(QStringView upper)
    {
        if (!peek().isWord(upper))
            return false;
        ++m_pos;
        return true;
    }
    bool acceptSymbol(QStringView symbol)
    {
        if (!peek().isSymbol(symbol))
            return false;
        ++m_pos;
        return true;
    }
    void expectWord(QStringView upper)
    {
        if (!acceptWord(upper))
            syntaxError(peek());
    }
    void expectSymbol(QStringView symbol)
    {
        if (!acceptSymbol(symbol))
            syntaxError(peek());
    }


    // A word that names something (not a reserved keyword) or a quoted identifier.
    bool atName(qsizetype ahead = 0) const
    {
        const Token& token = peek(ahead);
        return token.type == Type::QuotedIdentifier || (token.isWord() && !isReservedKeyword(token.upper));
    }
    static TranslatedStatement sql(QString text)
    {
        TranslatedStatement statement;
        statement.sql = std::move(text);
        return statement;
    }

    // ---- statements, control flow and names (tsql_parser.cpp) -------------------

    [[noreturn]] void syntaxError(const Token& token) const;
    QString takeName();
    QStringList takeMultipartName();
    void parseStatementInto(TranslatedBatch& batch, bool firstInBatch);
    void parseIf(TranslatedBatch& batch);
    void parseBranch(TranslatedBatch& batch);
    std::optional<TranslatedStatement> parseStatement(bool firstInBatch);
    TranslatedStatement parseTransaction(const QString& verb);
    TranslatedStatement parseExec();
    bool atStatementEnd() const;
    QString execValue();
    [[noreturn]] static void undeclaredVariable(const Token& token);
    std::optional<TranslatedStatement> parseSetOption();
    TranslatedStatement identityInsert();
    void skipTableHints();
    static QString schemaOf(const QStringList& parts);
    static QString otherDatabase(const QStringList& parts);
    static QString tableName(const QStringList& parts);

    // ---- tables' definitions (tsql_parse_ddl.cpp) -------------------------------

    QString parseCreateTable(bool ifNotExists);
    // IDENTITY(seed, step) of a column; AUTOINCREMENT counts only from 1 upwards by 1.
    struct IdentityRule {
        qint64 seed = 1;
        qint64 step = 1;
        QString type; // the column's declared type
        bool stepped() const { return step != 1 || seed < 1; }
    };
    // What the columns and constraints of a CREATE TABLE declared so far.
    struct TableDefinition {
        QStringList identityColumns;
        IdentityRule identity;
        QStringList keyColumns; // those the PRIMARY KEY names
        int primaryKeys = 0;    // PRIMARY KEY constraints, of columns and of the table
        qsizetype keyDefinition = -1; // the definition that declares the primary key, when not the identity's own
    };
    QString columnOrConstraint(TableDefinition& table, QString& column, bool& declaresKey);
    void keepIdentityAsRowId(const TableDefinition& table, QStringList& definitions) const;
    QString steppedIdentity(const QStringList& parts, const QString& column, const IdentityRule& identity, bool ifNotExists);
    static QString identitySeed(const QStringList& parts, const IdentityRule& identity);
    static QString sequenceOfSchema(const QStringList& parts);
    static QString truncateTable(const QStringList& parts);
    qint64 signedWhole();
    QString tableConstraint(TableDefinition& table, bool& declaresKey);
    static QString columnList(const QStringList& names);
    QString columnType();
    QString parseDropTable(bool ifExists);
    QString parseIfObjectId();

    // ---- writes (tsql_parse_dml.cpp) --------------------------------------------

    TranslatedStatement parseInsert();
    static QString insertedColumn(const QStringList& columns, qsizetype i);
    QString insertedValue(const QString& value, const QString& table, const QStringList& columns, qsizetype i);
    QString insertText(const QString& target, const QString& table, const QStringList& columns, qsizetype& valuesGiven);
    static void checkValueCount(const QStringList& columns, qsizetype values, bool query);
    QString parseUpdate();
    QList<TableRef> statementScope(const QStringList& targetParts, const FromClause* from) const;
    static QString rowidOf(const TableRef& table);
    const TableRef* targetInstance(const QStringList& targetParts, const FromClause& from) const;
    QString parseDelete();

    // ---- queries (tsql_parse_queries.cpp) ---------------------------------------

    struct FromAhead {
        FromClause clause;
        qsizetype keyword = 0; // the position of its FROM
        qsizetype end = 0;     // the position after the clause
    };

    TranslatedStatement parseSelectStatement(ResultColumns* columns = nullptr);
    QString parseQuery(QString* into = nullptr, ResultColumns* columns = nullptr);
    QString parseOrderBy(const ResultColumns* distinct = nullptr);
    static bool inSelectList(const Expr& e, const ResultColumns& columns);
    static void refuseUngroupedColumns(const ResultColumns& columns, const QList<Expr>& groups, bool aggregated);
    void giveUnionOneType(QList<QueryTerm>& terms, ResultColumns* columns);
    QueryTerm parseQueryTerm(QString* into, ResultColumns* columns);
    QString topCount();
    QString parseParenthesisedRest();
    QString selectList(ResultColumns* columns);
    QString selectItem(ResultColumns& columns);
    std::optional<FromAhead> readFromAhead();
    FromAhead readFromAt(qsizetype fromKeyword);
    std::optional<FromClause> takeFrom(std::optional<FromAhead>& ahead);
    FromClause parseFrom();
    QString tableSource(FromClause& from);

    // ---- expressions (tsql_parse_expressions.cpp) -------------------------------

    QStringList expressionList();
    Expr parseExpression();
    Expr parseAnd();
    Expr parseNot();
    static bool needsCollation(const Expr& a, const Expr& b);
    static QString collated(const Expr& e);
    Expr parsePredicate();
    QString askType(const TypeAnswer& question);
    QString declaredType(const TypeAnswer& question);
    bool isIdentityColumn(const QString& table, const QString& column);
    QString numericTypeOf(const Expr& e);
    bool isTextColumn(const Expr& e);
    void compareAsNumber(Expr& text, const Expr& number);
    void compareAsDate(Expr& e, const Expr& other);
    Expr parseAdditive();
    Expr parseMultiplicative();
    bool isMoneyArithmetic(const Expr& a, const Expr& b);
    QString floatArithmeticType(const Expr& a, const Expr& b);
    bool isDateTime(const Expr& e);
    static Expr floatArithmetic(const Expr& a, const Expr& b, const QString& op);
    bool isBigintArithmetic(const Expr& a, const Expr& b);
    QString integerArithmeticType(const Expr& a, const Expr& b);
    static QString integerTypeArgument(const QString& type);
    std::optional<std::pair<int, int>> decimalOperand(const Expr& e, bool& decimal);
    QString decimalArithmeticType(const Expr& a, const Expr& b, QStringView op);
    Expr parseUnary();
    static Expr stringLiteral(const QString& value);
    Expr parsePrimary();
    QString tableOfColumn(const QStringList& parts);
    QString derivedColumnType(const QStringList& parts);
    Expr parseCase();
    // The branches of CASE or the arguments of COALESCE, given one type as SQL Server
    // gives them the number type of highest precedence among them (`highest`, where the
    // translation knows the types): integers beside a decimal, money or float become
    // REALs, a text beside an integer is converted to an int (245 when the branch taken
    // holds no number).
    QStringList ofOneType(const QList<Expr>& branches, QString& highest);

    // ---- function calls (tsql_parse_functions.cpp) ------------------------------

    QString conversion(const Expr& valueExpr, const QString& style, QString* targetType = nullptr);
    QString staticType(const Expr& e);
    static QString replacementOfType(const Expr& replacement, const QString& type);
    static ExprKind kindOfConversion(const QString& call);
    Expr parseCast();
    Expr parseConvert();
    QStringList arguments();
    QList<Expr> argumentExpressions();
    QString datePartArgument();
    [[noreturn]] static void unknownFunction(const QString& name);
    [[noreturn]] static void unknownUserFunction(const QStringList& parts);
    Expr call(const QString& name, const QStringList& args, qsizetype minArgs, qsizetype maxArgs, const QString& display);
    Expr parseIsNull(const QString& display);
    Expr parseAbsolute(const QString& display);
    Expr parseLength(const QString& display);
    Expr parseRound(const QString& display);
    std::optional<int> wholeDigitsOf(const Expr& value);
    static QStringList sqlOf(const QList<Expr>& exprs);
    Expr functionCall(const QStringList& parts);

    QList<Token> m_tokens;
    const TypeLookup* m_types = nullptr;
    QList<TypeAnswer>& m_typeAnswers;
    QList<TableRef> m_scope; // the tables of the query read now, once its FROM clause is read
    // the types of the columns of the tables the batch creates ("table.column", lower
    // case), known before the batch runs; m_createdTable: the table created now
    QHash<QString, QString> m_createdTypes;
    QString m_createdTable;
    QSet<QString> m_selectedIntoTables; // those a SELECT ... INTO of the batch makes (lower case)
    qsizetype m_pos = 0;
    int m_depth = 0;
    int m_aggregates = 0; // the aggregate calls of the select list read now
};

} // namespace data::sqlite::tsql::parsing
