#pragma once
// Report 14 "Sumarycznie nazwiskami": one list of descriptions with days and
// hours, in groups by row type, with the description lines on every page.

#include "reports/work_time_summary.h"

class TrCzasSuma : public TWorkTimeSummaryForm {
    Q_OBJECT
public:
    TrCzasSuma();
};
