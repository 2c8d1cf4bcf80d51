#pragma once
// The group work-schedule window; this program holds the part that the
// multi-person picker calls back: the adding of the marked persons to the
// schedule of the shown group, and the reload of the schedule list.

#include "core/windows/picked_window.h"

class QCheckBox;
class QTabWidget;
namespace widgets {
class DataGrid;
class DataSource;
}

class TfHarmonogram : public TPickedWindow {
    Q_OBJECT
public:
    static constexpr int FirstDayColumn = 9; // column of K1 in DBg

    TfHarmonogram();

    void PersonsPicked();
    // The multi-person picker's caption: the shown group's schedule.
    QString PickerCaption() const;
    // Co: 0 an ordinary reload, 1 a reload after a group was filled.
    void RefreshList(int co);

    qint16 Rok = 0;
    qint16 Miesiac = 0;
    QString GroupSymbol;   // the shown group
    QString GroupSetUid;   // the chosen set of groups

private:
    void showDayColumns();

    data::DataSet* qGrupa;
    data::Command* qZbH;
    widgets::DataGrid* DBg;
    QTabWidget* PC;
    QWidget* Ts1;

    widgets::DataSource* dsGrupa;
    QCheckBox* wGrupy;
};
