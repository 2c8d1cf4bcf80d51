/*
 * Builds the person-list forms that differ by an extras bit mask. Seniority, Rates and Sickness
 * each add columns, and Rates also switches the page to landscape and extends the procedure's
 * parameters. The constructor adds the data line, five description lines, the columns, a heading
 * group on `SymbolN`, the person group and the summary, in that order. Prepare sets the as-of-day
 * line, a title chosen by Choice1 and the seniority caption. It then sends the parameters, adding
 * `@Chor` and `@BezPPK` only for their extras, and finishes with the unit, cost-centre and lists
 * lines.
 */
#include "reports/wykaz_osob_form.h"

#include "core/report_params.h"

namespace {

// This mask is shared by every rate and pay column.
const QString RateMask = QStringLiteral("### ##0.00;; ");
const QString SeniorityMask = QStringLiteral("###");
// This caption is the designed default for the seniority group. Prepare writes it back whenever
// Choice3 isn't 1, so a previous run's caption never lingers.
const QString DesignedSeniorityHeading = QStringLiteral("Staż pracy     ");

using Column = TPersonListForm::Column;

// The columns are built in order: base, seniority, sickness, then rates. The total widths are 550
// for Plain, 670 with Seniority and 630 with Sickness. Rates gives 860, Rates with Sickness gives
// 850, and Rates with Seniority gives 980.
std::vector<Column> Columns(bool seniority, bool rates, bool sickness)
{
    // With rates, the name and position columns shrink from 260 each to 200 and 170, which makes
    // room for the pay columns.
    const bool wide = rates;
    std::vector<Column> columns{
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight, true},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), wide ? 200.0 : 260.0, {}, Qt::AlignLeft, true},
        {{}, QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), wide ? 170.0 : 260.0},
    };
    if (seniority) {
        const QString months = rates ? QStringLiteral("Mies") : QStringLiteral("Mies.");
        // All three seniority columns share one group heading and the group label name `lStaz`,
        // which Prepare finds by that name.
        for (const auto& [heading, field] : {std::pair{QStringLiteral("Lata"), QStringLiteral("StazL")},
                                             std::pair{months, QStringLiteral("StazM")},
                                             std::pair{QStringLiteral("Dni"), QStringLiteral("StazD")}})
            columns.push_back({{}, heading, field, 40, SeniorityMask, Qt::AlignRight, true, DesignedSeniorityHeading,
                               QStringLiteral("lStaz")});
    }
    if (sickness) {
        // The two sickness columns sit under one shared "Chor. w roku" heading.
        columns.push_back({{}, QStringLiteral("poprz"), QStringLiteral("ChorP"), 40, {}, Qt::AlignRight, true,
                           QStringLiteral("Chor. w roku")});
        columns.push_back({{}, QStringLiteral("akt"), QStringLiteral("ChorA"), 40, {}, Qt::AlignRight, true,
                           QStringLiteral("Chor. w roku")});
    }
    // Without Rates, the list ends after the optional seniority and sickness columns.
    if (!rates)
        return columns;
    columns.push_back({{}, QStringLiteral("Stawka płac"), QStringLiteral("Stawka"), 75, RateMask, Qt::AlignRight});
    // Sickness replaces `TypOblN` with the hourly net `NettoG`, and below it also drops the
    // employer-cost `KosztP` column.
    if (sickness)
        columns.push_back({QStringLiteral("Netto"), QStringLiteral("za godz."), QStringLiteral("NettoG"), 65, RateMask,
                           Qt::AlignRight});
    else
        columns.push_back({{}, {}, QStringLiteral("TypOblN"), 75});
    columns.push_back({{}, QStringLiteral("Od dnia"), QStringLiteral("DataOd"), 70, {}, Qt::AlignRight});
    // Gross and net pay share the spaced "P  ł  a  c  e" group heading.
    columns.push_back({{}, QStringLiteral("brutto"), QStringLiteral("Brutto"), 80, RateMask, Qt::AlignRight, false,
                       QStringLiteral("P  ł  a  c  e")});
    columns.push_back({{}, QStringLiteral("netto"), QStringLiteral("Netto"), 80, RateMask, Qt::AlignRight, false,
                       QStringLiteral("P  ł  a  c  e")});
    if (!sickness)
        columns.push_back({QStringLiteral("Koszt"), QStringLiteral("pracodawcy"), QStringLiteral("KosztP"), 80, RateMask,
                           Qt::AlignRight});
    return columns;
}

}  // namespace

TWykazOsobForm::TWykazOsobForm(const QString& name, int extras)
    : TPersonListForm(name, extras & Rates ? report::Orientation::Landscape : report::Orientation::Portrait,
                      QStringLiteral("Zestawienie osób"), QStringLiteral("Zestawienie osób")),
      m_extras(extras)
{
    m_readsForward = true;
    AddDataLine();
    AddDescriptionBand(5);
    BuildColumns(Columns(extras & Seniority, extras & Rates, extras & Sickness));
    AddHeadingGroup(QStringLiteral("SymbolN"));
    AddPersonGroup();
    BuildSummary();
    // The two declarations are identical except that Rates adds `@Chor` and `@BezPPK`.
    if (extras & Rates)
        DeclareProcedure(QStringLiteral("plr_ZestPracown;1"),
                         {{"@JK", data::FieldType::SmallInt}, {"@Osoby", data::FieldType::TinyInt},
                          {"@Dzien", data::FieldType::DateTime}, {"@W", data::FieldType::Boolean},
                          {"@Wz", data::FieldType::Boolean}, {"@S", data::FieldType::Boolean},
                          {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                          {"@Komorka", data::FieldType::Text, 10}, {"@Sort", data::FieldType::TinyInt},
                          {"@Godz", data::FieldType::Currency}, {"@Uz", data::FieldType::Text, 20},
                          {"@Chor", data::FieldType::Boolean}, {"@BezPPK", data::FieldType::TinyInt}});
    else
        DeclareProcedure(QStringLiteral("plr_ZestPracown;1"),
                         {{"@JK", data::FieldType::SmallInt}, {"@Osoby", data::FieldType::TinyInt},
                          {"@Dzien", data::FieldType::DateTime}, {"@W", data::FieldType::Boolean},
                          {"@Wz", data::FieldType::Boolean}, {"@S", data::FieldType::Boolean},
                          {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                          {"@Komorka", data::FieldType::Text, 10}, {"@Sort", data::FieldType::TinyInt},
                          {"@Godz", data::FieldType::Currency}, {"@Uz", data::FieldType::Text, 20}});
}

void TWykazOsobForm::Prepare()
{
    SetDataLine(AsOfDayLine(ReportParams.DataOdText));
    // Choice1 selects one of the three titles, and the same value is sent as `@Osoby`.
    SetTitle(ByPersons(ReportParams.Choice1, QStringLiteral("Zestawienie osób"), QStringLiteral("Wykaz pracowników"),
                       QStringLiteral("Wykaz osób (pozostali)")));
    if (m_extras & Seniority)
        Find(QStringLiteral("lStaz")).caption =
            ReportParams.Choice3 == 1 ? QStringLiteral("Staż pracy w zakładzie") : DesignedSeniorityHeading;
    SetParam(QStringLiteral("@Osoby"), ReportParams.Choice1);
    SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    SetParam(QStringLiteral("@W"), ReportParams.Choice2);
    SetParam(QStringLiteral("@Wz"), ReportParams.Choice3);
    SetParam(QStringLiteral("@S"), ReportParams.Choice4);
    SetParam(QStringLiteral("@Sort"), ReportParams.Sortowanie);
    SetParam(QStringLiteral("@Godz"), QVariant::fromValue(ReportParams.Kwota));
    // `@Chor` is sent as a fixed 1 whenever the Sickness extra is set.
    if (m_extras & Sickness)
        SetParam(QStringLiteral("@Chor"), 1);
    // `@BezPPK` is sent only with Rates, taking its value from the flag.
    if (m_extras & Rates)
        SetParam(QStringLiteral("@BezPPK"), ReportParams.Flag);
    // The unit, cost-centre and lists lines come last, after all the parameters are set.
    UnitCostCentreListsLines();
}
