/*
 * Builds the list of persons with their positions on a day. The default form is portrait; the
 * protected constructor can build a landscape one that adds the contract type to each row. The
 * column set, orientation and form name all follow withContractType. The rest of the layout, the
 * heading group on NazwaS and the procedure parameters are the same for both. Prepare sets the
 * date line and title, passes the choices to the procedure and adds a filter line for each
 * restriction given.
 */
#include "reports/r_OsobyStanowiska.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

std::vector<TPersonListForm::Column> Columns(bool withContractType)
{
    const QString dates = QStringLiteral("D   a   t   a");
    std::vector<TPersonListForm::Column> columns{
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight, true},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 230, {}, Qt::AlignLeft, true},
        {{}, QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 250},
        {{}, QStringLiteral("od"), QStringLiteral("DataOd"), 80, {}, Qt::AlignHCenter, false, dates},
        {{}, QStringLiteral("do"), QStringLiteral("DataDo"), 80, {}, Qt::AlignHCenter, false, dates},
    };
    // The extra pair widens the portrait 670 (30 + 230 + 250 + 80 + 80) to 1030; the NazwaT column
    // has no heading of its own.
    if (withContractType) {
        columns.push_back({{}, QStringLiteral("Typ umowy"), QStringLiteral("TypUmowy"), 60, {}, Qt::AlignRight});
        columns.push_back({{}, {}, QStringLiteral("NazwaT"), 300});
    }
    return columns;
}

}  // namespace

TrOsobyStanowiska::TrOsobyStanowiska() : TrOsobyStanowiska(QStringLiteral("rOsobyStanowiska"), false) {}

TrOsobyStanowiska::TrOsobyStanowiska(const QString& name, bool withContractType)
    : TPersonListForm(name, withContractType ? report::Orientation::Landscape : report::Orientation::Portrait,
                      withContractType ? QStringLiteral("OsobyStanowiska1") : QStringLiteral("OsobyStanowiska"),
                      QStringLiteral("Wykaz osób  - stanowiska"))
{
    AddDataLine();
    AddDescriptionBand(6);
    BuildColumns(Columns(withContractType));
    // Long position names wrap and make the row taller.
    Find(QStringLiteral("Stanowisko")).autoStretch = true;
    Find(QStringLiteral("Stanowisko")).wordWrap = true;
    AddHeadingGroup(QStringLiteral("NazwaS"));
    AddPersonGroup();
    BuildSummary();
    DeclareProcedure(QStringLiteral("plr_ZestTypUmowy;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Osoby", data::FieldType::TinyInt},
                      {"@Dzien", data::FieldType::DateTime}, {"@TypUmowy", data::FieldType::Text, 3},
                      {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                      {"@Komorka", data::FieldType::Text, 10}, {"@Sort", data::FieldType::TinyInt},
                      {"@Uz", data::FieldType::Text, 20}, {"@Plec", data::FieldType::TinyInt},
                      {"@Stanowisko", data::FieldType::Text, 60}});
}

void TrOsobyStanowiska::Prepare()
{
    SetDataLine(AsOfDayLine(ReportParams.DataOdText));
    SetTitle(ByPersons(ReportParams.Choice1, QStringLiteral("Wykaz osób  - stanowiska"),
                       QStringLiteral("Wykaz pracowników - stanowiska"),
                       QStringLiteral("Wykaz osób (pozostali) - stanowiska")));
    SetParam(QStringLiteral("@Osoby"), ReportParams.Choice1);
    SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    SetParam(QStringLiteral("@Sort"), ReportParams.Sortowanie);
    // Choice2 is always sent, but only 1 and 2 add a sex line below; any other value adds none.
    SetParam(QStringLiteral("@Plec"), ReportParams.Choice2);
    ContractTypeLine(ReportParams.Text3);
    UnitCostCentreListsLines();
    if (!ReportParams.Text1.isEmpty()) {
        // The user's mask reaches the procedure through LikePatternOfMask, while the filter line
        // shows it as typed; with no mask, neither is set.
        SetParam(QStringLiteral("@Stanowisko"), LikePatternOfMask(ReportParams.Text1));
        AddFilterLine(QStringLiteral("stanowisko: ") + ReportParams.Text1);
    }
    if (ReportParams.Choice2 == 1)
        AddFilterLine(QStringLiteral("płeć: kobiety"));
    else if (ReportParams.Choice2 == 2)
        AddFilterLine(QStringLiteral("płeć: mężczyźni"));
}
