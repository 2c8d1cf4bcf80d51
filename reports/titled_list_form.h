#pragma once
// What the threshold and pay-rate lists (reports 22, 23, 29) and the pay-component
// holders (report 25) share: a main title with a second title line `lTyt` under
// it, seven description lines, the columns, the summary with the restricted-access
// note; the threshold lists add the payroll filters and number every row.

#include "reports/person_list_form.h"

// Numbers every printed detail band into `lp` (1, 2, 3 ... over the whole report,
// afresh each time the report is generated).
void ShowDetailNumber(report::Report& rep, report::Item& lp);

class TTitledListForm : public TPersonListForm {
protected:
    // mainTitleName: the name of the main title's label; the second line is `lTyt`.
    TTitledListForm(const QString& name, const QString& reportTitle, const QString& mainTitleName,
                    const QString& mainTitle, const std::vector<Column>& columns);
    // The report engine's count of printed detail bands in `lLp`.
    void NumberRowsByEngine();

    // "@Rok", "@Zatw" and the lines and parameters of approved lists, unit, cost
    // centre, employment kind, pay system and payroll lists, in this order.
    void PayrollFilters();
};

// Reports 22 and 23: the persons over a yearly limit, with the amount and the
// excess; the second title line is the year.
class TYearLimitForm : public TTitledListForm {
protected:
    TYearLimitForm(const QString& name, const QString& reportTitle, const QString& mainTitle,
                   const QString& procedure, const QString& amountCaption);
    void Prepare() override;
};
