#pragma once
// The rows of a data set as a report reads them. The report moves the data
// set itself (first, next), so handlers see the same current row through
// either; after the run the data set is back on the row its user had.

#include "platform/data/dataset.h"
#include "platform/report/row_source.h"

namespace report {

class DataSetRows : public TwoWayRowSource {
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
    void beginRun() override;
    void endRun() override;

private:
    QVariant cell(int row, int column) const;
    data::DataSet& m_dataSet;
    data::Bookmark m_usersRow;
};

}  // namespace report
