#pragma once
// The person lists of report 26: the persons on a day with their positions and,
// by the form, their seniority, sickness days, pay rates and pay. The five forms
// share the procedure, the parameters and the bands and differ in their columns.

#include "reports/person_list_form.h"

class TWykazOsobForm : public TPersonListForm {
protected:
    enum Extra { Plain = 0, Seniority = 1, Rates = 2, Sickness = 4 };

    TWykazOsobForm(const QString& name, int extras);

    void Prepare() override;
    void DataOpened() override { m_lp = 0; }

private:
    int m_extras;
};
