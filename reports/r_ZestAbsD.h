#pragma once
// Report 60: the absences that cover one day, optionally only those longer than,
// shorter than or as long as a number of working or calendar days.

#include "reports/absence_form.h"

class TrZestAbsD : public TAbsenceForm {
public:
    TrZestAbsD();

protected:
    void Prepare() override;
};

// The day-count condition of report 60 for the choice and n; empty when n is 0
// or no condition is chosen.
QString DayCountCondition(int choice, int days);
