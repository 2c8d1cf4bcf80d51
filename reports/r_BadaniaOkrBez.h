#pragma once
// Report 32: the persons who have had none of the periodic medical examinations
// of the chosen kinds.

#include "reports/person_list_form.h"

class TrBadaniaOkrBez : public TPersonListForm {
public:
    TrBadaniaOkrBez();

protected:
    void Prepare() override;
    void DataOpened() override;
};
