#pragma once
// The absences to be paid of the payroll-lists window's current person; new rows
// take the person and the current list's year and month.

#include "contracts/list_side_window.h"
#include "core/R27_DBNav.h"

namespace data {
class DataSet;
}
namespace widgets {
class BoundEdit;
class DataGrid;
class DataSource;
class LookupCombo;
} // namespace widgets

class TfAbsWypl : public TListSideWindow {
    Q_OBJECT
public:
    TfAbsWypl();

    void FormCreate() override;

protected:
    void CloseData() override;
    void LoadData(const ListPerson& person) override;

private:
    data::DataSet* qSU = nullptr;
    TR27_DBNav* Nav1 = nullptr;

    QString PersonUID;
    int ListYear = 0;
    int ListMonth = 0;

    QWidget* panEdit = nullptr;
    widgets::BoundEdit* wRok = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    data::DataSet* qTypAbs = nullptr;
    widgets::DataSource* dsSU = nullptr;
    widgets::LookupCombo* wTypAbs = nullptr;
};

