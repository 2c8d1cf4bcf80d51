/*
 * Lists the persons present on one day with their first entry and exit times, using the common RCP
 * form.
 */
#include "reports/r_RcpObecni.h"

// The third column, DataWy, has no caption.
TrRcpObecni::TrRcpObecni()
    : TRcpForm(QStringLiteral("rRcpObecni"), QStringLiteral("Wykaz  osób obecnych w dniu "), QStringLiteral("plr_RcpObecni;1"), Period::Day,
               {
        {{}, QStringLiteral("Wejście"), QStringLiteral("WeCzas"), 70, {}, Qt::AlignRight, false, QStringLiteral("Pierwsze danego dnia")},
        {{}, QStringLiteral("Wyjście"), QStringLiteral("WyCzas"), 70, {}, Qt::AlignRight, false, QStringLiteral("Pierwsze danego dnia")},
        {{}, {}, QStringLiteral("DataWy"), 80},
               })
{
}
