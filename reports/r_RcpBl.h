#pragma once
// Report: faulty card readings of a period, entry and exit side by side.

#include "reports/rcp_form.h"

class TrRcpBl : public TRcpForm {
public:
    TrRcpBl();

protected:
    QString DatePart() const override;
};
