#pragma once
// Report 57: the figures of the working-conditions report Z-10 for a year, in the
// sections the procedure returns (Typ 1, 2, 4, 5), each with its own column
// heads and rows; section 4 starts a page.

#include "reports/statistical_form.h"

class TrZ10 : public TStatisticalForm {
public:
    TrZ10();

protected:
    void Prepare() override;

private:
    void BuildTitleBand();
    void BuildSections();
    void BuildRows();
    // The column heads of a section: the band prints for its Typ only.
    report::Band& SectionHeads(report::Band& parent, const QString& name, int typ, int columns);
    // Prints the band for rows of these types only.
    void PrintsFor(report::Band& band, std::initializer_list<int> types);
    report::Item& Figure(report::Band& band, int column, const QString& field, qreal top, const QString& mask);
};
