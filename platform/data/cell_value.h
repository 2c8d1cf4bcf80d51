#pragma once
// One stored value read as a field presents it: the conversions that a data
// set's fields and a forward reader's fields share, so that both give the same
// texts, numbers and dates for the same cell.

#include "platform/data/row_store.h"

#include <QtCore/QByteArrayView>
#include <optional>

namespace data {

class CellValue {
public:
    CellValue(const RowStore& store, const Cell& cell, FieldType type) : m_store(store), m_cell(cell), m_type(type) {}

    bool isNull() const { return m_cell.isNull(); }
    QVariant value() const { return m_store.value(m_cell, m_type); }
    // Numbers plain, amounts and floats with "," and no thousands separator,
    // dates "dd-MM-yyyy" (with " HH:mm:ss" when the time is not midnight),
    // Booleans "True"/"False", GUIDs braced upper case.
    QString asString() const;
    long long asLargeInt() const; // null gives 0; a non-number raises ConversionError
    bool asBoolean() const;       // null gives false
    QDateTime asDateTime() const; // null gives an invalid QDateTime
    QDate asDate() const;         // null gives an invalid QDate
    Currency asCurrency() const;  // null gives 0
    double asFloat() const;

    // For writers of many rows, the text asString gives without making it, where
    // the cell holds it as stored: the UTF-8 bytes of a text, valid while the
    // row is; nothing for any other cell (or a GUID that asString rewrites).
    std::optional<QByteArrayView> storedText() const;
    // The number whose digits asString gives: an integer cell not shown as a Boolean.
    std::optional<long long> wholeNumber() const;

private:
    QVariant raw() const { return m_store.value(m_cell, FieldType::Unknown); }

    const RowStore& m_store;
    const Cell& m_cell;
    FieldType m_type;
};

} // namespace data
