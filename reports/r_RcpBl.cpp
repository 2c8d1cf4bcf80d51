/*
 * Lists faulty card readings of a date range, with entry type, date, time and clock number beside
 * the same for exit. The common RCP form builds the report from the column list given here.
 */
#include "reports/r_RcpBl.h"

#include "core/report_params.h"

// Every column carries its side's caption as the last value, so the four entry columns and the
// four exit columns fall under "W e j ś c i e" and "W y j ś c i e" respectively.
TrRcpBl::TrRcpBl()
    : TRcpForm(QStringLiteral("rRcpBl"), QStringLiteral("Wykaz kart błędnych "), QStringLiteral("plr_RcpKartyB;1"), Period::Range,
               {
        {{}, QStringLiteral("Typ"), QStringLiteral("WeT"), 30, {}, Qt::AlignRight, false, QStringLiteral("W e j ś c i e ")},
        {{}, QStringLiteral("Data"), QStringLiteral("WeD"), 70, {}, Qt::AlignRight, false, QStringLiteral("W e j ś c i e ")},
        {{}, QStringLiteral("Czas"), QStringLiteral("WeCzas"), 40, {}, Qt::AlignRight, false, QStringLiteral("W e j ś c i e ")},
        {{}, QStringLiteral("Nr"), QStringLiteral("WeNrZegara"), 26, {}, Qt::AlignHCenter, false, QStringLiteral("W e j ś c i e ")},
        {{}, QStringLiteral("Typ"), QStringLiteral("WyT"), 30, {}, Qt::AlignRight, false, QStringLiteral("W y j ś c i e ")},
        {{}, QStringLiteral("Data"), QStringLiteral("WyD"), 70, {}, Qt::AlignRight, false, QStringLiteral("W y j ś c i e ")},
        {{}, QStringLiteral("Czas"), QStringLiteral("WyCzas"), 40, {}, Qt::AlignRight, false, QStringLiteral("W y j ś c i e ")},
        {{}, QStringLiteral("Nr"), QStringLiteral("WyNrZegara"), 26, {}, Qt::AlignHCenter, false, QStringLiteral("W y j ś c i e ")},
               })
{
}

QString TrRcpBl::DatePart() const
{
    // Equal date texts mean a single day and print " w dniu: "; otherwise the range is printed
    // from/to.
    if (ReportParams.DataOdText == ReportParams.DataDoText)
        return QStringLiteral(" w dniu: ") + ReportParams.DataOdText;
    return QStringLiteral(" w okresie od: ") + ReportParams.DataOdText + QStringLiteral(" do: ") + ReportParams.DataDoText;
}
