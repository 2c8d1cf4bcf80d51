/*
 * Keeps one row of read-ahead over a forward reader: first opens it and reads two rows, next swaps
 * the held row in and reads another, so peekAt and hasNextRow answer without going back.
 */
#include "platform/report/forward_rows.h"

#include <utility>

namespace report {

void ForwardRows::first() {
    // Skips reopening when a look at the first row left the read open there.
    if (m_onFirstRow && m_reader.isOpen())
        return;
    m_reader.open();
    m_rowsRead = 0;
    m_ended = false;
    m_current.clear();
    m_eof = !read(m_current);
    m_hasNext = !m_eof && read(m_next);
    m_onFirstRow = true;
}

void ForwardRows::next() {
    m_onFirstRow = false;
    if (!m_hasNext) {
        m_eof = true;
        return;
    }
    std::swap(m_current, m_next);
    m_hasNext = read(m_next);
}

bool ForwardRows::read(QVariantList& row) {
    // Once the reader runs out, reads stay ended and the row count is final.
    if (m_ended || !m_reader.next()) {
        m_ended = true;
        return false;
    }
    ++m_rowsRead;
    const data::ForwardRow& source = m_reader.row();
    const int count = source.fieldCount();
    row.resize(count);
    for (int column = 0; column < count; ++column)
        row[column] = source.field(column).value();
    return true;
}

int ForwardRows::column(const QString& field) const {
    return m_reader.isOpen() ? m_reader.fields().indexOf(field) : -1;
}

QStringList ForwardRows::fieldNames() const {
    QStringList names;
    if (m_reader.isOpen())
        for (const data::FieldDef& field : m_reader.fields().fields)
            names << field.info.name;
    return names;
}

void ForwardRows::endRun() {
    m_reader.close();
    m_onFirstRow = false;
}

}  // namespace report
