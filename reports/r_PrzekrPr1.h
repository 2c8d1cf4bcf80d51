#pragma once
// Report 22: the persons whose income of the tax year has gone beyond the first
// threshold of the tax scale.

#include "reports/titled_list_form.h"

class TrPrzekrPr1 : public TYearLimitForm {
    Q_OBJECT
public:
    TrPrzekrPr1()
        : TYearLimitForm(QStringLiteral("rPrzekrPr1"), QStringLiteral("PrzekrPr1"),
                         QStringLiteral("Wykaz osób z przekroczonym I progiem podatkowyn"),
                         QStringLiteral("plr_ZestPod_PP1;1"), QStringLiteral("Dochód"))
    {
    }
};
