/*
 * Builds the shared design of the time-clock lists. The constructor puts the number, pass and
 * person columns in front of a report's own columns, groups rows under a heading, numbers them and
 * declares the procedure with either one day or a from/to pair. Before each run, Prepare sets the
 * title and those same date parameters from ReportParams. The Period given at construction decides
 * both the declared and the set parameter names, so the two stay in step.
 */
#include "reports/rcp_form.h"

#include "core/report_params.h"

namespace {

// A report's own columns are always appended after the three shared ones. "Lp" has no field
// because its value comes from the row numbering.
std::vector<TPersonListForm::Column> WithPersonColumns(const std::vector<TPersonListForm::Column>& own)
{
    std::vector<TPersonListForm::Column> columns{
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nr przepustki"), QStringLiteral("NrPrzepustki"), 75},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 220},
    };
    columns.insert(columns.end(), own.begin(), own.end());
    return columns;
}

}  // namespace

TRcpForm::TRcpForm(const QString& name, const QString& caption, const QString& procedure, Period period,
                   const std::vector<Column>& ownColumns)
    : TPersonListForm(name, report::Orientation::Portrait, caption.trimmed(), caption), m_caption(caption),
      m_period(period)
{
    m_readsForward = true;
    AddDescriptionBand(5);
    BuildColumns(WithPersonColumns(ownColumns));
    AddHeadingGroup(QStringLiteral("SymbolN"));
    NumberEachRow();
    BuildSummary();
    // Day declares @Dzien in place of @DataOd and @DataDo; the other parameters are the same in
    // both lists.
    if (period == Period::Day)
        DeclareProcedure(procedure, {{"@JK", data::FieldType::SmallInt},
                                     {"@Dzien", data::FieldType::DateTime},
                                     {"@Listy", data::FieldType::Text, 50},
                                     {"@Jedn", data::FieldType::Text, 15},
                                     {"@Komorka", data::FieldType::Text, 10},
                                     {"@Sort", data::FieldType::TinyInt},
                                     {"@Uz", data::FieldType::Text, 20}});
    else
        DeclareProcedure(procedure, {{"@JK", data::FieldType::SmallInt},
                                     {"@DataOd", data::FieldType::DateTime},
                                     {"@DataDo", data::FieldType::DateTime},
                                     {"@Listy", data::FieldType::Text, 50},
                                     {"@Jedn", data::FieldType::Text, 15},
                                     {"@Komorka", data::FieldType::Text, 10},
                                     {"@Sort", data::FieldType::TinyInt},
                                     {"@Uz", data::FieldType::Text, 20}});
}

QString TRcpForm::DatePart() const
{
    // Only the start day's text is used, so a range report shows just its first day unless it
    // overrides this.
    return QStringLiteral(" ") + ReportParams.DataOdText;
}

void TRcpForm::Prepare()
{
    // The title is rebuilt on every Prepare so that it follows the current dates rather than those
    // of an earlier run.
    SetTitle(m_caption + DatePart());
    if (m_period == Period::Day) {
        SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    } else {
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    }
    SetParam(QStringLiteral("@Sort"), ReportParams.Sortowanie);
    UnitCostCentreListsLines();
}
