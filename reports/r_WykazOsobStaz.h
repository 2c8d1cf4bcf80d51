#pragma once
// Report 26: persons on a day with their positions and seniority.

#include "reports/wykaz_osob_form.h"

class TrWykazOsobStaz : public TWykazOsobForm {
public:
    TrWykazOsobStaz() : TWykazOsobForm(QStringLiteral("rWykazOsobStaz"), Seniority) {}
};
