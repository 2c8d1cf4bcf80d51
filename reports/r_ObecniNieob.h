#pragma once
// Report 42: the persons absent, or present, on one day with their positions,
// grouped as the sort order chooses; each person's number and name once.

#include "reports/person_list_form.h"

class TrObecniNieob : public TPersonListForm {
public:
    TrObecniNieob();

protected:
    void Prepare() override;
    void DataOpened() override { m_lp = 0; }
};
