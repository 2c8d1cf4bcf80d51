// The parser's function calls: CAST/CONVERT, aggregates, date functions, ISNULL and the
// functions the runtime provides.

#include "platform/embedded/tsql/tsql_parsing.h"


namespace data::sqlite::tsql::parsing {

namespace {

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

// A value of the MONEY type as the translation knows it: CAST/CONVERT to MONEY.
bool isMoneyConversion(const QString& sql)
{
    return sql.startsWith(u"tsql_to_number(") && (sql.contains(u", 'money', ") || sql.contains(u", 'smallmoney', "));
}

// Where a call's argument that starts at `start` ends: the index of the "," or ")"
// after it; -1 when none does.
qsizetype endOfArgument(const QString& sql, qsizetype start)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = start; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'(')
            ++depth;
        else if ((c == u')' || c == u',') && depth == 0)
            return i;
        else if (c == u')')
            --depth;
    }
    return -1;
}

// The arguments after a conversion's value (", 'decimal', 3, 16)") name a decimal or money.
bool convertsToExactType(QStringView rest)
{
    for (const char* type : {", 'decimal', ", ", 'numeric', ", ", 'money', ", ", 'smallmoney', "}) {
        if (rest.startsWith(QLatin1String(type)))
            return true;
    }
    return false;
}

// A value converted to text that is itself a conversion to a decimal or money (and
// the long literal that one converts): those give their exact text, which only a
// conversion reads (tsql_to_exact_number), so that no REAL stands between the
// decimal's digits and the text. Anything else is left as it is.
QString readExactly(const QString& sql)
{
    static const QString call = u"tsql_to_number("_qs;
    if (!sql.startsWith(call))
        return sql;
    const qsizetype end = endOfArgument(sql, call.size());
    qsizetype close = end;
    while (close >= 0 && sql.at(close) == u',')
        close = endOfArgument(sql, close + 1);
    // the call is the whole value: nothing reckons on what it gives
    if (close != sql.size() - 1 || !convertsToExactType(QStringView(sql).sliced(end)))
        return sql;
    return u"tsql_to_exact_number(" + readExactly(sql.sliced(call.size(), end - call.size())) + sql.sliced(end);
}

} // namespace

// A target type of CAST/CONVERT: the runtime call that converts `value` to it. A
// column of amounts turns into text with the decimals its type declares.
QString Parser::conversion(const Expr& valueExpr, const QString& style, QString* targetType)
{
    const QString& value = valueExpr.sql;
    Token type = take();
    if (!type.isWord())
        syntaxError(type);
    if (type.upper == u"INTEGER") // SQL Server's other name of int
        type.upper = u"INT"_qs;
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
    if (targetType) {
        *targetType = type.upper.toLower();
        if (length != u"NULL")
            *targetType += u'(' + length + (scale != u"NULL" ? u',' + scale : QString()) + u')';
    }
    const QString column = valueExpr.table.isEmpty() ? QString() : u", " + columnArguments(valueExpr);
    if (texts.contains(type.upper)) {
        // a decimal, written in the text or reckoned, shows the decimals of its type
        QString source = column;
        bool decimal = false;
        if (const auto digits = source.isEmpty() ? decimalOperand(valueExpr, decimal) : std::nullopt; decimal)
            source = u", " + QString::number(digits->second);
        return u"tsql_to_text(" + readExactly(value) + u", " + typeName + u", " + length + u", " + style + source + u')';
    }
    // money turns into an integer rounded, other numbers cut
    if (integers.contains(type.upper) && isMoneyConversion(value))
        return u"tsql_to_int(tsql_round(" + value + u", 0), " + typeName + u')';
    const QString valueType = baseType(staticType(valueExpr));
    const bool dateTime = valueExpr.kind == ExprKind::DateTime || valueType == u"datetime" || valueType == u"smalldatetime";
    if (integers.contains(type.upper) && dateTime)
        return u"tsql_to_int(" + value + u", " + typeName + u", 'datetime')"; // its days
    if (integers.contains(type.upper))
        return u"tsql_to_int(" + value + u", " + typeName + column + u')';
    if ((type.upper == u"FLOAT" || type.upper == u"REAL") && dateTime)
        return u"tsql_to_number(" + value + u", " + typeName + u", 'datetime')"; // its days and the part of its day
    const bool decimal = type.upper == u"DECIMAL" || type.upper == u"NUMERIC";
    if (decimal && length != u"NULL") // the digits DECIMAL(p,s) holds
        return u"tsql_to_number(" + value + u", " + typeName + u", " + scale + u", " + length + u')';
    if (numbers.contains(type.upper))
        return u"tsql_to_number(" + value + u", " + typeName + u", " + scale + u')';
    if (dates.contains(type.upper))
        return u"tsql_to_datetime(" + value + u", " + typeName + u", " + style + u')';
    if (type.upper == u"UNIQUEIDENTIFIER")
        return u"tsql_to_text(" + value + u", 'uniqueidentifier', 38, NULL)";
    throw TsqlSyntaxError(243, QStringLiteral("Type %1 is not a defined system type.").arg(type.text));
}

ExprKind Parser::kindOfConversion(const QString& call)
{
    return call.startsWith(u"tsql_to_datetime(") ? ExprKind::DateTime : ExprKind::Other;
}

Expr Parser::parseCast()
{
    expectSymbol(u"(");
    const Expr value = parseExpression();
    expectWord(u"AS");
    QString type;
    const QString call = conversion(value, u"NULL"_qs, &type);
    expectSymbol(u")");
    Expr result(call, kindOfConversion(call), PrecPrimary);
    result.sqlType = type;
    return result;
}

Expr Parser::parseConvert()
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
    QString type;
    const QString call = conversion(value, style, &type);
    if (!peek().isSymbol(u","))
        syntaxError(peek());
    m_pos = end;
    Expr result(call, kindOfConversion(call), PrecPrimary);
    result.sqlType = type;
    return result;
}

QStringList Parser::arguments()
{
    expectSymbol(u"(");
    QStringList args;
    if (acceptSymbol(u")"))
        return args;
    args = expressionList();
    expectSymbol(u")");
    return args;
}

// The parenthesised arguments of a call, as expressions.
QList<Expr> Parser::argumentExpressions()
{
    expectSymbol(u"(");
    QList<Expr> args;
    if (acceptSymbol(u")"))
        return args;
    do
        args.append(parseExpression());
    while (acceptSymbol(u","));
    expectSymbol(u")");
    return args;
}

QString Parser::datePartArgument()
{
    expectSymbol(u"(");
    const Token& part = take();
    const QString canonical = part.isWord() ? canonicalDatePart(part.upper) : QString();
    if (canonical.isEmpty())
        throw TsqlSyntaxError(155, QStringLiteral("'%1' is not a recognized datepart option.").arg(part.text));
    return sqliteString(canonical);
}

void Parser::unknownFunction(const QString& name)
{
    throw TsqlSyntaxError(195, QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
}

void Parser::unknownUserFunction(const QStringList& parts)
{
    throw TsqlSyntaxError(4121, QStringLiteral("Cannot find either column \"%1\" or the user-defined function or aggregate "
                                               "\"%2\", or the name is ambiguous.")
                                    .arg(parts.constFirst(), parts.join(u'.')));
}

Expr Parser::call(const QString& name, const QStringList& args, qsizetype minArgs, qsizetype maxArgs, const QString& display)
{
    if (args.size() < minArgs || args.size() > maxArgs)
        throw TsqlSyntaxError(174, QStringLiteral("The %1 function requires %2 argument(s).").arg(display).arg(minArgs));
    return {name + u'(' + args.join(u", ") + u')', ExprKind::Other, PrecPrimary};
}

// ISNULL(value, replacement) has the type of its first argument: a replacement for
// a column is converted to the column's declared type (cut to its length, rounded
// to its scale).
Expr Parser::parseIsNull(const QString& display)
{
    const QList<Expr> args = argumentExpressions();
    if (args.size() == 2 && args.at(0).table.isEmpty()) {
        const QString type = staticType(args.at(0));
        const QString replacement = replacementOfType(args.at(1), type);
        if (!replacement.isEmpty()) {
            Expr result(u"ifnull(" + args.at(0).sql + u", " + replacement + u')', ExprKind::Other, PrecPrimary);
            result.sqlType = type;
            return result;
        }
    }
    if (args.size() != 2 || args.at(0).table.isEmpty())
        return call(u"ifnull"_qs, sqlOf(args), 2, 2, display);
    const Expr& value = args.at(0);
    Expr result(u"tsql_isnull(" + value.sql + u", " + args.at(1).sql + u", " + columnArguments(value) + u')', ExprKind::Other,
                PrecPrimary);
    result.sqlType = staticType(value);
    return result;
}

// The type of an expression where the translation knows it: a conversion's, money
// arithmetic's, an integer's written in the text, a column's declared one, a
// parameter's; empty otherwise.
QString Parser::staticType(const Expr& e)
{
    if (!e.sqlType.isEmpty())
        return e.sqlType;
    if (e.whole)
        return u"int"_qs;
    if (e.kind == ExprKind::Column && !e.table.isEmpty())
        return askType({false, e.table, e.column, {}});
    if (e.kind == ExprKind::Parameter)
        return askType({true, {}, e.sql.mid(1), {}});
    return {};
}

// ISNULL's replacement converted to the type of its first argument: a number type,
// or a text cut to its length; empty when the type is neither.
QString Parser::replacementOfType(const Expr& replacement, const QString& type)
{
    if (replacement.kind == ExprKind::Null)
        return {};
    if (const QString number = numberConversion(replacement.sql, type); !number.isEmpty())
        return number;
    static const QSet<QString> texts = {u"varchar"_qs, u"nvarchar"_qs, u"char"_qs, u"nchar"_qs};
    const QString base = baseType(type);
    if (!texts.contains(base) || !type.contains(u'('))
        return {};
    const QString length = type.mid(base.size() + 1).chopped(1);
    return u"tsql_to_text(" + replacement.sql + u", " + sqliteString(base) + u", " + (length == u"max" ? u"-1"_qs : length)
        + u", NULL)";
}

QStringList Parser::sqlOf(const QList<Expr>& exprs)
{
    QStringList texts;
    for (const Expr& e : exprs)
        texts.append(e.sql);
    return texts;
}

// ABS of an integer type keeps its type and range (the int minimum has no positive
// int); of other numbers it is SQLite's own.
Expr Parser::parseAbsolute(const QString& display)
{
    const QList<Expr> args = argumentExpressions();
    Expr result = call(u"abs"_qs, sqlOf(args), 1, 1, display);
    static const QSet<QString> integers = {u"tinyint"_qs, u"smallint"_qs, u"int"_qs, u"bigint"_qs};
    const QString type = baseType(staticType(args.constFirst()));
    if (integers.contains(type)) {
        result.sql = u"tsql_abs(" + args.constFirst().sql + u", '" + type + u"')";
        result.sqlType = type;
    }
    return result;
}

// LEN of a date-time counts the text it converts to (style 0, "Jan 31 2024 12:00AM").
Expr Parser::parseLength(const QString& display)
{
    const QList<Expr> args = argumentExpressions();
    Expr result = call(u"tsql_len"_qs, sqlOf(args), 1, 1, display);
    const Expr& value = args.constFirst();
    const QString type = baseType(staticType(value));
    if (value.kind == ExprKind::DateTime || type == u"datetime" || type == u"smalldatetime")
        result.sql = u"tsql_len(tsql_to_text(" + value.sql + u", 'varchar', 30, 0))";
    return result;
}

// ROUND keeps its argument's type: a decimal whose whole digits the rounding would
// add to beyond its precision overflows (ROUND(748.58, -3)). The digits a decimal
// written in the text or a DECIMAL(p,s) holds before its point go to the runtime.
Expr Parser::parseRound(const QString& display)
{
    QList<Expr> args = argumentExpressions();
    QStringList texts = sqlOf(args);
    if (args.size() == 2 || args.size() == 3) {
        if (const std::optional<int> digits = wholeDigitsOf(args.constFirst())) {
            if (texts.size() == 2)
                texts.append(u"0"_qs);
            texts.append(QString::number(*digits));
        }
    }
    return call(u"tsql_round"_qs, texts, 2, 4, display);
}

// The digits before the point that a decimal's type holds: p - s of DECIMAL(p,s), as
// many as written for a decimal written in the text; nullopt where not known.
std::optional<int> Parser::wholeDigitsOf(const Expr& value)
{
    bool decimal = false;
    const auto type = decimalOperand(value, decimal);
    if (!type || !decimal)
        return std::nullopt;
    return std::max(1, type->first - type->second);
}

Expr Parser::functionCall(const QStringList& parts)
{
    if (parts.size() == 2 && parts.at(0).compare(u"dbo", Qt::CaseInsensitive) == 0)
        return {sqliteIdentifier(parts.at(1)) + u'(' + arguments().join(u", ") + u')', ExprKind::Other, PrecPrimary};
    if (parts.size() != 1)
        unknownUserFunction(parts);
    const QString& display = parts.constFirst();
    const QString name = upperCase(display);

    static const QSet<QString> aggregates = {u"COUNT"_qs, u"SUM"_qs, u"AVG"_qs, u"MIN"_qs, u"MAX"_qs};
    if (aggregates.contains(name)) {
        ++m_aggregates;
        expectSymbol(u"(");
        // SUM and AVG reckon amounts exactly; AVG of integers is an integer in SQL Server
        QString function = name == u"AVG" || name == u"SUM" ? u"tsql_" + name.toLower() : name.toLower();
        QString text;
        QString type;
        if (name == u"COUNT" && acceptSymbol(u"*")) {
            text = u"*"_qs;
        } else {
            if (acceptWord(u"DISTINCT"))
                text = u"DISTINCT "_qs;
            else
                acceptWord(u"ALL");
            const Expr argument = parseExpression();
            // MIN and MAX of text follow the collation like ORDER BY does.
            const bool textOrder = (name == u"MIN" || name == u"MAX") && argument.kind != ExprKind::Column;
            text += textOrder ? collated(argument) : argument.sql;
            if (name != u"COUNT") // SUM, AVG, MIN and MAX keep their argument's type
                type = staticType(argument);
            if (name == u"SUM" && baseType(type) == u"bigint")
                function = u"tsql_sum_bigint"_qs;
            if ((name == u"SUM" || name == u"AVG") && isFloatType(type)) {
                function = u"tsql_" + name.toLower() + u"_float";
                type = u"float"_qs;
            }
        }
        expectSymbol(u")");
        Expr result(function + u'(' + text + u')', ExprKind::Other, PrecPrimary);
        result.sqlType = type;
        return result;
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
    if (name == u"ABS")
        return parseAbsolute(display);
    if (name == u"LEN")
        return parseLength(display);
    if (name == u"ROUND")
        return parseRound(display);
    if (name == u"COALESCE") {
        QString type;
        Expr result = call(u"coalesce"_qs, ofOneType(argumentExpressions(), type), 2, 64, display);
        result.sqlType = type;
        return result;
    }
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
        {u"NULLIF"_qs, {u"nullif"_qs, 2, 2}},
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
        {u"FLOOR"_qs, {u"tsql_floor"_qs, 1, 1}},
        {u"CEILING"_qs, {u"tsql_ceiling"_qs, 1, 1}},
        {u"NEWID"_qs, {u"tsql_newid"_qs, 0, 0}},
        {u"SUSER_SNAME"_qs, {u"suser_sname"_qs, 0, 0}},
        {u"IS_SRVROLEMEMBER"_qs, {u"is_srvrolemember"_qs, 1, 1}},
        {u"CHAR"_qs, {u"char"_qs, 1, 1}},
        {u"ASCII"_qs, {u"unicode"_qs, 1, 1}},
        {u"SCOPE_IDENTITY"_qs, {u"tsql_identity"_qs, 0, 0}},
    };
    const auto found = functions.constFind(name);
    if (found == functions.constEnd())
        unknownFunction(display);
    Expr result = call(found->sqlite, arguments(), found->minArgs, found->maxArgs, display);
    static const QSet<QString> texts = {u"RTRIM"_qs, u"LTRIM"_qs,  u"REPLACE"_qs,   u"SUBSTRING"_qs, u"UPPER"_qs,
                                        u"LOWER"_qs, u"LEFT"_qs,   u"RIGHT"_qs,     u"REPLICATE"_qs, u"SPACE"_qs};
    if (name == u"GETDATE")
        result.kind = ExprKind::DateTime;
    else if (texts.contains(name))
        result.sqlType = u"varchar"_qs;
    return result;
}

} // namespace data::sqlite::tsql::parsing
