#pragma once
// The holiday-pay averages of the payroll-lists window's current person for the
// month of its current list.

#include "contracts/list_side_window.h"

namespace data {
class DataSet;
}
namespace widgets {
class DataGrid;
class DataSource;
} // namespace widgets

class TfSrUrlopowe : public TListSideWindow {
    Q_OBJECT
public:
    TfSrUrlopowe();

protected:
    void CloseData() override;
    void LoadData(const ListPerson& person) override;

private:
    data::DataSet* qSU = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    widgets::DataSource* dsSU = nullptr;
};

