/*
 * Reads a data set's rows for a report by passing each move straight to the data set and reading
 * cells by row and column; an inactive data set reads as empty.
 */
#include "platform/report/dataset_rows.h"

#include "platform/data/dataset.h"

namespace report {

void DataSetRows::first() {
    m_dataSet.first();
}

void DataSetRows::next() {
    m_dataSet.next();
}

void DataSetRows::prior() {
    m_dataSet.prior();
}

bool DataSetRows::eof() const {
    return m_dataSet.eof();
}

int DataSetRows::recordCount() const {
    return m_dataSet.active() ? m_dataSet.recordCount() : 0;
}

int DataSetRows::column(const QString& field) const {
    return m_dataSet.active() ? m_dataSet.fieldIndex(field) : -1;
}

QVariant DataSetRows::cell(int row, int column) const {
    // Out-of-range rows or columns give a null value, which also covers peeking past the last row.
    if (!m_dataSet.active() || row < 0 || row >= m_dataSet.rowCount() || column < 0 || column >= m_dataSet.fieldCount())
        return {};
    return m_dataSet.valueAt(row, column);
}

QVariant DataSetRows::valueAt(int column) const {
    return cell(m_dataSet.currentRow(), column);
}

QVariant DataSetRows::peekAt(int column) const {
    return cell(m_dataSet.currentRow() + 1, column);
}

bool DataSetRows::hasNextRow() const {
    return m_dataSet.active() && m_dataSet.currentRow() + 1 < m_dataSet.rowCount();
}

QStringList DataSetRows::fieldNames() const {
    return m_dataSet.active() ? m_dataSet.fieldNames() : QStringList();
}

void DataSetRows::beginRun() {
    // Remembers the user's row before the report moves the data set.
    m_usersRow = m_dataSet.active() ? m_dataSet.bookmark() : data::Bookmark{};
}

void DataSetRows::endRun() {
    // Goes back only when the bookmark is still valid, then forgets it.
    if (m_dataSet.active() && m_dataSet.bookmarkValid(m_usersRow))
        m_dataSet.gotoBookmark(m_usersRow);
    m_usersRow = {};
}

}  // namespace report
