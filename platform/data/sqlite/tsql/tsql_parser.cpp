#include "platform/data/sqlite/tsql/tsql_parser.h"

#include "platform/data/sqlite/tsql/tsql_lexer.h"

#include <sqlite3.h>

namespace data::sqlite::tsql {

namespace {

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
    // a column of a table of the FROM clause: that table and the column's name
    QString table;
    QString column;
};

// A text that may hold a date ('20240131', '05/03/2024', '31.01.2024 10:15'): written
// into a date column it is read as one (the runtime decides, under the session's
// DATEFORMAT).
bool isDateText(const Expr& e)
{
    if (e.kind != ExprKind::String || e.literal.size() < 6 || !e.literal.front().isDigit())
        return false;
    for (QChar c : e.literal) {
        if (!c.isDigit() && !QStringView(u"-./: T").contains(c))
            return false;
    }
    return true;
}

// A text literal written into a column: the stored form of a date when the column is
// declared as a date (its numeric affinity would turn the text into a number).
QString assignedDate(const Expr& value, const QString& table, const QString& column)
{
    if (!isDateText(value))
        return value.sql;
    return u"tsql_assigned_date(" + sqliteString(table) + u", " + column + u", " + value.sql + u')';
}

// A number written in the text without a decimal point or exponent, or plain
// arithmetic on such numbers.
bool isIntegerLiteral(const Expr& e)
{
    if (e.kind != ExprKind::Number)
        return false;
    for (QChar c : e.sql) {
        if (!c.isDigit() && !QStringView(u"-+*% ()").contains(c))
            return false;
    }
    return true;
}

bool isGuidLiteral(const QString& value)
{
    if (value.size() != 38 || value.front() != u'{' || value.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const QChar c = value.at(i);
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != u'-' : !isxdigit(c.toLatin1()))
            return false;
    }
    return true;
}

// A GUID written without braces ('6f1e2a3b-aaaa-bbbb-cccc-444455556666').
bool isBareGuidLiteral(const QString& value)
{
    return value.size() == 36 && isGuidLiteral(u'{' + value + u'}');
}

QString assignedToColumn(const QString& value, const QString& table, const QString& column)
{
    return u"tsql_assigned(" + sqliteString(table) + u", " + column + u", " + value + u')';
}

// A value written into a column: a date text as above; anything else but NULL, whole
// numbers and braced GUIDs checked against the column (text lengths, numbers written
// as text) and rounded to its scale when the column holds amounts.
QString assignedValue(const Expr& value, const QString& table, const QString& column)
{
    if (isDateText(value))
        return assignedDate(value, table, column);
    const bool needsNoCheck = value.kind == ExprKind::Null || isIntegerLiteral(value)
        || (value.kind == ExprKind::String && isGuidLiteral(value.literal));
    return needsNoCheck ? value.sql : assignedToColumn(value.sql, table, column);
}

// Whether a text literal compared with `other` is converted to the other side's type
// at run time (tsql_literal): against a column, a parameter or a number; against
// another expression (evaluated twice then) only a text that can be read as a date or
// a GUID. Braced GUIDs are written in their stored form already and stay plain, so
// that keys are found by index.
bool takesTypeOf(const Expr& literal, const Expr& other)
{
    if (literal.kind != ExprKind::String || isGuidLiteral(literal.literal))
        return false;
    switch (other.kind) {
    case ExprKind::Column:
    case ExprKind::Parameter:
    case ExprKind::Number:
        return true;
    case ExprKind::String:
    case ExprKind::Null:
        return false;
    default:
        return isDateText(literal) || literal.literal.isEmpty() || isBareGuidLiteral(literal.literal);
    }
}

// The table and column of a column expression, as the runtime's functions take them.
QString columnArguments(const Expr& column)
{
    return sqliteString(column.table) + u", " + sqliteString(column.column);
}

// A text literal compared with `other`, as SQL Server converts it: to a number, a GUID
// or a date when `other` holds one, else the text unchanged.
QString literalFor(const Expr& literal, const Expr& other)
{
    if (other.table.isEmpty()) // the runtime decides by the value
        return u"tsql_literal(" + other.sql + u", " + literal.sql + u')';
    return u"tsql_literal(" + other.sql + u", " + literal.sql + u", " + columnArguments(other) + u')';
}

struct TableRef {
    QString sql;  // the table as SQLite names it
    QString name; // the table's own name (empty for a derived table)
    QString alias;
};

struct FromClause {
    QString sql;
    QList<TableRef> tables;
};

// The result columns of a query's first SELECT, as far as the statement around it cares.
struct ResultColumns {
    QStringList dateTimeColumns; // the names of those that hold date-time expressions
    int count = 0;
    bool starred = false; // "*" or "table.*": the count is not known
};

// One SELECT of a query (a member of a UNION): its text without ORDER BY and LIMIT.
struct QueryTerm {
    QString sql;
    QString limit;
    bool needsWrapping = false; // has its own LIMIT or ORDER BY inside a compound query
};

const QString collate = u" COLLATE PL_CI"_qs;

QString wrap(const Expr& e, int precedence)
{
    return e.precedence < precedence ? u'(' + e.sql + u')' : e.sql;
}

QString canonicalDatePart(const QString& upper)
{
    static const QHash<QString, QString> parts = {
        {u"YEAR"_qs, u"year"_qs},       {u"YY"_qs, u"year"_qs},           {u"YYYY"_qs, u"year"_qs},
        {u"QUARTER"_qs, u"quarter"_qs}, {u"QQ"_qs, u"quarter"_qs},        {u"Q"_qs, u"quarter"_qs},
        {u"MONTH"_qs, u"month"_qs},     {u"MM"_qs, u"month"_qs},          {u"M"_qs, u"month"_qs},
        {u"DAYOFYEAR"_qs, u"dayofyear"_qs}, {u"DY"_qs, u"dayofyear"_qs},  {u"Y"_qs, u"dayofyear"_qs},
        {u"DAY"_qs, u"day"_qs},         {u"DD"_qs, u"day"_qs},            {u"D"_qs, u"day"_qs},
        {u"WEEK"_qs, u"week"_qs},       {u"WK"_qs, u"week"_qs},           {u"WW"_qs, u"week"_qs},
        {u"WEEKDAY"_qs, u"weekday"_qs}, {u"DW"_qs, u"weekday"_qs},        {u"W"_qs, u"weekday"_qs},
        {u"HOUR"_qs, u"hour"_qs},       {u"HH"_qs, u"hour"_qs},           {u"MINUTE"_qs, u"minute"_qs},
        {u"MI"_qs, u"minute"_qs},       {u"N"_qs, u"minute"_qs},          {u"SECOND"_qs, u"second"_qs},
        {u"SS"_qs, u"second"_qs},       {u"S"_qs, u"second"_qs},          {u"MILLISECOND"_qs, u"millisecond"_qs},
        {u"MS"_qs, u"millisecond"_qs},
    };
    return parts.value(upper);
}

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
    explicit Parser(const QString& text) : m_tokens(tokenize(text)) {}

    TranslatedBatch run()
    {
        TranslatedBatch batch;
        bool first = true;
        while (!atEnd()) {
            if (acceptSymbol(u";"))
                continue;
            parseStatementInto(batch, first);
            first = false;
        }
        return batch;
    }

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

    // At the end of the text the server names the last token.
    [[noreturn]] void syntaxError(const Token& token) const
    {
        const Token& shown = token.type == Type::End && m_tokens.size() > 1 ? m_tokens.at(m_tokens.size() - 2) : token;
        if (shown.isWord() && isReservedKeyword(shown.upper))
            throw TsqlSyntaxError(156, QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(shown.text));
        QString text = shown.text;
        if (shown.type == Type::String)
            text = u'\'' + text + u'\'';
        else if (shown.type == Type::Parameter)
            text = u':' + text;
        throw TsqlSyntaxError(170, QStringLiteral("Line %1: Incorrect syntax near '%2'.").arg(shown.line).arg(text));
    }

    // A word that names something (not a reserved keyword) or a quoted identifier.
    bool atName(qsizetype ahead = 0) const
    {
        const Token& token = peek(ahead);
        return token.type == Type::QuotedIdentifier || (token.isWord() && !isReservedKeyword(token.upper));
    }

    QString takeName()
    {
        if (!atName())
            syntaxError(peek());
        return take().text;
    }

    // a.b.c, a..c: the parts, an omitted one empty.
    QStringList takeMultipartName()
    {
        QStringList parts{takeName()};
        while (peek().isSymbol(u".") && (atName(1) || peek(1).isSymbol(u"."))) {
            ++m_pos;
            parts.append(peek().isSymbol(u".") ? QString() : takeName());
        }
        return parts;
    }

    // ---- statements -----------------------------------------------------------

    // A statement, an IF with its branches or a BEGIN ... END block.
    void parseStatementInto(TranslatedBatch& batch, bool firstInBatch)
    {
        const DepthGuard guard(m_depth);
        if (acceptWord(u"IF"))
            return parseIf(batch);
        if (peek().isWord(u"BEGIN") && !peek(1).isWord(u"TRAN") && !peek(1).isWord(u"TRANSACTION")) {
            ++m_pos;
            while (!acceptWord(u"END")) {
                if (atEnd())
                    syntaxError(peek());
                if (!acceptSymbol(u";"))
                    parseStatementInto(batch, false);
            }
            return;
        }
        if (auto statement = parseStatement(firstInBatch))
            batch.append(std::move(*statement));
    }

    // IF condition statement [ELSE statement]: the test jumps past the first branch
    // when the condition is not true, and the end of that branch past the second.
    // The conditions the program writes to drop or create a temporary table stay one
    // statement each.
    void parseIf(TranslatedBatch& batch)
    {
        const qsizetype start = m_pos;
        try {
            batch.append(sql(parseIfObjectId()));
            return;
        } catch (const TsqlSyntaxError&) {
            m_pos = start;
        }
        TranslatedStatement test;
        test.kind = TranslatedStatement::Kind::If;
        test.sql = parseExpression().sql;
        const qsizetype testAt = batch.size();
        batch.append(test);
        parseBranch(batch);
        if (!acceptWord(u"ELSE")) {
            batch[testAt].jump = batch.size();
            return;
        }
        TranslatedStatement jump;
        jump.kind = TranslatedStatement::Kind::Jump;
        const qsizetype jumpAt = batch.size();
        batch.append(jump);
        batch[testAt].jump = batch.size();
        parseBranch(batch);
        batch[jumpAt].jump = batch.size();
    }

    void parseBranch(TranslatedBatch& batch)
    {
        if (atEnd() || peek().isSymbol(u";") || peek().isWord(u"ELSE") || peek().isWord(u"END"))
            syntaxError(peek());
        parseStatementInto(batch, false);
    }

    std::optional<TranslatedStatement> parseStatement(bool firstInBatch)
    {
        const Token& first = peek();
        if (first.isWord(u"SELECT"))
            return parseSelectStatement();
        if (acceptWord(u"INSERT"))
            return parseInsert();
        if (acceptWord(u"UPDATE"))
            return sql(parseUpdate());
        if (acceptWord(u"DELETE"))
            return sql(parseDelete());
        if (acceptWord(u"EXEC") || acceptWord(u"EXECUTE"))
            return parseExec();
        if (acceptWord(u"USE")) {
            TranslatedStatement statement;
            statement.kind = TranslatedStatement::Kind::Use;
            statement.name = takeName();
            return statement;
        }
        if (acceptWord(u"SET"))
            return parseSetOption();
        if (acceptWord(u"CREATE"))
            return sql(parseCreateTable(false));
        if (acceptWord(u"DROP"))
            return sql(parseDropTable(false));
        if (acceptWord(u"BEGIN"))
            return parseTransaction(u"BEGIN"_qs);
        if (acceptWord(u"COMMIT"))
            return parseTransaction(u"COMMIT"_qs);
        if (acceptWord(u"ROLLBACK"))
            return parseTransaction(u"ROLLBACK"_qs);
        if (acceptWord(u"SAVE"))
            return parseTransaction(u"SAVE"_qs);
        if (acceptWord(u"TRUNCATE")) {
            expectWord(u"TABLE");
            return sql(u"DELETE FROM "_qs + tableName(takeMultipartName()));
        }
        if (firstInBatch && atName())
            return parseExec();
        syntaxError(first);
    }

    static TranslatedStatement sql(QString text)
    {
        TranslatedStatement statement;
        statement.sql = std::move(text);
        return statement;
    }

    // BEGIN TRAN[SACTION] [name], COMMIT [TRAN[SACTION] [name] | WORK],
    // ROLLBACK [TRAN[SACTION] [name] | WORK], SAVE TRAN[SACTION] name.
    TranslatedStatement parseTransaction(const QString& verb)
    {
        const bool keyword = acceptWord(u"TRAN") || acceptWord(u"TRANSACTION");
        const bool needsKeyword = verb == u"BEGIN" || verb == u"SAVE";
        if (needsKeyword && !keyword)
            syntaxError(peek());
        TranslatedStatement statement;
        statement.kind = TranslatedStatement::Kind::Transaction;
        statement.name = verb;
        if (!keyword)
            acceptWord(u"WORK");
        else if (atName())
            statement.value = take().text;
        else if (peek().type == Type::Variable)
            undeclaredVariable(peek());
        if (verb == u"SAVE" && statement.value.isEmpty())
            syntaxError(peek());
        return statement;
    }

    TranslatedStatement parseExec()
    {
        TranslatedStatement statement;
        statement.kind = TranslatedStatement::Kind::Exec;
        if (peek().type == Type::Variable)
            syntaxError(peek());
        statement.name = takeMultipartName().constLast();
        if (peek().isSymbol(u";") && peek(1).type == Type::Number)
            m_pos += 2;
        if (atStatementEnd())
            return statement;
        do {
            ExecArgument argument;
            if (peek().type == Type::Variable && peek(1).isSymbol(u"=")) {
                argument.name = take().text.mid(1);
                ++m_pos;
            }
            argument.expression = execValue();
            acceptWord(u"OUTPUT") || acceptWord(u"OUT");
            statement.arguments.append(argument);
        } while (acceptSymbol(u","));
        return statement;
    }

    bool atStatementEnd() const
    {
        const Token& token = peek();
        return token.type == Type::End || token.isSymbol(u";") || (token.isWord() && isReservedKeyword(token.upper));
    }

    QString execValue()
    {
        QString sign;
        if (peek().isSymbol(u"-") || peek().isSymbol(u"+"))
            sign = take().text;
        const Token& token = take();
        if (token.type == Type::Number)
            return sign + token.text;
        if (sign.isEmpty()) {
            if (token.type == Type::String)
                return stringLiteral(token.text).sql;
            if (token.type == Type::Parameter)
                return u':' + token.text;
            if (token.isWord(u"NULL") || token.isWord(u"DEFAULT"))
                return token.upper;
            if (token.isWord() && !isReservedKeyword(token.upper))
                return sqliteString(token.text); // an unquoted word passed as a string
            if (token.type == Type::Variable)
                undeclaredVariable(token);
        }
        syntaxError(token);
    }

    [[noreturn]] static void undeclaredVariable(const Token& token)
    {
        throw TsqlSyntaxError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(token.text));
    }

    std::optional<TranslatedStatement> parseSetOption()
    {
        if (peek().type == Type::Variable)
            undeclaredVariable(peek());
        const Token& option = take();
        if (!option.isWord())
            syntaxError(option);
        const Token& value = take();
        const bool plainValue = value.type == Type::Word || value.type == Type::Number || value.type == Type::String
            || value.type == Type::QuotedIdentifier;
        if (!plainValue)
            syntaxError(value);
        // Settings the session records; those whose default (ON) is how the translations
        // behave anyway; anything else would change the meaning of later statements.
        static const QSet<QString> recorded = {u"DATEFORMAT"_qs, u"LANGUAGE"_qs, u"DATEFIRST"_qs};
        static const QSet<QString> standing = {u"ANSI_NULLS"_qs, u"ANSI_PADDING"_qs, u"ANSI_WARNINGS"_qs,
                                               u"ARITHABORT"_qs, u"CONCAT_NULL_YIELDS_NULL"_qs, u"QUOTED_IDENTIFIER"_qs};
        if (option.upper == u"NOCOUNT" || (standing.contains(option.upper) && value.isWord(u"ON")))
            return std::nullopt;
        if (!recorded.contains(option.upper))
            syntaxError(option);
        TranslatedStatement statement;
        statement.kind = TranslatedStatement::Kind::SetOption;
        statement.name = option.upper;
        statement.value = value.text;
        return statement;
    }

    // INSERT [INTO] t [(columns)] VALUES (...)[, (...)] | SELECT ... | EXEC ... | DEFAULT VALUES
    TranslatedStatement parseInsert()
    {
        acceptWord(u"INTO");
        const QStringList targetParts = takeMultipartName();
        QString target = tableName(targetParts);
        QStringList columns;
        if (peek().isSymbol(u"(") && !peek(1).isWord(u"SELECT")) {
            ++m_pos;
            do
                columns.append(takeName());
            while (acceptSymbol(u","));
            expectSymbol(u")");
            QStringList quoted;
            for (const QString& column : columns)
                quoted.append(sqliteIdentifier(column));
            target += u" (" + quoted.join(u", ") + u')';
        }
        if (acceptWord(u"EXEC") || acceptWord(u"EXECUTE")) {
            TranslatedStatement statement = parseExec();
            statement.insertTarget = target;
            return statement;
        }
        TranslatedStatement statement = sql(insertText(target, targetParts.constLast(), columns));
        statement.insertedSchema = schemaOf(targetParts);
        statement.insertedTable = targetParts.constLast();
        return statement;
    }

    // The target's column a value of an INSERT goes to: by its name when the INSERT
    // lists the columns, else by its position.
    static QString insertedColumn(const QStringList& columns, qsizetype i)
    {
        return i < columns.size() ? sqliteString(columns.at(i)) : QString::number(i);
    }

    // INSERT INTO target [(columns)] with what follows: DEFAULT VALUES, VALUES rows or
    // a query, their values checked as written into the columns of `table`.
    QString insertText(const QString& target, const QString& table, const QStringList& columns)
    {
        const QString insert = u"INSERT INTO " + target + u' ';
        if (acceptWord(u"DEFAULT")) {
            expectWord(u"VALUES");
            return insert + u"DEFAULT VALUES";
        }
        if (acceptWord(u"VALUES")) {
            QStringList rows;
            do {
                expectSymbol(u"(");
                QStringList values;
                do
                    values.append(assignedValue(parseExpression(), table, insertedColumn(columns, values.size())));
                while (acceptSymbol(u","));
                rows.append(u'(' + values.join(u", ") + u')');
                expectSymbol(u")");
            } while (acceptSymbol(u","));
            return insert + u"VALUES " + rows.join(u", ");
        }
        if (!peek().isWord(u"SELECT") && !peek().isSymbol(u"("))
            syntaxError(peek());
        ResultColumns selected;
        const QString rows = parseSelectStatement(&selected).sql;
        const qsizetype count = columns.isEmpty() ? (selected.starred ? 0 : selected.count) : columns.size();
        if (count == 0)
            return insert + rows;
        // the selected values are checked as written ones: through a CTE naming them
        QStringList names;
        QStringList values;
        for (qsizetype i = 0; i < count; ++i) {
            names.append(u"_c" + QString::number(i));
            values.append(assignedToColumn(names.constLast(), table, insertedColumn(columns, i)));
        }
        return u"WITH _sel(" + names.join(u", ") + u") AS (" + rows + u") " + insert + u"SELECT " + values.join(u", ")
            + u" FROM _sel";
    }

    QStringList expressionList()
    {
        QStringList items;
        do
            items.append(parseExpression().sql);
        while (acceptSymbol(u","));
        return items;
    }

    // UPDATE target SET col = expr, ... [FROM ...] [WHERE ...]. A FROM that names the
    // target (by alias, or the one instance of its table) updates those rows only.
    QString parseUpdate()
    {
        if (peek().isWord(u"TOP"))
            syntaxError(peek());
        const QStringList targetParts = takeMultipartName();
        skipTableHints();
        expectWord(u"SET");
        std::optional<FromAhead> ahead = readFromAhead();
        const QList<TableRef> outerScope =
            std::exchange(m_scope, statementScope(targetParts, ahead ? &ahead->clause : nullptr));
        QStringList columnNames;
        QList<Expr> valueExprs;
        do {
            if (peek().type == Type::Variable)
                undeclaredVariable(peek());
            columnNames.append(takeMultipartName().constLast());
            expectSymbol(u"=");
            valueExprs.append(parseExpression());
        } while (acceptSymbol(u","));
        const std::optional<FromClause> from = takeFrom(ahead);
        const QString where = acceptWord(u"WHERE") ? parseExpression().sql : QString();
        m_scope = outerScope;

        const QString target = tableName(targetParts);
        const TableRef* instance = from ? targetInstance(targetParts, *from) : nullptr;
        const QString targetTable = instance ? instance->name : targetParts.constLast();
        QStringList columns;
        QStringList values;
        for (qsizetype i = 0; i < columnNames.size(); ++i) {
            columns.append(sqliteIdentifier(columnNames.at(i)));
            values.append(assignedValue(valueExprs.at(i), targetTable, sqliteString(columnNames.at(i))));
        }
        if (!instance) {
            QStringList assignments;
            for (qsizetype i = 0; i < columns.size(); ++i)
                assignments.append(columns.at(i) + u" = " + values.at(i));
            QString text = u"UPDATE " + target + u" SET " + assignments.join(u", ");
            if (from)
                text += u" FROM " + from->sql;
            if (!where.isEmpty())
                text += u" WHERE " + where;
            return text;
        }
        QStringList assignments;
        QStringList selected{rowidOf(*instance) + u" AS _rid"};
        for (qsizetype i = 0; i < columns.size(); ++i) {
            assignments.append(columns.at(i) + u" = _src._v" + QString::number(i));
            selected.append(values.at(i) + u" AS _v" + QString::number(i));
        }
        QString source = u"SELECT " + selected.join(u", ") + u" FROM " + from->sql;
        if (!where.isEmpty())
            source += u" WHERE " + where;
        return u"UPDATE " + instance->sql + u" AS _tgt SET " + assignments.join(u", ") + u" FROM (" + source
            + u") AS _src WHERE _tgt.rowid = _src._rid";
    }

    // The tables whose columns an UPDATE or DELETE names: those of its FROM clause, and
    // the target when it is a table of its own.
    QList<TableRef> statementScope(const QStringList& targetParts, const FromClause* from) const
    {
        QList<TableRef> tables = from ? from->tables : QList<TableRef>();
        if (!from || !targetInstance(targetParts, *from))
            tables.append({tableName(targetParts), targetParts.constLast(), {}});
        return tables;
    }

    static QString rowidOf(const TableRef& table)
    {
        return (table.alias.isEmpty() ? table.sql : sqliteIdentifier(table.alias)) + u".rowid";
    }

    // The instance of the FROM clause that an UPDATE or DELETE target names, or null when
    // the target is a table of its own (joined to the FROM clause as SQL Server does).
    const TableRef* targetInstance(const QStringList& targetParts, const FromClause& from) const
    {
        const QString& name = targetParts.constLast();
        if (targetParts.size() == 1) {
            for (const TableRef& table : from.tables) {
                if (table.alias.compare(name, Qt::CaseInsensitive) == 0)
                    return &table;
            }
        }
        const TableRef* found = nullptr;
        for (const TableRef& table : from.tables) {
            if (table.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (found)
                throw TsqlSyntaxError(8154, QStringLiteral("The table '%1' is ambiguous.").arg(targetParts.constLast()));
            found = &table;
        }
        return found;
    }

    // DELETE [FROM] target [FROM ...] [WHERE ...]
    QString parseDelete()
    {
        if (peek().isWord(u"TOP"))
            syntaxError(peek());
        acceptWord(u"FROM");
        const QStringList targetParts = takeMultipartName();
        skipTableHints();
        std::optional<FromClause> from;
        if (acceptWord(u"FROM"))
            from = parseFrom();
        const QList<TableRef> outerScope = std::exchange(m_scope, statementScope(targetParts, from ? &*from : nullptr));
        const QString where = acceptWord(u"WHERE") ? parseExpression().sql : QString();
        m_scope = outerScope;
        const QString target = tableName(targetParts);
        if (!from)
            return u"DELETE FROM " + target + (where.isEmpty() ? QString() : u" WHERE " + where);
        QString source = u" FROM " + from->sql + (where.isEmpty() ? QString() : u" WHERE " + where);
        if (const TableRef* instance = targetInstance(targetParts, *from))
            return u"DELETE FROM " + instance->sql + u" WHERE rowid IN (SELECT " + rowidOf(*instance) + source + u')';
        return u"DELETE FROM " + target + u" WHERE EXISTS (SELECT 1" + source + u')';
    }

    // CREATE TABLE name (column type [constraints], ...); #name makes a temporary table.
    QString parseCreateTable(bool ifNotExists)
    {
        expectWord(u"TABLE");
        const QStringList parts = takeMultipartName();
        const bool temporary = parts.constLast().startsWith(u'#');
        expectSymbol(u"(");
        QStringList definitions;
        QStringList identityColumns;
        do {
            const QString definition = columnOrConstraint(identityColumns);
            if (!definition.isEmpty())
                definitions.append(definition);
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        return u"CREATE " + QString(temporary ? u"TEMP "_qs : QString()) + u"TABLE " + QString(ifNotExists ? u"IF NOT EXISTS "_qs : QString())
            + tableName(parts) + u" (" + definitions.join(u", ") + u')';
    }

    // A column (an identity column is the table's rowid, and so its primary key) or a
    // table constraint; empty for a primary key that names the identity column alone.
    QString columnOrConstraint(QStringList& identityColumns)
    {
        if (peek().isWord(u"CONSTRAINT") || peek().isWord(u"PRIMARY") || peek().isWord(u"UNIQUE"))
            return tableConstraint(identityColumns);
        const QString name = takeName();
        const QString type = columnType();
        QString definition = sqliteIdentifier(name) + u' ' + type;
        bool identity = false;
        while (true) {
            if (acceptWord(u"NULL"))
                continue;
            if (acceptWord(u"CONSTRAINT"))
                takeName();
            else if (acceptWord(u"NOT")) {
                expectWord(u"NULL");
                definition += u" NOT NULL";
            } else if (acceptWord(u"PRIMARY")) {
                expectWord(u"KEY");
                acceptWord(u"CLUSTERED") || acceptWord(u"NONCLUSTERED");
                if (!identity)
                    definition += u" PRIMARY KEY";
            } else if (acceptWord(u"UNIQUE")) {
                definition += u" UNIQUE";
            } else if (acceptWord(u"DEFAULT")) {
                definition += u" DEFAULT (" + parsePrimary().sql + u')';
            } else if (acceptWord(u"IDENTITY")) {
                if (acceptSymbol(u"(")) {
                    const Token& seed = take();
                    expectSymbol(u",");
                    const Token& step = take();
                    expectSymbol(u")");
                    if (seed.text != u"1" || step.text != u"1")
                        syntaxError(seed);
                }
                if (type != u"int" && type != u"bigint" && type != u"smallint" && type != u"tinyint")
                    syntaxError(peek());
                definition = sqliteIdentifier(name) + u" INTEGER PRIMARY KEY AUTOINCREMENT"; // the rowid
                identity = true;
                identityColumns.append(name);
            } else if (acceptWord(u"COLLATE")) {
                takeName(); // text columns always get the Polish collation
            } else {
                return definition;
            }
        }
    }

    QString tableConstraint(const QStringList& identityColumns)
    {
        QString text;
        if (acceptWord(u"CONSTRAINT"))
            text = u"CONSTRAINT " + sqliteIdentifier(takeName()) + u' ';
        if (acceptWord(u"PRIMARY")) {
            expectWord(u"KEY");
            text += u"PRIMARY KEY";
        } else {
            expectWord(u"UNIQUE");
            text += u"UNIQUE";
        }
        acceptWord(u"CLUSTERED") || acceptWord(u"NONCLUSTERED");
        expectSymbol(u"(");
        QStringList names;
        do {
            names.append(takeName());
            acceptWord(u"ASC") || acceptWord(u"DESC");
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        if (text.endsWith(u"PRIMARY KEY") && names.size() == 1 && identityColumns.contains(names.constFirst(), Qt::CaseInsensitive))
            return {};
        QStringList columns;
        for (const QString& name : names)
            columns.append(sqliteIdentifier(name));
        return text + u" (" + columns.join(u", ") + u')';
    }

    // The SQL Server type as declared (the backend reads field types from it), with the
    // Polish collation on texts and dates. SQLite's affinity follows from the name:
    // char types are TEXT, int types INTEGER, the others NUMERIC (which keeps GUIDs and
    // ISO dates as text).
    QString columnType()
    {
        const Token& type = take();
        if (!type.isWord())
            syntaxError(type);
        QString declared = type.upper.toLower();
        if (acceptSymbol(u"(")) {
            QStringList sizes;
            do {
                if (acceptWord(u"MAX"))
                    sizes.append(u"max"_qs);
                else if (peek().type == Type::Number)
                    sizes.append(take().text);
                else
                    syntaxError(peek());
            } while (acceptSymbol(u","));
            expectSymbol(u")");
            declared += u'(' + sizes.join(u',') + u')';
        }
        static const QSet<QString> collated = {u"VARCHAR"_qs, u"NVARCHAR"_qs, u"CHAR"_qs, u"NCHAR"_qs, u"TEXT"_qs, u"NTEXT"_qs,
                                               u"UNIQUEIDENTIFIER"_qs, u"DATETIME"_qs, u"SMALLDATETIME"_qs, u"DATE"_qs};
        static const QSet<QString> plain = {u"INT"_qs, u"SMALLINT"_qs, u"TINYINT"_qs, u"BIGINT"_qs, u"BIT"_qs, u"MONEY"_qs,
                                            u"SMALLMONEY"_qs, u"DECIMAL"_qs, u"NUMERIC"_qs, u"FLOAT"_qs, u"REAL"_qs,
                                            u"VARBINARY"_qs, u"BINARY"_qs, u"IMAGE"_qs};
        if (type.upper == u"SYSNAME")
            return u"nvarchar(128)" + collate;
        if (collated.contains(type.upper))
            return declared + collate;
        if (plain.contains(type.upper))
            return withExactAmountAffinity(declared);
        throw TsqlSyntaxError(2715, QStringLiteral("Column, parameter, or variable #1: Cannot find data type %1.").arg(type.text));
    }

    QString parseDropTable(bool ifExists)
    {
        expectWord(u"TABLE");
        const QString name = tableName(takeMultipartName());
        if (peek().isSymbol(u","))
            syntaxError(peek()); // one table a statement
        return u"DROP TABLE " + QString(ifExists ? u"IF EXISTS "_qs : QString()) + name;
    }

    // IF OBJECT_ID('tempdb..#X') IS NOT NULL DROP TABLE #X (also written with
    // "(SELECT OBJECT_ID(...))" and parentheses), and IF OBJECT_ID(...) IS NULL
    // CREATE TABLE: the only conditions the program writes.
    QString parseIfObjectId()
    {
        const Token& ifToken = peek(-1);
        int open = 0;
        while (acceptSymbol(u"(")) {
            ++open;
            acceptWord(u"SELECT");
        }
        if (!acceptWord(u"OBJECT_ID"))
            syntaxError(ifToken);
        expectSymbol(u"(");
        if (peek().type != Type::String)
            syntaxError(peek());
        const QString object = tableName(take().text.split(u'.'));
        expectSymbol(u")");
        while (open > 0 && acceptSymbol(u")"))
            --open;
        expectWord(u"IS");
        const bool exists = acceptWord(u"NOT");
        expectWord(u"NULL");
        for (; open > 0; --open)
            expectSymbol(u")");
        const Token& bodyStart = peek();
        QString text;
        QString expected;
        if (exists && acceptWord(u"DROP")) {
            text = parseDropTable(true);
            expected = u"DROP TABLE IF EXISTS " + object;
        } else if (!exists && acceptWord(u"CREATE")) {
            text = parseCreateTable(true);
            expected = u"CREATE TABLE IF NOT EXISTS " + object + u" (";
            if (text.startsWith(u"CREATE TEMP "))
                expected.insert(7, u"TEMP "_qs);
        }
        if (expected.isEmpty() || !text.startsWith(expected))
            syntaxError(bodyStart);
        if (peek().isWord(u"ELSE"))
            syntaxError(peek());
        return text;
    }

    void skipTableHints()
    {
        if (peek().isWord(u"WITH") && peek(1).isSymbol(u"("))
            ++m_pos;
        else if (!peek().isSymbol(u"("))
            return;
        expectSymbol(u"(");
        do
            takeName();
        while (acceptSymbol(u","));
        expectSymbol(u")");
    }

    // The schema SQLite keeps a table in: temp for #names, the database's for another
    // database's tables, else main.
    static QString schemaOf(const QStringList& parts)
    {
        if (parts.constLast().startsWith(u'#'))
            return u"temp"_qs;
        const QString database = otherDatabase(parts);
        return database.isEmpty() ? u"main"_qs : database;
    }

    // The database a [db.][owner.]name names, unless it is the work database, master or
    // tempdb (whose objects go by their bare names).
    static QString otherDatabase(const QStringList& parts)
    {
        const QString database = parts.size() >= 3 ? parts.at(parts.size() - 3) : QString();
        const QString upper = database.toUpper();
        return upper == u"MASTER" || upper == u"TEMPDB" ? QString() : database;
    }

    // [db.][owner.]name: owner dropped, #temp names kept (they live in the temp schema),
    // master's and tempdb's objects by their bare name, other databases by schema.
    static QString tableName(const QStringList& parts)
    {
        const QString& name = parts.constLast();
        const QString database = otherDatabase(parts);
        if (database.isEmpty() || name.startsWith(u'#'))
            return sqliteIdentifier(name);
        return sqliteIdentifier(database) + u'.' + sqliteIdentifier(name);
    }

    // ---- queries --------------------------------------------------------------

    // A whole SELECT statement: query with ORDER BY, SELECT ... INTO #X made a CREATE.
    // `columns` gets what is known of its result columns.
    TranslatedStatement parseSelectStatement(ResultColumns* columns = nullptr)
    {
        QString into;
        ResultColumns result;
        const QString query = parseQuery(&into, &result);
        if (!into.isEmpty())
            return sql(u"CREATE TEMP TABLE " + into + u" AS " + query);
        TranslatedStatement statement = sql(query);
        statement.dateTimeColumns = result.dateTimeColumns;
        if (columns)
            *columns = std::move(result);
        return statement;
    }

    // `columns` gets what is known of the result columns of the first SELECT.
    QString parseQuery(QString* into = nullptr, ResultColumns* columns = nullptr)
    {
        const DepthGuard guard(m_depth);
        QList<QueryTerm> terms{parseQueryTerm(into, columns)};
        QStringList operators;
        while (true) {
            if (acceptWord(u"UNION"))
                operators.append(acceptWord(u"ALL") ? u"UNION ALL"_qs : u"UNION"_qs);
            else if (acceptWord(u"EXCEPT"))
                operators.append(u"EXCEPT"_qs);
            else if (acceptWord(u"INTERSECT"))
                operators.append(u"INTERSECT"_qs);
            else
                break;
            terms.append(parseQueryTerm(nullptr, nullptr));
        }
        const QString orderBy = acceptWord(u"ORDER") ? parseOrderBy() : QString();
        if (terms.size() == 1) {
            const QueryTerm& term = terms.constFirst();
            QString text = term.sql + orderBy;
            if (!term.limit.isEmpty())
                text += u" LIMIT " + term.limit;
            return text;
        }
        QString text;
        for (qsizetype i = 0; i < terms.size(); ++i) {
            const QueryTerm& term = terms.at(i);
            if (i > 0)
                text += u' ' + operators.at(i - 1) + u' ';
            if (term.needsWrapping || !term.limit.isEmpty())
                text += u"SELECT * FROM (" + term.sql + (term.limit.isEmpty() ? QString() : u" LIMIT " + term.limit) + u')';
            else
                text += term.sql;
        }
        return text + orderBy;
    }

    QString parseOrderBy()
    {
        expectWord(u"BY");
        QStringList items;
        do {
            const Expr e = parseExpression();
            QString item = wrap(e, PrecPrimary) + collate;
            if (acceptWord(u"DESC"))
                item += u" DESC";
            else
                acceptWord(u"ASC");
            items.append(item);
        } while (acceptSymbol(u","));
        return u" ORDER BY " + items.join(u", ");
    }

    QueryTerm parseQueryTerm(QString* into, ResultColumns* columns)
    {
        QueryTerm term;
        if (acceptSymbol(u"(")) {
            term.sql = parseQuery();
            term.needsWrapping = true;
            expectSymbol(u")");
            return term;
        }
        expectWord(u"SELECT");
        const QList<TableRef> outerScope = std::exchange(m_scope, {});
        QString text = u"SELECT "_qs;
        if (acceptWord(u"DISTINCT"))
            text += u"DISTINCT "_qs;
        else
            acceptWord(u"ALL");
        if (acceptWord(u"TOP")) {
            term.limit = acceptSymbol(u"(") ? parseParenthesisedRest() : topCount();
            if (peek().isWord(u"PERCENT") || (peek().isWord(u"WITH") && peek(1).isWord(u"TIES")))
                syntaxError(peek());
        }
        // The select list names the columns of the FROM clause that follows it: that
        // clause is read first, so that the list's columns are known by their tables.
        std::optional<FromAhead> ahead = readFromAhead();
        if (ahead)
            m_scope = ahead->clause.tables;
        text += selectList(columns);
        if (acceptWord(u"INTO")) {
            if (!into)
                syntaxError(peek(-1));
            const QStringList parts = takeMultipartName();
            if (!parts.constLast().startsWith(u'#'))
                syntaxError(peek(-1));
            *into = tableName(parts);
        }
        if (std::optional<FromClause> from = takeFrom(ahead)) {
            text += u" FROM " + from->sql;
            m_scope = std::move(from->tables);
        }
        if (acceptWord(u"WHERE"))
            text += u" WHERE " + parseExpression().sql;
        if (acceptWord(u"GROUP")) {
            expectWord(u"BY");
            QStringList items;
            do {
                const Expr e = parseExpression();
                items.append(e.kind == ExprKind::Column || e.kind == ExprKind::Number ? e.sql : wrap(e, PrecPrimary) + collate);
            } while (acceptSymbol(u","));
            text += u" GROUP BY " + items.join(u", ");
        }
        if (acceptWord(u"HAVING"))
            text += u" HAVING " + parseExpression().sql;
        m_scope = outerScope;
        term.sql = text;
        return term;
    }

    QString topCount()
    {
        const Token& token = take();
        if (token.type == Type::Number || token.type == Type::Parameter)
            return token.type == Type::Parameter ? u':' + token.text : token.text;
        syntaxError(token);
    }

    // The rest of "( expression )" after its opening parenthesis.
    QString parseParenthesisedRest()
    {
        const Expr e = parseExpression();
        expectSymbol(u")");
        return u'(' + e.sql + u')';
    }

    QString selectList(ResultColumns* columns)
    {
        QStringList items;
        ResultColumns result;
        do
            items.append(selectItem(result));
        while (acceptSymbol(u","));
        result.count = int(items.size());
        if (columns)
            *columns = std::move(result);
        return items.join(u", ");
    }

    // One item of a select list; the name of its result column goes to the date-time
    // columns when it is a date-time expression (SQLite names an unnamed one by its text).
    QString selectItem(ResultColumns& columns)
    {
        if (acceptSymbol(u"*")) {
            columns.starred = true;
            return u"*"_qs;
        }
        // table.* (also written "p. *")
        if (atName() && peek(1).isSymbol(u".") && peek(2).isSymbol(u"*")) {
            const QString table = sqliteIdentifier(take().text);
            m_pos += 2;
            columns.starred = true;
            return table + u".*";
        }
        if (peek().type == Type::Variable && peek(1).isSymbol(u"="))
            undeclaredVariable(peek());
        const auto named = [&](const Expr& e, const QString& sqlText, const QString& name) {
            if (e.kind == ExprKind::DateTime)
                columns.dateTimeColumns.append(name);
            return sqlText;
        };
        // Alias = expression
        const bool aliasFirst = (atName() || peek().type == Type::String) && peek(1).isSymbol(u"=");
        if (aliasFirst) {
            const QString alias = take().text;
            ++m_pos;
            const Expr e = parseExpression();
            return named(e, wrap(e, PrecOr) + u" AS " + sqliteIdentifier(alias), alias);
        }
        const Expr e = parseExpression();
        if (acceptWord(u"AS") || atName() || peek().type == Type::String) {
            const Token& alias = take();
            if (alias.type != Type::String && !(alias.type == Type::QuotedIdentifier || (alias.isWord() && !isReservedKeyword(alias.upper))))
                syntaxError(alias);
            return named(e, e.sql + u" AS " + sqliteIdentifier(alias.text), alias.text);
        }
        return named(e, e.sql, e.sql);
    }

    struct FromAhead {
        FromClause clause;
        qsizetype keyword = 0; // the position of its FROM
        qsizetype end = 0;     // the position after the clause
    };

    // The FROM clause of the statement or query read now, read before the list that
    // precedes it (a select list, an UPDATE's assignments); the position stays where it
    // is. Nothing when the list reaches its end without one.
    std::optional<FromAhead> readFromAhead()
    {
        static const QSet<QString> listEnds = {
            u"WHERE"_qs, u"GROUP"_qs, u"HAVING"_qs, u"ORDER"_qs, u"UNION"_qs, u"EXCEPT"_qs, u"INTERSECT"_qs,
            u"SELECT"_qs, u"INSERT"_qs, u"UPDATE"_qs, u"DELETE"_qs, u"IF"_qs, u"ELSE"_qs, u"END"_qs, u"EXEC"_qs,
            u"EXECUTE"_qs, u"SET"_qs, u"BEGIN"_qs, u"COMMIT"_qs, u"ROLLBACK"_qs, u"SAVE"_qs, u"CREATE"_qs,
            u"DROP"_qs, u"TRUNCATE"_qs, u"USE"_qs, u"OPTION"_qs};
        int parentheses = 0;
        int cases = 0;
        for (qsizetype at = m_pos; at < m_tokens.size(); ++at) {
            const Token& token = m_tokens.at(at);
            if (token.type == Type::End || (parentheses == 0 && token.isSymbol(u";")))
                return std::nullopt;
            if (token.isSymbol(u"("))
                ++parentheses;
            else if (token.isSymbol(u")") && --parentheses < 0)
                return std::nullopt;
            if (parentheses > 0 || !token.isWord())
                continue;
            if (token.upper == u"CASE")
                ++cases;
            else if (token.upper == u"END" && cases > 0)
                --cases;
            else if (token.upper == u"FROM" && cases == 0)
                return readFromAt(at);
            else if (cases == 0 && listEnds.contains(token.upper))
                return std::nullopt;
        }
        return std::nullopt;
    }

    FromAhead readFromAt(qsizetype fromKeyword)
    {
        const qsizetype resume = m_pos;
        m_pos = fromKeyword + 1;
        FromAhead ahead{parseFrom(), fromKeyword, 0};
        ahead.end = m_pos;
        m_pos = resume;
        return ahead;
    }

    // FROM ...: the clause read ahead when there is one, else read now.
    std::optional<FromClause> takeFrom(std::optional<FromAhead>& ahead)
    {
        if (!acceptWord(u"FROM"))
            return std::nullopt;
        if (!ahead || ahead->keyword != m_pos - 1)
            return parseFrom();
        m_pos = ahead->end;
        return std::move(ahead->clause);
    }

    FromClause parseFrom()
    {
        FromClause from;
        from.sql = tableSource(from);
        while (true) {
            if (acceptSymbol(u",")) {
                from.sql += u", " + tableSource(from);
                continue;
            }
            QString join;
            bool needsOn = true;
            if (acceptWord(u"INNER")) {
                join = u"INNER JOIN"_qs;
            } else if (acceptWord(u"LEFT")) {
                acceptWord(u"OUTER");
                join = u"LEFT JOIN"_qs;
            } else if (acceptWord(u"RIGHT")) {
                acceptWord(u"OUTER");
                join = u"RIGHT JOIN"_qs;
            } else if (acceptWord(u"FULL")) {
                acceptWord(u"OUTER");
                join = u"FULL JOIN"_qs;
            } else if (acceptWord(u"CROSS")) {
                join = u"CROSS JOIN"_qs;
                needsOn = false;
            } else if (peek().isWord(u"JOIN")) {
                join = u"JOIN"_qs;
            } else {
                return from;
            }
            expectWord(u"JOIN");
            from.sql += u' ' + join + u' ' + tableSource(from);
            if (needsOn) {
                expectWord(u"ON");
                from.sql += u" ON " + parseExpression().sql;
            }
        }
    }

    QString tableSource(FromClause& from)
    {
        const DepthGuard guard(m_depth);
        TableRef table;
        if (acceptSymbol(u"(")) {
            if (peek().isWord(u"SELECT") || peek().isSymbol(u"(")) {
                table.sql = u'(' + parseQuery() + u')';
                expectSymbol(u")");
            } else {
                FromClause inner = parseFrom();
                expectSymbol(u")");
                from.tables.append(inner.tables);
                return u'(' + inner.sql + u')';
            }
        } else {
            const QStringList parts = takeMultipartName();
            table.sql = tableName(parts);
            table.name = parts.constLast();
        }
        skipTableHints();
        if (acceptWord(u"AS") || atName())
            table.alias = takeName();
        skipTableHints();
        from.tables.append(table);
        return table.alias.isEmpty() ? table.sql : table.sql + u' ' + sqliteIdentifier(table.alias);
    }

    // ---- expressions ----------------------------------------------------------

    Expr parseExpression()
    {
        const DepthGuard guard(m_depth);
        Expr left = parseAnd();
        while (acceptWord(u"OR")) {
            const Expr right = parseAnd();
            left = {wrap(left, PrecOr) + u" OR " + wrap(right, PrecOr), ExprKind::Other, PrecOr};
        }
        return left;
    }

    Expr parseAnd()
    {
        Expr left = parseNot();
        while (acceptWord(u"AND")) {
            const Expr right = parseNot();
            left = {wrap(left, PrecAnd) + u" AND " + wrap(right, PrecAnd), ExprKind::Other, PrecAnd};
        }
        return left;
    }

    Expr parseNot()
    {
        const DepthGuard guard(m_depth);
        if (acceptWord(u"NOT")) {
            const Expr operand = parseNot();
            return {u"NOT " + wrap(operand, PrecNot), ExprKind::Other, PrecNot};
        }
        return parsePredicate();
    }

    // Text comparisons follow the Polish case-insensitive collation. A column brings
    // its declared one; anything else (functions, literals on both sides, a literal
    // against a column: dates, GUIDs) gets it written out.
    static bool needsCollation(const Expr& a, const Expr& b)
    {
        if (a.kind == ExprKind::Null || b.kind == ExprKind::Null)
            return false;
        if (a.kind == ExprKind::Number || b.kind == ExprKind::Number)
            return false; // a number never compares as text
        const bool column = a.kind == ExprKind::Column || b.kind == ExprKind::Column;
        const bool string = a.kind == ExprKind::String || b.kind == ExprKind::String;
        return !column || string;
    }

    static QString collated(const Expr& e)
    {
        return wrap(e, PrecPrimary) + collate;
    }

    Expr parsePredicate()
    {
        if (acceptWord(u"EXISTS")) {
            expectSymbol(u"(");
            const QString query = parseQuery();
            expectSymbol(u")");
            return {u"EXISTS (" + query + u')', ExprKind::Other, PrecPrimary};
        }
        const Expr left = parseAdditive();
        static const QHash<QString, QString> comparisons = {
            {u"="_qs, u"="_qs},  {u"<>"_qs, u"<>"_qs}, {u"!="_qs, u"<>"_qs}, {u"<"_qs, u"<"_qs},   {u">"_qs, u">"_qs},
            {u"<="_qs, u"<="_qs}, {u">="_qs, u">="_qs}, {u"!<"_qs, u">="_qs}, {u"!>"_qs, u"<="_qs},
        };
        if (peek().type == Type::Symbol && comparisons.contains(peek().text)) {
            const QString op = comparisons.value(take().text);
            if (peek().isWord(u"ALL") || peek().isWord(u"ANY") || peek().isWord(u"SOME"))
                syntaxError(peek());
            Expr right = parseAdditive();
            Expr leftSide = left;
            if (takesTypeOf(right, left))
                right.sql = literalFor(right, left);
            else if (takesTypeOf(left, right))
                leftSide.sql = literalFor(left, right);
            const QString rightSql = needsCollation(left, right) ? collated(right) : wrap(right, PrecAdditive);
            return {wrap(leftSide, PrecAdditive) + u' ' + op + u' ' + rightSql, ExprKind::Other, PrecPredicate};
        }
        const bool negated = peek().isWord(u"NOT") && (peek(1).isWord(u"BETWEEN") || peek(1).isWord(u"IN") || peek(1).isWord(u"LIKE"));
        if (negated)
            ++m_pos;
        const QString notText = negated ? u"NOT "_qs : QString();
        if (acceptWord(u"BETWEEN")) {
            Expr low = parseAdditive();
            expectWord(u"AND");
            Expr high = parseAdditive();
            if (takesTypeOf(left, low) && takesTypeOf(left, high)) {
                // 'text' BETWEEN a AND b: each bound meets the literal in its own type.
                const QString test = wrap(low, PrecAdditive) + u" <= " + literalFor(left, low) + collate + u" AND "
                    + wrap(high, PrecAdditive) + u" >= " + literalFor(left, high) + collate;
                return {notText + u'(' + test + u')', ExprKind::Other, negated ? PrecNot : PrecPrimary};
            }
            if (takesTypeOf(low, left))
                low.sql = literalFor(low, left);
            if (takesTypeOf(high, left))
                high.sql = literalFor(high, left);
            const QString subject = needsCollation(left, low) || needsCollation(left, high) ? collated(left) : wrap(left, PrecAdditive);
            return {subject + u' ' + notText + u"BETWEEN " + wrap(low, PrecAdditive) + u" AND " + wrap(high, PrecAdditive),
                    ExprKind::Other, PrecPredicate};
        }
        if (acceptWord(u"IN")) {
            expectSymbol(u"(");
            if (peek().isWord(u"SELECT")) {
                const QString query = parseQuery();
                expectSymbol(u")");
                const QString subject = left.kind == ExprKind::Column ? left.sql : collated(left);
                return {subject + u' ' + notText + u"IN (" + query + u')', ExprKind::Other, PrecPredicate};
            }
            QStringList items;
            bool collation = false;
            do {
                const Expr item = parseExpression();
                collation = collation || needsCollation(left, item);
                items.append(takesTypeOf(item, left) ? literalFor(item, left) : item.sql);
            } while (acceptSymbol(u","));
            expectSymbol(u")");
            const QString subject = collation ? collated(left) : wrap(left, PrecAdditive);
            return {subject + u' ' + notText + u"IN (" + items.join(u", ") + u')', ExprKind::Other, PrecPredicate};
        }
        if (acceptWord(u"LIKE")) {
            const Expr pattern = parseAdditive();
            QString call = u"tsql_like(" + left.sql + u", " + pattern.sql;
            if (acceptWord(u"ESCAPE"))
                call += u", " + parseAdditive().sql;
            call += u')';
            return negated ? Expr{u"NOT " + call, ExprKind::Other, PrecNot} : Expr{call, ExprKind::Other, PrecPrimary};
        }
        if (negated)
            syntaxError(peek());
        if (acceptWord(u"IS")) {
            const bool isNot = acceptWord(u"NOT");
            expectWord(u"NULL");
            return {wrap(left, PrecAdditive) + (isNot ? u" IS NOT NULL" : u" IS NULL"), ExprKind::Other, PrecPredicate};
        }
        return left;
    }

    // "+" and "-" decide at run time (text joins, numbers add, dates move by days);
    // between two integers written in the text they stay plain arithmetic.
    Expr parseAdditive()
    {
        Expr left = parseMultiplicative();
        while (true) {
            const Token& op = peek();
            if (!(op.isSymbol(u"+") || op.isSymbol(u"-") || op.isSymbol(u"&") || op.isSymbol(u"|")))
                return left;
            ++m_pos;
            const Expr right = parseMultiplicative();
            const bool numbers = isIntegerLiteral(left) && isIntegerLiteral(right);
            // a date-time moved by a number of days stays one
            const ExprKind kind = left.kind == ExprKind::DateTime && right.kind == ExprKind::Number ? ExprKind::DateTime : ExprKind::Other;
            if (op.text == u"+" && !numbers)
                left = {u"tsql_add(" + left.sql + u", " + right.sql + u')', kind, PrecPrimary};
            else if (op.text == u"-" && !numbers)
                left = {u"tsql_subtract(" + left.sql + u", " + right.sql + u')', kind, PrecPrimary};
            else
                left = {wrap(left, PrecAdditive) + u' ' + op.text + u' ' + wrap(right, PrecMultiplicative),
                        numbers ? ExprKind::Number : ExprKind::Other, PrecAdditive};
        }
    }

    Expr parseMultiplicative()
    {
        Expr left = parseUnary();
        while (peek().isSymbol(u"*") || peek().isSymbol(u"/") || peek().isSymbol(u"%")) {
            const QString op = take().text;
            const Expr right = parseUnary();
            if (op == u"/")
                left = {u"tsql_divide(" + left.sql + u", " + right.sql + u')', ExprKind::Other, PrecPrimary};
            else if (op == u"*" && !(isIntegerLiteral(left) && isIntegerLiteral(right)))
                left = {u"tsql_multiply(" + left.sql + u", " + right.sql + u')', ExprKind::Other, PrecPrimary};
            else if (op == u"%" && !(isIntegerLiteral(left) && isIntegerLiteral(right)))
                left = {u"tsql_modulo(" + left.sql + u", " + right.sql + u')', ExprKind::Other, PrecPrimary};
            else
                left = {wrap(left, PrecMultiplicative) + u' ' + op + u' ' + wrap(right, PrecUnary),
                        left.kind == ExprKind::Number && right.kind == ExprKind::Number ? ExprKind::Number : ExprKind::Other,
                        PrecMultiplicative};
        }
        return left;
    }

    Expr parseUnary()
    {
        const DepthGuard guard(m_depth);
        if (peek().isSymbol(u"-") || peek().isSymbol(u"+") || peek().isSymbol(u"~")) {
            const QString op = take().text;
            const Expr operand = parseUnary();
            // "- -1" must not become "--1", a comment
            const QString operandSql = wrap(operand, PrecUnary);
            const QString sign = operandSql.startsWith(u'-') ? op + u' ' : op;
            if (operand.kind == ExprKind::Number && op != u"~")
                return {op == u"-" ? sign + operandSql : operandSql, ExprKind::Number, PrecUnary};
            return {sign + operandSql, ExprKind::Other, PrecUnary};
        }
        return parsePrimary();
    }

    static Expr stringLiteral(const QString& value)
    {
        // Identifiers are stored as braced upper-case GUIDs.
        return {sqliteString(isGuidLiteral(value) ? value.toUpper() : value), ExprKind::String, PrecPrimary, value};
    }

    Expr parsePrimary()
    {
        const Token& token = peek();
        switch (token.type) {
        case Type::Number:
            ++m_pos;
            if (token.text.startsWith(u'0') && peek().isWord() && peek().upper.startsWith(u'X'))
                syntaxError(peek()); // binary literals are not used
            return {token.text, ExprKind::Number, PrecPrimary};
        case Type::String:
            ++m_pos;
            return stringLiteral(token.text);
        case Type::Parameter:
            ++m_pos;
            return {u':' + token.text, ExprKind::Parameter, PrecPrimary};
        case Type::Variable:
            ++m_pos;
            if (token.text.compare(u"@@IDENTITY", Qt::CaseInsensitive) == 0)
                return {u"tsql_identity()"_qs, ExprKind::Other, PrecPrimary};
            if (token.text.compare(u"@@ROWCOUNT", Qt::CaseInsensitive) == 0)
                return {u"tsql_rowcount()"_qs, ExprKind::Other, PrecPrimary};
            if (token.text.compare(u"@@TRANCOUNT", Qt::CaseInsensitive) == 0)
                return {u"tsql_trancount()"_qs, ExprKind::Other, PrecPrimary};
            if (token.text.startsWith(u"@@"))
                syntaxError(token);
            undeclaredVariable(token);
        case Type::Symbol:
            if (acceptSymbol(u"(")) {
                if (peek().isWord(u"SELECT")) {
                    const QString query = parseQuery();
                    expectSymbol(u")");
                    return {u'(' + query + u')', ExprKind::Other, PrecPrimary};
                }
                const Expr inner = parseExpression();
                expectSymbol(u")");
                return {u'(' + inner.sql + u')', inner.kind, PrecPrimary};
            }
            syntaxError(token);
        case Type::Word:
            if (acceptWord(u"NULL"))
                return {u"NULL"_qs, ExprKind::Null, PrecPrimary};
            if (acceptWord(u"CASE"))
                return parseCase();
            if (acceptWord(u"CURRENT_TIMESTAMP"))
                return {u"tsql_getdate()"_qs, ExprKind::DateTime, PrecPrimary};
            if (acceptWord(u"CAST"))
                return parseCast();
            if (acceptWord(u"CONVERT"))
                return parseConvert();
            if (peek(1).isSymbol(u"(") && (token.upper == u"LEFT" || token.upper == u"RIGHT" || token.upper == u"COALESCE"
                                          || token.upper == u"NULLIF")) {
                ++m_pos;
                return functionCall({token.text});
            }
            break;
        case Type::QuotedIdentifier:
            break;
        case Type::End:
            syntaxError(token);
        }
        const QStringList parts = takeMultipartName();
        if (peek().isSymbol(u"("))
            return functionCall(parts);
        // [[db.]owner.]table.column: the owner and database are dropped, as for tables.
        if (parts.size() > 4 || parts.contains(QString()))
            syntaxError(peek(-1));
        QStringList quoted;
        for (const QString& part : parts.mid(std::max<qsizetype>(parts.size() - 2, 0)))
            quoted.append(sqliteIdentifier(part));
        Expr column(quoted.join(u'.'), ExprKind::Column, PrecPrimary);
        column.table = tableOfColumn(parts);
        column.column = parts.constLast();
        return column;
    }

    // The table of the FROM clause that a column names: by its qualifier (alias or table
    // name), or the only table there; empty when that is not known.
    QString tableOfColumn(const QStringList& parts) const
    {
        if (parts.size() == 1)
            return m_scope.size() == 1 ? m_scope.constFirst().name : QString();
        const QString& qualifier = parts.at(parts.size() - 2);
        for (const TableRef& table : m_scope) {
            if (table.alias.isEmpty() ? table.name.compare(qualifier, Qt::CaseInsensitive) == 0
                                      : table.alias.compare(qualifier, Qt::CaseInsensitive) == 0)
                return table.name;
        }
        return {};
    }

    Expr parseCase()
    {
        QString text = u"CASE"_qs;
        if (!peek().isWord(u"WHEN")) {
            const Expr subject = parseExpression();
            text += u' ' + (subject.kind == ExprKind::Column ? subject.sql : collated(subject));
        }
        if (!peek().isWord(u"WHEN"))
            syntaxError(peek());
        while (acceptWord(u"WHEN")) {
            text += u" WHEN " + parseExpression().sql;
            expectWord(u"THEN");
            text += u" THEN " + parseExpression().sql;
        }
        if (acceptWord(u"ELSE"))
            text += u" ELSE " + parseExpression().sql;
        expectWord(u"END");
        return {text + u" END", ExprKind::Other, PrecPrimary};
    }

    // A target type of CAST/CONVERT: the runtime call that converts `value` to it. A
    // column of amounts turns into text with the decimals its type declares.
    QString conversion(const Expr& valueExpr, const QString& style)
    {
        const QString& value = valueExpr.sql;
        const Token& type = take();
        if (!type.isWord())
            syntaxError(type);
        QString length = u"NULL"_qs;
        QString scale = u"NULL"_qs;
        if (acceptSymbol(u"(")) {
            if (acceptWord(u"MAX")) {
                length = u"-1"_qs;
            } else {
                if (peek().type != Type::Number)
                    syntaxError(peek());
                length = take().text;
                if (length.toLongLong() > 8000 || length.size() > 5)
                    throw TsqlSyntaxError(131, QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed for any data type (8000).")
                                                   .arg(length, type.text));
                if (acceptSymbol(u",")) {
                    if (peek().type != Type::Number)
                        syntaxError(peek());
                    scale = take().text;
                }
            }
            expectSymbol(u")");
        }
        static const QSet<QString> texts = {u"VARCHAR"_qs, u"NVARCHAR"_qs, u"CHAR"_qs, u"NCHAR"_qs, u"SYSNAME"_qs};
        static const QSet<QString> integers = {u"INT"_qs, u"SMALLINT"_qs, u"TINYINT"_qs, u"BIGINT"_qs, u"BIT"_qs};
        static const QSet<QString> numbers = {u"MONEY"_qs, u"SMALLMONEY"_qs, u"DECIMAL"_qs, u"NUMERIC"_qs, u"FLOAT"_qs, u"REAL"_qs};
        static const QSet<QString> dates = {u"DATETIME"_qs, u"SMALLDATETIME"_qs, u"DATE"_qs};
        const QString typeName = sqliteString(type.upper.toLower());
        if (texts.contains(type.upper)) {
            const QString column = valueExpr.table.isEmpty() ? QString() : u", " + columnArguments(valueExpr);
            return u"tsql_to_text(" + value + u", " + typeName + u", " + length + u", " + style + column + u')';
        }
        if (integers.contains(type.upper))
            return u"tsql_to_int(" + value + u", " + typeName + u')';
        if (numbers.contains(type.upper))
            return u"tsql_to_number(" + value + u", " + typeName + u", " + scale + u')';
        if (dates.contains(type.upper))
            return u"tsql_to_datetime(" + value + u", " + typeName + u", " + style + u')';
        if (type.upper == u"UNIQUEIDENTIFIER")
            return u"tsql_to_text(" + value + u", 'uniqueidentifier', 38, NULL)";
        throw TsqlSyntaxError(243, QStringLiteral("Type %1 is not a defined system type.").arg(type.text));
    }

    static ExprKind kindOfConversion(const QString& call)
    {
        return call.startsWith(u"tsql_to_datetime(") ? ExprKind::DateTime : ExprKind::Other;
    }

    Expr parseCast()
    {
        expectSymbol(u"(");
        const Expr value = parseExpression();
        expectWord(u"AS");
        const QString call = conversion(value, u"NULL"_qs);
        expectSymbol(u")");
        return {call, kindOfConversion(call), PrecPrimary};
    }

    Expr parseConvert()
    {
        expectSymbol(u"(");
        const qsizetype typeStart = m_pos;
        // The type comes first; read the value, then come back for the type.
        int depth = 0;
        while (!atEnd() && !(depth == 0 && peek().isSymbol(u","))) {
            if (peek().isSymbol(u"("))
                ++depth;
            else if (peek().isSymbol(u")") && --depth < 0)
                syntaxError(peek());
            ++m_pos;
        }
        expectSymbol(u",");
        const Expr value = parseExpression();
        QString style = u"NULL"_qs;
        if (acceptSymbol(u","))
            style = parseExpression().sql;
        expectSymbol(u")");
        const qsizetype end = m_pos;
        m_pos = typeStart;
        const QString call = conversion(value, style);
        if (!peek().isSymbol(u","))
            syntaxError(peek());
        m_pos = end;
        return {call, kindOfConversion(call), PrecPrimary};
    }

    QStringList arguments()
    {
        expectSymbol(u"(");
        QStringList args;
        if (acceptSymbol(u")"))
            return args;
        args = expressionList();
        expectSymbol(u")");
        return args;
    }

    QString datePartArgument()
    {
        expectSymbol(u"(");
        const Token& part = take();
        const QString canonical = part.isWord() ? canonicalDatePart(part.upper) : QString();
        if (canonical.isEmpty())
            throw TsqlSyntaxError(155, QStringLiteral("'%1' is not a recognized datepart option.").arg(part.text));
        return sqliteString(canonical);
    }

    [[noreturn]] static void unknownFunction(const QString& name)
    {
        throw TsqlSyntaxError(195, QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
    }

    [[noreturn]] static void unknownUserFunction(const QStringList& parts)
    {
        throw TsqlSyntaxError(4121, QStringLiteral("Cannot find either column \"%1\" or the user-defined function or aggregate "
                                                   "\"%2\", or the name is ambiguous.")
                                        .arg(parts.constFirst(), parts.join(u'.')));
    }

    Expr call(const QString& name, const QStringList& args, qsizetype minArgs, qsizetype maxArgs, const QString& display)
    {
        if (args.size() < minArgs || args.size() > maxArgs)
            throw TsqlSyntaxError(174, QStringLiteral("The %1 function requires %2 argument(s).").arg(display).arg(minArgs));
        return {name + u'(' + args.join(u", ") + u')', ExprKind::Other, PrecPrimary};
    }

    // ISNULL(value, replacement) has the type of its first argument: a replacement for
    // a column is converted to the column's declared type (cut to its length, rounded
    // to its scale).
    Expr parseIsNull(const QString& display)
    {
        expectSymbol(u"(");
        QList<Expr> args;
        if (!acceptSymbol(u")")) {
            do
                args.append(parseExpression());
            while (acceptSymbol(u","));
            expectSymbol(u")");
        }
        if (args.size() != 2 || args.at(0).table.isEmpty())
            return call(u"ifnull"_qs, sqlOf(args), 2, 2, display);
        const Expr& value = args.at(0);
        return {u"tsql_isnull(" + value.sql + u", " + args.at(1).sql + u", " + columnArguments(value) + u')', ExprKind::Other,
                PrecPrimary};
    }

    static QStringList sqlOf(const QList<Expr>& exprs)
    {
        QStringList texts;
        for (const Expr& e : exprs)
            texts.append(e.sql);
        return texts;
    }

    Expr functionCall(const QStringList& parts)
    {
        if (parts.size() == 2 && parts.at(0).compare(u"dbo", Qt::CaseInsensitive) == 0)
            return {sqliteIdentifier(parts.at(1)) + u'(' + arguments().join(u", ") + u')', ExprKind::Other, PrecPrimary};
        if (parts.size() != 1)
            unknownUserFunction(parts);
        const QString& display = parts.constFirst();
        const QString name = display.toUpper();

        static const QSet<QString> aggregates = {u"COUNT"_qs, u"SUM"_qs, u"AVG"_qs, u"MIN"_qs, u"MAX"_qs};
        if (aggregates.contains(name)) {
            expectSymbol(u"(");
            // SUM and AVG reckon amounts exactly; AVG of integers is an integer in SQL Server
            QString text = (name == u"AVG" || name == u"SUM" ? u"tsql_" + name.toLower() : name.toLower()) + u'(';
            if (name == u"COUNT" && acceptSymbol(u"*")) {
                text += u'*';
            } else {
                if (acceptWord(u"DISTINCT"))
                    text += u"DISTINCT ";
                else
                    acceptWord(u"ALL");
                const Expr argument = parseExpression();
                // MIN and MAX of text follow the collation like ORDER BY does.
                const bool textOrder = (name == u"MIN" || name == u"MAX") && argument.kind != ExprKind::Column;
                text += textOrder ? collated(argument) : argument.sql;
            }
            expectSymbol(u")");
            return {text + u')', ExprKind::Other, PrecPrimary};
        }
        if (name == u"DATEADD" || name == u"DATEDIFF" || name == u"DATEPART") {
            QStringList args{datePartArgument()};
            while (acceptSymbol(u","))
                args.append(parseExpression().sql);
            expectSymbol(u")");
            const qsizetype count = name == u"DATEPART" ? 2 : 3;
            Expr result = call(u"tsql_" + name.toLower(), args, count, count, display);
            if (name == u"DATEADD")
                result.kind = ExprKind::DateTime;
            return result;
        }
        if (name == u"ISNULL")
            return parseIsNull(display);
        if (name == u"OBJECT_ID") {
            const QStringList args = arguments();
            return call(u"tsql_object_id"_qs, args, 1, 2, display);
        }
        struct Mapping {
            QString sqlite;
            qsizetype minArgs;
            qsizetype maxArgs;
        };
        static const QHash<QString, Mapping> functions = {
            {u"COALESCE"_qs, {u"coalesce"_qs, 2, 64}},
            {u"NULLIF"_qs, {u"nullif"_qs, 2, 2}},
            {u"LEN"_qs, {u"tsql_len"_qs, 1, 1}},
            {u"RTRIM"_qs, {u"rtrim"_qs, 1, 1}}, // SQLite trims blanks only, as SQL Server
            {u"LTRIM"_qs, {u"ltrim"_qs, 1, 1}},
            {u"REPLACE"_qs, {u"tsql_replace"_qs, 3, 3}},
            {u"SUBSTRING"_qs, {u"tsql_substring"_qs, 3, 3}},
            {u"UPPER"_qs, {u"tsql_upper"_qs, 1, 1}},
            {u"LOWER"_qs, {u"tsql_lower"_qs, 1, 1}},
            {u"LEFT"_qs, {u"tsql_left"_qs, 2, 2}},
            {u"RIGHT"_qs, {u"tsql_right"_qs, 2, 2}},
            {u"CHARINDEX"_qs, {u"tsql_charindex"_qs, 2, 3}},
            {u"REPLICATE"_qs, {u"tsql_replicate"_qs, 2, 2}},
            {u"SPACE"_qs, {u"tsql_space"_qs, 1, 1}},
            {u"YEAR"_qs, {u"tsql_year"_qs, 1, 1}},
            {u"MONTH"_qs, {u"tsql_month"_qs, 1, 1}},
            {u"DAY"_qs, {u"tsql_day"_qs, 1, 1}},
            {u"GETDATE"_qs, {u"tsql_getdate"_qs, 0, 0}},
            {u"ABS"_qs, {u"abs"_qs, 1, 1}},
            {u"ROUND"_qs, {u"tsql_round"_qs, 2, 3}},
            {u"FLOOR"_qs, {u"tsql_floor"_qs, 1, 1}},
            {u"CEILING"_qs, {u"tsql_ceiling"_qs, 1, 1}},
            {u"NEWID"_qs, {u"tsql_newid"_qs, 0, 0}},
            {u"CHAR"_qs, {u"char"_qs, 1, 1}},
            {u"ASCII"_qs, {u"unicode"_qs, 1, 1}},
            {u"SCOPE_IDENTITY"_qs, {u"tsql_identity"_qs, 0, 0}},
        };
        const auto found = functions.constFind(name);
        if (found == functions.constEnd())
            unknownFunction(display);
        Expr result = call(found->sqlite, arguments(), found->minArgs, found->maxArgs, display);
        if (name == u"GETDATE")
            result.kind = ExprKind::DateTime;
        return result;
    }

    QList<Token> m_tokens;
    QList<TableRef> m_scope; // the tables of the query read now, once its FROM clause is read
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace

QString sqliteIdentifier(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        throw TsqlSyntaxError(1038, QStringLiteral("An object or column name is missing or empty."));
    bool plain = !name.isEmpty() && !name.at(0).isDigit();
    for (QChar c : name) {
        if (!plain)
            break;
        plain = c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
    }
    if (plain) {
        const QByteArray latin = name.toLatin1();
        plain = sqlite3_keyword_check(latin.constData(), int(latin.size())) == 0 && !isReservedKeyword(name.toUpper());
    }
    if (plain)
        return name;
    QString escaped = name;
    escaped.replace(u'"', u"\"\""_qs);
    return u'"' + escaped + u'"';
}

QString sqliteString(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\'', u"''"_qs);
    // SQL text ends at a NUL character: one inside a string is spelled char(0).
    if (escaped.contains(QChar(0)))
        return u"('" + escaped.replace(QChar(0), u"' || char(0) || '"_qs) + u"')";
    return u'\'' + escaped + u'\'';
}

TranslatedBatch translateBatch(const QString& text)
{
    return Parser(text).run();
}

} // namespace data::sqlite::tsql
