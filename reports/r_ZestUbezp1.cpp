/*
 * Builds the landscape insurance summary. Each person takes three lines of amounts to the right of
 * a name column: bases, the insured person's contributions and the payer's contributions. A
 * three-line column header carries matching captions, and a summary repeats the same three lines
 * as sums. AmountLines lays out the same grid for the detail and the summary. m_persons is raised
 * per detail row and decides whether the summary prints.
 */
#include "reports/r_ZestUbezp1.h"

namespace {

constexpr qreal LineHeight = 16;
constexpr qreal FirstColumn = 250;
// Eight columns fit the longest line, the payer's; the two shorter lines leave their last two
// columns empty.
constexpr int Columns = 8;

// The amounts of the three lines, each in the columns from the left.
const QStringList Bases{"KwotaOB", "PodstawaER", "PodstawaCh", "PodstawaCh1", "PodstawaWy1", "PodstawaZdr"};
const QStringList Insured{"SklEm", "SklRe", "SklCh", "Ubezp", "SklZdr", "UbezpS"};
const QStringList Payer{"SklEm1", "SklRe1", "SklWy", "Ubezp1", "SklFP", "SklFG", "SklFEP", "UbezpS1"};

}  // namespace

TrZestUbezp1::TrZestUbezp1()
    : TPaySummaryForm(QStringLiteral("rZestUbezp1"), Kind::Insurance, QStringLiteral("plr_ZestUbezp;1"),
                      report::Orientation::Landscape) {
    qRep.title = QStringLiteral("Zestawienie ubezpieczeń");
    BuildPageHeader(QStringLiteral("Zestawienie ubezpieczeń"));
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 10);
    BuildColumnHeader();
    BuildRows();
    BuildSummary();
    BuildPageFooter();
}

void TrZestUbezp1::AmountLines(report::Band& band, qreal top, bool sums) {
    // Example: with a page width of 1050, each column is (1050 - 250) / 8 = 100 wide.
    const qreal width = (PageWidth() - FirstColumn) / Columns;
    int line = 0;
    for (const QStringList* fields : {&Bases, &Insured, &Payer}) {
        for (int c = 0; c < fields->size(); ++c) {
            const QString& field = fields->at(c);
            // Each list takes its own line, one LineHeight below the last; items are 3 narrower
            // and 1 shorter to leave gaps.
            const QRectF rect{FirstColumn + c * width, top + line * LineHeight, width - 3, LineHeight - 1};
            // Prefixing the band name keeps the detail and summary items of the same field
            // distinct; the returned item is not used.
            sums ? Total(band, band.name() + field, rect, field) : Value(band, band.name() + field, rect, field);
        }
        ++line;
    }
    // The two dotted rules sit one point above the tops of the second and third lines and start at
    // the first amount column.
    for (int rule = 1; rule <= 2; ++rule)
        Rule(band, band.name() + QStringLiteral("Dots%1").arg(rule), top + rule * LineHeight - 1, FirstColumn, -1,
             Qt::DotLine);
}

void TrZestUbezp1::BuildColumnHeader() {
    report::Band& header = qRep.columnHeader();
    header.height = 3 * LineHeight + 8;
    Rule(header, QStringLiteral("RuleTop"), 1);
    const qreal width = (PageWidth() - FirstColumn) / Columns;
    const QList<std::pair<QString, QStringList>> lines{
        {QStringLiteral("Nazwisko i imię"),
         {"Kw.ob.(III filar)", "Podst.em.-rent.", "Podst.chor.-wyp.", "Podst.chorob.", "Podst.wypadk.", "Podst.zdrow."}},
        {QStringLiteral("składki finansowane przez ubezpieczonego ->"),
         {"Ubezp.em.", "Ubezp.re.", "Ubezp.chorob.", "Suma ubezp.społ.", "Ubezp.zdr.", "Suma składek"}},
        {QStringLiteral("składki finansowane przez płatnika ->"),
         {"Ubezp.em.", "Ubezp.re.", "Ubezp.wyp.", "Suma ubezp.społ.", "FP", "FGŚP", "FEP", "Suma składek"}},
    };
    for (int line = 0; line < lines.size(); ++line) {
        // Captions start at 4 and step one line, so three lines fit in the header height of 3 * 16
        // + 8 = 56.
        const qreal top = 4 + line * LineHeight;
        Label(header, QStringLiteral("labLinia%1").arg(line + 1), {0, top, FirstColumn - 4, LineHeight - 1},
              lines[line].first);
        const QStringList& captions = lines[line].second;
        for (int c = 0; c < captions.size(); ++c)
            Label(header, QStringLiteral("labK%1_%2").arg(line + 1).arg(c + 1),
                  {FirstColumn + c * width, top, width - 3, LineHeight - 1}, captions[c], Qt::AlignRight);
        // Dotted rules between the header lines start at 0, under the caption column too, unlike
        // those in the amount grid.
        if (line > 0)
            Rule(header, QStringLiteral("DotsHeader%1").arg(line), top - 1, 0, -1, Qt::DotLine);
    }
    Rule(header, QStringLiteral("RuleBottom"), header.height - 3);
}

void TrZestUbezp1::BuildRows() {
    report::Band& detail = qRep.detail();
    detail.height = 3 * LineHeight + 6;
    report::Item& person = Value(detail, QStringLiteral("Osoba"), {0, 2, FirstColumn - 4, LineHeight - 1},
                                 QStringLiteral("Osoba"), {}, Qt::AlignLeft);
    person.wordWrap = true;
    person.autoStretch = true;
    AmountLines(detail, 2, false);
    // The row rule moves down with the band when a long name stretches it.
    Rule(detail, QStringLiteral("RuleRow"), detail.height - 2).stretchWithBand = true;
    // Counts persons for the summary's print test; it never suppresses the row.
    detail.beforePrint = [this](report::Band&, bool&) { ++m_persons; };
}

void TrZestUbezp1::BuildSummary() {
    report::Band& summary = qRep.summary();
    summary.height = 3 * LineHeight + 8;
    Label(summary, QStringLiteral("labRazem"), {0, 4, FirstColumn - 4, LineHeight - 1}, QStringLiteral("Razem"))
        .setBold(true);
    AmountLines(summary, 4, true);
    // The total prints only for two or more persons, and the count is cleared after the summary
    // band.
    summary.beforePrint = [this](report::Band&, bool& print) { print = m_persons > 1; };
    summary.afterPrint = [this](report::Band&, bool) { m_persons = 0; };
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildNote"), 20));
}
