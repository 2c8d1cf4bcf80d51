#pragma once
// Report: persons read on a clock other than their declared one, on a day.

#include "reports/rcp_form.h"

class TrRcpIZ : public TRcpForm {
public:
    TrRcpIZ();

protected:
    QString DatePart() const override;
};
