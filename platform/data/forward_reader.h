#pragma once
// A forward-only, read-only run of an SQL text or a stored procedure: its rows
// are read once, in order, and none is kept, for jobs that read a result from
// start to end (files, printed forms, declarations). Fields have the types, sizes
// and conversions a data set gives over the same command and declared fields.
//
//     data::ForwardReader reader(dataSet); // its command, parameters and declared fields; not opened
//     const data::ForwardColumn person = reader.column("Osoba"); // found once a run, not at every row
//     reader.forEachRow([&](const data::ForwardRow& row) { out << row.field(person).asString(); });
//
// or, pulling the rows one at a time:
//
//     reader.open();
//     while (reader.next())
//         out << reader.row().field(person).asString();
//
// On SQL Server the rows come as the server sends them while the read is open, so
// meanwhile nothing else runs on the connection: any other statement fails with
// the driver's "Invalid cursor state", on the embedded server as well. What a
// visit needs besides the row is read before the run.
// One difference from a data set: on the embedded server an expression without a
// declared type (a SUM over amounts) becomes an amount at its first decimal value,
// so rows before that one show it untyped (their values and texts are the same);
// a data set, having every row first, shows it as an amount throughout.

#include "platform/data/cell_value.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/field_layout.h"
#include "platform/data/parameters.h"

#include <functional>
#include <memory>

namespace data {

class DataSet;
class ForwardReader;
class ForwardRow;

// A field named before a run, found in each run's result once (see ForwardReader::column).
class ForwardColumn {
private:
    friend class ForwardReader;
    friend class ForwardRow;
    explicit ForwardColumn(int slot) : m_slot(slot) {}
    int m_slot;
};

// A field of the row being visited.
class ForwardField {
public:
    ForwardField(const ForwardRow& row, int column) : m_row(row), m_column(column) {}

    QString name() const { return def().info.name; }
    FieldType type() const { return def().info.type; }
    int size() const { return def().info.size; }
    int index() const { return m_column; }

    bool isNull() const;
    QVariant value() const { return read().value(); }
    QString asString() const { return read().asString(); }
    int asInteger() const { return int(read().asLargeInt()); }
    long long asLargeInt() const { return read().asLargeInt(); }
    bool asBoolean() const { return read().asBoolean(); }
    QDateTime asDateTime() const { return read().asDateTime(); }
    QDate asDate() const { return read().asDate(); }
    Currency asCurrency() const { return read().asCurrency(); }
    double asFloat() const { return read().asFloat(); }
    // The stored value, for readers that convert it themselves; valid during the visit.
    CellValue read() const;

private:
    const FieldDef& def() const;

    const ForwardRow& m_row;
    int m_column;
};

// The row being visited, with the result's fields.
class ForwardRow {
public:
    int recNo() const { return m_recNo; } // 1-based
    int fieldCount() const;
    int fieldIndex(const QString& name) const; // -1 when missing
    const ColumnInfo& fieldInfo(int column) const;
    ForwardField field(int column) const { return ForwardField(*this, column); }
    // By name without regard to case; DataSetError "qX: Field 'Y' not found".
    ForwardField field(const QString& name) const;
    // As by its name, without looking it up.
    ForwardField field(ForwardColumn column) const;
    int fieldIndex(ForwardColumn column) const; // -1 when missing

private:
    friend class ForwardReader;
    friend class ForwardField;
    explicit ForwardRow(const ForwardReader& reader) : m_reader(reader) {}

    const ForwardReader& m_reader;
    const RowStore* m_store = nullptr;
    int m_storeRow = 0;
    int m_recNo = 0;
};

class ForwardReader {
public:
    // Reads what the data set would show: its connection, command, time-out,
    // parameters (with their values as now) and declared fields. The data set is
    // set up as for opening and stays as it is (it need not be open).
    explicit ForwardReader(const DataSet& definition);
    // Its row refers to it: it stays where it was made.
    ForwardReader(const ForwardReader&) = delete;
    ForwardReader& operator=(const ForwardReader&) = delete;
    ~ForwardReader();

    // Runs the command up to its result, closing a read still open first. A
    // command without a result throws DataSetError "CommandText does not return a
    // result set", a declared field missing from it "Field 'X' not found"; the
    // server's errors are filed on the connection and thrown as DatabaseError.
    void open();
    // Reads the next row into row(); false past the last one, when the command
    // has run to its end (an error it raises after its rows is thrown here).
    bool next();
    // The row read last; valid until the next call of next().
    const ForwardRow& row() const { return m_row; }
    // Ends the read, also one stopped early; the server's statement is done with.
    void close();
    bool isOpen() const { return m_cursor != nullptr; }

    // Opens, calls `visit` with each row in order and closes; answers how many
    // rows it visited. A visit may throw to stop the run.
    int forEachRow(const std::function<void(const ForwardRow& row)>& visit);

    // A field that the visits read by this name: looked up once when a run's
    // result is described rather than at every row. Named before the run.
    ForwardColumn column(const QString& name);

    // The fields of the last run's result (also when it had no rows).
    const FieldLayout& fields() const { return m_layout; }

private:
    friend class ForwardRow;
    friend class ForwardField;

    void layOut();
    [[noreturn]] void failUse(const QString& message) const;

    Connection* m_connection;
    QString m_label;
    QString m_text;
    CommandType m_type;
    int m_timeout;
    Parameters m_parameters;
    QList<DeclaredField> m_declared;
    QStringList m_columnNames; // of column()

    // the run
    std::unique_ptr<RowCursor> m_cursor;
    FieldLayout m_layout;
    std::vector<int> m_columnIndexes; // of m_columnNames in m_layout, -1 when missing
    ForwardRow m_row{*this};
};

} // namespace data
