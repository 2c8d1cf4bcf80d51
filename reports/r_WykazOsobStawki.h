#pragma once
// Report 26: persons on a day with their positions, pay rates, pay and the employer's cost.

#include "reports/wykaz_osob_form.h"

class TrWykazOsobStawki : public TWykazOsobForm {
public:
    TrWykazOsobStawki() : TWykazOsobForm(QStringLiteral("rWykazOsobStawki"), Rates) {}
};
