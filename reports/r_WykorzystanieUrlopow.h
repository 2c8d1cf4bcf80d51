#pragma once
// Report 30: the entitlements of one year of the absence types that use one up,
// person by person, with the days and time allowed, used and left, as of today.

#include "reports/leave_balance_form.h"

class TrWykorzystanieUrlopow : public TLeaveBalanceForm {
public:
    TrWykorzystanieUrlopow();

protected:
    void Prepare() override;
};
