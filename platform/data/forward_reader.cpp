/*
 * Runs a data set's command through the connection's forward cursor and exposes the current row.
 * open obtains the cursor, points the row at the cursor's row store and lays out the fields. next
 * advances the cursor, lays the fields out again when the cursor reports changed column types, and
 * moves the row to the cursor's current store row. Field reads go through the row to the reader's
 * layout and store, so a ForwardField is meaningful only while its row and reader live.
 */
#include "platform/data/forward_reader.h"

#include "platform/data/dataset.h"

namespace data {

const FieldDef& ForwardField::def() const { return m_row.m_reader.m_layout.fields[std::size_t(m_column)]; }

CellValue ForwardField::read() const
{
    return CellValue(*m_row.m_store, m_row.m_store->cell(m_row.m_storeRow, m_column), type());
}

bool ForwardField::isNull() const { return m_row.m_store->cell(m_row.m_storeRow, m_column).isNull(); }

int ForwardRow::fieldCount() const { return m_reader.m_layout.count(); }

int ForwardRow::fieldIndex(const QString& name) const { return m_reader.m_layout.indexOf(name); }

const ColumnInfo& ForwardRow::fieldInfo(int column) const { return m_reader.m_layout.fields[std::size_t(column)].info; }

ForwardField ForwardRow::field(const QString& name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        m_reader.failUse(QStringLiteral("Field '%1' not found").arg(name));
    return ForwardField(*this, column);
}

ForwardField ForwardRow::field(ForwardColumn column) const
{
    // A column that resolved to -1 is retried by its name, so the failure is the same DataSetError
    // that a lookup by name throws.
    if (fieldIndex(column) < 0)
        return field(m_reader.m_columnNames[column.m_slot]); // fails as a look-up by name does
    return ForwardField(*this, fieldIndex(column));
}

int ForwardRow::fieldIndex(ForwardColumn column) const { return m_reader.m_columnIndexes[std::size_t(column.m_slot)]; }

ForwardReader::ForwardReader(const DataSet& definition)
    : m_connection(definition.m_connection),
      m_label(definition.label()),
      m_text(definition.m_text),
      m_type(definition.m_type),
      m_timeout(definition.m_timeout),
      m_parameters(definition.m_parameters),
      m_declared(definition.m_declared)
{
}

void ForwardReader::failUse(const QString& message) const
{
    throw DataSetError(m_label + QStringLiteral(": ") + message);
}

ForwardColumn ForwardReader::column(const QString& name)
{
    m_columnNames.append(name);
    return ForwardColumn(int(m_columnNames.size()) - 1);
}

ForwardReader::~ForwardReader() = default;

void ForwardReader::open()
{
    // Any earlier cursor is dropped first; the layout and the record number then restart for this
    // run.
    close();
    if (!m_connection)
        failUse(QStringLiteral("Missing Connection or ConnectionString"));
    m_layout.clear();
    m_row.m_recNo = 0;
    std::unique_ptr<RowCursor> cursor = m_connection->openForward(MakeRequest(m_type, m_text, m_parameters, m_timeout));
    if (!cursor)
        failUse(QStringLiteral("CommandText does not return a result set"));
    // Moving the unique_ptr does not move the cursor object, so the store pointer stays valid once
    // m_cursor owns the cursor.
    m_row.m_store = &cursor->store();
    m_cursor = std::move(cursor);
    layOut();
}

bool ForwardReader::next()
{
    if (!m_cursor)
        failUse(QStringLiteral("Cannot perform this operation on a closed dataset"));
    try {
        if (!m_cursor->next())
            return false;
    } catch (const DatabaseError& error) {
        m_connection->fail(error.records());
    }
    // When the cursor reports changed column types, the layout and column indexes are rebuilt
    // before the row is exposed.
    if (m_cursor->takeRetyped())
        layOut();
    m_row.m_storeRow = m_cursor->storeRow();
    ++m_row.m_recNo;
    return true;
}

void ForwardReader::close() { m_cursor.reset(); }

int ForwardReader::forEachRow(const std::function<void(const ForwardRow& row)>& visit)
{
    // The guard closes the reader however the loop ends, including when open, next or a visit
    // throws.
    struct Close {
        ForwardReader& reader;
        ~Close() { reader.close(); }
    } close{*this};
    open();
    while (next())
        visit(m_row);
    return m_row.m_recNo;
}

void ForwardReader::layOut()
{
    QString missing;
    m_layout = FieldLayout(m_cursor->columns(), m_declared, &missing);
    if (!missing.isEmpty()) {
        close();
        failUse(QStringLiteral("Field '%1' not found").arg(missing));
    }
    m_columnIndexes.clear();
    for (const QString& name : m_columnNames)
        m_columnIndexes.push_back(m_layout.indexOf(name));
}

} // namespace data
