/*
 * Lays out the list of contracts ending on a day or in a period, grouped by SymbolN and by person.
 * The user's choices are mapped to the procedure's parameters and to the title and filter lines.
 * The constructor builds the bands once; Prepare rewrites the title and the parameters for each
 * run.
 */
#include "reports/r_KoniecUmowy.h"

#include "core/report_params.h"

namespace {

// Base of the title; Prepare appends the day or the period to it.
const QString DesignedTitle = QStringLiteral("Umowy kończące się ");

}  // namespace

TrKoniecUmowy::TrKoniecUmowy()
    : TPersonListForm(QStringLiteral("rKoniecUmowy"), report::Orientation::Portrait, QStringLiteral("KoniecUmowz"),
                      DesignedTitle)
{
    AddDescriptionBand(5);
    BuildColumns({
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight, true},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 230, {}, Qt::AlignLeft, true},
        {{}, QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 170},
        {{}, QStringLiteral("Typ umowy"), QStringLiteral("NazwaT"), 200},
        {QStringLiteral("Data końca"), QStringLiteral("umowy"), QStringLiteral("DataDo"), 80, {}, Qt::AlignRight},
    });
    AddHeadingGroup(QStringLiteral("SymbolN")).header().beforePrint = [this](report::Band&, bool& print) {
        print = !m_withoutGroupHeadings;
    };
    AddPersonGroup();
    BuildSummary();
    DeclareProcedure(QStringLiteral("plr_ZestKoncaUmow;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Sort", data::FieldType::TinyInt},
                      {"@DataOd", data::FieldType::DateTime}, {"@DataDo", data::FieldType::DateTime},
                      {"@Osoby", data::FieldType::TinyInt}, {"@BezZw", data::FieldType::Boolean},
                      {"@TypUmowy", data::FieldType::Text, 3}, {"@BezT", data::FieldType::TinyInt},
                      {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                      {"@Komorka", data::FieldType::Text, 10}, {"@Uz", data::FieldType::Text, 20}});
}

void TrKoniecUmowy::Prepare()
{
    const TReportParams& p = ReportParams;
    // Equal date texts mean a single day, so the title ends in " w dniu " and that text. Otherwise
    // " od A  do B" follows.
    SetTitle(p.DataOdText != p.DataDoText
                 ? QString(DesignedTitle + QStringLiteral(" od ") + p.DataOdText + QStringLiteral("  do ") + p.DataDoText)
                 : QString(DesignedTitle + QStringLiteral(" w dniu ") + p.DataOdText));
    OptionsLine();
    // Sorting 0 or 4 hides the SymbolN headings.
    m_withoutGroupHeadings = p.Sortowanie == 0 || p.Sortowanie == 4;
    SetParam(QStringLiteral("@Sort"), p.Sortowanie);
    SetParam(QStringLiteral("@DataOd"), p.DataOd);
    SetParam(QStringLiteral("@DataDo"), p.DataDo);
    SetParam(QStringLiteral("@Osoby"), p.Choice1);
    // Flag and Choice2 are passed as they stand. Only Flag is also described in a filter line,
    // through OptionsLine.
    SetParam(QStringLiteral("@BezZw"), p.Flag);
    SetParam(QStringLiteral("@BezT"), p.Choice2);
    ContractTypeLine(p.Text3);
    UnitCostCentreListsLines();
}

void TrKoniecUmowy::OptionsLine()
{
    // Choice1 2 with Flag 1 gives "tylko pozostali (bez pracowników), bez zwolnionych". Choice1 0
    // with Flag 0 gives no line at all.
    QString line = ReportParams.Choice1 == 1 ? QStringLiteral("tylko pracownicy")
                   : ReportParams.Choice1 == 2 ? QStringLiteral("tylko pozostali (bez pracowników)")
                                               : QString();
    if (ReportParams.Flag == 1)
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("bez zwolnionych");
    if (!line.isEmpty())
        AddFilterLine(line);
}
