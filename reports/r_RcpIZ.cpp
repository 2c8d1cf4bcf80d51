/*
 * Lists the persons read on a clock other than their declared one on one day, using the common RCP
 * form with these columns.
 */
#include "reports/r_RcpIZ.h"

#include "core/report_params.h"

// The declared clock stands alone; the entry and exit clock and time pairs carry their side's
// caption.
TrRcpIZ::TrRcpIZ()
    : TRcpForm(QStringLiteral("rRcpIZ"), QStringLiteral("Wykaz osób odczytanych na innym zegarze "), QStringLiteral("plr_RcpInnyZegar;1"), Period::Day,
               {
        {QStringLiteral("Zegar"), QStringLiteral("deklarowany"), QStringLiteral("NrZe"), 70, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nr zegara"), QStringLiteral("WeNrZe"), 60, {}, Qt::AlignRight, false, QStringLiteral("W e j ś c i e ")},
        {{}, QStringLiteral("Czas"), QStringLiteral("WeCzas"), 50, {}, Qt::AlignRight, false, QStringLiteral("W e j ś c i e ")},
        {{}, QStringLiteral("Nr zegara"), QStringLiteral("WyNrZe"), 60, {}, Qt::AlignRight, false, QStringLiteral("W y j ś c i e ")},
        {{}, QStringLiteral("Czas"), QStringLiteral("WyCzas"), 50, {}, Qt::AlignRight, false, QStringLiteral("W y j ś c i e ")},
               })
{
}

QString TrRcpIZ::DatePart() const
{
    // The report covers one day, so only the start date text is used.
    return QStringLiteral(" w dniu: ") + ReportParams.DataOdText;
}
