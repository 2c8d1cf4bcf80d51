/*
 * Implements the typed readers that every RowSource derives from value(), plus an in-memory table
 * that serves them from a vector of rows. MemoryRowSource keeps its cursor as an index and an eof
 * flag, leaving the last row current past the end. It resolves a field name by exact match first,
 * then in lower case.
 */
#include "platform/report/row_source.h"

#include "platform/format/value_format.h"

namespace report {

QString RowSource::asString(const QString& field) const {
    return formats::formatValue(value(field));
}

// Currency values are truncated to whole units; other types go through QVariant::toLongLong, which
// gives 0 when the conversion fails.
qint64 RowSource::asInteger(const QString& field) const {
    const QVariant v = value(field);
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().truncatedUnits();
    return v.toLongLong();
}

// Uses the same conversions as Item::addToSum, so a sum and a read of the same field agree. Null
// and unparsable values give a default Currency.
Currency RowSource::asCurrency(const QString& field) const {
    const QVariant v = value(field);
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return Currency::parse(QString::number(v.toDouble(), 'f', 4)).value_or(Currency{});
    if (formats::isNumeric(v))
        return Currency::fromUnits(v.toLongLong());
    return Currency::parse(v.toString()).value_or(Currency{});
}

// A date-time gives its date part; other values go through toDate, which is invalid for anything
// that is not a date.
QDate RowSource::asDate(const QString& field) const {
    const QVariant v = value(field);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

MemoryRowSource::MemoryRowSource(const QStringList& fields, std::vector<QVariantList> rows)
    : m_fields(fields), m_rows(std::move(rows)) {
    // If two fields differ only in case, the lower-case index keeps the later column, while an
    // exact lookup still finds each.
    for (int i = 0; i < fields.size(); ++i) {
        m_exact.insert(fields.at(i), i);
        m_index.insert(fields.at(i).toLower(), i);
    }
    first();
}

void MemoryRowSource::first() {
    m_current = 0;
    m_eof = m_rows.empty();
}

// On the last row only eof is set, so that row stays current and readable.
void MemoryRowSource::next() {
    if (m_current + 1 < int(m_rows.size()))
        ++m_current;
    else
        m_eof = true;
}

// On an empty table nothing changes; otherwise eof is cleared even when the cursor is already on
// the first row.
void MemoryRowSource::prior() {
    if (m_rows.empty())
        return;
    m_eof = false;
    if (m_current > 0)
        --m_current;
}

int MemoryRowSource::column(const QString& field) const {
    auto it = m_exact.constFind(field);
    if (it == m_exact.cend()) {
        it = m_index.constFind(field.toLower());
        if (it == m_index.cend())
            return -1;
    }
    return *it;
}

// Rows out of range, negative columns and columns beyond a short row all give a null QVariant,
// since QList::value returns a default for a missing index.
QVariant MemoryRowSource::at(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    return m_rows[row].value(column);
}

}  // namespace report
