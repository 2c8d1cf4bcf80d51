#pragma once
// The rows of a data set as a report reads them. The report moves the data
// set itself (first, next), so handlers see the same current row through
// either.

#include "platform/report/row_source.h"

namespace data {
class DataSet;
}

namespace report {

class DataSetRows : public RowSource {
public:
    explicit DataSetRows(data::DataSet& dataSet) : m_dataSet(dataSet) {}

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordCount() const override;
    int column(const QString& field) const override;
    QVariant valueAt(int column) const override;
    QVariant peekAt(int column) const override;
    bool hasNextRow() const override;
    QStringList fieldNames() const override;

private:
    QVariant cell(int row, int column) const;
    data::DataSet& m_dataSet;
};

}  // namespace report
