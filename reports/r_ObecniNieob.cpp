/*
 * Sets up the list of persons present or absent on one day. The form has Lp, person and position
 * columns, a heading group on SymbolN and a person group, and the stored procedure's parameters
 * are declared once. Before each run, Prepare fills the title and the parameters from the report
 * settings.
 */
#include "reports/r_ObecniNieob.h"

#include "core/report_params.h"

TrObecniNieob::TrObecniNieob()
    : TPersonListForm(QStringLiteral("rObecniNieob"), report::Orientation::Portrait, QStringLiteral("ObecniNieob"), {})
{
    AddDescriptionBand(5);
    BuildColumns({
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 300, {}, Qt::AlignLeft, true},
        {{}, QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 300},
    });
    AddHeadingGroup(QStringLiteral("SymbolN"));
    AddPersonGroup();
    BuildSummary();
    DeclareProcedure(QStringLiteral("plr_ZestObNieob;1"), {{"@JK", data::FieldType::SmallInt},
                                                           {"@Osoby", data::FieldType::Word},
                                                           {"@Dzien", data::FieldType::DateTime},
                                                           {"@Typ", data::FieldType::Word},
                                                           {"@Listy", data::FieldType::Text, 50},
                                                           {"@Jedn", data::FieldType::Text, 15},
                                                           {"@Komorka", data::FieldType::Text, 10},
                                                           {"@Sort", data::FieldType::Word},
                                                           {"@Uz", data::FieldType::Text, 20}});
}

void TrObecniNieob::Prepare()
{
    // The title joins the ByPersons wording for Choice1, then " obecnych" only when Choice4 is 1
    // and " nieobecnych" for any other value, then " w dniu " and the day text.
    SetTitle(ByPersons(ReportParams.Choice1, QStringLiteral("Wykaz osób"), QStringLiteral("Wykaz pracowników"),
                       QStringLiteral("Wykaz osób (pozostali)")) +
             (ReportParams.Choice4 == 1 ? QStringLiteral(" obecnych") : QStringLiteral(" nieobecnych")) +
             QStringLiteral(" w dniu ") + ReportParams.DataOdText);
    SetParam(QStringLiteral("@Osoby"), ReportParams.Choice1);
    SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    // Choice4 goes to @Typ unchanged, so the procedure gets the same value the title tested.
    SetParam(QStringLiteral("@Typ"), ReportParams.Choice4);
    SetParam(QStringLiteral("@Sort"), ReportParams.Sortowanie);
    UnitCostCentreListsLines();
}
