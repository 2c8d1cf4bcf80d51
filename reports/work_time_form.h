#pragma once
// What the work-time forms share (the cards, the settlement, the attendance
// list): the person, payroll-list, unit and cost-centre filters as their
// procedures take them, and the page header of a person's card.

#include "reportkit/report_form.h"

class TWorkTimeForm : public TReportForm {
    Q_OBJECT
protected:
    using TReportForm::TReportForm;

    // "@UIDp", "@Listy", "@Jedn" and "@Komorka" from the report parameters, each
    // only when given, the masks with "*" turned into "%" and "?" into "_".
    void SetPersonFilters();
    // The employer, the person (`Osoba`, bold), the title `lTyt` (bold, at the
    // right), the position (`Stanowisko`) and the unit (`Jednostka`).
    report::Band& BuildCardHeader();
    // Text fields printed as the procedure delivers them.
    report::Item& Text(report::Band& band, const QString& field, const QRectF& rect,
                       Qt::Alignment alignment = Qt::AlignLeft);
};
