/*
 * Builds the leave reserves report per cost centre. The constructor lays out the header, a group
 * on Komorka with per-centre totals, the detail row, the grand totals and the page footer, and
 * declares the stored procedure. Prepare writes the title from the year and the day, and turns the
 * summaries window's two ticks and two leave combos into parameters and filter lines. BuildColumns
 * has to run before BuildTotals, because BuildTotals takes the group that BuildColumns adds.
 */
#include "reports/r_RezerwyU.h"

#include "core/summaries_controls.h"
#include "platform/widgets/bound_controls.h"

#include <QtWidgets/QAbstractButton>

namespace {

constexpr qreal RowHeight = 15;
// KwotaU starts at 470. The employer contribution percentage follows at 558 (470 + 84 + 4), and
// KwotaP starts at 630. Every amount is 84 wide.
constexpr qreal KwotaULeft = 470;
constexpr qreal KwotaPLeft = 630;
constexpr qreal AmountWidth = 84;

// A missing control counts as not ticked.
bool Ticked(SummariesControlName<QAbstractButton> name)
{
    const auto* box = SummariesControl(name);
    return box && box->isChecked();
}

} // namespace

TrRezerwyU::TrRezerwyU() : TReportForm(QStringLiteral("rRezerwyU"))
{
    qRep.title = QStringLiteral("RezerwyU");
    // The title is left empty here; Prepare writes it into lTyt.
    BuildPageHeader(QString());
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 2, true, 4, Qt::AlignLeft,
                         QStringLiteral("lOp"));
    BuildColumns();
    BuildTotals();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_RezerwyU;1"), {{"@JK", data::FieldType::SmallInt},
                                                        {"@DataDo", data::FieldType::DateTime},
                                                        {"@Urlop", data::FieldType::Text, 3},
                                                        {"@UrlopZ", data::FieldType::Text, 3},
                                                        {"@TylkoKwoty", data::FieldType::Boolean},
                                                        {"@Uz", data::FieldType::Text, 20},
                                                        {"@TakSta", data::FieldType::Boolean},
                                                        {"@TypU", data::FieldType::Word},
                                                        {"@RR", data::FieldType::SmallInt}});
    m_closesWaitWindow = true;
}

void TrRezerwyU::BuildColumns()
{
    report::Band& header = qRep.columnHeader();
    header.height = 38;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labKomorka"), {0, 4, 200, 14}, QStringLiteral("Komórka kosztów"));
    Label(header, QStringLiteral("labSkl"), {KwotaULeft + AmountWidth + 4, 4, 60, 14}, QStringLiteral("% skł."),
          Qt::AlignRight);
    Label(header, QStringLiteral("labKwotaP1"), {KwotaPLeft, 4, AmountWidth, 14}, QStringLiteral("Kwota"), Qt::AlignRight);
    const std::tuple<const char*, qreal, qreal> bottoms[] = {
        {"Osoba", 60, 200}, {"%", 262, 40}, {"Godziny", 306, 60}, {"Stawka godz.", 370, 90},
        {"Kwota", KwotaULeft, AmountWidth}, {"pracod.", KwotaULeft + AmountWidth + 4, 60},
        {"ze składką ", KwotaPLeft, AmountWidth}};
    // Only "Osoba", at 60, lies left of 200 and is left-aligned; every other caption is
    // right-aligned. Each label is named by its left offset, for example labD262.
    for (const auto& [caption, left, width] : bottoms)
        Label(header, QStringLiteral("labD%1").arg(left), {left, 19, width, 14}, QString::fromUtf8(caption),
              left > 200 ? Qt::AlignRight : Qt::AlignLeft);
    Rule(header, QStringLiteral("RuleHeaderBottom"), 36);

    // The group header joins the centre's code and name with " - ", both read from the current
    // row.
    report::Group& centre = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("Komorka")}, RowHeight + 4);
    centre.header()
        .addComputed(QStringLiteral("NazwaKomorki"), {0, 2, 500, RowHeight},
                     [this] { return QVariant(Row().asString(QStringLiteral("Komorka")) + QStringLiteral(" - ") +
                                              Row().asString(QStringLiteral("NazwaK"))); })
        .font = qRep.defaultFont;
    centre.header().item(QStringLiteral("NazwaKomorki"))->setUnderline(true);

    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    Value(detail, QStringLiteral("Komorka"), {0, 0, 55, RowHeight}, QStringLiteral("Komorka"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("Osoba"), {60, 0, 200, RowHeight}, QStringLiteral("Osoba"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("Procent"), {262, 0, 40, RowHeight}, QStringLiteral("Procent"), {});
    Value(detail, QStringLiteral("GodzT"), {306, 0, 60, RowHeight}, QStringLiteral("GodzT"), {});
    Value(detail, QStringLiteral("Stawka"), {370, 0, 90, RowHeight}, QStringLiteral("Stawka"), {});
    Value(detail, QStringLiteral("KwotaU"), {KwotaULeft, 0, AmountWidth, RowHeight}, QStringLiteral("KwotaU"),
          masks::MoneyBlankZero);
    Value(detail, QStringLiteral("SklPrac"), {KwotaULeft + AmountWidth + 4, 0, 60, RowHeight}, QStringLiteral("SklPrac"),
          {});
    Value(detail, QStringLiteral("KwotaP"), {KwotaPLeft, 0, AmountWidth, RowHeight}, QStringLiteral("KwotaP"),
          masks::MoneyBlankZero);
}

void TrRezerwyU::BuildTotals()
{
    // Takes the cost-centre group added in BuildColumns; it is the first group.
    report::Group& centre = *qRep.groups().front();
    report::Band& footer = centre.addFooter(QStringLiteral("Bodb"), RowHeight + 8);
    // The rule runs over both amount columns: it starts at 470 and is 630 + 84 - 470 = 244 wide.
    Rule(footer, QStringLiteral("RuleSuma"), 1, KwotaULeft, KwotaPLeft + AmountWidth - KwotaULeft);
    Total(footer, QStringLiteral("SumKwotaU"), {KwotaULeft, 3, AmountWidth, RowHeight}, QStringLiteral("KwotaU"),
          masks::MoneyBlankZero);
    Total(footer, QStringLiteral("SumKwotaP"), {KwotaPLeft, 3, AmountWidth, RowHeight}, QStringLiteral("KwotaP"),
          masks::MoneyBlankZero);
    // The closing rule is drawn at 20 in the 23-high footer, below the totals.
    Rule(footer, QStringLiteral("RuleGrupa"), RowHeight + 5);

    report::Band& summary = qRep.summary();
    summary.height = RowHeight + 4;
    Total(summary, QStringLiteral("OgKwotaU"), {KwotaULeft, 2, AmountWidth, RowHeight}, QStringLiteral("KwotaU"),
          masks::MoneyBlankZero)
        .setBold(true);
    Total(summary, QStringLiteral("OgKwotaP"), {KwotaPLeft, 2, AmountWidth, RowHeight}, QStringLiteral("KwotaP"),
          masks::MoneyBlankZero)
        .setBold(true);
    // The restricted note goes into an 18-high child band of the summary.
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildBand1"), 18));
}

void TrRezerwyU::Prepare()
{
    const QString day = ReportParams.DataDoText;
    // A year of 0 or less gives a title with the day only. Any other year is named in the title
    // too.
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        ReportParams.RokOd <= 0
            ? QString(QStringLiteral("Rezerwy na urlopy - stan na dzień:  ") + day)
            : QString(QStringLiteral("Rezerwy na urlopy za ") + QString::number(ReportParams.RokOd) +
                      QStringLiteral(" rok - stan na dzień:  ") + day);
    SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    // The ticks become boolean parameters. A missing box gives false.
    SetParam(QStringLiteral("@TylkoKwoty"), Ticked(summaries_controls::xZatw));
    SetParam(QStringLiteral("@TakSta"), Ticked(summaries_controls::xTak));
    LeaveLine(summaries_controls::xTypU, QStringLiteral("@Urlop"));
    LeaveLine(summaries_controls::xTypZ, QStringLiteral("@UrlopZ"));
    SetParam(QStringLiteral("@TypU"), ReportParams.Choice4);
    SetParam(QStringLiteral("@RR"), ReportParams.RokOd);
}

void TrRezerwyU::LeaveLine(SummariesControlName<widgets::LookupCombo> control, const QString& param)
{
    // Without the combo, or with nothing chosen, the parameter stays unset and no line is added.
    // Otherwise the chosen key goes to the parameter and the shown text becomes a filter line.
    const auto* look = SummariesControl(control);
    if (!look || look->currentText().isEmpty())
        return;
    SetParam(param, look->keyValue());
    AddFilterLine(look->currentText());
}
