#pragma once
// Report 56: the figures of the labour-demand survey Z-05 on a day, the
// employees by the groups of occupations, in all and women.

#include "reports/statistical_form.h"

class TrZ05 : public TStatisticalForm {
public:
    TrZ05();

protected:
    void Prepare() override;
};
