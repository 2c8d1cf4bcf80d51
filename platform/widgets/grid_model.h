#pragma once
// A read-only table model over the rows of a data set, with the columns that a
// window declares: field, title, width, alignment, visibility. Values are read
// from the data set's row store only for the cells a view paints, so a grid over
// a large result costs nothing per row.

#include "platform/widgets/data_source.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <functional>
#include <initializer_list>
#include <vector>

namespace widgets {

struct GridColumn {
    QString field;
    QString title = {};                          // empty: the field's name
    int width = 64;                              // pixels
    Qt::Alignment alignment = Qt::AlignLeft;     // of the values and the title
    bool visible = true;
    // The text of a value when the field's own text will not do (amounts with
    // a display mask ...). Booleans show "V" when true and nothing when false.
    std::function<QString(const QVariant& value)> format = {};

    GridColumn& right() { alignment = Qt::AlignRight; return *this; }
    GridColumn& hidden() { visible = false; return *this; }
};

using GridColumns = std::vector<GridColumn>;

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataSetModel(DataSource* source, GridColumns columns, QObject* parent = nullptr);

    DataSource* dataSource() const { return m_source; }
    data::DataSet* dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    const GridColumns& columns() const { return m_columns; }
    // The data set's column of a model column; -1 when the field is missing.
    int fieldColumn(int modelColumn) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a cell shows.
    QString cellText(int row, int modelColumn) const;

private:
    void resetFromDataSet();
    void onRowChanged(int row);

    QPointer<DataSource> m_source;
    GridColumns m_columns;
    std::vector<int> m_fieldColumns; // data set column per model column, resolved at reset
    int m_rows = 0;
};

} // namespace widgets
