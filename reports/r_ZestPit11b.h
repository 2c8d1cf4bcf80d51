#pragma once
// Report 59, "Wykaz osób z brakującymi danymi do PIT-11": the persons of a tax year
// whose data for the declaration is incomplete, and a warning when tax offices of
// the employer's kind lack their codes.

#include "reports/person_list_form.h"

class TrZestPit11b : public TPersonListForm {
    Q_OBJECT
public:
    TrZestPit11b();

protected:
    void Prepare() override;

private:
    // Whether some tax office lacks its code (or the employer has none); a check
    // that fails leaves the warning printed.
    bool TaxOfficeCodesMissing();
};
