#pragma once
// Report: persons present on a day with their first entry and exit.

#include "reports/rcp_form.h"

class TrRcpObecni : public TRcpForm {
public:
    TrRcpObecni();
};
