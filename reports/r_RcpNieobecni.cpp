/*
 * Lists the persons absent on one day with the reason, as a single wide column of the common RCP
 * form.
 */
#include "reports/r_RcpNieobecni.h"

TrRcpNieobecni::TrRcpNieobecni()
    : TRcpForm(QStringLiteral("rRcpNieobecni"), QStringLiteral("Wykaz  osób nieobecnych w dniu "), QStringLiteral("plr_RcpNieobecni;1"), Period::Day,
               {
        {{}, QStringLiteral("Powód nieobecności (typ absencji)"), QStringLiteral("Powod"), 320},
               })
{
}
