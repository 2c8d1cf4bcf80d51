#pragma once
// How values cross the ODBC boundary: the field type of a result column, the
// C and SQL types a parameter is bound with, and the conversions between ODBC's
// structures and the program's types (Currency, QDateTime, braced GUID text).

#include "platform/data/backend.h"
#include "platform/data/currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <optional>
#include <sql.h>
#include <sqlext.h>

namespace data::odbc {

// The field type of a result column from its ODBC type and the server's type
// name. The name wins for character-typed columns whose name says more ("money"
// or "uniqueidentifier" reported as text by some drivers).
FieldType fieldTypeOf(SQLSMALLINT sqlType, const QString& typeName);

// Decimal text as drivers write it ("-1234.5600", "12", ".5", "1E+2" is not
// one) to Currency: exact to four decimals, rounded half away from zero beyond.
// Nothing when the text is not a decimal number or is out of Currency's range.
std::optional<Currency> currencyFromDecimalText(const QByteArray& text);

QDateTime dateTimeFromOdbc(const SQL_TIMESTAMP_STRUCT& value);
QDateTime dateTimeFromOdbc(const SQL_DATE_STRUCT& value);
SQL_TIMESTAMP_STRUCT odbcTimestamp(const QDateTime& value); // milliseconds kept

QString guidText(const SQLGUID& value); // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::optional<SQLGUID> guidFromText(const QString& text); // with or without braces

// One parameter ready for SQLBindParameter: the value in the C type's layout
// and how the server should read it. A null value binds with SQL_NULL_DATA.
struct ParameterBinding {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 1;
    SQLSMALLINT decimalDigits = 0;
    QByteArray buffer;        // the value's bytes (UTF-16 for SQL_C_WCHAR)
    SQLLEN indicator = 0;     // byte length, or SQL_NULL_DATA
};

// Throws ConversionError when the value cannot be read as the declared type.
ParameterBinding bindingFor(const Parameter& parameter);

} // namespace data::odbc
