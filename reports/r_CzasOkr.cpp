/*
 * Builds the periodic work-time settlement for a range of months. The constructor lays out the
 * card header with the period labels lOd and lDo and the legend. It groups by person (each on a
 * new page), by RokM with a heading and a rule, and by Typ with a rule. Rows with Typ up to
 * LastGridRow print in the day-grid detail, and the rest print in the settlement child band. The
 * month heading carries "Dni" and "Godziny" only for the whole-period block. Prepare writes the
 * period captions and every parameter.
 */
#include "reports/r_CzasOkr.h"

#include "core/report_params.h"
#include "core/text_routines.h"
#include "reports/day_grid.h"

namespace {

// Highest Typ printed as a day-grid row; rows above it print as settlement lines instead.
constexpr int LastGridRow = 10;
// Mies value of the closing block that covers the whole period.
constexpr int WholePeriod = 13;

// Gives the month's name, a space, the year, then " r."; both period captions use it.
QString monthText(unsigned month, int year)
{
    return MonthName(month) + QStringLiteral(" ") + QString::number(year) + QStringLiteral(" r.");
}

} // namespace

TrCzasOkr::TrCzasOkr() : TWorkTimeForm(QStringLiteral("rCzasOkr"), report::Orientation::Landscape)
{
    qRep.title = QStringLiteral("Okresowe roylicyenie cyasu pracz");
    report::Band& header = BuildCardHeader();
    qRep.findItem(QStringLiteral("lTyt"))->caption = QStringLiteral("Okresowe rozliczenie czasu pracy");
    // Each period label spans the right half of the page, right-aligned and bold. lOd sits at 38
    // and lDo under it at 53.
    auto periodLabel = [&](const QString& name, qreal top) {
        Label(header, name, {PageWidth() / 2, top, PageWidth() / 2, 15}, QString(), Qt::AlignRight).font.setBold(true);
    };
    periodLabel(QStringLiteral("lOd"), 38);
    periodLabel(QStringLiteral("lDo"), 53);
    daygrid::addDayCodeLegend(header);

    report::Band& columnHeader = qRep.columnHeader();
    daygrid::addDayHeader(columnHeader);
    Label(columnHeader, QStringLiteral("QRLabel1"), {0, 3, daygrid::LabelWidth, 14}, QStringLiteral("Dni ->"));

    qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDx")}, 0).forceNewPage = true;
    report::Group& month = qRep.addGroup(QStringLiteral("QRGroup2"), {QStringLiteral("RokM")}, 17);
    Text(month.header(), QStringLiteral("RokM"), {0, 2, 300, 15}).font.setBold(true);
    report::Item& days = Label(month.header(), QStringLiteral("ld1"), {305, 2, 60, 15}, QString(), Qt::AlignRight);
    report::Item& hours = Label(month.header(), QStringLiteral("lg1"), {370, 2, 80, 15}, QString(), Qt::AlignRight);
    days.font.setUnderline(true);
    hours.font.setUnderline(true);
    // Runs on every month heading. The whole-period block gets the two captions, and every other
    // month clears them, so a caption from an earlier block never carries over.
    month.header().beforePrint = [this, &days, &hours](report::Band&, bool&) {
        const bool wholePeriod = Row().asInteger(QStringLiteral("Mies")) == WholePeriod;
        days.caption = wholePeriod ? QStringLiteral("Dni") : QString();
        hours.caption = wholePeriod ? QStringLiteral("Godziny") : QString();
    };
    report::Band& monthRule = month.header().addChild(QStringLiteral("ChildBand2"), 4);
    Rule(monthRule, QStringLiteral("QRShape4"), 1, 0, daygrid::Width);
    // The rule under the month heading is left out for the whole-period block.
    monthRule.beforePrint = [this](report::Band&, bool& print) {
        print = print && Row().asInteger(QStringLiteral("Mies")) != WholePeriod;
    };

    report::Band& typeRule =
        qRep.addGroup(QStringLiteral("QRGroup3"), {QStringLiteral("Typ")}, 0).addFooter(QStringLiteral("KG1"), 4);
    Rule(typeRule, QStringLiteral("QRShape3"), 1, 0, daygrid::Width);

    report::Band& detail = qRep.detail();
    daygrid::addDayCells(detail);
    Text(detail, QStringLiteral("Opis"), {0, 0, daygrid::LabelWidth - 4, daygrid::CellHeight}).font = daygrid::smallFont();
    detail.beforePrint = [this](report::Band&, bool& print) {
        // The detail takes Typ up to 10 and the settlement child takes Typ above 10, so each row
        // prints in exactly one band.
        print = print && Row().asInteger(QStringLiteral("Typ")) <= LastGridRow;
    };

    report::Band& settlement = detail.addChild(QStringLiteral("ChildBand1"), 14);
    Text(settlement, QStringLiteral("Opis2"), {0, 0, 300, 13}, Qt::AlignRight);
    Value(settlement, QStringLiteral("d2"), {305, 0, 60, 13}, QStringLiteral("d2"), QStringLiteral("######"));
    Text(settlement, QStringLiteral("xd2"), {370, 0, 80, 13}, Qt::AlignRight);
    settlement.beforePrint = [this](report::Band&, bool& print) {
        print = print && Row().asInteger(QStringLiteral("Typ")) > LastGridRow;
    };

    BuildPageFooter(false);
    DeclareProcedure(QStringLiteral("plr_CzasOkr;1"), {{"@JK", data::FieldType::SmallInt},
                                                        {"@RokOd", data::FieldType::SmallInt},
                                                        {"@MiesOd", data::FieldType::TinyInt},
                                                        {"@RokDo", data::FieldType::SmallInt},
                                                        {"@MiesDo", data::FieldType::TinyInt},
                                                        {"@UIDp", data::FieldType::Guid},
                                                        {"@Listy", data::FieldType::Text, 50},
                                                        {"@Jedn", data::FieldType::Text, 15},
                                                        {"@Komorka", data::FieldType::Text, 10},
                                                        {"@Uz", data::FieldType::Text, 20},
                                                        {"@Typ", data::FieldType::TinyInt},
                                                        {"@CzWeWy", data::FieldType::Boolean}});
    m_closesWaitWindow = true;
}

void TrCzasOkr::Prepare()
{
    // A range with the same month and year in both ends counts as a single month. lOd then shows
    // just that month and lDo is empty; otherwise the two captions get "od: " and "do: ".
    const bool oneMonth = ReportParams.MiesOd == ReportParams.MiesDo && ReportParams.RokOd == ReportParams.RokDo;
    qRep.findItem(QStringLiteral("lOd"))->caption =
        oneMonth ? monthText(ReportParams.MiesOd, ReportParams.RokOd)
                 : QStringLiteral("od: ") + monthText(ReportParams.MiesOd, ReportParams.RokOd);
    qRep.findItem(QStringLiteral("lDo"))->caption =
        oneMonth ? QString() : QStringLiteral("do: ") + monthText(ReportParams.MiesDo, ReportParams.RokDo);
    // Unlike the monthly card, the legend here is chosen by Choice2 being 1.
    daygrid::prepareDayCodeLegend(qRep, ReportParams.Choice2 == 1, *qPom);
    SetParam(QStringLiteral("@RokOd"), ReportParams.RokOd);
    SetParam(QStringLiteral("@MiesOd"), ReportParams.MiesOd);
    SetParam(QStringLiteral("@RokDo"), ReportParams.RokDo);
    SetParam(QStringLiteral("@MiesDo"), ReportParams.MiesDo);
    SetParam(QStringLiteral("@Typ"), ReportParams.Option);
    // Only a Choice1 of 1 gives a true @CzWeWy; any other value sends false.
    SetParam(QStringLiteral("@CzWeWy"), ReportParams.Choice1 == 1);
    SetPersonFilters();
}
