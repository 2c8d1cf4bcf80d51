#pragma once
// Report 38: each person with the children and other relatives recorded for
// them: relationship, date of birth and age.

#include "reports/person_list_form.h"

#include <QtCore/QDate>
#include <functional>

class TrDzieci : public TPersonListForm {
public:
    TrDzieci();

    // The day the ages are counted on.
    std::function<QDate()> today = &QDate::currentDate;

protected:
    void Prepare() override;
    void DataOpened() override { m_lp = 0; }

private:
    void BuildRows();
    void BirthDates();
    bool m_withoutGroupHeadings = false;
};
