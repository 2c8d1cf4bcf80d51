#pragma once
// The seniority and age lists (reports 34 and 48) count the persons they print:
// a row whose `Lp1` is below 2 is a new person, numbered within its group of the
// first level and counted over the whole report; a row with `Lp1` of 2 or more
// belongs to the person above it. The summary prints "Ilość osób ogółem:  " and
// the count; its child band carries the restricted-access note.

#include "reports/person_list_form.h"

class TCountedPersonsForm : public TPersonListForm {
protected:
    TCountedPersonsForm(const QString& name, const QString& reportTitle, const QString& title,
                        const std::vector<Column>& columns, const QString& headingField);

    void DataOpened() override;

    // Whether the summary band with the count prints.
    bool m_printCount = true;

private:
    int m_count = 0;
};
