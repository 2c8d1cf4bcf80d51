#pragma once
// Report 26: persons on a day with their positions, seniority, pay rates, pay and the employer's cost.

#include "reports/wykaz_osob_form.h"

class TrWykazOsobSS : public TWykazOsobForm {
public:
    TrWykazOsobSS() : TWykazOsobForm(QStringLiteral("rWykazOsobSS"), Seniority | Rates) {}
};
