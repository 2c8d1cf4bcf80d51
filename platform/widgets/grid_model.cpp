/*
 * Shows a data set's rows as a read-only table with the declared columns. Field names are turned
 * into data set columns, and the row count is cached, only at a reset, which rowsReset and
 * dataSetChanged start. rowChanged repaints one row. cellText builds each cell's text when it is
 * asked for: from the column's format, a boolean mark, or the data set's own text.
 */
#include "platform/widgets/grid_model.h"

namespace widgets {

DataSetModel::DataSetModel(DataSource* source, GridColumns columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
{
    // A data set that opens or closes also resets its rows (right away, or when
    // its controls are enabled again): one reset per open, not one per signal.
    connect(source, &DataSource::rowsReset, this, &DataSetModel::resetFromDataSet);
    // Another data set may have other fields, so the column map is rebuilt.
    connect(source, &DataSource::dataSetChanged, this, &DataSetModel::resetFromDataSet);
    connect(source, &DataSource::rowChanged, this, &DataSetModel::onRowChanged);
    resetFromDataSet();
}

void DataSetModel::resetFromDataSet()
{
    beginResetModel();
    data::DataSet* ds = dataSet();
    const bool active = ds && ds->active();
    // Every model column starts unresolved, so a closed data set gives all -1 and zero rows, and
    // views show only the headers.
    m_fieldColumns.assign(m_columns.size(), -1);
    if (active) {
        // A declared field that the data set lacks stays -1, and its cells stay empty.
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            m_fieldColumns[i] = ds->fieldIndex(m_columns[i].field);
    }
    // Cached until the next reset; rowChanged does not update it.
    m_rows = active ? ds->rowCount() : 0;
    endResetModel();
}

void DataSetModel::onRowChanged(int row)
{
    // A row at or beyond the cached count is ignored, so a row added since the last reset is not
    // shown until the next reset.
    if (row < 0 || row >= m_rows || m_columns.empty())
        return;
    // One signal covers the whole row, for the display role only, since alignment never changes.
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1), {Qt::DisplayRole});
}

int DataSetModel::fieldColumn(int modelColumn) const
{
    return modelColumn >= 0 && modelColumn < int(m_fieldColumns.size()) ? m_fieldColumns[std::size_t(modelColumn)] : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QString DataSetModel::cellText(int row, int modelColumn) const
{
    const int column = fieldColumn(modelColumn);
    data::DataSet* ds = dataSet();
    // Bounds are checked against the data set's own row count as well as the model column map.
    if (column < 0 || !ds || row < 0 || row >= ds->rowCount())
        return QString();
    const GridColumn& declared = m_columns[std::size_t(modelColumn)];
    // format gets the raw value, not the field's text; for example, a mask function gets 1234.5.
    if (declared.format)
        return declared.format(ds->valueAt(row, column));
    if (ds->fieldInfo(column).type == data::FieldType::Boolean) {
        const QVariant value = ds->valueAt(row, column);
        // Null or false shows nothing; true shows "V".
        return !value.isNull() && value.toBool() ? QStringLiteral("V") : QString();
    }
    return ds->textAt(row, column);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Vertical centring is added to the declared alignment, so AlignRight becomes
        // AlignRight|AlignVCenter.
        return QVariant::fromValue(m_columns[std::size_t(index.column())].alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header, and sections outside the declared columns, get the base class's
    // default.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& declared = m_columns[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return declared.title.isEmpty() ? declared.field : declared.title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(declared.alignment | Qt::AlignVCenter);
    return {};
}

} // namespace widgets
