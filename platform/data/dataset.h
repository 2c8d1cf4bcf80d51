#pragma once
// A client-side data set: the rows of an SQL text or of a stored procedure
// ("name;1") fetched at open, with a cursor, typed fields by name, edits posted
// row by row to a declared base table, and the events and notifications that
// windows and data-aware controls follow.
//
// Events are std::function members that the owning window sets (one handler
// each, as a window's event property); a handler may throw to stop the step
// (a throwing beforePost leaves the row in edit). Data-aware controls listen to
// the Qt signals instead, which disableControls() suppresses.

#include "platform/data/command.h"
#include "platform/data/cell_value.h"
#include "platform/data/connection.h"
#include "platform/data/field_layout.h"
#include "platform/data/parameters.h"
#include "platform/data/row_store.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace data {

class DataSet;

// A handle on one column of a data set: of the current row (the edit buffer
// while editing), or of a given row when it comes from a Record.
class Field {
public:
    Field(DataSet* dataSet, int column, int storeRow = -1)
        : m_dataSet(dataSet), m_column(column), m_storeRow(storeRow) {}

    QString name() const;
    FieldType type() const;
    int size() const;
    int index() const { return m_column; }
    bool isReadOnly() const;

    bool isNull() const;
    QVariant value() const;
    // Text as the windows and files show it: numbers plain, amounts and floats
    // with "," and no thousands separator, dates "dd-MM-yyyy" (with " HH:mm:ss"
    // when the time is not midnight), Booleans "True"/"False", GUIDs braced upper case.
    QString asString() const;
    int asInteger() const;       // null gives 0; a non-number raises ConversionError
    long long asLargeInt() const;
    bool asBoolean() const;      // null gives false
    QDateTime asDateTime() const; // null gives an invalid QDateTime
    QDate asDate() const;
    Currency asCurrency() const; // null gives 0
    double asFloat() const;

    // Setting needs the data set in edit or insert state (DataSetError otherwise);
    // the value is converted to the field's type (ConversionError when it cannot be).
    void setValue(const QVariant& value);
    void setValue(Currency value) { setValue(QVariant::fromValue(value)); }
    void setValue(const QString& value) { setValue(QVariant(value)); }
    void setValue(const char* value) { setValue(QVariant(QString::fromUtf8(value))); }
    void clear() { setValue(QVariant()); }

private:
    const Cell& cell() const;
    CellValue read() const;
    DataSet* m_dataSet;
    int m_column;
    int m_storeRow;
};

// A read-only view of one row, given to filters.
class Record {
public:
    Record(DataSet* dataSet, int storeRow) : m_dataSet(dataSet), m_storeRow(storeRow) {}
    Field field(const QString& name) const;
    Field field(int column) const { return Field(m_dataSet, column, m_storeRow); }

private:
    DataSet* m_dataSet;
    int m_storeRow;
};

struct Bookmark {
    int storeRow = -1;
    bool isValid() const { return storeRow >= 0; }
    bool operator==(const Bookmark&) const = default;
};

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
using LocateOptions = unsigned; // bits of LocateOption

enum FieldFlag : unsigned {
    NoFlags = 0,
    ReadOnlyField = 1, // cannot be set by the program (shown only)
    Computed = 2,      // never written to the base table (implies read-only)
};

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    static constexpr int DefaultTimeoutSeconds = 30;

    explicit DataSet(Connection* connection = nullptr, QObject* parent = nullptr);
    ~DataSet() override;

    // --- what to open -------------------------------------------------------
    void setConnection(Connection* connection) { m_connection = connection; }
    Connection* connection() const { return m_connection; }
    // An SQL text (its ":name" markers become parameters) ...
    void setCommandText(const QString& text);
    // ... or a stored procedure: "pl_WykazZlecen;1".
    void setProcedure(const QString& name);
    const QString& commandText() const { return m_text; }
    CommandType commandType() const { return m_type; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }
    int commandTimeout() const { return m_timeout; }
    Parameters& parameters() { return m_parameters; }
    Parameter& param(const QString& name) { return m_parameters.byName(name); }

    // Declared fields: every declared name must be in the result, or open()
    // fails; a declared type overrides the column's own.
    void declareField(const QString& name, FieldType type, int size = 0, unsigned flags = NoFlags);
    // Posting: the base table and its key ("UID", or "JK;Symbol"). Without a key
    // the table's primary key is used; without a table, the one table that the
    // plain columns come from.
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    const QString& updateTable() const { return m_updateTable; }
    void setKeyFields(const QString& fields) { m_keyFields = fields; }
    const QString& keyFields() const { return m_keyFields; }
    // The fields that identify a row: the declared key, else the base table's
    // primary key once a post or delete has read the table; empty when neither
    // is known or a key field is not in the result.
    QStringList knownKeyFields() const;
    // Batch mode: posts and deletes stay in the client copy; nothing is written.
    void setBatchMode(bool on) { m_batchMode = on; }
    bool batchMode() const { return m_batchMode; }

    // --- opening ------------------------------------------------------------
    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    State state() const { return m_state; }

    // --- fields -------------------------------------------------------------
    int fieldCount() const { return m_layout.count(); }
    Field field(int column) { return Field(this, column); }
    // By name without regard to case; DataSetError "qX: Field 'Y' not found".
    Field field(const QString& name);
    Field fieldByName(const QString& name) { return field(name); }
    int fieldIndex(const QString& name) const; // -1 when missing
    const ColumnInfo& fieldInfo(int column) const { return m_layout.fields[std::size_t(column)].info; }
    QStringList fieldNames() const;

    // --- moving -------------------------------------------------------------
    // Moving from a row in edit or insert posts it when it was changed and
    // cancels it otherwise.
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    // 1-based position of the current row; -1 in insert state and when empty.
    int recNo() const;
    void setRecNo(int recNo);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& bookmark) const;
    // DataSetError "Record not found" when the row is gone or filtered out.
    void gotoBookmark(const Bookmark& bookmark);

    // Finds the first row whose fields ("A;B") equal the values and makes it
    // current; the cursor stays when none does.
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = 0);
    bool locate(const QString& field, const QVariant& value, LocateOptions options = 0)
    {
        return locate(field, QVariantList{value}, options);
    }

    // --- editing ------------------------------------------------------------
    void append();        // a new row at the end
    void insert();        // a new row before the current one
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return m_modified; }

    // --- filter -------------------------------------------------------------
    void setFilter(std::function<bool(const Record&)> predicate);
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- controls -----------------------------------------------------------
    void disableControls() { ++m_controlsDisabled; }
    void enableControls(); // the last one sends rowsReset and stateChanged
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    // --- views (grid models) ------------------------------------------------
    // Rows as shown: the filtered rows in order, with a row in insert at its place.
    int rowCount() const { return int(m_visible.size()); }
    int currentRow() const { return m_current; } // -1 when there is none
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;

    // --- events -------------------------------------------------------------
    std::function<void(DataSet&)> afterOpen;
    std::function<void(DataSet&)> afterScroll;
    std::function<void(DataSet&)> onNewRecord;
    std::function<void(DataSet&)> afterInsert;
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    std::function<void(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> afterDelete;

Q_SIGNALS:
    void stateChanged(data::DataSet::State state);
    void rowsReset();                 // opened, closed, filtered, rows added or removed
    void currentRowChanged(int row);  // the cursor moved
    void rowChanged(int row);         // values of a shown row changed (edits, post)
    // Sent before a row is posted (also when moving off an edited row), so that
    // data-aware controls write the text they show into their fields first.
    void updatingRecord();

private:
    friend class Field;
    friend class Record;
    friend class ForwardReader; // runs a data set's command and declared fields

    QString label() const;
    [[noreturn]] void failUse(const QString& message) const;
    void requireActive() const;
    void requireEditing() const;
    void checkBrowseMode();
    void setState(State state);
    void moveTo(int row);
    void afterMove();
    void rebuildVisible();
    bool rowPasses(int storeRow) const;
    void startNewRow(int visiblePosition);
    int currentStoreRow() const;
    const Cell& cellAt(int storeRow, int column) const;
    void setCell(int column, const QVariant& value);
    bool writeInsert(); // whether a row was written
    bool writeUpdate();
    void writeDelete();
    void rereadSavedRow(int storeRow);
    QString keyCondition(QList<Parameter>& params);
    QString readRowCondition(QList<Parameter>& params);
    const TableColumn* baseColumnOf(int column) const;
    bool holdsBaseColumn(int column) const;
    bool isComparedColumn(int column, const QStringList& keys, int storeRow);
    QString readValueCondition(int column, const Cell& cell, QList<Parameter>& params) const;
    void markUnverified(int storeRow, const std::vector<int>& columns);
    QStringList resolvedKeyFields();
    QString resolvedUpdateTable() const;
    const QList<TableColumn>& baseColumns();
    Parameter cellParameter(const QString& name, int column, const Cell& cell) const;
    ExecuteResult runPost(const QString& sql, const QList<Parameter>& params, bool mustHitRow);
    int identityField() const;
    void notifyReset();
    void notifyRow(int row);
    void notifyCurrent();

    Connection* m_connection;
    QString m_text;
    CommandType m_type = CommandType::Text;
    int m_timeout = DefaultTimeoutSeconds;
    Parameters m_parameters;
    QList<DeclaredField> m_declared;
    QString m_updateTable;
    QString m_keyFields;
    bool m_batchMode = false;

    State m_state = State::Inactive;
    FieldLayout m_layout;
    RowStore m_store;
    std::vector<int> m_live;     // store rows not deleted, in order
    std::vector<int> m_visible;  // the live rows that pass the filter (+ the row in insert)
    int m_current = -1;          // index into m_visible
    bool m_bof = true;
    bool m_eof = true;

    // the row being edited or inserted
    std::vector<Cell> m_buffer;
    std::vector<bool> m_changed;
    bool m_modified = false;
    int m_insertStoreRow = -1;   // store row reserved for the row in insert
    int m_storeRowBeforeInsert = -1; // the row to return to when the insert is cancelled

    std::function<bool(const Record&)> m_filter;
    bool m_filtered = false;
    int m_controlsDisabled = 0;
    QList<TableColumn> m_baseColumns;
    bool m_baseColumnsRead = false;
    // Columns of saved rows that their key did not find again: they hold what this
    // data set wrote, which the server may have rounded or filled in. By store row.
    QHash<int, std::vector<bool>> m_unverified;
};

} // namespace data
