#pragma once
// Report 31: the leave plan of a year: per person and leave type the days still
// to be used from the year and the three years before it, with room on every row
// for the planned dates to be written in by hand.

#include "reports/person_list_form.h"

#include <functional>

class TrPlanUrlopow : public TPersonListForm {
public:
    TrPlanUrlopow();
    // Today, for the as-of line (tests fix it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

protected:
    void Prepare() override;
    void DataOpened() override { m_lp = 0; }

private:
    void BuildColumns();
    bool m_groupHeadings = false;
};
