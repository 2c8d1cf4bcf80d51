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

QVariant DataSetRows::valueAt(int row, const QString& field) const {
    if (!m_dataSet.active() || row < 0 || row >= m_dataSet.rowCount())
        return {};
    const int column = m_dataSet.fieldIndex(field);
    return column < 0 ? QVariant() : m_dataSet.valueAt(row, column);
}

QVariant DataSetRows::value(const QString& field) const {
    return valueAt(m_dataSet.currentRow(), field);
}

QVariant DataSetRows::peek(const QString& field) const {
    return valueAt(m_dataSet.currentRow() + 1, field);
}

bool DataSetRows::hasNextRow() const {
    return m_dataSet.active() && m_dataSet.currentRow() + 1 < m_dataSet.rowCount();
}

QStringList DataSetRows::fieldNames() const {
    return m_dataSet.active() ? m_dataSet.fieldNames() : QStringList();
}

}  // namespace report
