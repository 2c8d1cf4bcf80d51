#pragma once
// Report 46: the persons whose nominal annual leave changes in a year, with the
// current and the new entitlement, the date of the change and of leaving. Asked
// to, the same run records the planned dates in the employees' records: then it
// runs in a transaction that is committed once its rows are read whole and rolled
// back on any error, so that a failure changes no record; the run is logged.

#include "reportkit/report_form.h"

class TrPlanowanaZmUrl : public TReportForm {
public:
    TrPlanowanaZmUrl();

protected:
    void Prepare() override;
    void OpenData() override;
    void DataOpened() override { m_lp = 0; }

private:
    // "@WpisacDate" 1 or 2: the run records the dates.
    bool m_writes = false;
    int m_lp = 0;
};
