#pragma once
// The current positions of the payroll-lists window's current person with their
// pay rates, and the person's pay allowances.

#include "contracts/list_side_window.h"

namespace data {
class DataSet;
}
namespace widgets {
class DataGrid;
class DataSource;
} // namespace widgets

class TfAktStawki : public TListSideWindow {
    Q_OBJECT
public:
    TfAktStawki();

protected:
    void CloseData() override;
    void LoadData(const ListPerson& person) override;

private:
    data::DataSet* qSt = nullptr;
    data::DataSet* qDod = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    widgets::DataGrid* DBGrid2 = nullptr;
};

