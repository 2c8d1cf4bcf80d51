#pragma once
// Report 40: the contracts that end on a day or in a period.

#include "reports/person_list_form.h"

class TrKoniecUmowy : public TPersonListForm {
public:
    TrKoniecUmowy();

protected:
    void Prepare() override;
    void DataOpened() override { m_lp = 0; }

private:
    void OptionsLine();
    bool m_withoutGroupHeadings = false;
};
