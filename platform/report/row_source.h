#pragma once
// The rows a report runs over. The report engines only read through these
// interfaces: RowSource goes forward (a forward read of the server implements
// it); TwoWayRowSource can also step back a row (data sets, in-memory tables,
// test fixtures), and only it can be given to a caller that steps back.

#include "platform/data/currency.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <vector>

namespace report {

class RowSource {
public:
    virtual ~RowSource() = default;

    // Goes to the first row (eof() when there is none).
    virtual void first() = 0;
    // Goes to the next row; past the last row eof() becomes true and the last
    // row stays current, so its values can still be read.
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The number of rows; of rows that are read as the report goes (see
    // recordCountKnown()), those read so far.
    virtual int recordCount() const = 0;
    // Whether recordCount() is the number of all rows.
    virtual bool recordCountKnown() const { return true; }

    // The column of a field by name (case-insensitive), -1 for an unknown
    // field. A report resolves its fields once and reads every row by column.
    virtual int column(const QString& field) const = 0;
    // Values of the current row by column; an unknown column (-1) or an empty
    // source gives a null QVariant.
    virtual QVariant valueAt(int column) const = 0;
    // The same column of the row after the current one, without moving; null
    // when the current row is the last one.
    virtual QVariant peekAt(int column) const = 0;
    virtual bool hasNextRow() const = 0;
    virtual QStringList fieldNames() const = 0;

    // A report starts and ends a run over the rows (the end comes also when the
    // run fails). Rows that others show, as a grid shows its data set's cursor,
    // go back to the row that was current at the start.
    virtual void beginRun() {}
    virtual void endRun() {}

    QVariant value(const QString& field) const { return valueAt(column(field)); }
    QVariant peek(const QString& field) const { return peekAt(column(field)); }

    bool isEmpty() const { return recordCount() == 0; }
    QString asString(const QString& field) const;
    qint64 asInteger(const QString& field) const;
    Currency asCurrency(const QString& field) const;
    QDate asDate(const QString& field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
};

// Rows that can also go back, as the template engine does at group breaks.
class TwoWayRowSource : public RowSource {
public:
    // Goes back one row and clears eof(); on the first row it stays there.
    virtual void prior() = 0;
};

// A table held in memory: field names and rows of values.
class MemoryRowSource : public TwoWayRowSource {
public:
    MemoryRowSource() = default;
    MemoryRowSource(const QStringList& fields, std::vector<QVariantList> rows = {});

    void appendRow(QVariantList row) { m_rows.push_back(std::move(row)); }

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override { return m_eof; }
    int recordCount() const override { return int(m_rows.size()); }
    int column(const QString& field) const override;
    QVariant valueAt(int column) const override { return at(m_current, column); }
    QVariant peekAt(int column) const override { return at(m_current + 1, column); }
    bool hasNextRow() const override { return m_current + 1 < int(m_rows.size()); }
    QStringList fieldNames() const override { return m_fields; }

    int currentIndex() const { return m_current; }

private:
    QVariant at(int row, int column) const;

    QStringList m_fields;
    QHash<QString, int> m_exact;  // name as declared -> column
    QHash<QString, int> m_index;  // lower-case name -> column
    std::vector<QVariantList> m_rows;
    int m_current = 0;
    bool m_eof = true;
};

}  // namespace report
