#pragma once
// Report 6, "Zestawienie ubezpieczeń", by persons: per person three lines of
// bases, the insured person's and the payer's contributions, and their sums.

#include "reports/pay_summary_form.h"

class TrZestUbezp1 : public TPaySummaryForm {
    Q_OBJECT
public:
    TrZestUbezp1();

protected:
    void DataOpened() override { m_persons = 0; }

private:
    void BuildColumnHeader();
    void BuildRows();
    void BuildSummary();
    // The three lines of amounts in a band, from `top`: values or sums.
    void AmountLines(report::Band& band, qreal top, bool sums);

    int m_persons = 0;
};
