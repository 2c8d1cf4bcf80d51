/*
 * Builds the cash-desk variant of the detailed payroll list on top of the shared layout. The base
 * constructor builds the landscape columns with SignatureWidth kept free at the right. This file
 * then adds the signature column and the summary. The detail band's existing beforePrint is
 * wrapped, so the base row formatting still runs on every row before this variant adjusts the
 * signature and the cash amount.
 */
#include "reports/r_ListaSzczK.h"

namespace {

constexpr qreal SignatureWidth = 170;
constexpr qreal RowHeight = 15;
const QString SummaryMask = QStringLiteral("### ### ##0.00;; -  ");

}  // namespace

TrListaSzczK::TrListaSzczK()
    : TrListaSzcz(QStringLiteral("rListaSzczK"), report::Orientation::Landscape, QStringLiteral("ListaSzczK"),
                  SignatureWidth)
{
    // Must run after the base constructor has built the detail band and Kw4, because the signature
    // is placed next to Kw4 and the beforePrint already set is chained.
    BuildSignatureColumn();
    BuildSummary();
}

// Each person paid in cash signs on its cash line; the total section does not.
void TrListaSzczK::BuildSignatureColumn()
{
    report::Band& detail = qRep.detail();
    // Starts 20 right of the end of amount column 4 and is 150 wide (170 less 20); its height of 0
    // keeps it hidden until a row asks for it.
    report::Item& signature = Label(detail, QStringLiteral("lPodpis"),
                                    {ColumnLeft(4) + Find(QStringLiteral("Kw4")).geometry.width() + 20, 0,
                                     SignatureWidth - 20, 0},
                                    QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ _ _"));
    report::Item& cash = Find(QStringLiteral("Kw4"));
    // formatRow is copied into the lambda, so the base formatting runs first and the Kw4 font size
    // set below overrides whatever it chose.
    detail.beforePrint = [this, &signature, &cash, formatRow = detail.beforePrint](report::Band& band, bool& print) {
        formatRow(band, print);
        const bool cashLine = Row().asString(QStringLiteral("Nazwa4")) == QStringLiteral("Kasa");
        // A line gets a signature only if Nazwa4 is "Kasa", Kwota4 is non-zero and Osoba is not
        // "Razem"; any other cash line keeps the larger font but no signature.
        const bool toSign = cashLine && Row().asCurrency(QStringLiteral("Kwota4")) != Currency{} &&
                            Row().asString(QStringLiteral("Osoba")) != QStringLiteral("Razem");
        signature.setHeight(toSign ? RowHeight : 0);
        cash.font.setPointSize(cashLine ? 10 : 8);
    };
}

void TrListaSzczK::BuildSummary()
{
    report::Band& summary = qRep.summary();
    summary.height = 110;
    const qreal valueLeft = 150;
    const qreal wordsLeft = valueLeft + 110;
    const qreal wordsWidth = PageWidth() - wordsLeft;
    Label(summary, QStringLiteral("labKasa"), {0, 8, valueLeft - 4, RowHeight}, QStringLiteral("Do wypłaty w kasie:"))
        .setBold(true);
    Value(summary, QStringLiteral("SKasa"), {valueLeft, 8, 100, RowHeight}, QStringLiteral("SKasa"), SummaryMask)
        .setBold(true);
    Value(summary, QStringLiteral("SlownieK"), {wordsLeft, 8, wordsWidth, RowHeight}, QStringLiteral("SlownieK"), {},
          Qt::AlignLeft);
    Label(summary, QStringLiteral("labPrzelewy"), {0, 28, valueLeft - 4, RowHeight}, QStringLiteral("Przelewy"));
    Value(summary, QStringLiteral("SPrzelewy"), {valueLeft, 28, 100, RowHeight}, QStringLiteral("SPrzelewy"), SummaryMask);
    Value(summary, QStringLiteral("SlownieP"), {wordsLeft, 28, wordsWidth, RowHeight}, QStringLiteral("SlownieP"), {},
          Qt::AlignLeft);
    const QStringList signatures{QStringLiteral("Sporządził(a)"), QStringLiteral("Sprawdził(a)"),
                                 QStringLiteral("Zatwierdził(a)")};
    const qreal third = PageWidth() / 3;
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i)
        Label(summary, QStringLiteral("labPodpisy%1").arg(i + 1), {i * third, 70, third, RowHeight}, signatures[i],
              alignments[i])
            .setUnderline(true);
}
