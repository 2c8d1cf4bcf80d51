#pragma once
// Report 13 with "  Pokazywać absencje" ticked: the yearly work-time card with
// the absence lines (see r_CzasRok.h).

#include "reports/r_CzasRok.h"

class TrCzasRokA : public TrCzasRok {
    Q_OBJECT
public:
    TrCzasRokA();
};
