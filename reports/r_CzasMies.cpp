/*
 * Builds the monthly work-time card. The constructor lays out the card header with the day-code
 * legend and the day header, whose labels m_dayLabels keeps. It groups by person, each on a new
 * page, and by Typ, and adds a detail row of day cells with a summary child band. A row prints in
 * the detail unless its Typ is SummaryRow, in which case it prints only in the child. Prepare sets
 * the title, the legend and the parameters. DataOpened collapses the cells past the month's end
 * and loads the calendar, and each column-header print then shows the current person's day types.
 */
#include "reports/r_CzasMies.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

// Typ value of a person's summary line. It turns off the detail and the Typ group rule, and turns
// on the summary child band.
constexpr int SummaryRow = 5;

} // namespace

TrCzasMies::TrCzasMies() : TWorkTimeForm(QStringLiteral("rCzasMies"), report::Orientation::Landscape)
{
    qRep.title = QStringLiteral("Miesięczna karta pracy");
    daygrid::addDayCodeLegend(BuildCardHeader());

    report::Band& columnHeader = qRep.columnHeader();
    m_dayLabels = daygrid::DayLabels(daygrid::addDayHeader(columnHeader));
    Label(columnHeader, QStringLiteral("QRLabel1"), {0, 3, daygrid::LabelWidth, 14}, QStringLiteral("Dni ->"));
    // Runs on every column-header print, so each page top can switch the day labels to its own
    // person.
    columnHeader.beforePrint = [this](report::Band&, bool&) { ShowDayTypesOfPerson(); };

    qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDx")}, 0).forceNewPage = true;
    report::Band& groupRule = qRep.addGroup(QStringLiteral("QRGroup2"), {QStringLiteral("Typ")}, 0)
                                  .addFooter(QStringLiteral("KG1"), 4);
    Rule(groupRule, QStringLiteral("QRShape3"), 1, 0, daygrid::Width);
    groupRule.beforePrint = [this](report::Band&, bool& print) {
        // `print &&` keeps a false set earlier in the chain. The rule that closes a Typ group is
        // left out after the summary row.
        print = print && Row().asInteger(QStringLiteral("Typ")) != SummaryRow;
    };

    report::Band& detail = qRep.detail();
    // The cells are kept so that DataOpened can zero the heights of days beyond the month.
    m_dayCells = daygrid::addDayCells(detail);
    Text(detail, QStringLiteral("Opis"), {0, 0, daygrid::LabelWidth - 4, daygrid::CellHeight}).font = daygrid::smallFont();
    detail.beforePrint = [this](report::Band&, bool& print) {
        print = print && Row().asInteger(QStringLiteral("Typ")) != SummaryRow;
    };

    report::Band& summaryLine = detail.addChild(QStringLiteral("ChildBand1"), 14);
    Text(summaryLine, QStringLiteral("Opis1"), {0, 0, 180, 13}, Qt::AlignRight);
    Text(summaryLine, QStringLiteral("d1"), {185, 0, 60, 13});
    Text(summaryLine, QStringLiteral("Opis2"), {250, 0, 160, 13}, Qt::AlignRight);
    Text(summaryLine, QStringLiteral("d2"), {415, 0, 60, 13});
    Text(summaryLine, QStringLiteral("xd2"), {480, 0, 200, 13});
    summaryLine.beforePrint = [this](report::Band&, bool& print) {
        // This is the exact opposite of the detail's condition, so every row prints in exactly one
        // of the two bands.
        print = print && Row().asInteger(QStringLiteral("Typ")) == SummaryRow;
    };

    BuildPageFooter(false);
    DeclareProcedure(QStringLiteral("plr_CzasMies;1"),
                     {{"@JK", data::FieldType::SmallInt},
                      {"@Rok", data::FieldType::SmallInt},
                      {"@Mies", data::FieldType::TinyInt},
                      {"@UIDp", data::FieldType::Guid},
                      {"@Listy", data::FieldType::Text, 50},
                      {"@Jedn", data::FieldType::Text, 15},
                      {"@Komorka", data::FieldType::Text, 10},
                      {"@Uz", data::FieldType::Text, 20}});
    m_closesWaitWindow = true;
}

void TrCzasMies::Prepare()
{
    qRep.findItem(QStringLiteral("lTyt"))->caption = QStringLiteral("Miesięczna karta pracy pracownika - ") +
                                                     MonthName(ReportParams.MiesOd) + QStringLiteral(" ") +
                                                     QString::number(ReportParams.RokOd) + QStringLiteral(" r.");
    // The legend is requested only when Option is 1.
    daygrid::prepareDayCodeLegend(qRep, ReportParams.Option == 1, *qPom);
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetParam(QStringLiteral("@Mies"), ReportParams.MiesOd);
    SetPersonFilters();
}

void TrCzasMies::DataOpened()
{
    // The cursor is moved to the first row before its dd field is read as the number of days in
    // the month.
    qZest->first();
    m_dayCount = qZest->isEmpty() ? 0 : qZest->field(QStringLiteral("dd")).asInteger();
    // With dd of 30, only day 31 runs here, and cell index 30 gets height 0. With empty data
    // m_dayCount is 0, so all daygrid::Days cells collapse.
    for (int day = m_dayCount + 1; day <= daygrid::Days; ++day)
        m_dayCells[std::size_t(day - 1)]->setHeight(0);
    // The calendar values come from the current row's fields through the lambda; with empty data
    // every value is an empty string.
    m_dayLabels.setCalendar(daygrid::dayValues([this](const QString& field) {
                                return qZest->isEmpty() ? QString() : qZest->field(field).asString();
                            }),
                            m_dayCount);
}

// At the top of a person's first page the row after the first one holds the
// person's day types; it is read without moving the rows, and only when it is
// the same person's. Continuation pages keep what the first page showed.
void TrCzasMies::ShowDayTypesOfPerson()
{
    const report::RowSource& rows = Row();
    if (rows.eof() || rows.asInteger(QStringLiteral("Lp")) != 1)
        return;
    // With no next row, or with a next row of another person, there are no day types to show, so
    // the plain calendar returns.
    if (!rows.hasNextRow() || rows.peek(QStringLiteral("UIDx")) != rows.value(QStringLiteral("UIDx"))) {
        m_dayLabels.showCalendar();
        return;
    }
    // The day fields are read from the next row with peek, so the cursor stays on the current row.
    m_dayLabels.showDayTypes(daygrid::dayValues([&rows](const QString& field) { return rows.peek(field).toString(); }));
}
