#pragma once
// Report 47, the periodic work-time settlement: for each person a page (or more)
// with a block per month of the range over the 31 day columns, each with its
// settlement lines, and a closing block for the whole period (`Mies` 13) whose
// heading carries the captions "Dni" and "Godziny".

#include "reports/work_time_form.h"

class TrCzasOkr : public TWorkTimeForm {
    Q_OBJECT
public:
    TrCzasOkr();

protected:
    void Prepare() override;
};
