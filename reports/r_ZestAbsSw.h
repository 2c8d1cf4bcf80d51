#pragma once
// Report 16: benefits and breaks in work with their payments (days paid, payment
// date, percentage, amount), selected by the absence's start and by its payment
// date, with per-person and overall totals.

#include "reports/absence_form.h"

class TrZestAbsSw : public TAbsenceForm {
public:
    TrZestAbsSw();

protected:
    void Prepare() override;
};

// The second title line of report 16: the start dates and the payment dates (or
// "bez daty wypłaty" when neither is given and only those are wanted).
QString BenefitPeriodLine(const QString& from, const QString& to, const QString& paidFrom, const QString& paidTo,
                          bool withoutPaymentOnly);
