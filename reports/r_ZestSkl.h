#pragma once
// Report 1, "Zestawienie płac składnikami": the totals of contribution bases,
// contributions, tax and PPK of the chosen pay, then its pay components.

#include "reports/pay_summary_form.h"

class TrZestSkl : public TPaySummaryForm {
    Q_OBJECT
public:
    TrZestSkl();

private:
    void BuildTitleBand();
    void BuildComponents();
    // One caption with its amount of the first row.
    report::Item& AmountLine(report::Band& band, const QString& caption, const QString& field, qreal left, qreal top);
};
