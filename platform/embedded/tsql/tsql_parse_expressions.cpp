// The parser's expressions: operators, comparisons, literals, columns and CASE.

#include "platform/embedded/tsql/tsql_parsing.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace data::sqlite::tsql::parsing {

namespace {

// A GUID written without braces ('6f1e2a3b-aaaa-bbbb-cccc-444455556666').
bool isBareGuidLiteral(const QString& value)
{
    return value.size() == 36 && isGuidLiteral(u'{' + value + u'}');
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

// A text literal compared with `other`, as SQL Server converts it: to a number, a GUID
// or a date when `other` holds one, else the text unchanged.
QString literalFor(const Expr& literal, const Expr& other)
{
    if (other.table.isEmpty()) // the runtime decides by the value
        return u"tsql_literal(" + other.sql + u", " + literal.sql + u')';
    return u"tsql_literal(" + other.sql + u", " + literal.sql + u", " + columnArguments(other) + u')';
}

bool isTextType(const QString& base)
{
    static const QSet<QString> texts = {u"char"_qs, u"varchar"_qs, u"nchar"_qs, u"nvarchar"_qs, u"text"_qs, u"ntext"_qs};
    return texts.contains(base);
}

bool isDateType(const QString& base)
{
    return base == u"datetime" || base == u"smalldatetime" || base == u"date";
}

// The type of a number written in the text: an int, a decimal with the decimals
// written, or a float.
QString typeOfNumberLiteral(const Expr& number)
{
    if (number.whole)
        return u"int"_qs;
    const QString& text = number.sql;
    if (text.contains(u'e', Qt::CaseInsensitive))
        return u"float"_qs;
    const qsizetype point = text.indexOf(u'.');
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'.' || c == u'-'; });
    if (!plain)
        return {};
    return u"decimal(38," + QString::number(point < 0 ? 0 : text.size() - point - 1) + u')';
}

} // namespace

QString scaleOf(const QString& type)
{
    const qsizetype comma = type.indexOf(u',');
    const qsizetype close = type.indexOf(u')');
    return comma < 0 || close < comma ? u"NULL"_qs : type.mid(comma + 1, close - comma - 1).trimmed();
}

QString baseType(const QString& type)
{
    const qsizetype end = type.indexOf(u'(');
    return (end < 0 ? type : type.left(end)).trimmed();
}

bool isFloatType(const QString& type)
{
    const QString base = baseType(type);
    return base == u"float" || base == u"real";
}

QString numberConversion(const QString& value, const QString& type)
{
    static const QSet<QString> integers = {u"int"_qs, u"smallint"_qs, u"tinyint"_qs, u"bigint"_qs, u"bit"_qs};
    static const QSet<QString> numbers = {u"money"_qs, u"smallmoney"_qs, u"decimal"_qs, u"numeric"_qs, u"float"_qs, u"real"_qs};
    const QString base = baseType(type);
    if (integers.contains(base))
        return u"tsql_to_int(" + value + u", " + sqliteString(base) + u')';
    if (numbers.contains(base))
        return u"tsql_to_number(" + value + u", " + sqliteString(base) + u", " + scaleOf(type) + u')';
    return {};
}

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

// A decimal written with more significant digits than SQLite's REAL keeps (15): it is
// passed to the runtime as its text, which keeps it exactly or refuses it.
bool beyondDouble(const QString& number)
{
    if (number.contains(u'e', Qt::CaseInsensitive))
        return false;
    qsizetype digits = 0;
    for (QChar c : number) {
        if (c.isDigit() && (digits > 0 || c != u'0'))
            ++digits;
    }
    return digits > 15;
}

QString bigintMinimumMagnitude()
{
    return u"tsql_to_number('" + BigintMinimumDigits + u"', 'decimal', 0)";
}

bool isDecimalInteger(const Expr& e)
{
    return e.kind == ExprKind::Number && !e.whole && e.sqlType.startsWith(u"decimal(") && e.sqlType.endsWith(u",0)");
}

bool isIntegerLiteral(const Expr& e)
{
    if (e.kind != ExprKind::Number || isDecimalInteger(e))
        return false;
    for (QChar c : e.sql) {
        if (!c.isDigit() && !QStringView(u"-+*% ()").contains(c))
            return false;
    }
    return true;
}

namespace {

// Integer literal arithmetic as SQL Server's ints reckon it: the value when it fits,
// nullopt when it overflows an int or divides by zero (then the runtime's function
// raises the error when the statement runs).
std::optional<qint64> wholeResult(const Expr& left, const Expr& right, QStringView op)
{
    if (!left.whole || !right.whole)
        return std::nullopt;
    const qint64 a = *left.whole;
    const qint64 b = *right.whole;
    qint64 result = 0;
    bool overflow = false;
    if (op == u"+")
        overflow = __builtin_add_overflow(a, b, &result);
    else if (op == u"-")
        overflow = __builtin_sub_overflow(a, b, &result);
    else if (op == u"*")
        overflow = __builtin_mul_overflow(a, b, &result);
    else if (op == u"%" && b != 0 && b != -1)
        result = a % b;
    else if (op == u"%" && b == -1)
        result = 0;
    if (overflow || (op == u"%" && b == 0) || !QStringView(u"+-*%").contains(op))
        return std::nullopt;
    const auto fits = [](qint64 v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (fits(a) && fits(b) && !fits(result))
        return std::nullopt;
    return result;
}

// Whether integer literal arithmetic must go through the runtime's function, which
// raises SQL Server's error for it.
bool failsAsInts(const Expr& left, const Expr& right, QStringView op)
{
    const bool arithmetic = op == u"+" || op == u"-" || op == u"*" || op == u"%";
    return arithmetic && left.whole && right.whole && !wholeResult(left, right, op);
}

} // namespace

namespace {

// SQL Server's precedence of the number types (higher wins); 0 for the others.
int numberRank(const QString& base)
{
    static const QHash<QString, int> ranks = {
        {u"bit"_qs, 1},   {u"tinyint"_qs, 2},    {u"smallint"_qs, 3}, {u"int"_qs, 4},     {u"bigint"_qs, 5},
        {u"smallmoney"_qs, 6}, {u"money"_qs, 7}, {u"decimal"_qs, 8}, {u"numeric"_qs, 8}, {u"real"_qs, 9},
        {u"float"_qs, 10},
    };
    return ranks.value(base);
}

constexpr int HighestIntegerRank = 5;

} // namespace

QStringList Parser::ofOneType(const QList<Expr>& branches, QString& highest)
{
    QStringList types;
    highest.clear();
    for (const Expr& e : branches) {
        const QString type = e.kind == ExprKind::Number ? typeOfNumberLiteral(e) : staticType(e);
        types.append(type);
        if (numberRank(baseType(type)) > numberRank(baseType(highest)))
            highest = type;
    }
    const int rank = numberRank(baseType(highest));
    // a date-time ranks above texts, which are converted to it (241 for one that is no date)
    bool dateTime = false;
    for (qsizetype i = 0; i < branches.size() && rank == 0; ++i) {
        const QString base = baseType(types.at(i));
        dateTime = dateTime || branches.at(i).kind == ExprKind::DateTime || base == u"datetime" || base == u"smalldatetime";
    }
    QStringList texts;
    for (qsizetype i = 0; i < branches.size(); ++i) {
        const Expr& e = branches.at(i);
        const QString base = baseType(types.at(i));
        if (dateTime && (e.kind == ExprKind::String || isTextType(base)))
            texts.append(u"tsql_to_datetime(" + e.sql + u", 'datetime', NULL)");
        else if (rank > HighestIntegerRank && numberRank(base) > 0 && numberRank(base) <= HighestIntegerRank)
            texts.append(u"CAST(" + e.sql + u" AS REAL)");
        else if (rank > 0 && rank <= HighestIntegerRank && (e.kind == ExprKind::String || isTextType(base)))
            texts.append(u"tsql_to_int(" + e.sql + u", 'int')");
        else
            texts.append(e.sql);
    }
    return texts;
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

QString columnArguments(const Expr& column)
{
    return sqliteString(column.table) + u", " + sqliteString(column.column);
}

QStringList Parser::expressionList()
{
    QStringList items;
    do
        items.append(parseExpression().sql);
    while (acceptSymbol(u","));
    return items;
}

Expr Parser::parseExpression()
{
    const DepthGuard guard(m_depth);
    Expr left = parseAnd();
    while (acceptWord(u"OR")) {
        const Expr right = parseAnd();
        left = {wrap(left, PrecOr) + u" OR " + wrap(right, PrecOr), ExprKind::Other, PrecOr};
    }
    return left;
}

Expr Parser::parseAnd()
{
    Expr left = parseNot();
    while (acceptWord(u"AND")) {
        const Expr right = parseNot();
        left = {wrap(left, PrecAnd) + u" AND " + wrap(right, PrecAnd), ExprKind::Other, PrecAnd};
    }
    return left;
}

Expr Parser::parseNot()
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
bool Parser::needsCollation(const Expr& a, const Expr& b)
{
    if (a.kind == ExprKind::Null || b.kind == ExprKind::Null)
        return false;
    if (a.kind == ExprKind::Number || b.kind == ExprKind::Number)
        return false; // a number never compares as text
    const bool column = a.kind == ExprKind::Column || b.kind == ExprKind::Column;
    const bool string = a.kind == ExprKind::String || b.kind == ExprKind::String;
    return !column || string;
}

QString Parser::collated(const Expr& e)
{
    return wrap(e, PrecPrimary) + collate;
}

// The type the lookup gives, without the mark of an identity column; the question and
// its answer stay with the translation, which holds only while the answer does.
QString Parser::askType(const TypeAnswer& question)
{
    QString type = declaredType(question);
    if (type.endsWith(IdentityMark))
        type.chop(IdentityMark.size());
    return type;
}

// Whether the column is its table's identity, which SQL Server numbers itself.
bool Parser::isIdentityColumn(const QString& table, const QString& column)
{
    return declaredType({false, table, column, {}}).endsWith(IdentityMark);
}

QString Parser::declaredType(const TypeAnswer& question)
{
    if (!question.parameter && !m_createdTypes.isEmpty()) {
        const auto created = m_createdTypes.constFind(question.table.toLower() + u'.' + question.name.toLower());
        if (created != m_createdTypes.constEnd())
            return *created;
    }
    if (!m_types)
        return {};
    for (const TypeAnswer& known : m_typeAnswers) {
        if (known.parameter == question.parameter && known.name == question.name && known.table == question.table)
            return known.type;
    }
    TypeAnswer answer = question;
    answer.type = question.parameter ? m_types->parameterType(question.name) : m_types->columnType(question.table, question.name);
    m_typeAnswers.append(answer);
    return answer.type;
}

bool Parser::isTextColumn(const Expr& e)
{
    return e.kind == ExprKind::Column && isTextType(baseType(staticType(e)));
}

// The number type of a number written in the text, a column declared as one or a
// parameter bound as one; empty for anything else.
QString Parser::numericTypeOf(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return typeOfNumberLiteral(e);
    case ExprKind::Column:
        return staticType(e);
    case ExprKind::Parameter:
        return askType({true, {}, e.sql.mid(1), {}});
    default:
        return {};
    }
}

// A text column meeting a number is converted to the number's type, as SQL Server
// converts the side of lower precedence.
void Parser::compareAsNumber(Expr& text, const Expr& number)
{
    const bool textExpression = text.kind == ExprKind::Other && isTextType(baseType(text.sqlType));
    if (!textExpression && !isTextColumn(text))
        return;
    const QString converted = numberConversion(text.sql, numericTypeOf(number));
    if (converted.isEmpty())
        return;
    text = Expr(converted, ExprKind::Other, PrecPrimary);
}

// A text meeting a date column is read as a date, as SQL Server converts the side of
// lower precedence (a text literal is converted by tsql_literal, a date-time
// expression is one already).
void Parser::compareAsDate(Expr& e, const Expr& other)
{
    if (e.kind != ExprKind::Other && e.kind != ExprKind::Column && e.kind != ExprKind::Parameter)
        return;
    if (other.kind != ExprKind::Column || other.table.isEmpty() || !isDateType(baseType(staticType(other))))
        return;
    if (e.kind != ExprKind::Other && !isTextType(baseType(staticType(e))))
        return;
    e = Expr(u"tsql_to_datetime(" + e.sql + u", 'datetime', NULL)", ExprKind::DateTime, PrecPrimary);
}

Expr Parser::parsePredicate()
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
        if (takesTypeOf(right, left)) {
            right.sql = literalFor(right, left);
        } else if (takesTypeOf(left, right)) {
            leftSide.sql = literalFor(left, right);
        } else {
            const Expr original = right;
            compareAsNumber(right, left);
            compareAsNumber(leftSide, original);
            compareAsDate(right, left);
            compareAsDate(leftSide, original);
        }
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
        else
            compareAsDate(low, left);
        if (takesTypeOf(high, left))
            high.sql = literalFor(high, left);
        else
            compareAsDate(high, left);
        Expr number = left;
        compareAsNumber(number, low.kind == ExprKind::String ? high : low);
        const QString subject = needsCollation(left, low) || needsCollation(left, high) ? collated(left) : wrap(number, PrecAdditive);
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
        Expr subjectExpr = left;
        do {
            const Expr item = parseExpression();
            collation = collation || needsCollation(left, item);
            items.append(takesTypeOf(item, left) ? literalFor(item, left) : item.sql);
            if (subjectExpr.kind == ExprKind::Column)
                compareAsNumber(subjectExpr, item);
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        const QString subject = collation ? collated(left) : wrap(subjectExpr, PrecAdditive);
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
Expr Parser::parseAdditive()
{
    Expr left = parseMultiplicative();
    while (true) {
        const Token& op = peek();
        if (!(op.isSymbol(u"+") || op.isSymbol(u"-") || op.isSymbol(u"&") || op.isSymbol(u"|")))
            return left;
        ++m_pos;
        const Expr right = parseMultiplicative();
        if ((op.text == u"+" || op.text == u"-") && !floatArithmeticType(left, right).isEmpty()) {
            left = floatArithmetic(left, right, op.text);
            continue;
        }
        const Expr leftOperand = left;
        const bool numbers = isIntegerLiteral(left) && isIntegerLiteral(right) && !failsAsInts(left, right, op.text);
        // a date-time moved by a number of days stays one, and so does the distance of two
        const bool dates = op.text == u"-" && isDateTime(left) && isDateTime(right);
        const ExprKind kind = (left.kind == ExprKind::DateTime && right.kind == ExprKind::Number) || dates ? ExprKind::DateTime
                                                                                                         : ExprKind::Other;
        const bool money = (op.text == u"+" || op.text == u"-") && isMoneyArithmetic(left, right);
        const bool bigint = !numbers && (op.text == u"+" || op.text == u"-") && isBigintArithmetic(left, right);
        const QString integerType = money || bigint ? QString() : integerArithmeticType(left, right);
        const QString typeArgument = integerTypeArgument(bigint ? u"bigint"_qs : integerType) + u')';
        if (op.text == u"+" && !numbers)
            left = {u"tsql_add(" + left.sql + u", " + right.sql + typeArgument, kind, PrecPrimary};
        else if (op.text == u"-" && !numbers)
            left = {u"tsql_subtract(" + left.sql + u", " + right.sql + typeArgument, kind, PrecPrimary};
        else {
            const std::optional<qint64> whole = wholeResult(left, right, op.text);
            left = {wrap(left, PrecAdditive) + u' ' + op.text + u' ' + wrap(right, PrecMultiplicative),
                    numbers ? ExprKind::Number : ExprKind::Other, PrecAdditive};
            left.whole = whole;
        }
        if (money)
            left.sqlType = u"money"_qs;
        if (dates)
            left.sqlType = u"datetime"_qs;
        if (bigint)
            left.sqlType = u"bigint"_qs;
        if (!integerType.isEmpty())
            left.sqlType = integerType;
        else if (left.sqlType.isEmpty() && (op.text == u"+" || op.text == u"-"))
            left.sqlType = decimalArithmeticType(leftOperand, right, op.text);
    }
}

namespace {

struct DecimalType {
    int precision;
    int scale;
};

constexpr int MaxPrecision = 38;

// "decimal(9,2)" read back; decimal alone is decimal(18,0).
DecimalType decimalTypeOf(const QString& type)
{
    const qsizetype open = type.indexOf(u'(');
    if (open < 0)
        return {18, 0};
    const qsizetype comma = type.indexOf(u',');
    const qsizetype close = type.indexOf(u')');
    if (comma < 0)
        return {type.mid(open + 1, close - open - 1).toInt(), 0};
    return {type.mid(open + 1, comma - open - 1).toInt(), type.mid(comma + 1, close - comma - 1).toInt()};
}

// The result of decimal arithmetic, as SQL Server types it: the precision and scale
// the operation gives, then, beyond 38 digits, the scale cut so that the whole digits
// fit (to 6 decimals at least for a product or quotient).
DecimalType decimalResult(DecimalType a, DecimalType b, QStringView op)
{
    int precision = 0;
    int scale = 0;
    if (op == u"*") {
        precision = a.precision + b.precision + 1;
        scale = a.scale + b.scale;
    } else if (op == u"/") {
        scale = std::max(6, a.scale + b.precision + 1);
        precision = a.precision - a.scale + b.scale + scale;
    } else {
        scale = std::max(a.scale, b.scale);
        precision = std::max(a.precision - a.scale, b.precision - b.scale) + scale + 1;
    }
    if (precision <= MaxPrecision)
        return {precision, scale};
    const int whole = precision - scale;
    if (op == u"+" || op == u"-")
        return {MaxPrecision, std::max(0, MaxPrecision - whole)};
    const int kept = whole < 32 ? MaxPrecision - whole : 6;
    return {MaxPrecision, std::min(scale, std::max(kept, std::min(scale, 6)))};
}

} // namespace

// The decimal type of an operand of decimal arithmetic: a DECIMAL's, a decimal's
// written in the text (its digits and decimals), an integer type's and MONEY's
// digits; nullopt where not known.
std::optional<std::pair<int, int>> Parser::decimalOperand(const Expr& e, bool& decimal)
{
    if (e.kind == ExprKind::Number && !e.whole && e.sqlType.isEmpty()) {
        static const QRegularExpression written(QStringLiteral(R"(^-?0*(\d*)\.(\d*)$)"));
        const QRegularExpressionMatch m = written.match(e.sql);
        if (m.hasMatch()) {
            decimal = true;
            const int scale = int(m.captured(2).size());
            return std::pair(std::max(1, int(m.captured(1).size()) + scale), scale);
        }
    }
    const QString type = staticType(e);
    const QString base = baseType(type);
    static const QHash<QString, int> digits = {
        {u"tinyint"_qs, 3}, {u"smallint"_qs, 5}, {u"int"_qs, 10}, {u"bigint"_qs, 19}, {u"bit"_qs, 1},
    };
    if (base == u"decimal" || base == u"numeric") {
        decimal = true;
        const DecimalType d = decimalTypeOf(type);
        return std::pair(d.precision, d.scale);
    }
    if (base == u"money")
        return std::pair(19, 4);
    if (base == u"smallmoney")
        return std::pair(10, 4);
    if (digits.contains(base))
        return std::pair(digits.value(base), 0);
    return std::nullopt;
}

// The type of `a op b` where one side is a decimal and the other's digits are known:
// "decimal(p,s)"; empty otherwise.
QString Parser::decimalArithmeticType(const Expr& a, const Expr& b, QStringView op)
{
    bool decimal = false;
    const auto x = decimalOperand(a, decimal);
    const auto y = x ? decimalOperand(b, decimal) : std::nullopt;
    if (!y || !decimal)
        return {};
    const DecimalType result = decimalResult({x->first, x->second}, {y->first, y->second}, op);
    return u"decimal(" + QString::number(result.precision) + u',' + QString::number(result.scale) + u')';
}

// The runtime's arithmetic keeps an int's range by its operands' values; the other
// integer types are named to it (", 'smallint'"), or nothing.
QString Parser::integerTypeArgument(const QString& type)
{
    if (type == u"tinyint" || type == u"smallint" || type == u"bigint")
        return u", '" + type + u'\'';
    return {};
}

// Arithmetic on two integer types gives the one of higher precedence (bigint, int,
// smallint, tinyint); empty when either side is no integer type.
QString Parser::integerArithmeticType(const Expr& a, const Expr& b)
{
    static const QStringList ranked = {u"tinyint"_qs, u"smallint"_qs, u"int"_qs, u"bigint"_qs};
    const qsizetype rankA = ranked.indexOf(baseType(staticType(a)));
    if (rankA < 0)
        return {};
    const qsizetype rankB = ranked.indexOf(baseType(staticType(b)));
    if (rankB < 0)
        return {};
    return ranked.at(std::max(rankA, rankB));
}

// BIGINT beside an integer type gives BIGINT, whose range the runtime's integer
// arithmetic then keeps instead of int's.
bool Parser::isBigintArithmetic(const Expr& a, const Expr& b)
{
    const QString typeA = baseType(staticType(a));
    if (typeA == u"bigint")
        return baseType(staticType(b)) != u"money";
    return typeA != u"money" && baseType(staticType(b)) == u"bigint";
}

// A FLOAT or REAL beside any other number (or a text, which converts to it) gives a
// FLOAT: its name, as SQL Server names the operand ("float" or "real"); empty when
// neither side is one, or when the other is a date-time, which ranks higher.
bool Parser::isDateTime(const Expr& e)
{
    return e.kind == ExprKind::DateTime || isDateType(baseType(staticType(e)));
}

QString Parser::floatArithmeticType(const Expr& a, const Expr& b)
{
    const QString typeA = staticType(a);
    const QString typeB = staticType(b);
    if (a.kind == ExprKind::DateTime || b.kind == ExprKind::DateTime || isDateType(baseType(typeA)) || isDateType(baseType(typeB)))
        return {};
    if (isFloatType(typeA))
        return baseType(typeA);
    return isFloatType(typeB) ? baseType(typeB) : QString();
}

Expr Parser::floatArithmetic(const Expr& a, const Expr& b, const QString& op)
{
    Expr result(u"tsql_float(" + a.sql + u", " + b.sql + u", '" + op + u"')", ExprKind::Other, PrecPrimary);
    result.sqlType = u"float"_qs;
    return result;
}

// MONEY beside MONEY or an integer type gives MONEY; beside a decimal or a float it
// does not (those rank higher).
bool Parser::isMoneyArithmetic(const Expr& a, const Expr& b)
{
    const QString typeA = baseType(staticType(a));
    if (typeA.isEmpty())
        return false;
    const QString typeB = baseType(staticType(b));
    static const QSet<QString> integers = {u"int"_qs, u"smallint"_qs, u"tinyint"_qs, u"bigint"_qs};
    const auto money = [](const QString& t) { return t == u"money" || t == u"smallmoney"; };
    return (money(typeA) && (money(typeB) || integers.contains(typeB))) || (money(typeB) && integers.contains(typeA));
}

Expr Parser::parseMultiplicative()
{
    Expr left = parseUnary();
    while (peek().isSymbol(u"*") || peek().isSymbol(u"/") || peek().isSymbol(u"%")) {
        const QString op = take().text;
        const Expr right = parseUnary();
        if (const QString floatType = floatArithmeticType(left, right); !floatType.isEmpty()) {
            if (op == u"%")
                throw TsqlSyntaxError(8117, QStringLiteral("Operand data type %1 is invalid for modulo operator.").arg(floatType));
            left = floatArithmetic(left, right, op);
            continue;
        }
        const Expr leftOperand = left;
        const bool integers = isIntegerLiteral(left) && isIntegerLiteral(right) && !failsAsInts(left, right, op);
        const QString integerType = integerArithmeticType(left, right);
        if (op != u"%" && isMoneyArithmetic(left, right)) {
            // MONEY keeps four decimals at each step: a quotient cut to them, a product rounded
            const QString call = op == u"/" ? u"tsql_divide("_qs : u"tsql_multiply("_qs;
            left = {u"tsql_money(" + call + left.sql + u", " + right.sql + u"), " + QString(op == u"/" ? u"1"_qs : u"0"_qs) + u')',
                    ExprKind::Other, PrecPrimary};
            left.sqlType = u"money"_qs;
        } else if (op == u"/") {
            const bool bigint = isBigintArithmetic(left, right);
            // an integer beyond a BIGINT's reach is a decimal, which divides as one
            const bool decimal = isDecimalInteger(left) || isDecimalInteger(right);
            const QString typeArgument = decimal ? u", 'decimal'"_qs : integerTypeArgument(bigint ? u"bigint"_qs : integerType);
            left = {u"tsql_divide(" + left.sql + u", " + right.sql + typeArgument + u')', ExprKind::Other, PrecPrimary};
            if (bigint)
                left.sqlType = u"bigint"_qs;
        } else if (op == u"*" && !integers && isBigintArithmetic(left, right)) {
            left = {u"tsql_multiply(" + left.sql + u", " + right.sql + u", 'bigint')", ExprKind::Other, PrecPrimary};
            left.sqlType = u"bigint"_qs;
        } else if (op == u"*" && !integers)
            left = {u"tsql_multiply(" + left.sql + u", " + right.sql + integerTypeArgument(integerType) + u')', ExprKind::Other,
                    PrecPrimary};
        else if (op == u"%" && !integers)
            left = {u"tsql_modulo(" + left.sql + u", " + right.sql + u')', ExprKind::Other, PrecPrimary};
        else {
            const std::optional<qint64> whole = wholeResult(left, right, op);
            left = {wrap(left, PrecMultiplicative) + u' ' + op + u' ' + wrap(right, PrecUnary),
                    left.kind == ExprKind::Number && right.kind == ExprKind::Number ? ExprKind::Number : ExprKind::Other,
                    PrecMultiplicative};
            left.whole = whole;
        }
        if (left.sqlType.isEmpty())
            left.sqlType = integerType;
        if (left.sqlType.isEmpty() && op != u"%")
            left.sqlType = decimalArithmeticType(leftOperand, right, op);
    }
    return left;
}

Expr Parser::parseUnary()
{
    const DepthGuard guard(m_depth);
    if (peek().isSymbol(u"-") || peek().isSymbol(u"+") || peek().isSymbol(u"~")) {
        const QString op = take().text;
        const Expr operand = parseUnary();
        // "- -1" must not become "--1", a comment
        const QString operandSql = wrap(operand, PrecUnary);
        const QString sign = operandSql.startsWith(u'-') ? op + u' ' : op;
        if (operand.kind == ExprKind::Number && op != u"~") {
            if (op == u"-" && operand.sql == bigintMinimumMagnitude()) // the one such decimal a BIGINT holds
                return {u"(" + QString::number(INT64_MIN) + u')', ExprKind::Other, PrecPrimary};
            if (op == u"-" && operand.sql.startsWith(LongLiteralCall)) { // its sign in its text, read exactly
                Expr negative(operand);
                const qsizetype digits = LongLiteralCall.size();
                if (negative.sql.at(digits) == u'-')
                    negative.sql.remove(digits, 1);
                else
                    negative.sql.insert(digits, u'-');
                return negative;
            }
            Expr signed_(op == u"-" ? sign + operandSql : operandSql, ExprKind::Number, PrecUnary);
            if (operand.whole)
                signed_.whole = op == u"-" ? -*operand.whole : *operand.whole;
            signed_.sqlType = operand.sqlType;
            return signed_;
        }
        if (op == u"-") {
            // the negative of an integer type keeps its range; a tinyint's is a smallint
            const QString type = baseType(staticType(operand));
            if (type == u"int" || type == u"smallint" || type == u"bigint" || type == u"tinyint") {
                const QString resultType = type == u"tinyint" ? u"smallint"_qs : type;
                Expr negated(u"tsql_negate(" + operand.sql + u", '" + resultType + u"')", ExprKind::Other, PrecPrimary);
                negated.sqlType = resultType;
                return negated;
            }
        }
        Expr signed_(sign + operandSql, ExprKind::Other, PrecUnary);
        if (isFloatType(staticType(operand)))
            signed_.sqlType = u"float"_qs;
        return signed_;
    }
    return parsePrimary();
}

Expr Parser::stringLiteral(const QString& value)
{
    // Identifiers are stored as braced upper-case GUIDs.
    return {sqliteString(isGuidLiteral(value) ? value.toUpper() : value), ExprKind::String, PrecPrimary, value};
}

Expr Parser::parsePrimary()
{
    const Token& token = peek();
    switch (token.type) {
    case Type::Number:
        ++m_pos;
        if (token.text.startsWith(u'0') && peek().isWord() && peek().upper.startsWith(u'X'))
            syntaxError(peek()); // binary literals are not used
    {
        Expr number(token.text, ExprKind::Number, PrecPrimary);
        if (token.text.contains(u'e', Qt::CaseInsensitive)) { // written with an exponent: a float
            number.sqlType = u"float"_qs;
            return number;
        }
        bool whole = false;
        const qint64 value = token.text.toLongLong(&whole);
        if (whole && value >= INT32_MIN && value <= INT32_MAX) {
            number.whole = value;
        } else if (whole) {
            // an integer beyond an int is a decimal constant: a REAL where that keeps it,
            // which then reckons as a decimal, else SQLite's exact integer
            number.sqlType = u"decimal(" + QString::number(token.text.size()) + u",0)";
            if (!beyondDouble(token.text))
                number.sql = token.text + u".0";
        } else if (token.text == BigintMinimumDigits) {
            number.sql = bigintMinimumMagnitude();
            number.sqlType = u"decimal(19,0)"_qs;
        } else if (beyondDouble(token.text)) {
            const qsizetype point = token.text.indexOf(u'.');
            const qsizetype scale = point < 0 ? 0 : token.text.size() - point - 1;
            number.sql = LongLiteralCall + token.text + u"', 'decimal', " + QString::number(scale) + u')';
        }
        return number;
    }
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
                // a subquery used as a value gives at most one row (tsql_single_value)
                const QString query = parseQuery();
                expectSymbol(u")");
                if (query.endsWith(u" LIMIT 1")) // TOP 1
                    return {u'(' + query + u')', ExprKind::Other, PrecPrimary};
                return {u"(WITH tsql_subquery(v) AS (" + query + u") SELECT tsql_single_value(v) FROM tsql_subquery)",
                        ExprKind::Other, PrecPrimary};
            }
            const Expr inner = parseExpression();
            expectSymbol(u")");
            Expr parenthesised(u'(' + inner.sql + u')', inner.kind, PrecPrimary);
            parenthesised.whole = inner.whole;
            parenthesised.sqlType = inner.sqlType;
            return parenthesised;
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
    if (column.table.isEmpty())
        column.sqlType = derivedColumnType(parts);
    return column;
}

// The type of a derived table's column, where its query tells it: the type of the
// expression or the declared type of the column it selects.
QString Parser::derivedColumnType(const QStringList& parts)
{
    const QString& name = parts.constLast();
    for (const TableRef& table : m_scope) {
        if (!table.name.isEmpty() || (parts.size() > 1 && table.alias.compare(parts.at(parts.size() - 2), Qt::CaseInsensitive) != 0))
            continue;
        const ResultColumns& columns = table.derivedColumns;
        for (auto it = columns.expressionTypes.constBegin(); it != columns.expressionTypes.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return *it;
        }
        for (const SelectedColumn& selected : columns.tableColumns) {
            if (selected.name.compare(name, Qt::CaseInsensitive) == 0)
                return askType({false, selected.table, selected.column, {}});
        }
    }
    return {};
}

// The table of the FROM clause that a column names: by its qualifier (alias or table
// name), the only table there, or the only one of its tables that has such a column;
// empty when that is not known.
QString Parser::tableOfColumn(const QStringList& parts)
{
    if (parts.size() == 1 && m_scope.size() == 1)
        return m_scope.constFirst().name;
    if (parts.size() == 1) {
        QString found;
        for (const TableRef& table : m_scope) {
            if (table.name.isEmpty() || askType({false, table.name, parts.constFirst(), {}}).isEmpty())
                continue;
            if (!found.isEmpty())
                return {};
            found = table.name;
        }
        return found;
    }
    const QString& qualifier = parts.at(parts.size() - 2);
    for (const TableRef& table : m_scope) {
        if (table.alias.isEmpty() ? table.name.compare(qualifier, Qt::CaseInsensitive) == 0
                                  : table.alias.compare(qualifier, Qt::CaseInsensitive) == 0)
            return table.name;
    }
    return {};
}

Expr Parser::parseCase()
{
    QString text = u"CASE"_qs;
    if (!peek().isWord(u"WHEN")) {
        const Expr subject = parseExpression();
        text += u' ' + (subject.kind == ExprKind::Column ? subject.sql : collated(subject));
    }
    if (!peek().isWord(u"WHEN"))
        syntaxError(peek());
    QStringList conditions;
    QList<Expr> results;
    while (acceptWord(u"WHEN")) {
        conditions.append(parseExpression().sql);
        expectWord(u"THEN");
        results.append(parseExpression());
    }
    if (acceptWord(u"ELSE"))
        results.append(parseExpression());
    expectWord(u"END");
    QString type;
    const QStringList typed = ofOneType(results, type);
    for (qsizetype i = 0; i < conditions.size(); ++i)
        text += u" WHEN " + conditions.at(i) + u" THEN " + typed.at(i);
    if (typed.size() > conditions.size())
        text += u" ELSE " + typed.constLast();
    Expr result(text + u" END", ExprKind::Other, PrecPrimary);
    result.sqlType = type;
    return result;
}

} // namespace data::sqlite::tsql::parsing
