/*
 * Keeps a read-only table view and a data set on the same current row, in both directions. A model
 * reset or a change of the data set's row calls showDataSetRow, which moves the view's current
 * index. A change the user makes in the view calls onViewRowChanged, which moves the data set by
 * record number. m_following is set while the view is being moved from the data set, so that move
 * is not sent back to the data set.
 */
#include "platform/widgets/data_grid.h"

#include "platform/widgets/error_sink.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QHeaderView>

namespace widgets {

DataGrid::DataGrid(DataSource* source, GridColumns columns, QWidget* parent)
    : QTableView(parent), m_model(new DataSetModel(source, std::move(columns), this))
{
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height, the font's line height plus 4 pixels, so no row is
    // measured on its own.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    const GridColumns& declaredColumns = m_model->columns();
    // The model has one column per declared column, so model column c takes the width and
    // visibility of declared column c.
    for (int c = 0; c < int(declaredColumns.size()); ++c) {
        setColumnWidth(c, declaredColumns[std::size_t(c)].width);
        setColumnHidden(c, !declaredColumns[std::size_t(c)].visible);
    }
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::showDataSetRow);
    connect(source, &DataSource::currentRowChanged, this, &DataGrid::showDataSetRow);
    // Connected through the guard because setRecNo may throw, and that error must not unwind
    // through Qt's selection code.
    connectGuarded(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::onViewRowChanged);
    showDataSetRow();
}

void DataGrid::showDataSetRow()
{
    data::DataSet* ds = m_model->dataSet();
    // -1 when no open data set exists. The range check also skips a row the model does not yet
    // count.
    const int row = ds && ds->active() ? ds->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (currentIndex().row() == row)
        return;
    // Rolled back on every return, so only this move of the view is ignored by onViewRowChanged.
    QScopedValueRollback guard(m_following, true);
    // Keeps the user's column; with no current index, -1 becomes column 0.
    const int column = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_model->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(m_model->index(row, column));
}

void DataGrid::onViewRowChanged(const QModelIndex& current)
{
    data::DataSet* ds = m_model->dataSet();
    if (m_following || !current.isValid() || !ds || !ds->active() || ds->currentRow() == current.row())
        return;
    // Record numbers start at 1, so view row 2 becomes record 3.
    guarded(this, [&] { ds->setRecNo(current.row() + 1); });
    showDataSetRow(); // a move that failed or posted puts the view back on the data set's row
}

} // namespace widgets
