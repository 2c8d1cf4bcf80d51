/*
 * Builds the list of persons without any periodic examinations of the chosen kinds. The
 * constructor lays out a data line, five description lines, three columns, headings by NazwaS and
 * by person, the summary, and the procedure with its parameters. Prepare fills the parameters
 * before the data opens, and DataOpened then writes the first row's TypB into the data line.
 */
#include "reports/r_BadaniaOkrBez.h"

#include "core/report_params.h"

TrBadaniaOkrBez::TrBadaniaOkrBez()
    : TPersonListForm(QStringLiteral("rBadaniaOkrBez"), report::Orientation::Portrait, QStringLiteral("BadaniaOkrBez"),
                      QStringLiteral("Wykaz osób bez żadnych badań okresowych"))
{
    AddDataLine();
    AddDescriptionBand(5);
    BuildColumns({
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight, true},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 300, {}, Qt::AlignLeft, true},
        {{}, QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 300, {}, Qt::AlignLeft, true},
    });
    AddHeadingGroup(QStringLiteral("NazwaS"));
    AddPersonGroup();
    BuildSummary();
    DeclareProcedure(QStringLiteral("plr_BadaniaOkrBez;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@TypBadania", data::FieldType::Text, 100},
                      {"@Sortowanie", data::FieldType::TinyInt}, {"@Listy", data::FieldType::Text, 50},
                      {"@Jedn", data::FieldType::Text, 15}, {"@Komorka", data::FieldType::Text, 10},
                      {"@Uz", data::FieldType::Text, 20}});
}

void TrBadaniaOkrBez::Prepare()
{
    // The data line is cleared here because its text, the examination types, is only known once
    // the data has opened.
    SetDataLine({});
    // An empty Text3 sets no @TypBadania value at all, rather than an empty one.
    if (!ReportParams.Text3.isEmpty())
        SetParam(QStringLiteral("@TypBadania"), ReportParams.Text3);
    SetParam(QStringLiteral("@Sortowanie"), ReportParams.Sortowanie);
    UnitCostCentreListsLines();
}

void TrBadaniaOkrBez::DataOpened()
{
    m_lp = 0;
    // With no rows there is nothing to read TypB from, so the data line stays blank.
    SetDataLine(qZest->isEmpty() ? QString() : qZest->field(QStringLiteral("TypB")).asString());
}
