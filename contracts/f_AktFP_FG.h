#pragma once
// The due changes of the Labour Fund (FP) and FGŚP flags: the insurance records of
// the unit whose change date has come, with the switch of both flags or of FP alone.

#include "core/child_windows.h"

class QLabel;
class QPushButton;
namespace data {
class DataSet;
}
namespace widgets {
class DataGrid;
class DataSource;
} // namespace widgets

class TfAktFP_FG : public TChildForm {
    Q_OBJECT
public:
    TfAktFP_FG();

    void FormCreate() override;

private:
    void kNaliczClick();
    void kNalicz1Click();
    void switchIfConfirmed(const QString& question, const QString& update);

    data::DataSet* qSU = nullptr;
    widgets::DataSource* dsSU = nullptr;
    QLabel* Label1 = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    QPushButton* kNalicz = nullptr;
    QPushButton* kNalicz1 = nullptr;
    QPushButton* kPodatki = nullptr;
};

// Offers the window to the choice of a calculation unit; called once at start-up.
void RegisterAktFP_FG();
