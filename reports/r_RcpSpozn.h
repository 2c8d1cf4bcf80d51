#pragma once
// Report: persons late on a day: the lateness, the working time and the due time of arrival.

#include "reports/rcp_form.h"

class TrRcpSpozn : public TRcpForm {
public:
    TrRcpSpozn();
};
