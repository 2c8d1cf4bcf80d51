#pragma once
// Report 5, "Zestawienie podatków", by persons, tax types or tax offices: one
// line per row with the parts for persons up to 26 and for the others below it,
// the tax offices' sums and the total.

#include "reports/pay_summary_form.h"

class TrZestPod1 : public TPaySummaryForm {
    Q_OBJECT
public:
    TrZestPod1();

protected:
    void Prepare() override;
    void DataOpened() override;

private:
    void BuildColumnHeader();
    void BuildGroups();
    void BuildRows();
    void BuildSummary();
    // The amount columns under their headings, in a band.
    std::vector<report::Item*> AmountColumns(report::Band& band, const QStringList& fields, bool sums);
    qreal AmountLeft(int column) const;

    bool m_taxOffices = false;
    int m_reportRows = 0;
    int m_officeRows = 0;
};
