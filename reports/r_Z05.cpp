/*
 * Lays out the Z-05 survey form. The page header holds employer labels, titles and column heads.
 * Each record prints as a detail row with its name, Lp and two bold figures, a rule follows the
 * row whose Lp is 1, and a summary line shows the NN figure. The constructor only builds bands and
 * declares pl_Z05 with @JK and @Data. Prepare runs for each print: it reads the employer, stamps
 * the title with the as-of text and, when the date editor is found, passes its day as @Data.
 */
#include "reports/r_Z05.h"

#include "core/R27_ImprovedControls.h"
#include "core/report_params.h"
#include "core/summaries_controls.h"

namespace {

const QString FigureMask = QStringLiteral("### ### ##0;;- ");
// The shared left edge of the figure columns, used by the header heads and by the detail and
// summary values so that they line up: Ogółem starts at 480 and w tym kobiety at 580.
constexpr qreal FiguresLeft = 480;

} // namespace

TrZ05::TrZ05() : TStatisticalForm(QStringLiteral("rZ05"), QStringLiteral("Z05"))
{
    report::Band& header = qRep.pageHeader();
    AddEmployerLabels(header, 0, QStringLiteral("PKD:  "));
    Title(header, QStringLiteral("lTyt"), 50, QStringLiteral("Dane do Z-05"));
    Title(header, QStringLiteral("QRLabel1"), 80, QStringLiteral("Badanie popytu na pracę"), 10);
    Label(header, QStringLiteral("QRLabel2"), {0, 106, PageWidth(), 15},
          QStringLiteral("2. Liczba pracujących według Klasyfikacji Zawodów i Specjalności ( stan na w/w dzień)"));
    Rule(header, QStringLiteral("QRShape1"), 124);
    Label(header, QStringLiteral("QRLabel3"), {0, 128, 300, 15}, QStringLiteral("Wyszczególnienie"));
    Label(header, QStringLiteral("QRLabel4"), {FiguresLeft, 128, 90, 15}, QStringLiteral("Ogółem"), Qt::AlignRight);
    Label(header, QStringLiteral("QRLabel5"), {FiguresLeft + 100, 128, 100, 15}, QStringLiteral("w tym kobiety"),
          Qt::AlignRight);
    Rule(header, QStringLiteral("QRShape2"), 146);
    header.height = 150;

    report::Band& detail = qRep.detail();
    detail.height = 17;
    Value(detail, QStringLiteral("Nazwa"), {0, 1, 400, 15}, QStringLiteral("Nazwa"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("Lp"), {420, 1, 40, 15}, QStringLiteral("Lp"), {});
    Value(detail, QStringLiteral("Ilosc1"), {FiguresLeft, 1, 90, 15}, QStringLiteral("Ilosc1"), FigureMask).setBold(true);
    Value(detail, QStringLiteral("Ilosc2"), {FiguresLeft + 100, 1, 100, 15}, QStringLiteral("Ilosc2"), FigureMask)
        .setBold(true);
    // A child band 4 points high whose only content is a rule. It follows each detail row but
    // prints only when the test below passes.
    report::Band& totalRule = detail.addChild(QStringLiteral("ChildBand1"), 4);
    Rule(totalRule, QStringLiteral("QRShape3"), 1);
    totalRule.beforePrint = [this](report::Band&, bool& print) {
        // Keeps any false the engine has already set and adds the Lp test, so the rule appears
        // only under the row with Lp 1.
        print = print && Row().asInteger(QStringLiteral("Lp")) == 1;
    };

    report::Band& summary = qRep.summary();
    summary.height = 24;
    Rule(summary, QStringLiteral("QRShape4"), 1);
    Label(summary, QStringLiteral("QRLabel6"), {0, 5, 400, 15}, QStringLiteral("7. Liczba pracujących osób niepełnosprawnych"));
    Value(summary, QStringLiteral("NN"), {FiguresLeft, 5, 90, 15}, QStringLiteral("NN"), FigureMask).setBold(true);
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("pl_Z05;1"), {{"@JK", data::FieldType::SmallInt}, {"@Data", data::FieldType::DateTime}});
}

void TrZ05::Prepare()
{
    ReadEmployer();
    // The caption is rebuilt from the fixed text on every run, so repeated runs never stack the
    // date suffix.
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        QStringLiteral("Dane do Z-05") + QStringLiteral(" - stan na  ") + ReportParams.DataOdText;
    // The as-of day is the one the date editor holds.
    if (const auto* day = SummariesControl(summaries_controls::xDataOd))
        SetParam(QStringLiteral("@Data"), QDateTime(day->Date(), QTime()));
}
