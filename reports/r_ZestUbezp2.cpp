/*
 * Lays out the insurance summary as one detail band that is built from the top down: the bases,
 * then the contributions table, then the funds. Each builder takes the y where it starts and
 * returns the y just below its last row, and the constructor passes that on with a 12-point gap.
 * Captions fill a 380-wide left column. Values go into 110-wide columns that ColumnLeft places to
 * the right of it, each value box 4 narrower to leave a gutter. The contributions come from a
 * static table in which a null field name leaves that cell empty.
 */
#include "reports/r_ZestUbezp2.h"

namespace {

// Each row advances y by this step, so a block of k rows is k * 17 high before any gaps.
constexpr qreal LineHeight = 17;
constexpr qreal CaptionWidth = 380;
constexpr qreal ColumnWidth = 110;

// One row of the contributions table: its caption and the field names for the insured (column 0),
// payer (column 1) and sum (column 2) cells.
struct ContributionLine {
    const char* caption;
    const char* insured;  // nullptr: the column stays empty
    const char* payer;
    const char* sum;
};

// The print order of these rows also numbers their items from 1, so reordering them renames the
// labSkl%1, DotsSkl%1 and Skl%1_%2 items.
constexpr ContributionLine Contributions[] = {
    {"Składki na ubezpieczenia emerytalne", "SklEm", "SklEm1", "SEm"},
    {"Składki na ubezpieczenia rentowe", "SklRe", "SklRe1", "SRe"},
    {"Składki na ubezpieczenia chorobowe", "SklCh", nullptr, "SklCh"},
    {"Składki na ubezpieczenia wypadkowe", nullptr, "SklWy", "SklWy"},
    {"Składki na ubezpieczenie zdrowotne", "SklZdr", nullptr, "SklZdr"},
    {"Suma składek", "UbezpS", "Ubezp1", "Ss"},
    {"w tym suma ubezpieczeń ZUS", "Ubezp", nullptr, nullptr},
};

// Example: column 0 starts at 380, column 1 at 490, column 2 at 380 + 2 * 110 = 600.
qreal ColumnLeft(int column) {
    return CaptionWidth + column * ColumnWidth;
}

}  // namespace

TrZestUbezp2::TrZestUbezp2()
    : TPaySummaryForm(QStringLiteral("rZestUbezp2"), Kind::Insurance, QStringLiteral("plr_ZestUbezp;1"),
                      report::Orientation::Portrait) {
    qRep.title = QStringLiteral("Zestawienie ubezpieczeń");
    BuildPageHeader(QStringLiteral("Zestawienie ubezpieczeń"));
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 10);
    report::Band& detail = qRep.detail();
    // The bases start 6 below the band's top, and each later block starts 12 below the one before
    // it.
    qreal top = BuildBases(detail, 6);
    top = BuildContributions(detail, top + 12);
    // The band's height can only be set once the last block has returned its bottom; the 8 is a
    // bottom margin.
    detail.height = BuildFunds(detail, top + 12) + 8;
    report::Band& summary = qRep.summary();
    summary.height = 20;
    AddRestrictedNote(summary);
    BuildPageFooter();
}

qreal TrZestUbezp2::BuildBases(report::Band& detail, qreal top) {
    const std::pair<const char*, const char*> bases[] = {
        {"Kwota obniżenia podstawy składek (III filar)", "KwotaOB"},
        {"Podstawa wymiaru składek na ubezpieczenia emerytalne i rentowe", "PodstawaER"},
        {"Podstawa wymiaru składek na ubezpieczenia chorobowe i wypadkowe", "PodstawaCh"},
        {"Podstawa wymiaru składek na ubezpieczenia chorobowe", "PodstawaCh1"},
        {"Podstawa wymiaru składek na ubezpieczenia wypadkowe", "PodstawaWy1"},
        {"Podstawa wymiaru składek na ubezpieczenia zdrowotne", "PodstawaZdr"},
    };
    // Each base field gives two item names, "lab" + field for the caption and the field itself for
    // the value.
    for (const auto& [caption, field] : bases) {
        Label(detail, QStringLiteral("lab") + QLatin1String(field), {0, top, CaptionWidth, LineHeight},
              QString::fromUtf8(caption));
        // The bases print in the sum column (600) so that they line up with the contribution sums
        // below.
        Value(detail, QLatin1String(field), {ColumnLeft(2), top, ColumnWidth - 4, LineHeight}, QLatin1String(field));
        top += LineHeight;
    }
    return top;
}

qreal TrZestUbezp2::BuildContributions(report::Band& detail, qreal top) {
    auto heading = [&](const QString& name, int column, qreal at, const QString& caption, qreal width) {
        Label(detail, name, {ColumnLeft(column), at, width - 4, LineHeight}, caption, Qt::AlignHCenter);
    };
    // The first heading line spans the insured and payer columns, 220 wide (216 after the gutter),
    // centred over both.
    heading(QStringLiteral("labFinansowane"), 0, top, QStringLiteral("Składki finansowane przez"), 2 * ColumnWidth);
    heading(QStringLiteral("labSuma"), 2, top, QStringLiteral("Suma"), ColumnWidth);
    top += LineHeight;
    heading(QStringLiteral("labUbezpieczonego"), 0, top, QStringLiteral("ubezpieczonego"), ColumnWidth);
    heading(QStringLiteral("labPlatnika"), 1, top, QStringLiteral("płatnika"), ColumnWidth);
    heading(QStringLiteral("labSkladek"), 2, top, QStringLiteral("składek"), ColumnWidth);
    // The extra 2 leaves room for the first row's dotted rule, which is drawn at top - 1.
    top += LineHeight + 2;
    int n = 0;
    for (const ContributionLine& line : Contributions) {
        ++n;
        Rule(detail, QStringLiteral("DotsSkl%1").arg(n), top - 1, 0, -1, Qt::DotLine);
        Label(detail, QStringLiteral("labSkl%1").arg(n), {0, top, CaptionWidth, LineHeight},
              QString::fromUtf8(line.caption));
        const char* fields[] = {line.insured, line.payer, line.sum};
        // c picks both the column and the name suffix; for example, the accident row (n = 4) gives
        // only "Skl4_1", in the payer column, and "Skl4_2".
        for (int c = 0; c < 3; ++c)
            if (fields[c])
                Value(detail, QStringLiteral("Skl%1_%2").arg(n).arg(c), {ColumnLeft(c), top, ColumnWidth - 4, LineHeight},
                      QLatin1String(fields[c]));
        top += LineHeight;
    }
    return top;
}

qreal TrZestUbezp2::BuildFunds(report::Band& detail, qreal top) {
    const std::pair<const char*, const char*> funds[] = {
        {"Fundusz Pracy", "SklFP"},
        {"Fundusz Gwarantowanych Świadczeń Pracowniczych", "SklFG"},
        {"Fundusz Emerytur Pomostowych", "SklFEP"},
        {"razem", "Sp"},
        {"Suma składek płaconych przez płatnika", "UbezpS1"},
    };
    int n = 0;
    for (const auto& [caption, field] : funds) {
        // From the fourth entry ("razem") on, a dotted rule under the payer column separates the
        // row from the one above it and pushes the row down 4, so both totals are ruled off.
        if (++n >= 4) {
            Rule(detail, QStringLiteral("DotsFundusz%1").arg(n), top + 1, ColumnLeft(1), ColumnWidth, Qt::DotLine);
            top += 4;
        }
        Label(detail, QStringLiteral("lab") + QLatin1String(field), {0, top, CaptionWidth, LineHeight},
              QString::fromUtf8(caption));
        // Every fund value prints in the payer column.
        Value(detail, QLatin1String(field), {ColumnLeft(1), top, ColumnWidth - 4, LineHeight}, QLatin1String(field));
        top += LineHeight;
    }
    return top;
}
