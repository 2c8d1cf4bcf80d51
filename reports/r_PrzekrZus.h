#pragma once
// Report 23: the persons whose ZUS contribution base of the year has gone beyond
// the yearly limit.

#include "reports/titled_list_form.h"

class TrPrzekrZus : public TYearLimitForm {
    Q_OBJECT
public:
    TrPrzekrZus()
        : TYearLimitForm(QStringLiteral("rPrzekrZus"), QStringLiteral("PrzekrZus"),
                         QStringLiteral("Wykaz osób z przekroczoną podstawą do ZUS"), QStringLiteral("plr_ZestZus_PP;1"),
                         QStringLiteral("Podstawa"))
    {
    }
};
