#pragma once
// The pay summaries (reports 1, 4, 5 and 6) share their parameters, the way they
// send them to their procedures and the description lines that tell them.

#include "reportkit/report_form.h"

class TPaySummaryForm : public TReportForm {
    Q_OBJECT
public:
    enum class Kind {
        Components,         // report 1: a period of months, by pay components
        ComponentsByMonth,  // report 4: one year, by months
        Taxes,              // report 5
        Insurance,          // report 6
    };

protected:
    TPaySummaryForm(const QString& name, Kind kind, const QString& procedure, report::Orientation orientation);

    void Prepare() override;
    Kind kind() const { return m_kind; }

private:
    bool HasPeriod() const { return m_kind != Kind::ComponentsByMonth; }
    bool HasTaxTypes() const { return m_kind != Kind::Insurance; }
    void DeclareParameters(const QString& procedure);
    void PeriodLine();
    void PaymentDateLine();
    void PersonsLine();
    void TaxTypesLine();
    void SexLine();

    Kind m_kind;
};
