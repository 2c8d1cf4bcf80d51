#pragma once
// Report 14 "Nazwiskami i dniami": per person a block with the nominal time, the
// time worked and the time not worked by kind of day, in days and hours, and the
// person's detail lines; the description lines in a title band on the first page.

#include "reports/work_time_summary.h"

class TrCzasSumaP : public TWorkTimeSummaryForm {
    Q_OBJECT
public:
    TrCzasSumaP();

protected:
    void DataOpened() override;

private:
    void BuildColumnHeader();
    void BuildPersonHeader();
    int m_lp = 0;
};
