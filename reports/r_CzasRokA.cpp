/*
 * Yearly card variant with absences, with its own form name and procedure.
 */
#include "reports/r_CzasRokA.h"

TrCzasRokA::TrCzasRokA() : TrCzasRok(QStringLiteral("rCzasRokA"), QStringLiteral("plr_CzasRokA;1"), true) {}
