#pragma once
// Report 26: persons on a day with their positions.

#include "reports/wykaz_osob_form.h"

class TrWykazOsob : public TWykazOsobForm {
public:
    TrWykazOsob() : TWykazOsobForm(QStringLiteral("rWykazOsob"), Plain) {}
};
