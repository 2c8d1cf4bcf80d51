#pragma once
// Report 55: one sheet per person with the address, education, date of
// employment, positions at this employer, pay rates, rewards paid and previous
// employers. The procedure returns each person's rows in blocks of one row type;
// band by band the form prints the layout of the row's type.

#include "reportkit/report_form.h"

class TrDanePrac : public TReportForm {
public:
    TrDanePrac();

protected:
    void Prepare() override;

private:
    // Row types of the procedure.
    enum Typ { Stawka = 1, Nagroda = 2, Stanowisko = 3, PoprzedniZaklad = 4 };

    void BuildPersonHeader();
    void BuildSections();
    void BuildRows();
    // The band prints only for rows of the type.
    void PrintsFor(report::Band& band, int typ);
    // A section's title (underlined), its column headings and a rule.
    void SectionHeading(report::Band& band, const QString& title, const std::vector<std::pair<QString, qreal>>& columns);
    report::Item& Text(report::Band& band, const QString& field, const QRectF& rect, Qt::Alignment alignment = Qt::AlignLeft);
};
