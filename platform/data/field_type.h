#pragma once
// The value types that travel between the program and a database: the types of
// result columns, of data-set fields and of parameters, whatever the backend.

#include <QtCore/QString>
#include <QtCore/QDateTime>
#include <QtCore/QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace data {

enum class FieldType : std::uint8_t {
    Unknown,   // no declared type: each value keeps the type it came with
    Boolean,   // bit
    TinyInt,   // 0..255
    SmallInt,  // 16-bit signed
    Word,      // 16-bit unsigned
    Integer,   // 32-bit signed
    BigInt,    // 64-bit signed
    Float,     // float, real: the only binary floating point type
    Currency,  // money, smallmoney, decimal, numeric: fixed point, four decimals
    DateTime,  // datetime, smalldatetime, date
    Guid,      // uniqueidentifier: braced upper-case text
    Text,      // char, varchar, nchar, nvarchar, text, ntext
    Binary,    // binary, varbinary, image
};

// The field type of a server type name as a column or a parameter declares it
// ("int", "varchar(20)", "MONEY", "decimal(12,2)", "uniqueidentifier" ...).
// Unknown names give Unknown. The size of text types is returned in `size`.
FieldType fieldTypeFromSqlType(const QString& sqlType, int* size = nullptr);

bool isIntegerType(FieldType type);

// The values an integer column of the type holds, as on SQL Server (TINYINT
// 0..255, SMALLINT -32 768..32 767, INT -2 147 483 648..2 147 483 647); none
// for BIGINT and the types that are not integers.
struct IntegerRange {
    long long lowest;
    long long highest;
    bool holds(long long value) const { return value >= lowest && value <= highest; }
};
std::optional<IntegerRange> integerRange(FieldType type);

// Whether a server type is one of the long types (text, ntext, image, xml) that
// SQL Server cannot compare with "=".
bool isLongSqlType(const QString& sqlType);

// A value that cannot be read as the type asked for ("'abc' is not a valid
// integer value"). The program's error handler shows it as a conversion error.
class ConversionError : public std::invalid_argument {
public:
    explicit ConversionError(const QString& message) : std::invalid_argument(message.toStdString()) {}
};

// A number that its integer field cannot hold: nothing is stored. The message
// names the field; a control that knows how the user calls it names it so.
class IntegerRangeError : public std::runtime_error {
public:
    IntegerRangeError(const QString& field, long long value, IntegerRange range);
    // The same refusal naming the field by the caption the user sees.
    IntegerRangeError naming(const QString& caption) const { return IntegerRangeError(caption, m_value, m_range); }

private:
    long long m_value;
    IntegerRange m_range;
};

// An amount that its field cannot keep: beyond MONEY's range, or with more
// significant digits than the server stores exactly (`digitsKept`; 0 for MONEY's
// range). Nothing is stored. The message names the field; a control that knows
// how the user calls it names it so.
class AmountRangeError : public std::runtime_error {
public:
    AmountRangeError(const QString& field, const QString& amount, int digitsKept);
    AmountRangeError naming(const QString& caption) const { return AmountRangeError(caption, m_amount, m_digitsKept); }

private:
    QString m_amount;
    int m_digitsKept;
};

// Misuse of a data set (a field that does not exist, post outside edit mode ...),
// with the data set's name in front, so that the error log tells which data
// set failed: "qWykaz: Field 'X' not found".
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Conversions shared by fields, parameters and backends. Null in, null out; a
// value that does not convert raises ConversionError.
namespace convert {
QVariant toType(const QVariant& value, FieldType type);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" from a GUID text with or without braces, any case.
QString normalizedGuid(const QString& text);
// Dates: "dd-MM-yyyy", "dd-MM-yyyy HH:mm[:ss]", ISO "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" and "yyyyMMdd".
std::optional<QDateTime> parseDateTime(const QString& text);
// The form in which the embedded server stores date-times: "yyyy-MM-dd HH:mm:ss.zzz".
QString storageDateTimeText(const QDateTime& value);

// How a value is kept, whatever its C++ type: every integer type is Integer,
// float and double are Float; texts and any other type are Other. The one
// place that sorts values into numbers, dates and texts.
enum class ValueKind { Null, Boolean, Integer, Float, Currency, Date, DateTime, Bytes, Other };
ValueKind valueKind(const QVariant& value);
// The kind of the values of a type, by its id (never Null; an unknown id is Other).
ValueKind typeKind(int typeId);
// Integer, Float and Currency: the kinds that are numbers.
bool isNumber(ValueKind kind);
} // namespace convert

} // namespace data
