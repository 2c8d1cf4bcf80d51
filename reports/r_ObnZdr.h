#pragma once
// Report 27: the persons whose health contribution was taken below the one
// computed, for a range of months, with the employer's address and tax numbers.

#include "reports/person_list_form.h"

class TrObnZdr : public TPersonListForm {
    Q_OBJECT
public:
    TrObnZdr();

protected:
    void Prepare() override;

private:
    void BuildHeader();
    void EmployerData();
    void PeriodTitle();
    void HealthFundLine(const QString& branch);
};
