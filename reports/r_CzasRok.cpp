/*
 * Builds the yearly work-time card and, through the protected constructor, its variant with
 * absences. Both lay out the card header with the leave entitlement and the employment date, and a
 * day header sized to the memo lines. They group by person (new page) and by MM with a rule. The
 * detail holds the day cells, and the summary child band prints only for Typ SummaryRow. Prepare
 * sets the title, picks the memo text by Option, and fills the parameters.
 */
#include "reports/r_CzasRok.h"

#include "core/report_params.h"
#include "reports/day_grid.h"

namespace {

// Typ of the month's summary line; that row prints in the child band instead of the detail and the
// month rule.
constexpr int SummaryRow = 2;
// Height of one memo line; the column header and the memo label grow with the number of lines.
constexpr qreal MemoLineHeight = 10.5;

// arrivalAndDeparture picks the arrival/departure pair over the nominal/worked pair, and absences
// appends two more lines. The result is always 2 or 4 lines.
QStringList memoLines(bool arrivalAndDeparture, bool absences)
{
    QStringList lines = arrivalAndDeparture
                            ? QStringList{QStringLiteral("czas we / wy"), QStringLiteral("godz.nom / pracy")}
                            : QStringList{QStringLiteral("godz.nominalne"), QStringLiteral("godz.pracy")};
    if (absences)
        lines << QStringLiteral("typ absencji") << QStringLiteral("godz.absencji");
    return lines;
}

} // namespace

// The plain card delegates with its own form name and procedure, and without absences.
TrCzasRok::TrCzasRok() : TrCzasRok(QStringLiteral("rCzasRok"), QStringLiteral("plr_CzasRok;1"), false) {}

TrCzasRok::TrCzasRok(const QString& name, const QString& procedure, bool absences)
    : TWorkTimeForm(name, report::Orientation::Landscape), m_absences(absences)
{
    qRep.title = QStringLiteral("Rocyna karta pracz");
    report::Band& header = BuildCardHeader();
    // The two header fields end at the page's right edge: a 120 wide label, then a 130 wide text.
    const qreal right = PageWidth() - 250;
    Label(header, QStringLiteral("QRLabel3"), {right, 38, 120, 15}, QStringLiteral("wymiar urlopu: "), Qt::AlignRight);
    Text(header, QStringLiteral("WymUrlopu"), {right + 120, 38, 130, 15});
    Label(header, QStringLiteral("QRLabel4"), {right, 53, 120, 15}, QStringLiteral("data zatrudnienia: "), Qt::AlignRight);
    Text(header, QStringLiteral("DataZatrudnienia"), {right + 120, 53, 130, 15});

    // The layout is sized with the arrival/departure lines. Prepare may swap in the nominal/worked
    // lines, which have the same count for the same absences flag, so the sized header still fits.
    const QStringList designed = memoLines(true, absences);
    report::Band& columnHeader = qRep.columnHeader();
    // With absences there are 4 lines, so the day header is 4 × 10.5 + 8 = 50 high; without them
    // it is 29.
    daygrid::addDayHeader(columnHeader, designed.size() * MemoLineHeight + 8);
    report::Item& memo = Label(columnHeader, QStringLiteral("mOpis"),
                               {0, 4, daygrid::LabelWidth - 4, designed.size() * MemoLineHeight},
                               designed.join(u'\n'), Qt::AlignRight);
    memo.font = daygrid::smallFont();

    qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDx")}, 0).forceNewPage = true;
    report::Band& monthRule =
        qRep.addGroup(QStringLiteral("QRGroup2"), {QStringLiteral("MM")}, 0).addFooter(QStringLiteral("KG1"), 4);
    Rule(monthRule, QStringLiteral("QRShape3"), 1, 0, daygrid::Width);
    // A month's closing rule is left out after its summary row.
    monthRule.beforePrint = [this](report::Band&, bool& print) {
        print = print && Row().asInteger(QStringLiteral("Typ")) != SummaryRow;
    };

    report::Band& detail = qRep.detail();
    daygrid::addDayCells(detail);
    Text(detail, QStringLiteral("Opis"), {0, 0, 70, daygrid::CellHeight}).font = daygrid::smallFont();
    report::Item& shortLabel = Text(detail, QStringLiteral("Opis2"), {70, 1, daygrid::LabelWidth - 74, 12});
    shortLabel.font = daygrid::smallFont();
    shortLabel.font.setPointSizeF(6);
    detail.beforePrint = [this](report::Band&, bool& print) {
        print = print && Row().asInteger(QStringLiteral("Typ")) != SummaryRow;
    };

    report::Band& summaryLine = detail.addChild(QStringLiteral("ChildBand1"), 14);
    Text(summaryLine, QStringLiteral("Opis1"), {0, 0, 180, 13}, Qt::AlignRight);
    Text(summaryLine, QStringLiteral("d1"), {185, 0, 40, 13});
    Text(summaryLine, QStringLiteral("xd1"), {230, 0, 280, 13});
    // Only the absence variant shows the absences of the summary line, in xd2.
    if (absences)
        Text(summaryLine, QStringLiteral("xd2"), {515, 0, 300, 13});
    summaryLine.beforePrint = [this](report::Band&, bool& print) {
        print = print && Row().asInteger(QStringLiteral("Typ")) == SummaryRow;
    };

    BuildPageFooter(false);
    DeclareProcedure(procedure, {{"@JK", data::FieldType::SmallInt},
                                 {"@Rok", data::FieldType::SmallInt},
                                 {"@UIDp", data::FieldType::Guid},
                                 {"@Listy", data::FieldType::Text, 50},
                                 {"@Jedn", data::FieldType::Text, 15},
                                 {"@Komorka", data::FieldType::Text, 10},
                                 {"@Uz", data::FieldType::Text, 20},
                                 {"@Typ", data::FieldType::TinyInt},
                                 {"@CzWeWy", data::FieldType::Boolean}});
    m_closesWaitWindow = true;
}

void TrCzasRok::Prepare()
{
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        QStringLiteral("Roczna karta pracy pracownika - ") + QString::number(ReportParams.RokOd) + QStringLiteral(" r.");
    // Option 0 swaps in the nominal/worked memo text. Option 1 keeps the designed text and sends
    // @CzWeWy as true.
    if (ReportParams.Option == 0)
        qRep.findItem(QStringLiteral("mOpis"))->caption = memoLines(false, m_absences).join(u'\n');
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    // Choice1 goes to @Typ as it is.
    SetParam(QStringLiteral("@Typ"), ReportParams.Choice1);
    SetParam(QStringLiteral("@CzWeWy"), ReportParams.Option == 1);
    SetPersonFilters();
}
