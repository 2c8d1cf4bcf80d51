#pragma once
// Report 17, the attendance list: for each person a page with a boxed line per
// day of the month and empty columns for the times of arrival and departure and
// the signatures; an entry of the day (an absence, a day off) stands in the
// arrival column. The list is not narrowed by the user's restricted access.

#include "reports/work_time_form.h"

class TrListaObecn : public TWorkTimeForm {
    Q_OBJECT
public:
    TrListaObecn();

protected:
    void Prepare() override;
};
