/*
 * Lays out the per-person work-time summary. The description lines go in a title band that
 * DataOpened sizes. A two-line column header carries captions for ten value columns. Each person
 * block has a numbered heading with days and hours per column, and detail lines that print only
 * when they have a description. Person numbering lives in m_lp; DataOpened and the summary reset
 * it to 0, and each person heading increments it, so the first person is numbered 1.
 */
#include "reports/r_CzasSumaP.h"

#include "reports/day_grid.h"

namespace {

// The ten value columns start at x 350 and are 69 wide. For example, column 2 starts at 350 + 2 ×
// 69 = 488.
constexpr qreal ValuesLeft = 350;
constexpr qreal ValueWidth = 69;

// The ten values in the order of their columns: days dX, hours xX.
const char* const Values[] = {"N", "P", "Prz", "PA", "Pr", "Pw", "A", "Ar", "A1", "A2"};
// CaptionsTop and CaptionsBottom give the two header lines of each column, in the same order as
// Values.
const char* const CaptionsTop[] = {"Czas", "Czas", "W  dni", "W dni", "W dni", "W dni", "W dni ", "W dni z abs.", "w dni",
                                   "W dni z abs."};
const char* const CaptionsBottom[] = {"nominalny", "pracy", "bez absencji", "z absencj", "robocze", "wolne", "robocze",
                                      "bez g. pracy", "bez absencji", "i godz pracy"};

QRectF valueColumn(int column, qreal top)
{
    // The item is 4 narrower than the column's step, which leaves a gap between neighbouring
    // columns.
    return {ValuesLeft + column * ValueWidth, top, ValueWidth - 4, 13};
}

} // namespace

TrCzasSumaP::TrCzasSumaP()
    : TWorkTimeSummaryForm(QStringLiteral("rCzasSumaP"), report::Orientation::Landscape, QStringLiteral("plr_CzasSumaP;1"))
{
    BuildPageHeader(QString(), Qt::AlignHCenter);
    // The description labels sit in the title band, not the page header, so they print once, at
    // the start.
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, DescriptionLines, false, 4,
                         Qt::AlignLeft, QStringLiteral("lOp"));
    BuildColumnHeader();
    BuildPersonHeader();

    report::Band& detail = qRep.detail();
    detail.height = 14;
    Text(detail, QStringLiteral("Opis1"), {30, 0, 270, 13}, Qt::AlignRight);
    Text(detail, QStringLiteral("d1"), {305, 0, 60, 13}, Qt::AlignRight);
    Text(detail, QStringLiteral("Opis2"), {370, 0, 200, 13}, Qt::AlignRight);
    Text(detail, QStringLiteral("d2"), {575, 0, 70, 13}, Qt::AlignRight);
    // The detail and ChildBand1, the rule under the person heading, share this test. Neither
    // prints for a row whose Opis1 and Opis2 are both empty.
    auto hasDetailLine = [this](report::Band&, bool& print) {
        print = print && !(Row().asString(QStringLiteral("Opis1")).isEmpty() &&
                           Row().asString(QStringLiteral("Opis2")).isEmpty());
    };
    detail.beforePrint = hasDetailLine;
    // ChildBand1 is created by BuildPersonHeader, so this lookup must come after that call.
    qRep.findBand(QStringLiteral("ChildBand1"))->beforePrint = hasDetailLine;

    report::Band& summary = qRep.summary();
    summary.height = 18;
    AddRestrictedNote(summary);
    // Wraps the beforePrint that AddRestrictedNote installed, so the note keeps working while the
    // numbering resets.
    summary.beforePrint = [this, note = summary.beforePrint](report::Band& band, bool& print) {
        m_lp = 0;  // a later generation (a print from the preview) numbers from 1 again
        note(band, print);
    };
    BuildPageFooter(true);
}

void TrCzasSumaP::BuildColumnHeader()
{
    report::Band& header = qRep.columnHeader();
    header.height = 60;
    Rule(header, QStringLiteral("QRShape1"), 0);
    Label(header, QStringLiteral("QRLabel1"), {0, 2, 25, 13}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("QRLabel2"), {30, 2, 250, 13}, QStringLiteral("Osoba"));
    Label(header, QStringLiteral("QRLabel3"), {30, 15, 250, 11}, QStringLiteral("Stanowisko")).font = daygrid::smallFont();
    Label(header, QStringLiteral("QRLabel4"), {30, 25, 250, 11}, QStringLiteral("Jednostka")).font = daygrid::smallFont();
    Label(header, QStringLiteral("QRLabel5"), {285, 15, 60, 13}, QStringLiteral("dni ->"), Qt::AlignRight);
    Label(header, QStringLiteral("QRLabel6"), {285, 27, 60, 13}, QStringLiteral("godziny ->"), Qt::AlignRight);
    // One heading spans columns 3 to 6 (indexes 2 to 5), the next spans columns 7 to 10.
    Label(header, QStringLiteral("QRLabel7"), {ValuesLeft + 2 * ValueWidth, 2, 4 * ValueWidth, 11},
          QStringLiteral("C    Z    A    S          P    R    A    C    Y"), Qt::AlignHCenter)
        .font = daygrid::smallFont();
    Label(header, QStringLiteral("QRLabel8"), {ValuesLeft + 6 * ValueWidth, 2, 4 * ValueWidth, 11},
          QStringLiteral("C Z A S      N I E P R Z E P R A C O W A N Y (dni robocze)"), Qt::AlignHCenter)
        .font = daygrid::smallFont();
    for (int column = 0; column < 10; ++column) {
        // Each column gets a top caption at 13 and a bottom one at 24. Their names carry the
        // column and the top, for example lK3_13 and lK3_24.
        for (const auto& [top, caption] : {std::pair{13., CaptionsTop[column]}, std::pair{24., CaptionsBottom[column]}}) {
            Label(header, QStringLiteral("lK%1_%2").arg(column + 1).arg(int(top)), valueColumn(column, top),
                  QString::fromUtf8(caption), Qt::AlignHCenter)
                .font = daygrid::smallFont();
        }
    }
    Rule(header, QStringLiteral("QRShape2"), 40);
    Label(header, QStringLiteral("QRLabel9"), {30, 43, 270, 13}, QStringLiteral("Czas pracy"), Qt::AlignRight);
    Label(header, QStringLiteral("QRLabel10"), {305, 43, 60, 13}, QStringLiteral("Dni"), Qt::AlignRight);
    Label(header, QStringLiteral("QRLabel11"), {575, 43, 70, 13}, QStringLiteral("Godziny"), Qt::AlignRight);
    Rule(header, QStringLiteral("QRShape3"), 58);
}

void TrCzasSumaP::BuildPersonHeader()
{
    report::Group& person = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDx")}, 36);
    report::Band& header = person.header();
    report::Item& lp = RowNumberLabel(header, {0, 2, 25, 13});
    Text(header, QStringLiteral("Osoba"), {30, 2, 250, 13}).font.setBold(true);
    for (const auto& [field, top] : {std::pair{"Stanowisko", 16.}, std::pair{"Jednostka", 25.}}) {
        report::Item& item = Text(header, QString::fromLatin1(field), {30, top, 250, 10});
        item.font = daygrid::smallFont();
        item.font.setBold(true);
    }
    for (int column = 0; column < 10; ++column) {
        const QString name = QString::fromLatin1(Values[column]);
        // Column 0 gives the fields dN (days, at top 2) and xN (hours, at top 16).
        Text(header, QStringLiteral("d") + name, valueColumn(column, 2), Qt::AlignRight);
        Text(header, QStringLiteral("x") + name, valueColumn(column, 16), Qt::AlignRight);
    }
    // Each print of a person heading advances m_lp and shows it, so numbers follow the print order
    // of the persons.
    header.beforePrint = [this, &lp](report::Band&, bool&) { lp.caption = QString::number(++m_lp); };
    Rule(header.addChild(QStringLiteral("ChildBand1"), 4), QStringLiteral("QRShape4"), 1);
    Rule(person.addFooter(QStringLiteral("kg1"), 4), QStringLiteral("QRShape5"), 1);
}

void TrCzasSumaP::DataOpened()
{
    // The title band is as tall as LinesCounted description lines, plus 4.
    qRep.titleBand().height = DescriptionLineHeight * LinesCounted() + 4;
    m_lp = 0;
}
