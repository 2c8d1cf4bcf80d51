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

int ForwardReader::forEachRow(const std::function<void(const ForwardRow& row)>& visit)
{
    if (!m_connection)
        failUse(QStringLiteral("Missing Connection or ConnectionString"));
    const Request request = MakeRequest(m_type, m_text, m_parameters, m_timeout);
    m_described = false;
    m_layout.clear();
    m_row.m_recNo = 0;
    m_visit = &visit;
    struct Done {
        ForwardReader& reader;
        ~Done() { reader.m_visit = nullptr; }
    } done{*this};
    m_connection->executeForward(request, *this);
    if (!m_described)
        failUse(QStringLiteral("CommandText does not return a result set"));
    return m_row.m_recNo;
}

void ForwardReader::columns(const QList<ColumnInfo>& columns)
{
    m_columns = columns;
    m_described = true;
    layOut();
}

void ForwardReader::columnType(int column, FieldType type)
{
    m_columns[column].type = type;
    layOut();
}

void ForwardReader::layOut()
{
    QString missing;
    m_layout = FieldLayout(m_columns, m_declared, &missing);
    if (!missing.isEmpty())
        failUse(QStringLiteral("Field '%1' not found").arg(missing));
    m_columnIndexes.clear();
    for (const QString& name : m_columnNames)
        m_columnIndexes.push_back(m_layout.indexOf(name));
}

void ForwardReader::row(const RowStore& store, int row)
{
    m_row.m_store = &store;
    m_row.m_storeRow = row;
    ++m_row.m_recNo;
    (*m_visit)(m_row);
}

} // namespace data
