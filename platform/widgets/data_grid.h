#pragma once
// The read-only grid of a data window: a table view on a DataSetModel whose
// current row and the data set's current row follow each other.
//
//   auto* DBa = new widgets::DataGrid(dsAlg, {
//       {"Uz", "Login użytkownika", 140},
//       {"Lista", "Numer listy płac", 90, Qt::AlignRight},
//   }, this);

#include "platform/widgets/grid_model.h"

#include <QtWidgets/QTableView>

namespace widgets {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    DataGrid(DataSource* source, GridColumns columns, QWidget* parent = nullptr);

    DataSetModel* dataModel() const { return m_model; }
    DataSource* dataSource() const { return m_model->dataSource(); }

private:
    void showDataSetRow();
    void onViewRowChanged(const QModelIndex& current);

    DataSetModel* m_model;
    bool m_following = false;
};

} // namespace widgets
