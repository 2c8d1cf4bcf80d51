/*
 * Lists the persons late on one day with the lateness, the working time and the due arrival time,
 * using the common RCP form.
 */
#include "reports/r_RcpSpozn.h"

// The last two columns use two-line headings.
TrRcpSpozn::TrRcpSpozn()
    : TRcpForm(QStringLiteral("rRcpSpozn"), QStringLiteral("Wykaz  osób spóźnionych w dniu "), QStringLiteral("plr_RcpSpoznieni;1"), Period::Day,
               {
        {{}, QStringLiteral("Spóźnienie"), QStringLiteral("Sp"), 75, {}, Qt::AlignRight},
        {QStringLiteral("Czas"), QStringLiteral("pracy"), QStringLiteral("CzasPracy"), 70, {}, Qt::AlignRight},
        {QStringLiteral("Termn"), QStringLiteral("przyjścia"), QStringLiteral("Termin"), 70, {}, Qt::AlignRight},
               })
{
}
