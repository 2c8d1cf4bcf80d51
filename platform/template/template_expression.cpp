/*
 * Evaluates the expressions embedded in template texts. A recursive-descent Parser turns text into
 * a tree of ExprNode subclasses, and each node's eval computes a value against an
 * EvaluationContext that supplies variables and data-set fields. The helpers convert QVariants
 * among integer, amount, float, date, text and bool, and arithmetic widens mixed operands to the
 * wider kind. Aggregate objects are owned by AggregateCall nodes; Expression::contents hands them
 * out so the caller can feed rows through add and reset, while eval only reads the total.
 * compileText splits a text into literal and expression parts with an optional '#' format, which
 * formatNumberValue and formatDateTimeValue render.
 */
#include "platform/template/template_expression.h"

#include "platform/data/field_type.h"
#include "platform/format/value_format.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace templates {

// ---- values -----------------------------------------------------------------

namespace {

// Ordered from narrowest to widest: widest() takes std::max of two kinds, so Integer < Amount <
// Float decides the result kind of mixed arithmetic. For example, Integer with Amount gives
// Amount.
enum class NumberKind { None, Integer, Amount, Float };

// Maps the value's type through data::convert::typeKind. Anything that is not an integer, float or
// currency is None, including text, dates and bool.
NumberKind numberKind(const QVariant& v) {
    switch (data::convert::typeKind(v.typeId())) {
    case data::convert::ValueKind::Integer:
        return NumberKind::Integer;
    case data::convert::ValueKind::Float:
        return NumberKind::Float;
    case data::convert::ValueKind::Currency:
        return NumberKind::Amount;
    default:
        return NumberKind::None;
    }
}

bool isText(const QVariant& v) {
    return v.metaType().id() == QMetaType::QString;
}

bool isDate(const QVariant& v) {
    const data::convert::ValueKind kind = data::convert::typeKind(v.typeId());
    return kind == data::convert::ValueKind::Date || kind == data::convert::ValueKind::DateTime;
}

// Accepts QDate, QDateTime, numbers read as fractional day numbers, and text in the server form.
// Any other value yields an invalid QDateTime, which callers test with isValid.
QDateTime toDateTime(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (numberKind(v) != NumberKind::None) {  // a day number: days since 1899-12-30
        const double days = formats::toDouble(v);
        // The fraction of a day becomes milliseconds. For example, 1.5 days adds 129600000 ms,
        // giving noon of the day after the epoch day.
        return QDate(1899, 12, 30).startOfDay().addMSecs(qint64(std::llround(days * 86400000.0)));
    }
    if (v.metaType().id() == QMetaType::QString) {  // a date as the server writes it: "2024-03-15 08:30:00.000"
        const QString text = v.toString().trimmed();
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        // mid(11, 8) skips the separator at index 10. A missing or bad time part falls back to
        // midnight below; a bad date part gives an invalid result.
        const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (day.isValid())
            return QDateTime(day, time.isValid() ? time : QTime(0, 0));
    }
    return {};
}

// The inverse of the day-number branch of toDateTime: milliseconds from the epoch day divided by
// the milliseconds in a day. Noon one day later gives 1.5.
double daysOf(const QDateTime& dt) {
    return double(QDate(1899, 12, 30).startOfDay().msecsTo(dt)) / 86400000.0;
}

double toFloat(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (numberKind(v) != NumberKind::None)
        return formats::toDouble(v);
    if (isDate(v))
        return daysOf(toDateTime(v));
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    QString text = v.toString().trimmed();
    return text.replace(u',', u'.').toDouble();
}

// Integers and amounts convert directly. Everything else goes through toFloat and is truncated
// toward zero, so 2.9 gives 2 and -2.9 gives -2. Non-finite or too large doubles give 0 instead of
// an out-of-range cast.
qint64 toInteger(const QVariant& v) {
    if (numberKind(v) == NumberKind::Integer)
        return v.toLongLong();
    if (numberKind(v) == NumberKind::Amount)
        return v.value<Currency>().truncatedUnits();
    const double d = toFloat(v);
    return std::isfinite(d) && std::abs(d) < 9e18 ? qint64(std::trunc(d)) : 0;
}

// Integers become whole units through Currency::fromUnits, and other values are rounded to the
// currency scale. Values outside the bounds become a default Currency instead of overflowing.
Currency toAmount(const QVariant& v) {
    if (numberKind(v) == NumberKind::Amount)
        return v.value<Currency>();
    if (numberKind(v) == NumberKind::Integer) {
        const qint64 units = v.toLongLong();
        return std::abs(units) < 900000000000000LL ? Currency::fromUnits(units) : Currency{};
    }
    const double d = toFloat(v);
    return std::isfinite(d) && std::abs(d) < 9e14 ? Currency::fromScaled(std::llround(d * Currency::Scale)) : Currency{};
}

// Text is true only when it reads "True" in any case, so the text "1" is false while the number 1
// is true.
bool toBool(const QVariant& v) {
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (numberKind(v) != NumberKind::None)
        return toFloat(v) != 0;
    if (isText(v))
        return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return false;
}

QString toText(const QVariant& v) {
    return valueText(v);
}

// A null operand counts as Integer, so null with 2.5 is computed as Float and null with an amount
// as Amount. Any non-numeric operand makes the pair None, which arithmetic treats as Float.
NumberKind widest(const QVariant& a, const QVariant& b) {
    const NumberKind x = a.isNull() ? NumberKind::Integer : numberKind(a);
    const NumberKind y = b.isNull() ? NumberKind::Integer : numberKind(b);
    if (x == NumberKind::None || y == NumberKind::None)
        return NumberKind::None;
    return std::max(x, y);
}

QVariant amount(Currency c) {
    return QVariant::fromValue(c);
}

// The rules are tried in order: text concatenation for '+', a date plus or minus a number of days,
// a date difference in days, then numeric arithmetic in the widest kind. So 'a' + 1 gives "a1",
// while 'a' - 1 falls through to Float and gives -1, because the text converts to 0.
QVariant arithmetic(QChar op, const QVariant& a, const QVariant& b) {
    if (op == u'+' && (isText(a) || isText(b)))
        return QString(toText(a) + toText(b));
    if (isDate(a) && (op == u'+' || op == u'-') && !isDate(b))
        return toDateTime(a).addMSecs(qint64(std::llround(toFloat(b) * (op == u'+' ? 1 : -1) * 86400000.0)));
    if (isDate(a) && isDate(b) && op == u'-')
        return daysOf(toDateTime(a)) - daysOf(toDateTime(b));
    NumberKind kind = widest(a, b);
    if (kind == NumberKind::None)
        kind = NumberKind::Float;
    // Division never stays integer: 7 / 2 gives 3.5. A zero divisor gives null instead of
    // infinity. Amounts divide as Currency only when the divisor is nonzero as an amount.
    if (op == u'/') {
        if (kind == NumberKind::Amount && !toAmount(b).isZero())
            return amount(toAmount(a) / toAmount(b));
        const double divisor = toFloat(b);
        return divisor == 0 ? QVariant() : QVariant(toFloat(a) / divisor);
    }
    switch (kind) {
    case NumberKind::Integer: {
        const qint64 x = toInteger(a), y = toInteger(b);
        qint64 r = 0;
        // On overflow the result falls back to a double, which keeps sign and magnitude but not
        // exactness.
        const bool overflow = op == u'+' ? __builtin_add_overflow(x, y, &r)
                            : op == u'-' ? __builtin_sub_overflow(x, y, &r)
                                         : __builtin_mul_overflow(x, y, &r);
        if (!overflow)
            return r;
        return op == u'+' ? double(x) + double(y) : op == u'-' ? double(x) - double(y) : double(x) * double(y);
    }
    case NumberKind::Amount: {
        const Currency x = toAmount(a), y = toAmount(b);
        // Amount arithmetic has no overflow check here. A std::overflow_error leaving this
        // function is caught by Expression::evaluate and Aggregate::add.
        return amount(op == u'+' ? x + y : op == u'-' ? x - y : x * y);
    }
    default: {
        const double x = toFloat(a), y = toFloat(b);
        return op == u'+' ? x + y : op == u'-' ? x - y : x * y;
    }
    }
}

// Returns a negative, zero or positive order. Two nulls are equal, and a date against a non-date
// compares day numbers with the other value as a float. Numbers compare in their widest kind, bool
// against anything compares truthiness, and all else compares formatted texts case-sensitively.
int compareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() && b.isNull())
        return 0;
    if (isDate(a) || isDate(b)) {
        const double x = isDate(a) ? daysOf(toDateTime(a)) : toFloat(a);
        const double y = isDate(b) ? daysOf(toDateTime(b)) : toFloat(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const NumberKind kind = widest(a, b);
    if (kind == NumberKind::Amount || kind == NumberKind::Integer) {
        const Currency x = toAmount(a), y = toAmount(b);
        if (kind == NumberKind::Integer) {
            const qint64 i = toInteger(a), j = toInteger(b);
            return i < j ? -1 : i > j ? 1 : 0;
        }
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (kind == NumberKind::Float) {
        const double x = toFloat(a), y = toFloat(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.metaType().id() == QMetaType::Bool || b.metaType().id() == QMetaType::Bool)
        return int(toBool(a)) - int(toBool(b));
    // The text comparison is lexical, so "10" sorts before "9".
    return QString::compare(toText(a), toText(b));
}

}  // namespace

// All conversion of values to text goes through formats::formatValue, so toText and the 'g'/'e'
// formats match a value's general display.
QString valueText(const QVariant& value) {
    return formats::formatValue(value);
}

// ---- syntax tree ------------------------------------------------------------

class ExprNode {
public:
    // The base of the syntax tree. eval computes the node's value for the current row. collect
    // walks the subtree, gathering the aggregates it owns, the names of unknown functions and
    // whether a TotalPages variable is read.
    virtual ~ExprNode() = default;
    virtual QVariant eval(EvaluationContext& context) = 0;
    virtual void collect(std::vector<Aggregate*>&, QStringList&, bool&) {}
};

namespace {

using NodePtr = std::unique_ptr<ExprNode>;

class Literal : public ExprNode {
public:
    explicit Literal(QVariant value) : m_value(std::move(value)) {}
    QVariant eval(EvaluationContext&) override { return m_value; }

private:
    QVariant m_value;
};

class VariableRef : public ExprNode {
public:
    explicit VariableRef(QString name) : m_name(std::move(name)) {}
    QVariant eval(EvaluationContext& context) override { return context.variable(m_name); }
    // Any variable whose name begins with TotalPages, in any case, marks the expression as needing
    // the page count.
    void collect(std::vector<Aggregate*>&, QStringList&, bool& totalPages) override {
        if (m_name.startsWith(QLatin1String("TotalPages"), Qt::CaseInsensitive))
            totalPages = true;
    }

private:
    QString m_name;
};

class FieldRef : public ExprNode {
public:
    FieldRef(QString dataSet, QString field) : m_dataSet(std::move(dataSet)), m_field(std::move(field)) {}
    // The same m_slot object is handed to the context on every evaluation of this node.
    QVariant eval(EvaluationContext& context) override { return context.field(m_dataSet, m_field, m_slot); }

private:
    QString m_dataSet;
    QString m_field;
    FieldSlot m_slot;
};

class Unary : public ExprNode {
public:
    Unary(QString op, NodePtr operand) : m_op(std::move(op)), m_operand(std::move(operand)) {}
    QVariant eval(EvaluationContext& context) override {
        const QVariant v = m_operand->eval(context);
        if (m_op == u"not")
            return !toBool(v);
        if (m_op == u"+")
            return v;
        // Negation is computed as 0 - v, so it follows the kind rules of arithmetic. An amount
        // stays an amount, and the text "5" becomes -5 as a float.
        return arithmetic(u'-', qint64(0), v);
    }
    void collect(std::vector<Aggregate*>& a, QStringList& u, bool& t) override { m_operand->collect(a, u, t); }

private:
    QString m_op;
    NodePtr m_operand;
};

class Binary : public ExprNode {
public:
    Binary(QString op, NodePtr left, NodePtr right) : m_op(std::move(op)), m_left(std::move(left)), m_right(std::move(right)) {}

    QVariant eval(EvaluationContext& context) override {
        // and/or short-circuit: the right side is not evaluated when the left side already
        // decides, while xor below always evaluates both sides.
        if (m_op == u"and")
            return toBool(m_left->eval(context)) && toBool(m_right->eval(context));
        if (m_op == u"or")
            return toBool(m_left->eval(context)) || toBool(m_right->eval(context));
        const QVariant a = m_left->eval(context);
        const QVariant b = m_right->eval(context);
        if (m_op == u"xor")
            return toBool(a) != toBool(b);
        if (m_op.size() == 1 && QStringView(u"+-*/").contains(m_op.at(0)))
            return arithmetic(m_op.at(0), a, b);
        // Integer division and remainder truncate toward zero, so -7 div 2 is -3 and -7 mod 2 is
        // -1. A zero divisor gives null, and so does the minimum qint64 div -1, whose quotient
        // would not fit.
        if (m_op == u"div" || m_op == u"mod") {
            const qint64 y = toInteger(b);
            if (y == 0 || (y == -1 && toInteger(a) == std::numeric_limits<qint64>::min()))
                return {};
            return m_op == u"div" ? toInteger(a) / y : toInteger(a) % y;
        }
        const int c = compareValues(a, b);
        if (m_op == u"=") return c == 0;
        if (m_op == u"<>") return c != 0;
        if (m_op == u"<") return c < 0;
        if (m_op == u">") return c > 0;
        if (m_op == u"<=") return c <= 0;
        // Only ">=" reaches this point, because the parser builds Binary only with the operators
        // handled above.
        return c >= 0;
    }
    void collect(std::vector<Aggregate*>& a, QStringList& u, bool& t) override {
        m_left->collect(a, u, t);
        m_right->collect(a, u, t);
    }

private:
    QString m_op;
    NodePtr m_left;
    NodePtr m_right;
};

class AggregateCall : public ExprNode {
public:
    explicit AggregateCall(std::unique_ptr<Aggregate> aggregate) : m_aggregate(std::move(aggregate)) {}
    // Returns the accumulated value. Rows reach the aggregate through Aggregate::add, called by
    // whoever received it from collect, not from here.
    QVariant eval(EvaluationContext&) override { return m_aggregate->value(); }
    void collect(std::vector<Aggregate*>& a, QStringList& u, bool& t) override {
        // The pointer stays owned by this node, so it is valid only while the Expression holding
        // the tree exists.
        a.push_back(m_aggregate.get());
        if (m_aggregate->argument)
            m_aggregate->argument->collect(a, u, t);
    }

private:
    std::unique_ptr<Aggregate> m_aggregate;
};

using Arguments = std::vector<NodePtr>;
using Builtin = std::function<QVariant(EvaluationContext&, Arguments&)>;

// A missing argument evaluates to null instead of failing, so iif(x, 1) gives null when x is
// false.
QVariant arg(EvaluationContext& c, Arguments& a, std::size_t i) {
    return i < a.size() ? a[i]->eval(c) : QVariant();
}

// Amounts round in integer arithmetic: the half unit added carries the value's sign, and the
// division truncates toward zero, so halves round away from zero. Other values use llround, which
// also rounds halves away from zero, so round(2.5) is 3 and round(-2.5) is -3. Non-finite or huge
// values give null.
QVariant roundValue(const QVariant& v) {
    if (numberKind(v) == NumberKind::Amount) {
        const qint64 scaled = v.value<Currency>().scaled();
        const qint64 half = scaled >= 0 ? Currency::Scale / 2 : -Currency::Scale / 2;
        return (scaled + half) / Currency::Scale;
    }
    const double d = toFloat(v);
    return std::isfinite(d) && std::abs(d) < 9e18 ? QVariant(qint64(std::llround(d))) : QVariant();
}

// The table is built once on first use. Names are lower case and Call looks them up with the
// lowered name, so calls ignore case. Each lambda evaluates only the arguments it reads, so iif
// evaluates just the chosen branch.
const std::map<QString, Builtin>& builtins() {
    static const std::map<QString, Builtin> table{
        {QStringLiteral("iif"), [](auto& c, auto& a) { return toBool(arg(c, a, 0)) ? arg(c, a, 1) : arg(c, a, 2); }},
        {QStringLiteral("formatfloat"), [](auto& c, auto& a) { return QVariant(formatNumberValue(arg(c, a, 1), toText(arg(c, a, 0)))); }},
        {QStringLiteral("formatdatetime"), [](auto& c, auto& a) { return QVariant(formatDateTimeValue(arg(c, a, 1), toText(arg(c, a, 0)))); }},
        {QStringLiteral("trim"), [](auto& c, auto& a) { return QVariant(toText(arg(c, a, 0)).trimmed()); }},
        {QStringLiteral("copy"), [](auto& c, auto& a) {
             const QString s = toText(arg(c, a, 0));
             // Positions count from 1, and a start below 1 is treated as 1. For example,
             // copy('abcdef', 3, 2) gives "cd", and a start one past the end gives empty text.
             const qint64 from = std::clamp<qint64>(toInteger(arg(c, a, 1)), 1, s.size() + 1);
             // A missing count converts to 0 and gives empty text; a count beyond the length is
             // cut to the length.
             const qint64 count = std::clamp<qint64>(toInteger(arg(c, a, 2)), 0, s.size());
             return QVariant(s.mid(from - 1, count));
         }},
        {QStringLiteral("length"), [](auto& c, auto& a) { return QVariant(qint64(toText(arg(c, a, 0)).size())); }},
        {QStringLiteral("uppercase"), [](auto& c, auto& a) { return QVariant(toText(arg(c, a, 0)).toUpper()); }},
        {QStringLiteral("lowercase"), [](auto& c, auto& a) { return QVariant(toText(arg(c, a, 0)).toLower()); }},
        {QStringLiteral("pos"), [](auto& c, auto& a) { return QVariant(qint64(toText(arg(c, a, 1)).indexOf(toText(arg(c, a, 0))) + 1)); }},
        {QStringLiteral("inttostr"), [](auto& c, auto& a) { return QVariant(QString::number(toInteger(arg(c, a, 0)))); }},
        {QStringLiteral("floattostr"), [](auto& c, auto& a) { return QVariant(toText(arg(c, a, 0))); }},
        {QStringLiteral("datetostr"), [](auto& c, auto& a) { return QVariant(formatDateTimeValue(arg(c, a, 0), QStringLiteral("dd-mm-yyyy"))); }},
        {QStringLiteral("timetostr"), [](auto& c, auto& a) { return QVariant(formatDateTimeValue(arg(c, a, 0), QStringLiteral("hh:nn:ss"))); }},
        {QStringLiteral("strtoint"), [](auto& c, auto& a) { return QVariant(toInteger(toText(arg(c, a, 0)))); }},
        {QStringLiteral("strtofloat"), [](auto& c, auto& a) { return QVariant(toFloat(toText(arg(c, a, 0)))); }},
        {QStringLiteral("round"), [](auto& c, auto& a) { return roundValue(arg(c, a, 0)); }},
        {QStringLiteral("trunc"), [](auto& c, auto& a) { return QVariant(toInteger(arg(c, a, 0))); }},
        {QStringLiteral("abs"), [](auto& c, auto& a) {
             // abs compares with 0 and negates through arithmetic, so an amount stays an amount
             // and an integer stays an integer.
             const QVariant v = arg(c, a, 0);
             return compareValues(v, qint64(0)) < 0 ? arithmetic(u'-', qint64(0), v) : v;
         }},
        {QStringLiteral("now"), [](auto&, auto&) { return QVariant(QDateTime::currentDateTime()); }},
    };
    return table;
}

class Call : public ExprNode {
public:
    // The builtin is resolved once, at construction. An unknown name leaves m_builtin null, so
    // eval returns null and collect reports the name instead of the parse failing.
    Call(QString name, Arguments arguments) : m_name(std::move(name)), m_arguments(std::move(arguments)) {
        const auto found = builtins().find(m_name.toLower());
        if (found != builtins().end())
            m_builtin = &found->second;
    }
    QVariant eval(EvaluationContext& context) override {
        return m_builtin ? (*m_builtin)(context, m_arguments) : QVariant();
    }
    void collect(std::vector<Aggregate*>& a, QStringList& u, bool& t) override {
        if (!m_builtin)
            u << m_name;
        for (auto& argument : m_arguments)
            argument->collect(a, u, t);
    }

private:
    QString m_name;
    Arguments m_arguments;
    const Builtin* m_builtin = nullptr;
};

// ---- parser -------------------------------------------------------------------

class Parser {
public:
    // Precedence from loosest to tightest: or/xor, and, not, comparisons, + and -, then * / div
    // mod, unary signs and primaries. The binary levels loop to build left-associative trees, so 8
    // - 3 - 2 parses as (8 - 3) - 2 and gives 3.
    explicit Parser(const QString& text) : m_text(text) {}

    // Text left after a complete expression is an error, so "1 2" fails at the second number.
    NodePtr parseAll() {
        NodePtr node = parseOr();
        skipSpaces();
        if (m_pos < m_text.size())
            fail(QObject::tr("nieoczekiwany znak '%1'").arg(m_text.at(m_pos)));
        return node;
    }

private:
    // The thrown ExpressionError carries the whole text and the 1-based position where parsing
    // stopped.
    [[noreturn]] void fail(const QString& what) const {
        throw ExpressionError(QObject::tr("Błąd w wyrażeniu \"%1\" (pozycja %2): %3").arg(m_text).arg(m_pos + 1).arg(what));
    }

    void skipSpaces() {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    QChar peek(qsizetype ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }

    // '#' counts as a word character so that names such as Page# read as one identifier.
    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

    // A keyword operator at the position (a whole word), consumed when found.
    bool acceptWord(QStringView word) {
        skipSpaces();
        const qsizetype end = m_pos + word.size();
        if (end > m_text.size() || QStringView(m_text).mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The character after the word must not continue a name, so "order" is not read as "or"
        // followed by "der".
        if (end < m_text.size() && isWordChar(m_text.at(end)))
            return false;
        m_pos = end;
        return true;
    }

    // Symbols match exactly with no word check. That is why the comparison list tries
    // two-character operators first, so that "<=" is not taken as "<".
    bool accept(QStringView symbol) {
        skipSpaces();
        if (!QStringView(m_text).mid(m_pos).startsWith(symbol))
            return false;
        m_pos += symbol.size();
        return true;
    }

    // Nesting deeper than 100 levels of parentheses, arguments, signs, not or aggregates stops
    // with an error instead of recursing further.
    void enter() {
        if (++m_depth > 100)
            fail(QObject::tr("zbyt głębokie zagnieżdżenie"));
    }

    NodePtr parseOr() {
        enter();
        NodePtr left = parseAnd();
        for (;;) {
            if (acceptWord(u"or"))
                left = std::make_unique<Binary>(QStringLiteral("or"), std::move(left), parseAnd());
            else if (acceptWord(u"xor"))
                left = std::make_unique<Binary>(QStringLiteral("xor"), std::move(left), parseAnd());
            else
                break;
        }
        // m_depth is restored only on a normal return; a failure throws, and the Parser is then
        // discarded.
        --m_depth;
        return left;
    }

    NodePtr parseAnd() {
        NodePtr left = parseNot();
        while (acceptWord(u"and"))
            left = std::make_unique<Binary>(QStringLiteral("and"), std::move(left), parseNot());
        return left;
    }

    NodePtr parseNot() {
        if (acceptWord(u"not")) {
            enter();
            NodePtr operand = parseNot();
            --m_depth;
            return std::make_unique<Unary>(QStringLiteral("not"), std::move(operand));
        }
        return parseComparison();
    }

    // Comparisons do not chain. After one operator this level returns, so "1 < 2 < 3" leaves "< 3"
    // unread and parseAll fails.
    NodePtr parseComparison() {
        NodePtr left = parseAdditive();
        for (QStringView op : {u"<>", u"<=", u">=", u"=", u"<", u">"}) {
            if (accept(op))
                return std::make_unique<Binary>(op.toString(), std::move(left), parseAdditive());
        }
        return left;
    }

    NodePtr parseAdditive() {
        NodePtr left = parseMultiplicative();
        for (;;) {
            if (accept(u"+"))
                left = std::make_unique<Binary>(QStringLiteral("+"), std::move(left), parseMultiplicative());
            else if (accept(u"-"))
                left = std::make_unique<Binary>(QStringLiteral("-"), std::move(left), parseMultiplicative());
            else
                return left;
        }
    }

    NodePtr parseMultiplicative() {
        NodePtr left = parseUnary();
        for (;;) {
            QString op;
            if (accept(u"*"))
                op = QStringLiteral("*");
            else if (accept(u"/"))
                op = QStringLiteral("/");
            else if (acceptWord(u"div"))
                op = QStringLiteral("div");
            else if (acceptWord(u"mod"))
                op = QStringLiteral("mod");
            else
                return left;
            left = std::make_unique<Binary>(op, std::move(left), parseUnary());
        }
    }

    // Signs nest and bind tighter than multiplication, so "--5" gives 5 and -2 * 3 negates 2
    // first.
    NodePtr parseUnary() {
        for (QStringView op : {u"-", u"+"}) {
            if (accept(op)) {
                enter();
                NodePtr operand = parseUnary();
                --m_depth;
                return std::make_unique<Unary>(op.toString(), std::move(operand));
            }
        }
        return parsePrimary();
    }

    // Dispatches on the first character: a parenthesis, quoted text, a number, an angle-bracket
    // reference or a word; anything else is an error. A leading dot, as in ".5", is rejected.
    NodePtr parsePrimary() {
        skipSpaces();
        const QChar c = peek();
        if (c.isNull())
            fail(QObject::tr("niepełne wyrażenie"));
        if (c == u'(') {
            ++m_pos;
            NodePtr inner = parseOr();
            if (!accept(u")"))
                fail(QObject::tr("brak ')'"));
            return inner;
        }
        if (c == u'\'')
            return std::make_unique<Literal>(quoted(u'\''));
        if (c == u'"')
            return std::make_unique<Literal>(quoted(u'"'));
        if (c.isDigit())
            return number();
        if (c == u'<')
            return angleReference();
        if (isWordChar(c))
            return identifier();
        fail(QObject::tr("nieoczekiwany znak '%1'").arg(c));
    }

    // A quoted text; the quote doubled inside stands for itself.
    QString quoted(QChar quote) {
        QString result;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QObject::tr("niezakończony tekst"));
            const QChar c = m_text.at(m_pos++);
            if (c != quote) {
                result += c;
            } else if (peek() == quote) {
                result += quote;
                ++m_pos;
            } else {
                return result;
            }
        }
    }

    // Reads digits, an optional fraction that needs a digit after the dot, and an optional
    // exponent that needs a digit after 'e' or its sign. "1." stops before the dot, and "1e"
    // leaves the 'e' unread. A whole number too large for qint64 falls back to double.
    NodePtr number() {
        const qsizetype start = m_pos;
        while (peek().isDigit())
            ++m_pos;
        bool isFloat = false;
        if (peek() == u'.' && peek(1).isDigit()) {
            isFloat = true;
            ++m_pos;
            while (peek().isDigit())
                ++m_pos;
        }
        if ((peek() == u'e' || peek() == u'E') && (peek(1).isDigit() || ((peek(1) == u'-' || peek(1) == u'+') && peek(2).isDigit()))) {
            isFloat = true;
            // Skips the 'e' and its sign or first digit; the condition above has already checked
            // that a digit follows.
            m_pos += 2;
            while (peek().isDigit())
                ++m_pos;
        }
        const QString text = m_text.mid(start, m_pos - start);
        if (!isFloat) {
            bool ok = false;
            const qint64 value = text.toLongLong(&ok);
            if (ok)
                return std::make_unique<Literal>(value);
        }
        return std::make_unique<Literal>(text.toDouble());
    }

    // <DS."Field">, <Variable>, <Page#>: the reference runs to the closing '>'.
    NodePtr angleReference() {
        // Quotes are tracked only so that a '>' inside a quoted field name does not end the
        // reference, as in <DS."a>b">.
        const qsizetype start = ++m_pos;
        bool inQuotes = false;
        while (m_pos < m_text.size() && (inQuotes || m_text.at(m_pos) != u'>')) {
            if (m_text.at(m_pos) == u'"')
                inQuotes = !inQuotes;
            ++m_pos;
        }
        if (m_pos >= m_text.size())
            fail(QObject::tr("brak '>'"));
        const QString inside = m_text.mid(start, m_pos - start).trimmed();
        ++m_pos;
        return reference(inside);
    }

    // Splits a reference three ways: DS."Field" takes the name between the quotes, DS.Field
    // applies when the text has no space, and anything else is a variable. <Orders."Net value">
    // gives data set Orders and field Net value, while <Page#> has no dot and stays a variable.
    static NodePtr reference(const QString& text) {
        const qsizetype dot = text.indexOf(QLatin1String(".\""));
        if (dot > 0 && text.endsWith(u'"'))
            return std::make_unique<FieldRef>(text.left(dot).trimmed(), text.mid(dot + 2, text.size() - dot - 3));
        const qsizetype plainDot = text.indexOf(u'.');
        if (plainDot > 0 && !text.contains(u' '))
            return std::make_unique<FieldRef>(text.left(plainDot), text.mid(plainDot + 1));
        return std::make_unique<VariableRef>(text);
    }

    NodePtr identifier() {
        const qsizetype start = m_pos;
        while (isWordChar(peek()))
            ++m_pos;
        const QString name = m_text.mid(start, m_pos - start);
        if (peek() == u'.' && peek(1) == u'"') {
            ++m_pos;
            return std::make_unique<FieldRef>(name, quoted(u'"'));
        }
        // A dot followed by a word character other than a digit starts a field access; a dot
        // followed by a digit ends the name.
        if (peek() == u'.' && isWordChar(peek(1)) && !peek(1).isDigit()) {
            const qsizetype fieldStart = ++m_pos;
            while (isWordChar(peek()))
                ++m_pos;
            return std::make_unique<FieldRef>(name, m_text.mid(fieldStart, m_pos - fieldStart));
        }
        // Spaces are allowed between a function name and its '('.
        skipSpaces();
        if (peek() == u'(') {
            ++m_pos;
            return call(name);
        }
        // True, False, Null and Nil are recognized in any case, but only when no '(' or dot
        // follows.
        if (name.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(true);
        if (name.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(false);
        if (name.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0 || name.compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(QVariant());
        return std::make_unique<VariableRef>(name);
    }

    // Empty parentheses give no arguments. Otherwise arguments are full expressions separated by
    // commas; a trailing comma is an error, because parseOr then meets ')'.
    Arguments arguments() {
        Arguments result;
        if (accept(u")"))
            return result;
        for (;;) {
            result.push_back(parseOr());
            if (accept(u")"))
                return result;
            if (!accept(u","))
                fail(QObject::tr("oczekiwano ',' lub ')'"));
        }
    }

    // Only sum, count, min, max and avg become aggregates, in any case; any other name becomes a
    // Call.
    NodePtr call(const QString& name) {
        static const std::map<QString, Aggregate::Function> aggregates{
            {QStringLiteral("sum"), Aggregate::Function::Sum}, {QStringLiteral("count"), Aggregate::Function::Count},
            {QStringLiteral("min"), Aggregate::Function::Min}, {QStringLiteral("max"), Aggregate::Function::Max},
            {QStringLiteral("avg"), Aggregate::Function::Avg}};
        const auto found = aggregates.find(name.toLower());
        if (found == aggregates.end())
            return std::make_unique<Call>(name, arguments());
        enter();
        auto aggregate = std::make_unique<Aggregate>();
        aggregate->function = found->second;
        Arguments args = arguments();
        --m_depth;
        // COUNT(Band) names only the band; the others take the value first.
        std::size_t next = 0;
        if (aggregate->function != Aggregate::Function::Count && !args.empty())
            aggregate->argument = std::move(args[next++]);
        if (next < args.size())
            aggregate->bandName = bandName(*args[next++]);
        if (next < args.size()) {
            Literal* flags = dynamic_cast<Literal*>(args[next].get());
            // The flags must be a literal, and running is set when its integer value has bit value
            // 2 set. A non-literal, such as a variable, leaves running false.
            aggregate->running = flags && (toInteger(flags->eval(m_nameOnly)) & 2);
        }
        return std::make_unique<AggregateCall>(std::move(aggregate));
    }

    // The band must parse as a variable, either a bare word or an angle reference. Its name is
    // read through m_nameOnly, which returns the name itself; a field reference or a number here
    // is an error.
    QString bandName(ExprNode& node) {
        if (auto* variable = dynamic_cast<VariableRef*>(&node))
            return variable->eval(m_nameOnly).toString();
        fail(QObject::tr("oczekiwano nazwy pasma"));
    }

    // Reads the name of a variable reference without evaluating anything.
    class NameOnly : public EvaluationContext {
    public:
        QVariant variable(const QString& name) override { return name; }
        QVariant field(const QString&, const QString&, FieldSlot&) override { return {}; }
    } m_nameOnly;

    // Holds a reference to the caller's text, so the Parser must not outlive it. Expression::parse
    // uses it within a single statement.
    const QString& m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

}  // namespace

// ---- aggregates ---------------------------------------------------------------

void Aggregate::add(EvaluationContext& context) {
    // The count grows for every row, even one whose value is null, and Avg divides by it: values
    // 2, null and 4 average to 6 / 3 = 2.
    ++m_count;
    if (function == Function::Count)
        return;
    // An overflow_error while adding is reported through the context and that row's value is
    // skipped. m_count has already been incremented.
    try {
        addValue(context);
    } catch (const std::overflow_error&) {
        context.evaluationFailed(QObject::tr("Suma w wyrażeniu przekracza zakres kwot; pominięto wartość wiersza."));
    }
}

void Aggregate::addValue(EvaluationContext& context) {
    QVariant value = argument ? argument->eval(context) : QVariant();
    if (value.isNull())
        return;
    // For sum and avg, a non-numeric value such as the text "12,5" becomes 12.5 through toFloat.
    // Min and max keep texts and compare them as texts or dates.
    if ((function == Function::Sum || function == Function::Avg) && numberKind(value) == NumberKind::None)
        value = toFloat(value);  // a text that holds a number
    // The first non-null value becomes the total as it is, so the total keeps that value's kind
    // until arithmetic widens it.
    if (m_total.isNull()) {
        m_total = value;
        return;
    }
    switch (function) {
    case Function::Sum:
    case Function::Avg:
        m_total = arithmetic(u'+', m_total, value);
        break;
    case Function::Min:
        if (compareValues(value, m_total) < 0)
            m_total = value;
        break;
    case Function::Max:
        if (compareValues(value, m_total) > 0)
            m_total = value;
        break;
    case Function::Count:
        break;
    }
}

QVariant Aggregate::value() const {
    switch (function) {
    case Function::Count:
        return m_count;
    case Function::Avg:
        // The division goes through arithmetic, so an integer total gives a double (7 over 2 rows
        // is 3.5), while an amount total stays an amount.
        return m_count == 0 ? QVariant(qint64(0)) : arithmetic(u'/', m_total, m_count);
    case Function::Sum:
        // A sum over no rows, or over nulls only, is the integer 0, while min and max stay null.
        return m_total.isNull() ? QVariant(qint64(0)) : m_total;
    default:
        return m_total;
    }
}

// The code that feeds add must call this between groups; afterwards value() reports 0 for count.
void Aggregate::reset() {
    m_total = QVariant();
    m_count = 0;
}

// ---- expressions ----------------------------------------------------------------

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// Throws ExpressionError from the parser on bad syntax. On success m_text keeps the source for
// messages.
Expression Expression::parse(const QString& text) {
    Expression expression;
    expression.m_root = Parser(text).parseAll();
    expression.m_text = text;
    return expression;
}

// An empty Expression gives null. Only overflow_error is caught; it is reported with the
// expression's text, and the result is null.
QVariant Expression::evaluate(EvaluationContext& context) const {
    if (!m_root)
        return {};
    try {
        return m_root->eval(context);
    } catch (const std::overflow_error&) {
        context.evaluationFailed(
            QObject::tr("Wynik wyrażenia \"%1\" przekracza zakres kwot; pole pozostaje puste.").arg(m_text.trimmed()));
        return {};
    }
}

// Walks the whole tree on each call. aggregates, unknownFunctions and usesTotalPages each repeat
// that walk, so one contents() call costs less when more than one is needed.
Expression::Contents Expression::contents() const {
    Contents contents;
    if (m_root)
        m_root->collect(contents.aggregates, contents.unknownFunctions, contents.usesTotalPages);
    return contents;
}

std::vector<Aggregate*> Expression::aggregates() const {
    return contents().aggregates;
}

QStringList Expression::unknownFunctions() const {
    return contents().unknownFunctions;
}

bool Expression::usesTotalPages() const {
    return contents().usesTotalPages;
}

// ---- texts with expressions -------------------------------------------------------

namespace {

// Where the expression that starts after an opening delimiter ends: at the
// closing delimiter outside quotes and outside nested delimiters.
qsizetype expressionEnd(const QString& text, qsizetype from, const QString& open, const QString& close) {
    int depth = 0;
    QChar quote;
    // With "[" and "]", scanning "a[b]c] d" gives the index of the second "]", because the inner
    // "[" raises the depth and its "]" lowers it. Quotes of either kind hide delimiters, and equal
    // delimiters disable nesting.
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (QStringView(text).mid(i).startsWith(close)) {
            if (depth == 0)
                return i;
            --depth;
        } else if (open != close && QStringView(text).mid(i).startsWith(open)) {
            ++depth;
        }
    }
    return -1;
}

// "expr #n%2.2n" -> the expression and "n%2.2n".
std::pair<QString, QString> splitFormat(const QString& source) {
    // The format starts at a '#' outside quotes that has whitespace before it and n, d, b, N or D
    // after it. "<Sum> #n%2.2n" splits after "<Sum>", while the '#' in Page# stays in the
    // expression.
    QChar quote;
    for (qsizetype i = 0; i + 1 < source.size(); ++i) {
        const QChar c = source.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'#' && i > 0 && source.at(i - 1).isSpace() && QStringView(u"ndbND").contains(source.at(i + 1))) {
            return {source.left(i).trimmed(), source.mid(i + 1)};
        }
    }
    return {source.trimmed(), QString()};
}

}  // namespace

// Adjacent literals are merged, and each expression part keeps its parsed Expression, its format
// and its source. An opening delimiter with no matching close ends the scan, and the rest is kept
// as literal text.
std::vector<TextPart> compileText(const QString& text, const QString& open, const QString& close, QStringList* errors) {
    std::vector<TextPart> parts;
    auto addLiteral = [&](const QString& literal) {
        if (literal.isEmpty())
            return;
        if (!parts.empty() && !parts.back().expression)
            parts.back().literal += literal;
        else
            parts.push_back({literal, nullptr, {}, {}});
    };
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = text.indexOf(open, pos);
        if (start < 0)
            break;
        const qsizetype end = expressionEnd(text, start + open.size(), open, close);
        if (end < 0)
            break;
        addLiteral(text.mid(pos, start - pos));
        const QString source = text.mid(start + open.size(), end - start - open.size());
        const auto [expressionText, format] = splitFormat(source);
        try {
            // The Expression is held by shared_ptr, so copies of the parts share one tree and one
            // set of aggregates.
            auto expression = std::make_shared<Expression>(Expression::parse(expressionText));
            parts.push_back({{}, std::move(expression), format, source});
        } catch (const ExpressionError& error) {
            if (errors)
                *errors << error.message();
            // A part that fails to parse stays as literal text, delimiters included, and the
            // message is appended when errors is given.
            addLiteral(text.mid(start, end + close.size() - start));
        }
        pos = end + close.size();
    }
    addLiteral(text.mid(pos));
    return parts;
}

// ---- formats -------------------------------------------------------------------

namespace {

// Puts the separator before each group of three counted from the right, so "1234567" with a space
// gives "1 234 567". A null separator leaves the digits unchanged.
QString groupDigits(const QString& digits, QChar thousands) {
    if (thousands.isNull())
        return digits;
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += thousands;
        out += digits.at(i);
    }
    return out;
}

// The value as text with the given decimals, rounded half away from zero;
// amounts stay exact.
QString fixedText(const QVariant& value, int decimals) {
    // Amounts print up to four decimals through Currency, padded with zeros beyond that, and
    // integers get zeros after the point. Other values are scaled and rounded half away from zero,
    // so 2.5 with no decimals gives "3" and -2.5 gives "-3".
    if (numberKind(value) == NumberKind::Amount)
        return value.value<Currency>().toPlainString(std::min(decimals, 4)) + QString(std::max(0, decimals - 4), u'0');
    if (numberKind(value) == NumberKind::Integer)
        return QString::number(value.toLongLong()) + (decimals > 0 ? u'.' + QString(decimals, u'0') : QString());
    const double d = toFloat(value);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(d) * scale) / scale * (d < 0 ? -1 : 1);
    return QString::number(rounded, 'f', decimals);
}

// "%[width][.precision]kind" with a literal text around it.
QString percentFormat(const QVariant& value, const QString& format, QChar decimal, QChar thousands) {
    // Only the first percent spec is replaced, and the text around it is kept. Precision may
    // follow '.' or ','; it defaults to 0 for 'd' and 2 otherwise, and is limited to 0..18.
    static const QRegularExpression pattern(QStringLiteral("%-?(\\d*)(?:[.,](\\d+))?([dnfmgeDNFMGE])"));
    const QRegularExpressionMatch match = pattern.match(format);
    if (!match.hasMatch())
        return format;
    const QChar kind = match.captured(3).at(0).toLower();
    const int precision = std::clamp(match.captured(2).isEmpty() ? (kind == u'd' ? 0 : 2) : match.captured(2).toInt(), 0, 18);
    QString text;
    if (kind == u'g' || kind == u'e') {
        // 'g' and 'e' use the general value text, and null shows as 0.
        text = valueText(value.isNull() ? QVariant(0) : value);
    } else {
        // For example, 1234567.891 with "%2.2n", decimal ',' and thousands ' ' gives "1 234
        // 567,89"; 'm' also groups digits and adds the " zł" suffix.
        text = fixedText(value, kind == u'd' ? 0 : precision);
        const bool negative = text.startsWith(u'-');
        if (negative)
            text.remove(0, 1);
        QString integer = text.section(u'.', 0, 0);
        const QString fraction = text.section(u'.', 1);
        if (kind == u'n' || kind == u'm')
            integer = groupDigits(integer, thousands);
        text = (negative ? QStringLiteral("-") : QString()) + integer + (fraction.isEmpty() ? QString() : decimal + fraction);
        if (kind == u'm')
            text += QStringLiteral(" zł");
    }
    return format.left(match.capturedStart()) + text + format.mid(match.capturedEnd());
}

}  // namespace

// An empty format gives the general text. Non-numbers are converted with toFloat first; formats
// containing '%' go to percentFormat and all others to formats::formatNumber.
QString formatNumberValue(const QVariant& value, const QString& format, QChar decimal, QChar thousands) {
    if (format.isEmpty())
        return valueText(value);
    QVariant number = value;
    if (numberKind(number) == NumberKind::None)
        number = isText(value) ? QVariant(toFloat(value)) : QVariant(toFloat(value));
    if (format.contains(u'%'))
        return percentFormat(number, format, decimal, thousands);
    QString text = formats::formatNumber(number, format);
    // Commas and spaces in the formatted text are swapped for the requested marks. With ',' and '
    // ' the text is returned unchanged, and a null thousands mark keeps spaces.
    if (decimal != u',' || thousands != u' ') {
        for (QChar& c : text) {
            if (c == u',')
                c = decimal;
            else if (c == u' ')
                c = thousands.isNull() ? u' ' : thousands;
        }
    }
    return text;
}

// Translates the format letters into a QLocale pattern and formats with the Polish locale.
// "dd-mm-yyyy hh:nn" becomes "dd-MM-yyyy HH:mm": 'n' always means minutes, and 'm' means minutes
// only right after an hour and when written once or twice.
QString formatDateTimeValue(const QVariant& value, const QString& format) {
    if (value.isNull())
        return {};
    const QDateTime dt = toDateTime(value);
    if (!dt.isValid())
        return valueText(value);
    QString qt;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == c)
            ++run;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(format.at(i), i + 1);
            const QString literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            // Quoted text in the format is copied as a quoted literal of the QLocale pattern, with
            // its own apostrophes doubled.
            qt += u'\'' + QString(literal).replace(u'\'', QStringLiteral("''")) + u'\'';
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u'd') {
            qt += QString(std::min<qsizetype>(run, 4), u'd');
        } else if (c == u'm') {
            // afterHour is cleared after any 'm' run, so in "hh:mm mm" only the first run is
            // minutes and the second is the month.
            qt += afterHour && run <= 2 ? QString(run, u'm') : QString(std::min<qsizetype>(run, 4), u'M');
            afterHour = false;
        } else if (c == u'n') {
            qt += QString(std::min<qsizetype>(run, 2), u'm');
        } else if (c == u'y') {
            qt += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (c == u'h') {
            qt += QString(std::min<qsizetype>(run, 2), u'H');
            afterHour = true;
        } else if (c == u's') {
            qt += QString(std::min<qsizetype>(run, 2), u's');
        } else if (c == u'z') {
            qt += QStringLiteral("zzz");
        } else if (c == u'/') {
            // Each '/' becomes '-', so "dd/mm/yy" prints with dashes.
            qt += QString(run, u'-');
        } else if (c.isLetter()) {
            // Other letters are quoted so that QLocale does not read them as pattern letters;
            // digits and punctuation pass through unchanged.
            qt += u'\'' + format.mid(i, run) + u'\'';
        } else {
            qt += format.mid(i, run);
        }
        i += run;
    }
    return QLocale(QLocale::Polish, QLocale::Poland).toString(dt, qt);
}

}  // namespace templates
