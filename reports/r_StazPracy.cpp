/*
 * Sets up the seniority report: a numbered list of persons with their date of employment and their
 * seniority in years, months and days, both at this employer and in total. The constructor hands
 * the columns to the counted-persons base and declares the procedure's parameters. Prepare sends
 * the day, ordering, seniority kind and the education flag, then writes the filter lines.
 * SeniorityLine adds range bounds only when a seniority kind is chosen.
 */
#include "reports/r_StazPracy.h"

#include "core/report_params.h"

namespace {

// The eighth field groups the years, months and days columns under one heading, either "W
// zakładzie" or "O g ó ł e m". The Lp column has no data field.
std::vector<TPersonListForm::Column> Columns()
{
    const QString atEmployer = QStringLiteral("W  zakładzie");
    const QString total = QStringLiteral("O g ó ł e m");
    const QString years = QStringLiteral("######;;-");
    const QString rest = QStringLiteral("###;;-");
    return {
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 250},
        {QStringLiteral("Data"), QStringLiteral("zatrudnienia"), QStringLiteral("DataZatrudnienia"), 90, {}, Qt::AlignHCenter},
        {{}, QStringLiteral("Lata"), QStringLiteral("StazAL"), 50, years, Qt::AlignRight, false, atEmployer},
        {{}, QStringLiteral("Mies."), QStringLiteral("StazAM"), 50, rest, Qt::AlignRight, false, atEmployer},
        {{}, QStringLiteral("Dni"), QStringLiteral("StazAD"), 50, rest, Qt::AlignRight, false, atEmployer},
        {{}, QStringLiteral("Lata"), QStringLiteral("StazL"), 50, years, Qt::AlignRight, false, total},
        {{}, QStringLiteral("Mies."), QStringLiteral("StazM"), 50, rest, Qt::AlignRight, false, total},
        {{}, QStringLiteral("Dni"), QStringLiteral("StazD"), 50, rest, Qt::AlignRight, false, total},
    };
}

// " lata:" and the years when given (0 or more), " miesiące:" and the months when
// given (below 13).
QString LimitText(int32_t years, uint16_t months)
{
    // A negative year or a month of 13 or more means "no bound". For example, 5 and 13 give "
    // lata:5", -1 and 6 give " miesiące:6", and both unset give an empty string.
    QString text;
    if (years >= 0)
        text += QStringLiteral(" lata:") + QString::number(years);
    if (months < 13)
        text += QStringLiteral(" miesiące:") + QString::number(months);
    return text;
}

}  // namespace

TrStazPracy::TrStazPracy()
    : TCountedPersonsForm(QStringLiteral("rStazPracy"), QStringLiteral("Staż pracy"), QStringLiteral("Staż pracy"),
                          Columns(), QStringLiteral("SymbolN"))
{
    DeclareProcedure(QStringLiteral("plr_StazPracy;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Osoby", data::FieldType::TinyInt},
                      {"@Dzien", data::FieldType::DateTime}, {"@Listy", data::FieldType::Text, 50},
                      {"@Jedn", data::FieldType::Text, 15}, {"@Komorka", data::FieldType::Text, 10},
                      {"@Sort", data::FieldType::TinyInt}, {"@Uz", data::FieldType::Text, 20},
                      {"@JSt", data::FieldType::TinyInt}, {"@Lod", data::FieldType::SmallInt},
                      {"@Mod", data::FieldType::TinyInt}, {"@Ldo", data::FieldType::SmallInt},
                      {"@Mdo", data::FieldType::TinyInt}, {"@BezWykszt", data::FieldType::TinyInt}});
}

void TrStazPracy::Prepare()
{
    SetDataLine(AsOfDayLine(ReportParams.DataOdText));
    SetTitle(ByPersons(ReportParams.Choice1, QStringLiteral("Staż pracy"), QStringLiteral("Staż pracy pracowników"),
                       QStringLiteral("Staż pracy (pozostali)")));
    SetParam(QStringLiteral("@Osoby"), ReportParams.Choice1);
    SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    SetParam(QStringLiteral("@Sort"), ReportParams.Sortowanie);
    // A negative Option is sent as 0; SeniorityLine treats 0 or less as no seniority filter.
    SetParam(QStringLiteral("@JSt"), std::max(ReportParams.Option, 0));
    // Only Flag 1 leaves education out; any other value sends 0.
    SetParam(QStringLiteral("@BezWykszt"), ReportParams.Flag == 1 ? 1 : 0);
    SeniorityLine();
    UnitCostCentreListsLines();
    if (ReportParams.Flag == 1)
        AddFilterLine(QStringLiteral("nie doliczane wykształcenie"));
}

void TrStazPracy::SeniorityLine()
{
    const TReportParams& p = ReportParams;
    // With no kind chosen, no bound is sent and no line is written.
    if (p.Option <= 0)
        return;
    // Each bound is sent only when given, using the same tests that LimitText applies when
    // printing it.
    if (p.RokOd >= 0)
        SetParam(QStringLiteral("@Lod"), p.RokOd);
    if (p.MiesOd < 13)
        SetParam(QStringLiteral("@Mod"), p.MiesOd);
    if (p.RokDo >= 0)
        SetParam(QStringLiteral("@Ldo"), p.RokDo);
    if (p.MiesDo < 13)
        SetParam(QStringLiteral("@Mdo"), p.MiesDo);
    // Option 1 filters by seniority at this employer; any higher value filters by total seniority.
    QString line = p.Option == 1 ? QStringLiteral("staż pracy w zakładzie") : QStringLiteral("staż pracy ogółem");
    // For example, RokOd 2, MiesOd 13, RokDo -1 and MiesDo 6 append " od ->  lata:2    do ->
    // miesiące:6".
    if (p.RokOd >= 0 || p.MiesOd < 13)
        line += QStringLiteral(" od -> ") + LimitText(p.RokOd, p.MiesOd);
    if (p.RokDo >= 0 || p.MiesDo < 13)
        line += QStringLiteral("    do -> ") + LimitText(p.RokDo, p.MiesDo);
    AddFilterLine(line);
}
