/*
 * Builds and fills the leave-plan report. The constructor lays out a two-line header, a two-line
 * detail row with four year columns and a blank plan area, a heading group and a summary, and
 * declares the stored procedure. Before each print, Prepare names the year columns from the chosen
 * year and sets the title, the parameters and the filter lines. The detail band's beforePrint
 * advances the row counter m_lp, and DataOpened resets it, so every run numbers its rows from 1.
 */
#include "reports/r_PlanUrlopow.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

// The leave kind starts at 200 report units.
constexpr qreal KindLeft = 200;
// The four year columns start at 300 and are 50 wide each.
constexpr qreal YearsLeft = 300;
constexpr qreal YearWidth = 50;
// The plan area starts right after the four year columns: 300 + 4 * 50 = 500.
constexpr qreal PlanLeft = YearsLeft + 4 * YearWidth;
// The height of one text line of a detail row. A row holds two lines plus a gap: 2 * 15 + 4 = 34.
constexpr qreal RowLine = 15;

} // namespace

TrPlanUrlopow::TrPlanUrlopow()
    : TPersonListForm(QStringLiteral("rPlanUrlopow"), report::Orientation::Portrait, QStringLiteral("PlanUrlopow"), {})
{
    AddDataLine();
    AddDescriptionBand(5);
    BuildColumns();
    // Groups the rows on NazwaS. The group header is printed only when m_groupHeadings is set,
    // which Prepare does for any sort order other than 0.
    report::Group& group = AddHeadingGroup(QStringLiteral("NazwaS"));
    group.header().item(QStringLiteral("NazwaS"))->setUnderline(false);
    group.header().item(QStringLiteral("NazwaS"))->setBold(true);
    // Keeps the band's own print decision and only adds the m_groupHeadings condition.
    group.header().beforePrint = [this](report::Band&, bool& print) { print = print && m_groupHeadings; };
    Rule(group.addFooter(QStringLiteral("QRBand1"), 4), QStringLiteral("RuleGroup"), 1);
    report::Band& summary = qRep.summary();
    summary.height = 18;
    AddRestrictedNote(summary, 2, true);
    DeclareProcedure(QStringLiteral("plr_PlanUrlopow;1"), {{"@JK", data::FieldType::SmallInt},
                                                           {"@Rok", data::FieldType::SmallInt},
                                                           {"@UIDp", data::FieldType::Guid},
                                                           {"@Listy", data::FieldType::Text, 50},
                                                           {"@Jedn", data::FieldType::Text, 15},
                                                           {"@Komorka", data::FieldType::Text, 10},
                                                           {"@TypAbsencji", data::FieldType::Text, 3},
                                                           {"@Sortowanie", data::FieldType::Word},
                                                           {"@Uz", data::FieldType::Text, 20}});
}

void TrPlanUrlopow::BuildColumns()
{
    report::Band& header = qRep.columnHeader();
    header.height = 40;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labLp"), {0, 12, 25, 14}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("labNrEto"), {30, 4, KindLeft - 35, 14}, QStringLiteral("Nr ETO"));
    Label(header, QStringLiteral("labOsoba"), {30, 20, KindLeft - 35, 14}, QStringLiteral("Nazwisko i imię "));
    Label(header, QStringLiteral("labRodzaj"), {KindLeft, 4, 80, 14}, QStringLiteral("Rodzaj"));
    Label(header, QStringLiteral("labUrlopu"), {KindLeft, 20, 80, 14}, QStringLiteral("urlopu"));
    Label(header, QStringLiteral("labDoWyk"), {YearsLeft, 4, 4 * YearWidth, 14}, QStringLiteral("Do wykorzystania za"),
          Qt::AlignHCenter);
    // Adds four headings at 300, 350, 400 and 450 with no caption. Prepare writes the years into
    // lR1..lR4, so these names must match the ones used there.
    for (int n = 1; n <= 4; ++n)
        Label(header, QStringLiteral("lR%1").arg(n), {YearsLeft + (n - 1) * YearWidth, 20, YearWidth - 4, 14}, {},
              Qt::AlignHCenter);
    // Spans from just right of the last divider to the page's right edge.
    Label(header, QStringLiteral("labPlan"), {PlanLeft + 6, 12, PageWidth() - PlanLeft - 6, 14},
          QStringLiteral("Planowany termin wykorzystania"), Qt::AlignHCenter);
    Rule(header, QStringLiteral("RuleHeaderBottom"), 38);

    report::Band& detail = qRep.detail();
    detail.height = 2 * RowLine + 4;
    Rule(detail, QStringLiteral("RuleRow"), 0);
    report::Item& lp = RowNumberLabel(detail, {0, 2, 25, RowLine});
    Value(detail, QStringLiteral("NrEto"), {30, 2, KindLeft - 35, RowLine}, QStringLiteral("NrEto"), {}, Qt::AlignLeft);
    // Long names and kinds go on in further lines, each left of the next column.
    report::Item& person = Value(detail, QStringLiteral("Osoba"), {30, 2 + RowLine, KindLeft - 35, RowLine},
                                 QStringLiteral("Osoba"), {}, Qt::AlignLeft);
    person.wordWrap = true;
    person.autoStretch = true;
    Value(detail, QStringLiteral("TypAbsencji"), {KindLeft, 2, 80, RowLine}, QStringLiteral("TypAbsencji"), {},
          Qt::AlignLeft);
    report::Item& kind = Value(detail, QStringLiteral("Nazwa"), {KindLeft, 2 + RowLine, YearsLeft - 6 - KindLeft, RowLine},
                               QStringLiteral("Nazwa"), {}, Qt::AlignLeft);
    // The kind's name fills the 94 units between KindLeft and the year columns (300 - 6 - 200), so
    // it uses a smaller 7 pt font.
    kind.font.setPointSize(7);
    kind.wordWrap = true;
    kind.autoStretch = true;
    for (int n = 1; n <= 4; ++n) {
        const qreal left = YearsLeft + (n - 1) * YearWidth;
        Value(detail, QStringLiteral("R%1").arg(n), {left, 2, YearWidth - 6, RowLine}, QStringLiteral("R%1").arg(n),
              QStringLiteral("###"));
        // Each divider sits 4 units left of its column and stretches with the band. The lines stay
        // unbroken when a wrapped name or kind makes the row taller.
        detail.addVerticalLine(QStringLiteral("Pion%1").arg(n), {left - 4, 0, 1, detail.height}).stretchWithBand = true;
    }
    detail.addVerticalLine(QStringLiteral("PionPlan"), {PlanLeft - 4, 0, 1, detail.height}).stretchWithBand = true;
    // lp is an item of the detail band, captured by reference. m_lp restarts at 0 in DataOpened.
    detail.beforePrint = [this, &lp](report::Band&, bool&) { lp.caption = QString::number(++m_lp); };
}

void TrPlanUrlopow::Prepare()
{
    const int year = ReportParams.RokOd;
    SetTitle(QStringLiteral("Plan urlopów na ") + QString::number(year) + QStringLiteral(" r."));
    SetDataLine(AsOfDayLine(DateToDmyText(today())));
    // For year Y the columns read Y-3, Y-2, Y-1 and Y: n = 1 gives Y - 4 + 1.
    for (int n = 1; n <= 4; ++n)
        Find(QStringLiteral("lR%1").arg(n)).caption = QString::number(year - 4 + n);
    SetParam(QStringLiteral("@Rok"), year);
    SetParam(QStringLiteral("@Sortowanie"), ReportParams.Sortowanie);
    // Sort order 0 hides the group headings.
    m_groupHeadings = ReportParams.Sortowanie != 0;
    // @UIDp is sent only when a person is given.
    if (!ReportParams.UIDp.isEmpty())
        SetParam(QStringLiteral("@UIDp"), ReportParams.UIDp);
    DictionaryLine(ReportParams.Text3, QStringLiteral("@TypAbsencji"), QStringLiteral("typ absencji: "),
                   QStringLiteral("kdsTypyAbsencji"));
    UnitCostCentreListsLines();
}
