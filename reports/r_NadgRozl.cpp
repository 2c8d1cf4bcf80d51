#include "reports/r_NadgRozl.h"

#include "core/report_params.h"

namespace {

constexpr qreal RowHeight = 15;
constexpr qreal NumbersLeft = 128;
constexpr qreal NumberWidth = 76;

// The twelve numbers left to right with their block, sub-heading and unit.
struct Number {
    const char* field;
    const char* block;
    const char* heading;
    const char* unit;
    int headingSpan = 1;  // the numbers the sub-heading stands over
};

const Number Numbers[] = {
    {"nx3", "NADGODZINY", "bez", "odbioru"},
    {"nx0", "N  A  D  G  O  D  Z  I  N  Y    D O    O D B I O R U ", "", "godziny"},
    {"nx2", "", "do odbioru cały dzień", "godziny", 2},
    {"nd2", "", "", "dni"},
    {"nx", "", "razem", "godziny"},
    {"ox0", "O  D B  I  Ó  R       G  O  D  Z  I  N", "pracownik(1)", "godziny"},
    {"ox1", "", "zakład (1,5)", "godziny"},
    {"ox2", "", "c a ł y    d z i e ń", "godziny", 2},
    {"od2", "", "", "dni"},
    {"ox", "", "razem", "godziny"},
    {"px", "P O Z O ST A Ł O", "", "godziny"},
    {"pd", "", "", "całe dni"},
};

// How many numbers a block heading spans.
int BlockSpan(int first)
{
    // Counts the following entries whose block is empty, up to the next block or the end. From
    // entry 1, entries 2 to 4 are empty and 5 has a block, so the span is 4. From entry 10, the
    // count runs to the end of the table, giving a span of 2.
    int span = 1;
    while (first + span < int(std::size(Numbers)) && !*Numbers[first + span].block)
        ++span;
    return span;
}

} // namespace

TrNadgRozl::TrNadgRozl() : TReportForm(QStringLiteral("rNadgRozl"), report::Orientation::Landscape)
{
    qRep.title = QStringLiteral("Wykaz nadgodzin");
    BuildPageHeader(QString(), Qt::AlignHCenter);
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 4, false, 4, Qt::AlignLeft,
                         QStringLiteral("lOp"));
    BuildColumns();
    report::Group& rowType = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("Typ")}, 0);
    Rule(rowType.addFooter(QStringLiteral("KG1"), 4), QStringLiteral("RuleKG1"), 1);
    report::Band& summary = qRep.summary();
    summary.height = 18;
    AddRestrictedNote(summary);
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_NadgRozl;1"), {{"@JK", data::FieldType::SmallInt},
                                                        {"@DataOd", data::FieldType::DateTime},
                                                        {"@DataDo", data::FieldType::DateTime},
                                                        {"@UIDp", data::FieldType::Guid},
                                                        {"@Listy", data::FieldType::Text, 50},
                                                        {"@Jedn", data::FieldType::Text, 15},
                                                        {"@Komorka", data::FieldType::Text, 10},
                                                        {"@Uz", data::FieldType::Text, 20},
                                                        {"@Sumowac", data::FieldType::TinyInt}});
    m_closesWaitWindow = true;
}

void TrNadgRozl::BuildColumns()
{
    report::Band& header = qRep.columnHeader();
    header.height = 48;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labLp"), {0, 4, 25, 13}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("labOsoba"), {30, 4, NumbersLeft - 34, 13}, QStringLiteral("Osoba"));
    report::Band& detail = qRep.detail();
    detail.height = 2 * RowHeight + 2;
    report::Item& lp = RowNumberLabel(detail, {0, 0, 25, RowHeight});
    Value(detail, QStringLiteral("Osoba"), {30, 0, 400, RowHeight}, QStringLiteral("Osoba"), {}, Qt::AlignLeft);
    for (int i = 0; i < int(std::size(Numbers)); ++i) {
        const Number& number = Numbers[i];
        // Each number has a 76-wide slot starting at 128, so the last one (i = 11) starts at 964;
        // labels and values are narrowed by 2 or 4 to leave a gap.
        const qreal left = NumbersLeft + i * NumberWidth;
        // A block heading covers its whole span; from entry 1 it is 4 * 76 - 2 = 302 wide.
        if (*number.block)
            Label(header, QStringLiteral("labBlok%1").arg(i), {left, 4, BlockSpan(i) * NumberWidth - 2, 13},
                  QString::fromUtf8(number.block), Qt::AlignHCenter);
        // With headingSpan 2, one sub-heading stands over both the hours and the days of the same
        // whole-day block.
        if (*number.heading)
            Label(header, QStringLiteral("labNag%1").arg(i), {left, 17, number.headingSpan * NumberWidth - 4, 13},
                  QString::fromUtf8(number.heading), Qt::AlignHCenter);
        Label(header, QStringLiteral("labJedn%1").arg(i), {left, 30, NumberWidth - 4, 13}, QString::fromUtf8(number.unit),
              Qt::AlignRight);
        const QString field = QString::fromLatin1(number.field);
        // The numbers sit on the second line of the 32-high detail, under the person's name.
        Value(detail, field, {left, RowHeight + 1, NumberWidth - 4, RowHeight}, field, {});
    }
    Rule(header, QStringLiteral("RuleHeaderBottom"), 45);
    // Only rows of Typ 1 are numbered; any other row blanks the number and restarts the count, so
    // numbering begins again at 1 after each such row.
    detail.beforePrint = [this, &lp](report::Band&, bool&) {
        if (Row().asInteger(QStringLiteral("Typ")) == 1) {
            lp.caption = QString::number(++m_lp);
        } else {
            m_lp = 0;
            lp.caption.clear();
        }
    };
}

void TrNadgRozl::Prepare()
{
    const QString& from = ReportParams.DataOdText;
    const QString& to = ReportParams.DataDoText;
    // Equal from and to texts give the one-day title; otherwise the period title shows both.
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        from == to ? QString(QStringLiteral("Wykaz nadgodzin w dniu: ") + from)
                   : QString(QStringLiteral("Wykaz nadgodzin w okresie: ") + from + QStringLiteral(" - ") + to);
    // An editor that shows no date sends none.
    if (!from.isEmpty())
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
    if (!to.isEmpty())
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    // The procedure is asked to sum only when Choice1 is 1; any other value sends 0.
    SetParam(QStringLiteral("@Sumowac"), ReportParams.Choice1 == 1 ? 1 : 0);
    // Line 1 belongs to the person, found or not; the procedure takes it as given.
    if (!ReportParams.UIDp.isEmpty()) {
        SetParam(QStringLiteral("@UIDp"), ReportParams.UIDp);
        PersonLine(ReportParams.UIDp);
    }
    SetNextFilterLine(2);
    PayrollListsLine(ReportParams.Listy);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
}

void TrNadgRozl::DataOpened()
{
    // With the next free line at 4, three lines are counted and the band is 3 *
    // DescriptionLineHeight + 4 high.
    qRep.titleBand().height = DescriptionLineHeight * LinesCounted() + 4;
    // Restarts the numbering each time the data is opened.
    m_lp = 0;
}
