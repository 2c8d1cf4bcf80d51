/*
 * Builds the page header, description band, columns and summary that titled person lists share,
 * and offers row numbering and payroll filters to the forms derived from it. The constructor lays
 * out the header first: the main title, then `lTyt` moved under it, then the header height. After
 * that it adds seven description lines, the columns and the summary. TYearLimitForm passes its
 * four columns in, declares its procedure, and numbers rows once the base constructor has built
 * them. In Prepare it writes the year title and then sends the payroll filters.
 */
#include "reports/titled_list_form.h"

#include "core/report_params.h"

void ShowDetailNumber(report::Report& rep, report::Item& lp)
{
    // The lambda captures both references, so the report and the item must outlive every
    // generation. The caption is rewritten before each detail band prints, so the band shows the
    // engine's current count.
    rep.detail().beforePrint = [&rep, &lp](report::Band&, bool&) { lp.caption = QString::number(rep.detailNumber()); };
}

TTitledListForm::TTitledListForm(const QString& name, const QString& reportTitle, const QString& mainTitleName,
                                 const QString& mainTitle, const std::vector<Column>& columns)
    : TPersonListForm(name, report::Orientation::Portrait, reportTitle, {})
{
    report::Band& header = qRep.pageHeader();
    // The main title spans the full page width at top 18 and is 26 high, so its bottom edge is at
    // 44.
    report::Item& main = Label(header, mainTitleName, {0, 18, PageWidth(), 26}, mainTitle, Qt::AlignRight);
    main.font.setPointSize(16);
    main.setBold(true);
    // Moving `lTyt` to 46 leaves two points under the main title. The header height of 70 then
    // holds both title lines.
    Find(QStringLiteral("lTyt")).geometry.moveTop(46);
    header.height = 70;
    AddDescriptionBand(7);
    BuildColumns(columns);
    BuildSummary();
    m_closesWaitWindow = true;
}

void TTitledListForm::NumberRowsByEngine()
{
    // The `lLp` item is looked up by name, so this works only after the constructor has built the
    // columns.
    ShowDetailNumber(qRep, Find(QStringLiteral("lLp")));
}

void TTitledListForm::PayrollFilters()
{
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetParam(QStringLiteral("@Zatw"), ReportParams.Flag);
    // The same flag goes both to `@Zatw` and to the approved-only description line, so the printed
    // filter matches the data.
    ApprovedOnlyLine(ReportParams.Flag);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
    EmploymentKindLine(ReportParams.RZ);
    PaySystemLine(ReportParams.SP);
    PayrollListsLine(ReportParams.Listy);
}

namespace {

// This mask is shared by the amount and excess columns of the year-limit lists.
const QString AmountMask = QStringLiteral("### ### ##0.00");

}  // namespace

TYearLimitForm::TYearLimitForm(const QString& name, const QString& reportTitle, const QString& mainTitle,
                               const QString& procedure, const QString& amountCaption)
    : TTitledListForm(name, reportTitle, QStringLiteral("QRLabel13"), mainTitle,
                         {{{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
                          {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 340},
                          {{}, amountCaption, QStringLiteral("Dochod"), 150, AmountMask, Qt::AlignRight},
                          {{}, QStringLiteral("Przekroczenie"), QStringLiteral("Przekroczenie"), 150, AmountMask,
                           Qt::AlignRight}})
{
    // The Lp column is declared with no data field, so its numbers come only from the engine. This
    // call comes after the base constructor, which created that column.
    NumberRowsByEngine();
    // The procedure receives `@Rok` and `@Zatw` from PayrollFilters, and the text parameters are
    // capped at the lengths given here.
    DeclareProcedure(procedure, {{"@JK", data::FieldType::SmallInt}, {"@Rok", data::FieldType::SmallInt},
                                 {"@Zatw", data::FieldType::Boolean}, {"@Listy", data::FieldType::Text, 50},
                                 {"@Jedn", data::FieldType::Text, 15}, {"@Komorka", data::FieldType::Text, 10},
                                 {"@Rz", data::FieldType::Text, 3}, {"@Sp", data::FieldType::SmallInt},
                                 {"@Uz", data::FieldType::Text, 20}});
}

void TYearLimitForm::Prepare()
{
    // The second title line is the start year followed by " r. ". It is set on each run before the
    // filters are sent.
    SetTitle(QString::number(ReportParams.RokOd) + QStringLiteral(" r. "));
    PayrollFilters();
}
