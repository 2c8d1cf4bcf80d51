#pragma once
// Report 39: for a period, per unit, cost centre or position, the number of
// persons and the average full-time equivalents, with the unit's totals.

#include "reports/person_list_form.h"

class TrSrEtaty : public TPersonListForm {
public:
    TrSrEtaty();

protected:
    void Prepare() override;
};
