#pragma once
// Report 34: the persons on a day with their date of employment and their
// seniority at this employer and in total, optionally within a seniority range.

#include "reports/counted_persons_form.h"

class TrStazPracy : public TCountedPersonsForm {
public:
    TrStazPracy();

protected:
    void Prepare() override;

private:
    void SeniorityLine();
};
