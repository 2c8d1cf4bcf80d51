/*
 * Lays out the Z-10 working-conditions form, whose rows carry a Typ that picks both the column
 * heads and the row layout. A tall title band with the employer labels and IlOs shows on the first
 * page, and a 36-point page header repeats the company name and title on later pages. The report
 * is grouped on Typ. The group header prints Dzial and then a chain of child head bands; the
 * detail band and its chain of children hold one row layout per Typ. Each of these bands is gated
 * by a beforePrint test on the current row's Typ.
 */
#include "reports/r_Z10.h"

#include "core/report_params.h"

#include <algorithm>

namespace {

const QString FigureMask = QStringLiteral("### ### ##0;;-");
const QString OneDecimalMask = QStringLiteral("### ### ##0.0;;- ");
constexpr qreal NameWidth = 250;
constexpr qreal LpWidth = 30;
constexpr qreal FigureWidth = 86;
constexpr qreal FiguresLeft = NameWidth + LpWidth;

// Gives the rectangle of figure column n (counted from 1) at the given top, spanning span columns
// with a 4-point gap. Example: column(2, 52) has left 280 + 86 = 366 and width 82. column(1, 2, 5)
// has left 280 and width 5 × 86 − 4 = 426, which puts a heading over all five columns.
QRectF column(int n, qreal top, int span = 1)
{
    return {FiguresLeft + (n - 1) * FigureWidth, top, span * FigureWidth - 4, 13};
}

// A heading too long for its column breaks into two lines.
void TwoLines(report::Item& heading)
{
    heading.wordWrap = true;
    heading.setHeight(26);
}

} // namespace

TrZ10::TrZ10() : TStatisticalForm(QStringLiteral("rZ10"), QStringLiteral("Z10"))
{
    // The title band already shows the company and the title on page one, so the page header is
    // left off there and only repeats them on later pages.
    qRep.pageHeaderOnFirstPage = false;
    BuildTitleBand();
    report::Band& header = qRep.pageHeader();
    header.height = 36;
    Label(header, QStringLiteral("LNazwaFirmy1"), {0, 0, PageWidth(), 16}, {});
    Title(header, QStringLiteral("lTyt1"), 16, {}, 10);
    BuildSections();
    BuildRows();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("pl_Z10;1"), {{"@JK", data::FieldType::SmallInt},
                                                  {"@Rok", data::FieldType::SmallInt},
                                                  {"@Odszk", data::FieldType::Text, 200},
                                                  {"@Odszk1", data::FieldType::Text, 200}});
}

void TrZ10::BuildTitleBand()
{
    report::Band& title = qRep.titleBand();
    title.height = 150;
    AddEmployerLabels(title, 0, QStringLiteral("PKD: "));
    Title(title, QStringLiteral("lTyt"), 50, QStringLiteral("Dane do Z-10"));
    Title(title, QStringLiteral("QRLabel1"), 80, QStringLiteral("Sprawozdanie o warunkach pracy"), 10);
    Label(title, QStringLiteral("QRLabel2"), {0, 112, 300, 15}, QStringLiteral("Liczba zatrudnionych według stanu na 31 XII"));
    Value(title, QStringLiteral("IlOs"), {300, 112, 80, 15}, QStringLiteral("IlOs"), QStringLiteral("### ### ##0"),
          Qt::AlignLeft)
        .setBold(true);
}

void TrZ10::BuildSections()
{
    report::Group& section = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("Typ")}, 24);
    report::Band& header = section.header();
    Value(header, QStringLiteral("Dzial"), {0, 6, PageWidth(), 15}, QStringLiteral("Dzial"), {}, Qt::AlignLeft)
        .setBold(true);

    // Each head band is a child of the one before, so all four follow the group header in turn,
    // and each prints only for its own Typ.
    report::Band& cb1 = SectionHeads(header, QStringLiteral("CB1"), 1, 5);
    Label(cb1, QStringLiteral("lCB1a"), column(1, 2, 5),
          QStringLiteral("Liczba pracowników zatrudnionych w warunkach zagrożenia"), Qt::AlignHCenter);
    Label(cb1, QStringLiteral("lCB1b"), column(1, 14, 5),
          QStringLiteral("(liczonych tyle razy, na ile czynników szkodliwych są narażeni)"), Qt::AlignHCenter);
    Label(cb1, QStringLiteral("lCB1c"), column(1, 26, 4), QStringLiteral("w stosunku do których w ciąggu roku zagrożenia"),
          Qt::AlignHCenter);
    Label(cb1, QStringLiteral("lCB1d"), column(1, 38, 3), QStringLiteral("zlikwidowano lub ograniczona"), Qt::AlignHCenter);
    const QStringList heads[] = {{QStringLiteral("razem"), QStringLiteral("(2+3)")},
                                 {QStringLiteral("zlikwidowano"), QStringLiteral("lub ogranicz."), QStringLiteral("do normy")},
                                 {QStringLiteral("ograniczono")},
                                 {QStringLiteral("ujawniono")},
                                 {QStringLiteral("stan w dniu"), QStringLiteral("31 grudnia")}};
    // Line l of column n's head sits at 52 + 12·l, so the three-line head of column 2 fills 52, 64
    // and 76. Names such as lCB1_2_0 stay unique.
    for (int n = 1; n <= 5; ++n)
        for (int line = 0; line < heads[n - 1].size(); ++line)
            Label(cb1, QStringLiteral("lCB1_%1_%2").arg(n).arg(line), column(n, 52 + 12 * line), heads[n - 1][line],
                  Qt::AlignHCenter);

    report::Band& cb2 = SectionHeads(cb1, QStringLiteral("CB2"), 2, 4);
    Label(cb2, QStringLiteral("lCB2a"), column(1, 2, 4), QStringLiteral("Osoby zagrożone (liczone tylko jeden raz)"),
          Qt::AlignHCenter);
    Label(cb2, QStringLiteral("lCB2b"), column(1, 26, 2), QStringLiteral("ogółem"), Qt::AlignHCenter);
    Label(cb2, QStringLiteral("lCB2c"), column(3, 26, 2), QStringLiteral("w tym przez jeden czynnik"), Qt::AlignHCenter);
    // Odd columns get ogółem and even ones w tym kobiety, splitting each of the two spans placed
    // at 26 (columns 1–2 and 3–4).
    for (int n = 1; n <= 4; ++n)
        Label(cb2, QStringLiteral("lCB2_%1").arg(n), column(n, 52),
              n % 2 ? QStringLiteral("ogółem") : QStringLiteral("w tym kobiety"), Qt::AlignHCenter);

    report::Band& cb4 = SectionHeads(cb2, QStringLiteral("CB4"), 4, 2);
    Label(cb4, QStringLiteral("lCB4a"), column(1, 2, 2), QStringLiteral("Liczba osób korzystających"), Qt::AlignHCenter);
    TwoLines(Label(cb4, QStringLiteral("lCB4_1"), column(1, 52), QStringLiteral("stan na koniec VII"), Qt::AlignHCenter));
    TwoLines(Label(cb4, QStringLiteral("lCB4_2"), column(2, 52), QStringLiteral("stan w połowie XII"), Qt::AlignHCenter));

    report::Band& cb5 = SectionHeads(cb4, QStringLiteral("CB5"), 5, 2);
    TwoLines(Label(cb5, QStringLiteral("lCB5_1"), column(1, 52), QStringLiteral("Liczba świadczeń"), Qt::AlignHCenter));
    Label(cb5, QStringLiteral("lCB5_2"), column(2, 40), QStringLiteral("Koszt świadczeń"), Qt::AlignHCenter);
    Label(cb5, QStringLiteral("lCB5_3"), column(2, 52), QStringLiteral("w tyz zł"), Qt::AlignHCenter);

    report::Band& footer = section.addFooter(QStringLiteral("kG"), 16);
    // Reads the current row's Typ when the group footer is about to print. The group is set to
    // force a new page exactly when that Typ is 4, and the footer is hidden when it is 5.
    footer.beforePrint = [this, &section](report::Band&, bool& print) {
        const int next = int(Row().asInteger(QStringLiteral("Typ")));
        section.forceNewPage = next == 4;
        print = print && next != 5;
    };
}

report::Band& TrZ10::SectionHeads(report::Band& parent, const QString& name, int typ, int columns)
{
    // Each head band is 112 high. It holds a top rule and the Wyszczególnienie label, a rule at
    // 92, and a row numbering the columns (0 under the name, 1 to columns under the figures). A
    // closing rule sits at 110. The caller fills the space above 92 with the multi-line heads.
    report::Band& band = parent.addChild(name, 112);
    Rule(band, name + QStringLiteral("_top"), 0);
    Label(band, name + QStringLiteral("_name"), {0, 40, NameWidth, 13}, QStringLiteral("Wyszczególnienie"),
          Qt::AlignHCenter);
    Rule(band, name + QStringLiteral("_mid"), 92);
    Label(band, name + QStringLiteral("_0"), {0, 95, NameWidth, 13}, QStringLiteral("0"), Qt::AlignHCenter);
    for (int n = 1; n <= columns; ++n)
        Label(band, name + QStringLiteral("_n%1").arg(n), column(n, 95), QString::number(n), Qt::AlignHCenter);
    Rule(band, name + QStringLiteral("_bottom"), 110);
    PrintsFor(band, {typ});
    return band;
}

void TrZ10::PrintsFor(report::Band& band, std::initializer_list<int> types)
{
    // The array behind an initializer_list lives only until this call returns, while beforePrint
    // runs later for every row. The types are therefore copied into a vector that the lambda owns.
    const std::vector<int> wanted(types);
    band.beforePrint = [this, wanted](report::Band&, bool& print) {
        const int typ = int(Row().asInteger(QStringLiteral("Typ")));
        print = print && std::find(wanted.begin(), wanted.end(), typ) != wanted.end();
    };
}

report::Item& TrZ10::Figure(report::Band& band, int n, const QString& field, qreal top, const QString& mask)
{
    // Item names are prefixed with the band name, so the same field on different row bands gets
    // distinct names, such as DB2Ilosc1.
    return Value(band, band.name() + field, column(n, top), field, mask);
}

void TrZ10::BuildRows()
{
    // The name and Lp columns shared by the three row layouts. The name wraps and stretches its
    // band, so a long name makes the row taller instead of being cut.
    const auto nameAndLp = [this](report::Band& band) {
        report::Item& name = Value(band, band.name() + QStringLiteral("Nazwa"), {0, 1, NameWidth - 4, 13},
                                   QStringLiteral("Nazwa"), {}, Qt::AlignLeft);
        name.wordWrap = true;  // long row names take more lines
        name.autoStretch = true;
        Value(band, band.name() + QStringLiteral("Lp"), {NameWidth, 1, LpWidth - 4, 13}, QStringLiteral("Lp"), {});
    };
    report::Band& detail1 = qRep.detail();
    detail1.height = 15;
    nameAndLp(detail1);
    for (int n = 1; n <= 5; ++n)
        Figure(detail1, n, QStringLiteral("Ilosc%1").arg(n), 1, FigureMask);
    // Typ 1 rows use five figures, Typ 2 rows (DB2) four, and Typ 4 and 5 rows (DB3) two. These
    // counts match the columns numbered by CB1, CB2, CB4 and CB5.
    PrintsFor(detail1, {1});

    report::Band& detail2 = detail1.addChild(QStringLiteral("DB2"), 15);
    nameAndLp(detail2);
    for (int n = 1; n <= 4; ++n)
        Figure(detail2, n, QStringLiteral("Ilosc%1").arg(n), 1, FigureMask);
    PrintsFor(detail2, {2});

    report::Band& detail3 = detail2.addChild(QStringLiteral("DB3"), 15);
    nameAndLp(detail3);
    Figure(detail3, 1, QStringLiteral("Ilosc1"), 1, FigureMask);
    report::Item& cost = Figure(detail3, 2, QStringLiteral("Ilosc2"), 1, FigureMask);
    // Besides gating DB3 on Typ 4 or 5, this switches the second figure's mask per row: one
    // decimal for Typ 5, whole numbers for Typ 4. cost is held by reference to the item that the
    // band keeps.
    detail3.beforePrint = [this, &cost](report::Band&, bool& print) {
        const int typ = int(Row().asInteger(QStringLiteral("Typ")));
        print = print && (typ == 4 || typ == 5);
        cost.mask = typ == 5 ? OneDecimalMask : FigureMask;
    };

    Rule(detail3.addChild(QStringLiteral("ChildRule"), 3), QStringLiteral("QRShapeRow"), 1);
}

void TrZ10::Prepare()
{
    ReadEmployer();
    // Both title labels get the same caption, built from the year in RokOd, which is also sent as
    // @Rok.
    const QString title = QStringLiteral("Dane do Z-10") + QStringLiteral(" za  ") +
                          QString::number(ReportParams.RokOd) + QStringLiteral(" r.");
    qRep.findItem(QStringLiteral("lTyt"))->caption = title;
    qRep.findItem(QStringLiteral("lTyt1"))->caption = title;
    // The copy is made at run time, after ReadEmployer, so the later-page header shows whatever
    // caption LNazwaFirmy holds then.
    qRep.findItem(QStringLiteral("LNazwaFirmy1"))->caption = qRep.findItem(QStringLiteral("LNazwaFirmy"))->caption;
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetTextParam(QStringLiteral("@Odszk"), ReportParams.Text1);
    SetTextParam(QStringLiteral("@Odszk1"), ReportParams.Text5);
}
