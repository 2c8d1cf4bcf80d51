#pragma once
// Report 18: per person the overtime of a period, split into hours without time
// off and hours to be taken off by hours or whole days, the time off taken and
// what remains; line 1 of the description is kept for the person.

#include "reportkit/report_form.h"

class TrNadgRozl : public TReportForm {
public:
    TrNadgRozl();
    int LinesCounted() const { return NextFilterLine() - 1; }

protected:
    void Prepare() override;
    void DataOpened() override;

private:
    void BuildColumns();
    int m_lp = 0;
};
