#pragma once
// Report: persons absent on a day with the reason.

#include "reports/rcp_form.h"

class TrRcpNieobecni : public TRcpForm {
public:
    TrRcpNieobecni();
};
