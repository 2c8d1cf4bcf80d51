/*
 * Maps server type names to FieldType and integer types to their ranges, builds the refusal
 * messages for integers and amounts that a field cannot hold, and converts QVariant values between
 * the field types. toType is the entry point for conversions: it returns null for null input and
 * hands the value to a per-type helper, and each helper throws ConversionError through notValid
 * when the value does not read as that type. parseDateTime accepts a few fixed date layouts by
 * checking characters at fixed offsets, and storageDateTimeText writes the storage form back.
 */
#include "platform/data/field_type.h"

#include "platform/data/currency.h"

#include <QtCore/QHash>
#include <cmath>
#include <cstdio>
#include <limits>

namespace data {

bool isLongSqlType(const QString& sqlType)
{
    // Only the name before any parenthesis counts and brackets are dropped, so "[NText]" and
    // "text(16)" are both long.
    QString base = sqlType.trimmed().toLower().section(u'(', 0, 0).trimmed();
    base.remove(u'[').remove(u']');
    return base == u"text" || base == u"ntext" || base == u"image" || base == u"xml";
}

FieldType fieldTypeFromSqlType(const QString& sqlType, int* size)
{
    static const QHash<QString, FieldType> names = {
        {QStringLiteral("bit"), FieldType::Boolean},
        {QStringLiteral("boolean"), FieldType::Boolean},
        {QStringLiteral("tinyint"), FieldType::TinyInt},
        {QStringLiteral("smallint"), FieldType::SmallInt},
        {QStringLiteral("word"), FieldType::Word},
        {QStringLiteral("int"), FieldType::Integer},
        {QStringLiteral("integer"), FieldType::Integer},
        {QStringLiteral("bigint"), FieldType::BigInt},
        {QStringLiteral("float"), FieldType::Float},
        {QStringLiteral("real"), FieldType::Float},
        {QStringLiteral("double"), FieldType::Float},
        {QStringLiteral("money"), FieldType::Currency},
        {QStringLiteral("smallmoney"), FieldType::Currency},
        {QStringLiteral("decimal"), FieldType::Currency},
        {QStringLiteral("numeric"), FieldType::Currency},
        {QStringLiteral("datetime"), FieldType::DateTime},
        {QStringLiteral("smalldatetime"), FieldType::DateTime},
        {QStringLiteral("date"), FieldType::DateTime},
        {QStringLiteral("uniqueidentifier"), FieldType::Guid},
        {QStringLiteral("guid"), FieldType::Guid},
        {QStringLiteral("char"), FieldType::Text},
        {QStringLiteral("varchar"), FieldType::Text},
        {QStringLiteral("nchar"), FieldType::Text},
        {QStringLiteral("nvarchar"), FieldType::Text},
        {QStringLiteral("text"), FieldType::Text},
        {QStringLiteral("ntext"), FieldType::Text},
        {QStringLiteral("sysname"), FieldType::Text},
        {QStringLiteral("binary"), FieldType::Binary},
        {QStringLiteral("varbinary"), FieldType::Binary},
        {QStringLiteral("image"), FieldType::Binary},
        {QStringLiteral("blob"), FieldType::Binary},
    };
    QString text = sqlType.trimmed().toLower();
    int argsAt = text.indexOf(u'(');
    // the first word: a type may carry the embedded server's affinity ("money real")
    QString base = (argsAt < 0 ? text : text.left(argsAt)).trimmed().section(u' ', 0, 0);
    // A bracketed name such as "[nvarchar]" loses its brackets; a bracket on one side only stays,
    // and the name then gives Unknown.
    if (base.startsWith(u'[') && base.endsWith(u']'))
        base = base.mid(1, base.size() - 2);
    if (size) {
        *size = 0;
        if (argsAt >= 0) {
            bool ok = false;
            // The first argument is the size: "decimal(12,2)" leaves "12,2)", which is cut at the
            // comma to "12", giving 12. "varchar(max)" does not read as a number and leaves 0.
            int n = text.mid(argsAt + 1).section(u',', 0, 0).remove(u')').trimmed().toInt(&ok);
            if (ok)
                *size = n;
        }
    }
    // Names outside the table give Unknown, which toType treats as keeping the value's own type.
    return names.value(base, FieldType::Unknown);
}

bool isIntegerType(FieldType type)
{
    switch (type) {
    case FieldType::TinyInt:
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::BigInt:
        return true;
    default:
        return false;
    }
}

std::optional<IntegerRange> integerRange(FieldType type)
{
    switch (type) {
    case FieldType::TinyInt:
        return IntegerRange{0, 255};
    case FieldType::SmallInt:
        return IntegerRange{std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case FieldType::Word:
        return IntegerRange{0, std::numeric_limits<quint16>::max()};
    case FieldType::Integer:
        return IntegerRange{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    default:
        return std::nullopt;
    }
}

namespace {

// Thousands apart by a no-break space, as Polish texts write numbers ("-32 768").
QString groupedNumber(long long value)
{
    QString digits = QString::number(value);
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    // Inserts a space every three digits from the right, never before the first digit or the sign.
    // For -32768 a space goes in at index 3, giving "-32 768"; for 1234567 spaces go in at index 4
    // and then index 1, giving "1 234 567".
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

} // namespace

// The message names the field, the refused value and the range, all grouped as above. The value
// and range are kept so that naming can rebuild the message with another caption.
IntegerRangeError::IntegerRangeError(const QString& field, long long value, IntegerRange range)
    : std::runtime_error(QStringLiteral("%1: liczba %2 nie mieści się w tym polu.\r\nWpisz liczbę od %3 do %4.")
                             .arg(field, groupedNumber(value), groupedNumber(range.lowest), groupedNumber(range.highest))
                             .toStdString()),
      m_value(value),
      m_range(range)
{
}

namespace {

QString amountRefusal(const QString& field, const QString& amount, int digitsKept)
{
    const QString refused = QStringLiteral("%1: kwota %2 nie mieści się w tym polu.\r\n").arg(field, amount);
    // A positive digitsKept asks for fewer significant digits. Zero means the amount lies beyond
    // the whole range, which is shown as the lowest and highest Currency values with four
    // decimals.
    if (digitsKept > 0)
        return refused + QStringLiteral("Wpisz kwotę o najwyżej %1 cyfrach znaczących.").arg(digitsKept);
    const Currency lowest = Currency::fromScaled(INT64_MIN), highest = Currency::fromScaled(INT64_MAX);
    return refused + QStringLiteral("Wpisz kwotę od %1 do %2.").arg(lowest.toDisplayString(4), highest.toDisplayString(4));
}

} // namespace

AmountRangeError::AmountRangeError(const QString& field, const QString& amount, int digitsKept)
    : std::runtime_error(amountRefusal(field, amount, digitsKept).toStdString()), m_amount(amount), m_digitsKept(digitsKept)
{
}

namespace convert {

namespace {

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

[[noreturn]] void notValid(const QVariant& value, const char* what)
{
    throw ConversionError(QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), QLatin1String(what)));
}

long long toInteger(const QVariant& value)
{
    // Amounts are checked before the switch because Currency is a user type whose id cannot appear
    // as a case label.
    if (isCurrency(value))
        return value.value<Currency>().truncatedUnits();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating values are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<long long>(std::trunc(value.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        // Text must be a whole integer after trimming: " 42 " gives 42, while "12.5" or "abc"
        // throws ConversionError.
        long long n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            notValid(value, "integer");
        return n;
    }
    default: {
        bool ok = false;
        long long n = value.toLongLong(&ok);
        if (!ok)
            notValid(value, "integer");
        return n;
    }
    }
}

bool toBoolean(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        // Only "true" and "false" in any case, and "1" and "0", are read; any other text, such as
        // "yes", throws.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
            return false;
        notValid(value, "Boolean");
    }
    if (isCurrency(value))
        return !value.value<Currency>().isZero();
    return value.toBool();
}

Currency toCurrency(const QVariant& value)
{
    if (isCurrency(value))
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::QString:
        // A text that Currency::parse rejects throws. notValid never returns, so this case never
        // falls through into the floating one.
        if (auto parsed = Currency::parse(value.toString().trimmed()))
            return *parsed;
        notValid(value, "currency");
    case QMetaType::Double:
    case QMetaType::Float:
        // The one step from binary floating point, where a value arrives as
        // one: rounded to the nearest ten-thousandth.
        return Currency::fromScaled(std::llround(value.toDouble() * double(Currency::Scale)));
    default:
        // Everything else is read as whole units through toInteger, so true becomes an amount of 1
        // and a value with no integer reading throws.
        return Currency::fromUnits(toInteger(value));
    }
}

double toFloat(const QVariant& value)
{
    if (isCurrency(value))
        return double(value.value<Currency>().scaled()) / double(Currency::Scale);
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        // A decimal comma is accepted, so "3,5" reads as 3.5.
        double d = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            notValid(value, "floating point");
        return d;
    }
    return value.toDouble();
}

QDateTime toDateTime(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        // A bare date becomes that date at midnight; any other type, and any text that
        // parseDateTime rejects, throws.
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString:
        if (auto parsed = parseDateTime(value.toString()))
            return *parsed;
        notValid(value, "date and time");
    default:
        notValid(value, "date and time");
    }
}

int digitsAt(const QString& text, int at, int count)
{
    if (at + count > text.size())
        return -1;
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        QChar c = text[i];
        // QChar::isDigit is also true for digits of other scripts, so any code above '9' is
        // refused as well. Text too short to hold count digits gives -1.
        if (!c.isDigit() || c.unicode() > '9')
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// "HH:mm[:ss[.zzz]]" from `at` to the end; midnight when there is nothing.
std::optional<QTime> parseTimePart(const QString& text, int at)
{
    // Spaces and a 'T' between the date and the time are skipped, so both the ISO 'T' form and a
    // space separator are read.
    while (at < text.size() && (text[at] == u' ' || text[at] == u'T'))
        ++at;
    if (at >= text.size())
        return QTime(0, 0);
    int h = digitsAt(text, at, 2), m = digitsAt(text, at + 3, 2);
    // Hours and minutes are exactly two digits each around a colon. Because digitsAt succeeded at
    // at+3, position at+2 lies within the text.
    if (h < 0 || m < 0 || text[at + 2] != u':')
        return std::nullopt;
    int s = 0, ms = 0, end = at + 5;
    if (end < text.size()) {
        // Anything after the minutes must be ":ss", and anything after the seconds must be a dot
        // followed by a fraction.
        if (text[end] != u':' || (s = digitsAt(text, end + 1, 2)) < 0)
            return std::nullopt;
        end += 3;
        if (end < text.size()) {
            if (text[end] != u'.')
                return std::nullopt;
            // Up to three fraction digits are read as milliseconds and padded with zeros on the
            // right: ".5" gives 500 and ".123456" gives 123.
            QString fraction = text.mid(end + 1).left(3).leftJustified(3, u'0');
            bool ok = false;
            ms = fraction.toInt(&ok);
            if (!ok)
                return std::nullopt;
        }
    }
    QTime time(h, m, s, ms);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<QDateTime> parseDateTime(const QString& input)
{
    const QString text = input.trimmed();
    int y = -1, mo = -1, d = -1, timeAt = 0;
    auto isSep = [&](int i) { return i < text.size() && (text[i] == u'-' || text[i] == u'.' || text[i] == u'/'); };
    // The layout is chosen by where the first separator falls. Four digits then a separator means
    // year first; eight digits alone or followed by a space is the compact form; two digits with
    // separators at 2 and 5 means day first. Any of '-', '.' and '/' may separate, and the two
    // separators need not match.
    if (digitsAt(text, 0, 4) >= 0 && isSep(4)) { // yyyy-MM-dd
        y = digitsAt(text, 0, 4); mo = digitsAt(text, 5, 2); d = digitsAt(text, 8, 2); timeAt = 10;
        if (!isSep(7))
            return std::nullopt;
    } else if (digitsAt(text, 0, 8) >= 0 && (text.size() == 8 || text[8] == u' ')) { // yyyyMMdd
        y = digitsAt(text, 0, 4); mo = digitsAt(text, 4, 2); d = digitsAt(text, 6, 2); timeAt = 8;
    } else if (digitsAt(text, 0, 2) >= 0 && isSep(2) && isSep(5)) { // dd-MM-yyyy
        d = digitsAt(text, 0, 2); mo = digitsAt(text, 3, 2); y = digitsAt(text, 6, 4); timeAt = 10;
    }
    // A part that did not read as digits is left at -1, as are all three parts when the text
    // matches no layout.
    if (y < 0 || mo < 0 || d < 0)
        return std::nullopt;
    QDate date(y, mo, d);
    auto time = parseTimePart(text, timeAt);
    if (!date.isValid() || !time)
        return std::nullopt;
    return QDateTime(date, *time);
}

// Written out by hand: every stored date-time passes here, and a format read
// for each one costs more than the writing.
QString storageDateTimeText(const QDateTime& value)
{
    const QDate date = value.date();
    // Years outside 1..9999 do not fit the four-digit slot below, so those values, and invalid
    // ones, go through QDateTime::toString.
    if (!value.isValid() || date.year() < 1 || date.year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QTime time = value.time();
    // "yyyy-MM-dd HH:mm:ss.zzz", written digit by digit: every stored row's stamp goes through here
    char16_t text[23];
    // put writes the last digits of number into the slots at..at+digits-1, padded with zeros: msec
    // 7 written at 20 with 3 digits gives "007".
    const auto put = [&text](int at, int number, int digits) {
        for (int i = at + digits - 1; i >= at; --i, number /= 10)
            text[i] = char16_t(u'0' + number % 10);
    };
    put(0, date.year(), 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    put(11, time.hour(), 2);
    put(14, time.minute(), 2);
    put(17, time.second(), 2);
    put(20, time.msec(), 3);
    text[4] = text[7] = u'-';
    text[10] = u' ';
    text[13] = text[16] = u':';
    text[19] = u'.';
    return QString(reinterpret_cast<const QChar*>(text), 23);
}

ValueKind valueKind(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return ValueKind::Null;
    return typeKind(value.typeId());
}

ValueKind typeKind(int typeId)
{
    // Currency's type id is not a compile-time constant, so it is tested before the switch.
    if (typeId == qMetaTypeId<Currency>())
        return ValueKind::Currency;
    switch (typeId) {
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Float;
    case QMetaType::QDate:
        return ValueKind::Date;
    case QMetaType::QDateTime:
        return ValueKind::DateTime;
    case QMetaType::QByteArray:
        return ValueKind::Bytes;
    default:
        return ValueKind::Other;
    }
}

bool isNumber(ValueKind kind)
{
    return kind == ValueKind::Integer || kind == ValueKind::Float || kind == ValueKind::Currency;
}

QString normalizedGuid(const QString& text)
{
    QString bare = text.trimmed();
    // Braces are removed only as a pair; a single brace leaves 37 characters, which fails the
    // length check.
    if (bare.startsWith(u'{') && bare.endsWith(u'}'))
        bare = bare.mid(1, bare.size() - 2);
    static const int dashes[] = {8, 13, 18, 23};
    bool valid = bare.size() == 36;
    for (int i = 0; valid && i < 36; ++i) {
        bool dash = i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3];
        // Positions 8, 13, 18 and 23 must be dashes, and every other position a hexadecimal digit
        // of either case.
        valid = dash ? bare[i] == u'-' : (bare[i].isDigit() || (bare[i].toLower() >= u'a' && bare[i].toLower() <= u'f'));
    }
    if (!valid)
        throw ConversionError(QStringLiteral("'%1' is not a valid GUID value").arg(text));
    return u'{' + bare.toUpper() + u'}';
}

QVariant toType(const QVariant& value, FieldType type)
{
    // A null or invalid value stays null for every type, before any conversion is tried.
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (type) {
    case FieldType::Unknown:
        return value;
    case FieldType::Boolean:
        return toBoolean(value);
    case FieldType::TinyInt:
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer: {
        // never cut to 32 bits: a number the type cannot hold is refused where it
        // is stored (a field, the server), not stored as another number
        const long long n = toInteger(value);
        // Values within the 32-bit range come back as int and larger ones as qlonglong. The type's
        // own range, such as 0..255 for TinyInt, is not checked here, so 300 given for a TinyInt
        // stays int 300.
        return integerRange(FieldType::Integer)->holds(n) ? QVariant(int(n)) : QVariant(qlonglong(n));
    }
    case FieldType::BigInt:
        return qlonglong(toInteger(value));
    case FieldType::Float:
        return toFloat(value);
    case FieldType::Currency:
        return QVariant::fromValue(toCurrency(value));
    case FieldType::DateTime:
        return toDateTime(value);
    case FieldType::Guid:
        return normalizedGuid(value.toString());
    case FieldType::Text:
        if (isCurrency(value))
            return value.value<Currency>().toPlainString(4);
        return value.toString();
    case FieldType::Binary:
        return value.toByteArray();
    }
    return value;
}

} // namespace convert
} // namespace data
