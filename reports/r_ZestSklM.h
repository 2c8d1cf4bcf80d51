#pragma once
// Report 4, "Zestawienie płac składnikami" of one year by months: each pay
// component with its twelve monthly amounts and the year's total, grouped.
// TrZestSklM prints two rows of six months on a portrait page, TrZestSklM1
// one row of twelve on a landscape page.

#include "reports/pay_summary_form.h"

class TrZestSklM : public TPaySummaryForm {
    Q_OBJECT
public:
    TrZestSklM();

protected:
    TrZestSklM(const QString& name, report::Orientation orientation);

private:
    bool Landscape() const { return qRep.page.orientation == report::Orientation::Landscape; }
    void BuildColumnHeader();
    void BuildGroupAndRows();
    // The rectangle of month m (1..12) in a band, below `top`.
    QRectF MonthRect(int month, qreal top) const;
};

class TrZestSklM1 : public TrZestSklM {
    Q_OBJECT
public:
    TrZestSklM1();
};
