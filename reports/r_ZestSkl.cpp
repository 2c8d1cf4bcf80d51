/*
 * Builds the pay components summary. A tall title band holds the fixed totals of contribution
 * bases, contributions, tax and PPK, each at an absolute position, with the description labels on
 * the right. A child band then titles the component list, and the detail band prints one line per
 * component with its amount. AmountLine places a caption and its value at a given left edge and
 * top for every fixed line. The detail font and the child band's rule depend on the row's Skladnik
 * code.
 */
#include "reports/r_ZestSkl.h"

namespace {

constexpr qreal LineHeight = 15;
constexpr qreal CaptionWidth = 240;
constexpr qreal AmountWidth = 100;
// This is the left edge of the right-hand block, which holds the description, the tax lines and
// PPK beside the payer's contributions.
constexpr qreal RightColumn = 370;

}  // namespace

TrZestSkl::TrZestSkl()
    : TPaySummaryForm(QStringLiteral("rZestSkl"), Kind::Components, QStringLiteral("plr_ZestPlac;1"),
                      report::Orientation::Portrait) {
    qRep.title = QStringLiteral("Zestawienie płac składnikami");
    BuildPageHeader(QStringLiteral("Zestawienie płac składnikami"));
    BuildTitleBand();
    BuildComponents();
    AddRestrictedNote(qRep.summary());
    qRep.summary().height = 20;
    BuildPageFooter();
}

report::Item& TrZestSkl::AmountLine(report::Band& band, const QString& caption, const QString& field, qreal left,
                                    qreal top) {
    // An empty caption adds only the value; the sum lines under a block use this.
    if (!caption.isEmpty())
        Label(band, QStringLiteral("lab") + field, {left, top, CaptionWidth, LineHeight}, caption);
    // The value sits 240 right of the line's left edge and is 100 wide; callers get the item back
    // so they can style it.
    return Value(band, field, {left + CaptionWidth, top, AmountWidth, LineHeight}, field);
}

void TrZestSkl::BuildTitleBand() {
    report::Band& title = qRep.titleBand();
    // A height of 360 fits the last line, at top 339 with a height of 15.
    title.height = 360;
    AddDescriptionLabels(title, {RightColumn, 0, PageWidth() - RightColumn, DescriptionLineHeight}, 10, false, 0,
                         Qt::AlignRight);
    qRep.findItem(QStringLiteral("l1"))->setBold(true);

    auto heading = [&](const QString& name, qreal left, qreal top, const QString& caption, bool underline) {
        report::Item& item = Label(title, name, {left, top, CaptionWidth, LineHeight}, caption);
        item.setBold(true);
        item.setUnderline(underline);
    };
    // A block total has no caption and uses the value column of its block, bold and underlined.
    auto total = [&](const QString& field, qreal top) {
        report::Item& item = AmountLine(title, {}, field, 0, top);
        item.setBold(true);
        item.setUnderline(true);
    };

    // Lines within a block step by 15, the line height; each new block starts about 22 below the
    // previous one.
    heading(QStringLiteral("labUbezp"), 0, 0, QStringLiteral("Ubezpieczenia społeczne i zdrowotne"), true);
    Label(title, QStringLiteral("labPodstawy"), {0, 18, CaptionWidth, LineHeight}, QStringLiteral("Podstawy wymiaru składek"));
    AmountLine(title, QStringLiteral("Ubezpieczenie emerytalne i rentowe"), QStringLiteral("PodstawaER"), 0, 33);
    AmountLine(title, QStringLiteral("Ubezpieczenie chorobowe i wypadkowe"), QStringLiteral("PodstawaCh"), 0, 48);
    AmountLine(title, QStringLiteral("Ubezpieczenie zdrowotne"), QStringLiteral("PodstawaZdr"), 0, 63);
    AmountLine(title, QStringLiteral("Kwota obniżenia (III filar)"), QStringLiteral("KwotaOB"), 0, 78);

    heading(QStringLiteral("labUbezpieczony"), 0, 100, QStringLiteral("Składki finansowane przez ubezpieczonego"), false);
    // The insured person's total stands on the heading's own line at 100.
    total(QStringLiteral("Ubezpieczenia"), 100);
    AmountLine(title, QStringLiteral("Ubezpieczenie emerytalne"), QStringLiteral("SklEm"), 0, 115);
    AmountLine(title, QStringLiteral("Ubezpieczenie rentowe"), QStringLiteral("SklRe"), 0, 130);
    AmountLine(title, QStringLiteral("Ubezpieczenie chorobowe"), QStringLiteral("SklCh"), 0, 145);
    AmountLine(title, QStringLiteral("Ubezpieczenie zdrowotne"), QStringLiteral("SklZdr"), 0, 160);

    heading(QStringLiteral("labPlatnik"), 0, 182, QStringLiteral("Składki finansowane przez płatnika"), false);
    total(QStringLiteral("UbezpPrac"), 182);
    AmountLine(title, QStringLiteral("Ubezpieczenie emerytalne"), QStringLiteral("SklEm1"), 0, 197);
    AmountLine(title, QStringLiteral("Ubezpieczenie rentowe"), QStringLiteral("SklRe1"), 0, 212);
    AmountLine(title, QStringLiteral("Ubezpieczenie wypadkowe"), QStringLiteral("SklWy"), 0, 227);
    // The uncaptioned, underlined values at 242 and 302 close the payer's lines above them.
    AmountLine(title, {}, QStringLiteral("UbezpPrac1"), 0, 242).setUnderline(true);
    AmountLine(title, QStringLiteral("FP"), QStringLiteral("SklFp"), 0, 257);
    AmountLine(title, QStringLiteral("FGŚP"), QStringLiteral("SklFG"), 0, 272);
    AmountLine(title, QStringLiteral("FEP"), QStringLiteral("SklFEP"), 0, 287);
    AmountLine(title, {}, QStringLiteral("UbezpPrac2"), 0, 302).setUnderline(true);

    // The tax block starts at 182, level with the payer's block on the left.
    heading(QStringLiteral("labPodatek"), RightColumn, 182, QStringLiteral("Podatek dochodowy"), false);
    AmountLine(title, QStringLiteral("Przychód do opodatkowania"), QStringLiteral("PodstawaPod"), RightColumn, 197);
    AmountLine(title, QStringLiteral("Koszt"), QStringLiteral("Koszt"), RightColumn, 212);
    AmountLine(title, QStringLiteral("Ulga"), QStringLiteral("Ulga"), RightColumn, 227);
    AmountLine(title, QStringLiteral("Ulga klasy średniej"), QStringLiteral("UlgaUKS"), RightColumn, 242);
    AmountLine(title, QStringLiteral("Ubezp.zdrowotne odliczone"), QStringLiteral("SklZdr_p"), RightColumn, 257);
    AmountLine(title, QStringLiteral("Zaliczka na podatek"), QStringLiteral("ZalPod"), RightColumn, 272);
    AmountLine(title, QStringLiteral("Różnica w zaliczce"), QStringLiteral("NadwZal"), RightColumn, 287);
    heading(QStringLiteral("labPPK"), RightColumn, 309, QStringLiteral("PPK / PPE"), true);
    AmountLine(title, QStringLiteral("Składki finansowane przez pracownika"), QStringLiteral("PPK"), RightColumn, 324);
    AmountLine(title, QStringLiteral("Składki finansowane przez pracodawcę"), QStringLiteral("PPKz"), RightColumn, 339);

    // The title of the component list is a child of the title band, so it follows the fixed
    // totals.
    report::Band& heading2 = title.addChild(QStringLiteral("ChildTitle"), 30);
    Rule(heading2, QStringLiteral("RuleComponents"), 4);
    report::Item& components = Label(heading2, QStringLiteral("labSkladniki"), {0, 10, 300, 16},
                                     QStringLiteral("Wyszczególnienie składników płac"));
    components.setBold(true);
    components.setUnderline(true);
}

void TrZestSkl::BuildComponents() {
    report::Band& detail = qRep.detail();
    detail.height = 16;
    report::Item& name = Value(detail, QStringLiteral("NazwaS"), {0, 0, 440, 15}, QStringLiteral("NazwaS"), {},
                               Qt::AlignLeft);
    name.wordWrap = true;
    name.autoStretch = true;
    report::Item& amount = Value(detail, QStringLiteral("KwotaS"), {450, 0, 120, 15}, QStringLiteral("KwotaS"));
    // Each row is styled by Skladnik. An empty code or K is bold, K alone is 10 points, and every
    // other code is plain at 8 points; for example, an empty code gives bold at 8 points.
    detail.beforePrint = [this, &name, &amount](report::Band&, bool&) {
        const QString kind = Row().asString(QStringLiteral("Skladnik"));
        for (report::Item* item : {&name, &amount}) {
            item->font.setBold(kind.isEmpty() || kind == QStringLiteral("K"));
            item->font.setPointSize(kind == QStringLiteral("K") ? 10 : 8);
        }
    };
    // This 4-high child draws a rule under the amount column, from 450 to 570, and prints only
    // after K rows.
    report::Band& rule = detail.addChild(QStringLiteral("ChildDetail"), 4);
    Rule(rule, QStringLiteral("RuleAmount"), 1, 450, 120);
    rule.beforePrint = [this](report::Band&, bool& print) {
        print = Row().asString(QStringLiteral("Skladnik")) == QStringLiteral("K");
    };
}
