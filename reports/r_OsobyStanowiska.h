#pragma once
// Report 33: the persons on a day with the positions they hold and the dates the
// positions run from and to; one contract type given without wildcards.

#include "reports/person_list_form.h"

class TrOsobyStanowiska : public TPersonListForm {
public:
    TrOsobyStanowiska();

protected:
    // withContractType: the landscape form with the contract type of each row.
    TrOsobyStanowiska(const QString& name, bool withContractType);

    void Prepare() override;
    void DataOpened() override { m_lp = 0; }
};
