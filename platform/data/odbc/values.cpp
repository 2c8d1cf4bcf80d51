/*
 * Converts values at the ODBC boundary: it maps a result column's SQL type to a FieldType, parses
 * driver decimal text into Currency's integer scaled by 10^4, and converts ODBC date, timestamp
 * and GUID structs to and from Qt types. bindingFor ties these together for one parameter. It
 * takes the declared field type, or infers one from the QVariant via typeOfValue, converts the
 * value with convert::toType and writes its bytes in the C type's layout. setTypesOf then fills
 * the C and SQL types and the column size from the resulting length. A null parameter skips the
 * value and takes its types from the declared type alone.
 */
#include "platform/data/odbc/values.h"

#include "platform/data/field_type.h"

#include <QtCore/QUuid>
#include <limits>

namespace data::odbc {

// Numeric and date codes decide directly. Only character codes consult the server's type name, so
// a text-reported money or uniqueidentifier column keeps its real type, and an unrecognised name
// falls back to Text.
FieldType fieldTypeOf(SQLSMALLINT sqlType, const QString& typeName)
{
    switch (sqlType) {
    case SQL_BIT:
        return FieldType::Boolean;
    case SQL_TINYINT:
        return FieldType::TinyInt;
    case SQL_SMALLINT:
        return FieldType::SmallInt;
    case SQL_INTEGER:
        return FieldType::Integer;
    case SQL_BIGINT:
        return FieldType::BigInt;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return FieldType::Float;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return FieldType::Currency;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_GUID:
        return FieldType::Guid;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return FieldType::Binary;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR: {
        const FieldType named = fieldTypeFromSqlType(typeName);
        return named == FieldType::Unknown ? FieldType::Text : named;
    }
    default:
        return FieldType::Text; // time, datetimeoffset, xml, sql_variant: as text
    }
}

// Accumulates digits into a non-negative int64 already scaled by 10^4, then applies the sign. For
// "12.5" the loop builds 125 with decimals 1, and padding multiplies three times to give 125000.
std::optional<Currency> currencyFromDecimalText(const QByteArray& input)
{
    const QByteArray text = input.trimmed();
    qsizetype i = 0;
    // The sign is noted before it is skipped. Because the magnitude is rounded before negation,
    // "-2.50005" becomes -(25000+1), rounding away from zero.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t scaled = 0;
    int decimals = -1; // -1 before the point
    bool digits = false;
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Only the first point starts the decimals; a second point falls to the digit check and
        // fails, so "1.2.3" is refused.
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = true;
        if (decimals >= 4) { // beyond the fourth decimal only the fifth decides
            if (decimals == 4)
                roundUp = c >= '5';
            ++decimals;
            continue;
        }
        // scaled*10+d stays within int64 exactly when scaled <= (max-d)/10 in integer division.
        // For example, 922337203685477580 passes with d=7 but fails with d=8.
        if (scaled > (limit - (c - '0')) / 10)
            return std::nullopt;
        scaled = scaled * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    // Refuses text with no digit at all, such as "", "-", "+" or ".".
    if (!digits)
        return std::nullopt;
    // Pads to four decimals: "42" (decimals -1) multiplies four times to give 420000, and ".5"
    // (decimals 1) multiplies three times to give 5000. Each step checks for overflow first.
    for (int d = std::max(decimals, 0); d < 4; ++d) {
        if (scaled > limit / 10)
            return std::nullopt;
        scaled *= 10;
    }
    // The fifth decimal alone decides rounding; a value already at int64 max cannot take the extra
    // unit, so nothing is returned.
    if (roundUp) {
        if (scaled == limit)
            return std::nullopt;
        ++scaled;
    }
    return Currency::fromScaled(negative ? -scaled : scaled);
}

QDateTime dateTimeFromOdbc(const SQL_TIMESTAMP_STRUCT& v)
{
    // ODBC's fraction is in nanoseconds; dividing by 10^6 truncates to milliseconds, so anything
    // below a millisecond is lost.
    return QDateTime(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000)));
}

QDateTime dateTimeFromOdbc(const SQL_DATE_STRUCT& v) { return QDateTime(QDate(v.year, v.month, v.day), QTime(0, 0)); }

SQL_TIMESTAMP_STRUCT odbcTimestamp(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(d.year());
    ts.month = SQLUSMALLINT(d.month());
    ts.day = SQLUSMALLINT(d.day());
    ts.hour = SQLUSMALLINT(t.hour());
    ts.minute = SQLUSMALLINT(t.minute());
    ts.second = SQLUSMALLINT(t.second());
    // At most 999 ms times 10^6 is 999000000, which fits the 32-bit unsigned fraction.
    ts.fraction = SQLUINTEGER(t.msec()) * 1000000u;
    return ts;
}

QString guidText(const SQLGUID& g)
{
    const QUuid uuid(g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                     g.Data4[5], g.Data4[6], g.Data4[7]);
    // QUuid writes lower-case hex, so the text is upper-cased after formatting with braces.
    return uuid.toString(QUuid::WithBraces).toUpper();
}

std::optional<SQLGUID> guidFromText(const QString& text)
{
    // QUuid::fromString gives the null UUID on a parse failure, so a null result is accepted only
    // when the text itself spells the all-zero GUID.
    const QUuid uuid = QUuid::fromString(text.trimmed());
    if (uuid.isNull() && !text.contains(QLatin1String("00000000-0000-0000-0000-000000000000")))
        return std::nullopt;
    SQLGUID g{};
    g.Data1 = uuid.data1;
    g.Data2 = uuid.data2;
    g.Data3 = uuid.data3;
    std::copy(std::begin(uuid.data4), std::end(uuid.data4), std::begin(g.Data4));
    return g;
}

namespace {

// Infers a field type when none was declared. Integer kinds wider than 4 bytes (qint64, for
// example) become BigInt, a QUuid becomes Guid, and anything unrecognised becomes Text.
FieldType typeOfValue(const QVariant& value)
{
    switch (convert::typeKind(value.typeId())) {
    case convert::ValueKind::Currency:
        return FieldType::Currency;
    case convert::ValueKind::Boolean:
        return FieldType::Boolean;
    case convert::ValueKind::Integer:
        return value.metaType().sizeOf() > int(sizeof(qint32)) ? FieldType::BigInt : FieldType::Integer;
    case convert::ValueKind::Float:
        return FieldType::Float;
    case convert::ValueKind::Date:
    case convert::ValueKind::DateTime:
        return FieldType::DateTime;
    case convert::ValueKind::Bytes:
        return FieldType::Binary;
    default:
        return value.typeId() == QMetaType::QUuid ? FieldType::Guid : FieldType::Text;
    }
}

template <typename T>
QByteArray bytesOf(const T& value)
{
    // Copies the value's bytes in host order and layout, which is what the C types of
    // SQLBindParameter expect.
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

void setTypes(ParameterBinding& b, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size = 0, SQLSMALLINT digits = 0)
{
    b.cType = cType;
    b.sqlType = sqlType;
    b.columnSize = size;
    b.decimalDigits = digits;
}

// The C and SQL types of a field type, for a value or a NULL.
void setTypesOf(ParameterBinding& b, FieldType type, SQLULEN length)
{
    // The sizes are the SQL types' precisions; Currency is 19 digits with 4 decimals to match its
    // scaled int64. Text length counts UTF-16 units and switches to the long type above 4000, and
    // binary switches above 8000 bytes. Both use at least 1, so an empty value still declares a
    // size.
    switch (type) {
    case FieldType::Boolean:
        return setTypes(b, SQL_C_BIT, SQL_BIT, 1);
    case FieldType::TinyInt:
        return setTypes(b, SQL_C_SLONG, SQL_TINYINT, 3);
    case FieldType::SmallInt:
        return setTypes(b, SQL_C_SLONG, SQL_SMALLINT, 5);
    case FieldType::Word:
    case FieldType::Integer:
        return setTypes(b, SQL_C_SLONG, SQL_INTEGER, 10);
    case FieldType::BigInt:
        return setTypes(b, SQL_C_SBIGINT, SQL_BIGINT, 19);
    case FieldType::Float:
        return setTypes(b, SQL_C_DOUBLE, SQL_DOUBLE, 15);
    case FieldType::Currency:
        return setTypes(b, SQL_C_CHAR, SQL_DECIMAL, 19, 4);
    case FieldType::DateTime:
        return setTypes(b, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3);
    case FieldType::Guid:
        return setTypes(b, SQL_C_GUID, SQL_GUID, 16);
    case FieldType::Binary:
        return setTypes(b, SQL_C_BINARY, length > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY, std::max<SQLULEN>(length, 1));
    case FieldType::Unknown:
    case FieldType::Text:
        return setTypes(b, SQL_C_WCHAR, length > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, std::max<SQLULEN>(length, 1));
    }
}

} // namespace

ParameterBinding bindingFor(const Parameter& parameter)
{
    ParameterBinding b;
    const FieldType declared = parameter.type;
    if (parameter.isNull()) {
        // A NULL has no bytes, so the size comes only from the parameter's declared size, with a
        // minimum of 1.
        setTypesOf(b, declared, SQLULEN(std::max(parameter.size, 1)));
        b.indicator = SQL_NULL_DATA;
        return b;
    }
    // A declared type overrides the value's own type, so "7" declared SmallInt is converted to a
    // number.
    const FieldType type = declared == FieldType::Unknown ? typeOfValue(parameter.value) : declared;
    const QVariant value = convert::toType(parameter.value, type);
    switch (type) {
    case FieldType::Boolean:
        b.buffer = bytesOf<unsigned char>(value.toBool() ? 1 : 0);
        break;
    case FieldType::TinyInt:
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer:
        // Every integer type up to 32 bits is bound as a 4-byte SQL_C_SLONG; only the SQL type
        // tells the server the narrower width.
        b.buffer = bytesOf<SQLINTEGER>(SQLINTEGER(value.toLongLong()));
        break;
    case FieldType::BigInt:
        b.buffer = bytesOf<SQLBIGINT>(value.toLongLong());
        break;
    case FieldType::Float:
        b.buffer = bytesOf<double>(value.toDouble());
        break;
    case FieldType::Currency:
        // Currency goes as exact decimal text with four places (scaled -12345 gives "-1.2345"),
        // avoiding any floating-point step.
        b.buffer = value.value<Currency>().toPlainString(4).toLatin1();
        break;
    case FieldType::DateTime:
        b.buffer = bytesOf(odbcTimestamp(value.toDateTime()));
        break;
    case FieldType::Guid: {
        const std::optional<SQLGUID> guid = guidFromText(value.toString());
        if (!guid)
            throw ConversionError(QStringLiteral("'%1' is not a valid GUID value").arg(value.toString()));
        b.buffer = bytesOf(*guid);
        break;
    }
    case FieldType::Binary:
        b.buffer = value.toByteArray();
        break;
    case FieldType::Unknown:
    case FieldType::Text: {
        const QString text = value.toString();
        // Two bytes per UTF-16 unit with no terminator; the indicator carries the length instead.
        b.buffer = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        break;
    }
    }
    const bool isText = type == FieldType::Text || type == FieldType::Unknown;
    // Text length is measured in characters (UTF-16 units), other types in bytes, matching how
    // setTypesOf reads it.
    const SQLULEN length = isText ? SQLULEN(b.buffer.size() / 2) : SQLULEN(b.buffer.size());
    // A larger declared size wins over the actual length; a negative declared size counts as 0.
    setTypesOf(b, type, std::max<SQLULEN>(length, SQLULEN(std::max(parameter.size, 0))));
    b.indicator = SQLLEN(b.buffer.size());
    return b;
}

} // namespace data::odbc
