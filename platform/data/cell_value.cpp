/*
 * Reads one stored Cell in the form a field presents it, choosing by the cell's stored kind and
 * the field's declared type. Each conversion handles directly the kinds it can read and hands
 * every other kind to convert::toType on the untyped value. A null cell gives each method's own
 * default.
 */
#include "platform/data/cell_value.h"

#include <cmath>

namespace data {

namespace {

// "," for the decimal separator, no thousands separator, no trailing zeros.
QString decimalText(QString plain)
{
    // Zeros are stripped only after a decimal point, so "100" stays whole: "12.5000" becomes
    // "12,5" and "3.0000" becomes "3".
    if (plain.contains(u'.')) {
        while (plain.endsWith(u'0'))
            plain.chop(1);
        if (plain.endsWith(u'.'))
            plain.chop(1);
    }
    plain.replace(u'.', u',');
    return plain;
}

} // namespace

QString CellValue::asString() const
{
    const Cell& cell = m_cell;
    switch (cell.kind) {
    case Cell::Null:
        return QString();
    case Cell::Int:
        if (m_type == FieldType::Boolean)
            return cell.integer ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(cell.integer);
    case Cell::Float:
        // Fifteen significant digits in 'g' form, which switches to exponent notation for very
        // large or very small values.
        return QString::number(cell.real, 'g', 15).replace(u'.', u',');
    case Cell::Money:
        return decimalText(Currency::fromScaled(cell.integer).toPlainString(4));
    case Cell::DateTime: {
        QDateTime value = dateTimeFromKey(cell.integer);
        if (value.time() == QTime(0, 0))
            return value.toString(QStringLiteral("dd-MM-yyyy"));
        return value.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    }
    case Cell::Text:
        // A GUID held as non-canonical text is rewritten through the store's conversion.
        // storedText makes the same test, so the two never disagree.
        if (m_type == FieldType::Guid && !isCanonicalGuid(m_store.textData(cell), cell.length))
            return m_store.value(cell, m_type).toString();
        return m_store.text(cell);
    case Cell::Bytes:
        return QString::fromUtf8(m_store.bytes(cell));
    }
    return QString();
}

long long CellValue::asLargeInt() const
{
    switch (m_cell.kind) {
    case Cell::Null:
        return 0;
    case Cell::Int:
        return m_cell.integer;
    case Cell::Float:
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(m_cell.real);
    case Cell::Money:
        // A money cell holds its amount times Currency::Scale, so it is divided back down before
        // rounding.
        return std::llround(double(m_cell.integer) / double(Currency::Scale));
    default:
        return convert::toType(raw(), FieldType::BigInt).toLongLong();
    }
}

bool CellValue::asBoolean() const
{
    switch (m_cell.kind) {
    case Cell::Null:
        return false;
    case Cell::Int:
    case Cell::Money:
        // A money value is zero exactly when its scaled integer is zero.
        return m_cell.integer != 0;
    case Cell::Float:
        return m_cell.real != 0;
    default:
        return convert::toType(raw(), FieldType::Boolean).toBool();
    }
}

QDateTime CellValue::asDateTime() const
{
    if (m_cell.kind == Cell::Null)
        return QDateTime();
    if (m_cell.kind == Cell::DateTime)
        return dateTimeFromKey(m_cell.integer);
    return convert::toType(raw(), FieldType::DateTime).toDateTime();
}

QDate CellValue::asDate() const
{
    // The date comes straight from the key, without building a time.
    if (m_cell.kind == Cell::DateTime)
        return dateFromKey(m_cell.integer);
    return asDateTime().date();
}

std::optional<QByteArrayView> CellValue::storedText() const
{
    if (m_cell.kind != Cell::Text ||
        (m_type == FieldType::Guid && !isCanonicalGuid(m_store.textData(m_cell), m_cell.length)))
        return std::nullopt;
    return QByteArrayView(m_store.textData(m_cell), qsizetype(m_cell.length));
}

std::optional<long long> CellValue::wholeNumber() const
{
    // Boolean cells are left out because asString shows them as True/False rather than digits.
    if (m_cell.kind != Cell::Int || m_type == FieldType::Boolean)
        return std::nullopt;
    return m_cell.integer;
}

Currency CellValue::asCurrency() const
{
    switch (m_cell.kind) {
    case Cell::Null:
        return Currency();
    case Cell::Money:
        return Currency::fromScaled(m_cell.integer);
    case Cell::Int:
        // An integer cell counts as whole currency units.
        return Currency::fromUnits(m_cell.integer);
    default:
        return convert::toType(raw(), FieldType::Currency).value<Currency>();
    }
}

double CellValue::asFloat() const
{
    if (m_cell.kind == Cell::Null)
        return 0;
    if (m_cell.kind == Cell::Float)
        return m_cell.real;
    return convert::toType(raw(), FieldType::Float).toDouble();
}

} // namespace data
