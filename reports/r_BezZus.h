#pragma once
// Report 54, "Wykaz osób bez składek ZUS": the persons of one month from whom the
// chosen contribution was not taken, with the bases and their sums.

#include "reports/person_list_form.h"

class TrBezZus : public TPersonListForm {
    Q_OBJECT
public:
    TrBezZus();

protected:
    void Prepare() override;
};
