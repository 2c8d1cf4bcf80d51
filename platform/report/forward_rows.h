#pragma once
// The rows of a forward read as a report reads them, for reports that only go
// forward: the current row and the one after it (for group breaks and the last
// row) are held, none before them, so it is a RowSource and never a
// TwoWayRowSource. The command runs when the report goes to its
// first row and its read ends with the run; how many rows there are is known
// once the last one has been read.

#include "platform/data/forward_reader.h"
#include "platform/report/row_source.h"

namespace report {

class ForwardRows : public RowSource {
public:
    explicit ForwardRows(data::ForwardReader& reader) : m_reader(reader) {}

    // Runs the command and reads its first row, unless the read is open and on
    // its first row already (opened before the run for a look at the first row).
    void first() override;
    void next() override;
    bool eof() const override { return m_eof; }
    int recordCount() const override { return m_rowsRead; }
    bool recordCountKnown() const override { return m_ended; }
    int column(const QString& field) const override;
    QVariant valueAt(int column) const override { return m_current.value(column); }
    QVariant peekAt(int column) const override { return m_hasNext ? m_next.value(column) : QVariant(); }
    bool hasNextRow() const override { return m_hasNext; }
    QStringList fieldNames() const override;
    void endRun() override;

private:
    // The reader's next row into `row`; false at the end.
    bool read(QVariantList& row);

    data::ForwardReader& m_reader;
    QVariantList m_current;
    QVariantList m_next;
    bool m_hasNext = false;
    bool m_eof = true;
    bool m_onFirstRow = false;
    bool m_ended = false;
    int m_rowsRead = 0;
};

}  // namespace report
