#pragma once
// Report 26: persons on a day with their positions, seniority, sickness days, pay rates and pay.

#include "reports/wykaz_osob_form.h"

class TrWykazOsobCh : public TWykazOsobForm {
public:
    TrWykazOsobCh() : TWykazOsobForm(QStringLiteral("rWykazOsobCh"), Seniority | Rates | Sickness) {}
};
