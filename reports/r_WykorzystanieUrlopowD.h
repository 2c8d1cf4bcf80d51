#pragma once
// Report 45: the annual-leave and leave-on-demand balances as of a chosen day,
// person by person.

#include "reports/leave_balance_form.h"

class TrWykorzystanieUrlopowD : public TLeaveBalanceForm {
public:
    TrWykorzystanieUrlopowD();

protected:
    void Prepare() override;
};
