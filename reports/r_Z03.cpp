/*
 * Lays out the Z-03 statistics form as fixed positions. The title band holds the employer labels,
 * the PKD code and positions 2 to 4, the detail band holds pay positions 5 to 9, and a page footer
 * follows. Position draws a position's caption lines, its optional number and a bold figure that
 * reads the field of the same name. Prepare reads the employer, completes the period caption from
 * the month and year edits, and sends year and month to the procedure.
 */
#include "reports/r_Z03.h"

#include "core/report_params.h"
#include "core/summaries_controls.h"

#include <QtWidgets/QLineEdit>

namespace {

// The figures use a one-decimal mask; position numbers start at x 440 and figures at x 500.
const QString FigureMask = QStringLiteral("### ### ##0.0;;-  ");
constexpr qreal NumberLeft = 440;
constexpr qreal FigureLeft = 500;

// When the edit is missing, the result is an empty string, so the period caption is still built.
QString EditText(SummariesControlName<QLineEdit> name)
{
    const auto* edit = SummariesControl(name);
    return edit ? edit->text() : QString();
}

} // namespace

TrZ03::TrZ03() : TStatisticalForm(QStringLiteral("rZ03"), QStringLiteral("Z03"))
{
    BuildTitleBand();
    BuildDetail();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("pl_Z03;1"), {{"@JK", data::FieldType::SmallInt},
                                                  {"@Rok", data::FieldType::SmallInt},
                                                  {"@Mies", data::FieldType::TinyInt}});
}

void TrZ03::BuildTitleBand()
{
    report::Band& title = qRep.titleBand();
    title.height = 250;
    AddEmployerLabels(title, 0, QString());
    Title(title, QStringLiteral("lTyt"), 40, QStringLiteral("Dane do Z-03"));
    Title(title, QStringLiteral("QRLabel1"), 70, QStringLiteral("Sprawozdanie o zatrudnieniu i wynagrodzeniach"), 10);
    Title(title, QStringLiteral("lokr"), 92, QStringLiteral("za okres od początku roku do końca miesiąca: "), 9);
    Label(title, QStringLiteral("QRLabel2"), {0, 120, 400, 15}, QStringLiteral("1. Dane dotyczące jednostki sprawozdawczej"))
        .setBold(true);
    Label(title, QStringLiteral("QRLabel3"), {0, 140, 300, 15}, QStringLiteral("1. Symbol PKD 2007"));
    Label(title, QStringLiteral("lPKD"), {FigureLeft, 140, 150, 15}, {}).setBold(true);
    // Positions 2 to 4 pass no number, so only their captions and figures are drawn.
    Position(title, 160, {QStringLiteral("2. Przeciętna liczba zatrudnionych"), QStringLiteral("(z jednym znakiem po przecinku)")},
             {}, QStringLiteral("k2"));
    Position(title, 190, {QStringLiteral("3. Pracujący w głównym miejscu pracy"), QStringLiteral("Stan w ostatnim dniu miesiąca")},
             {}, QStringLiteral("k3"));
    Position(title, 220, {QStringLiteral("4. Czas faktycznie przepracowany "),
                          QStringLiteral("(w tys.godzin, z jednym znaku po przecinku)")},
             {}, QStringLiteral("k4"));
    // This must follow the Position call that creates k3. Clearing the mask makes k3 print without
    // the one-decimal FigureMask.
    qRep.findItem(QStringLiteral("k3"))->mask.clear();
}

void TrZ03::BuildDetail()
{
    report::Band& detail = qRep.detail();
    detail.height = 230;
    Label(detail, QStringLiteral("QRLabel10"), {0, 4, 420, 15},
          QStringLiteral("Wynagrodzenia brutto w tys. zł osób wykazanych w pozycji 2"))
        .setBold(true);
    Position(detail, 24, {QStringLiteral("ogółem")}, QStringLiteral("5"), QStringLiteral("k5"));
    Label(detail, QStringLiteral("QRLabel11"), {0, 46, 200, 15}, QStringLiteral("w tym"));
    Position(detail, 64, {QStringLiteral("wypłaty z tytułu udziału w zysku lub nadwyżce"), QStringLiteral("bilansowej w spółdzielniach")},
             QStringLiteral("6"), QStringLiteral("k6"));
    Position(detail, 100, {QStringLiteral("dodatkowe wynagrodzenie roczne dla"),
                           QStringLiteral("pracowników jednostek sfery budżetowej")},
             QStringLiteral("7"), QStringLiteral("k7"));
    Position(detail, 136, {QStringLiteral("składki na ubezpieczenie emerytalne,rentowe"),
                           QStringLiteral("i chorobowe opłacane przez ubezpieczonych")},
             QStringLiteral("8"), QStringLiteral("k8"));
    Label(detail, QStringLiteral("QRLabel12"), {0, 172, 200, 15}, QStringLiteral("Z pozycji 2"));
    Position(detail, 190, {QStringLiteral("Przeciętna liczba pacowników zatrudnionych przy "),
                           QStringLiteral("pracach interwencyjnych i robotach publicznych")},
             QStringLiteral("9"), QStringLiteral("k9"));
}

void TrZ03::Position(report::Band& band, qreal top, const QStringList& caption, const QString& number,
                     const QString& field)
{
    // Caption lines are labels 14 high stacked from top. For example, k6 at 64 gets lk6_0 at 64
    // and lk6_1 at 78.
    for (int line = 0; line < caption.size(); ++line)
        Label(band, QStringLiteral("l%1_%2").arg(field).arg(line), {20, top + 14 * line, 400, 14}, caption[line]);
    // The number and the figure use the report's default font at 11 points.
    QFont large = qRep.defaultFont;
    large.setPointSize(11);
    if (!number.isEmpty())
        Label(band, QStringLiteral("lNr") + field, {NumberLeft, top, 40, 18}, number, Qt::AlignRight).font = large;
    // The item is named after its field, which is how findItem locates k3.
    report::Item& figure = Value(band, field, {FigureLeft, top, 150, 18}, field, FigureMask);
    figure.font = large;
    figure.setBold(true);
}

void TrZ03::Prepare()
{
    ReadEmployer();
    // The caption is rebuilt in full on each print, so the text from BuildTitleBand is replaced,
    // not extended. The printed period comes from the edits, while the procedure gets RokOd and
    // MiesOd.
    qRep.findItem(QStringLiteral("lokr"))->caption = QStringLiteral("za okres od początku roku do końca miesiąca: ") +
                                                     EditText(summaries_controls::xMM) + QStringLiteral("/") + EditText(summaries_controls::xRR) +
                                                     QStringLiteral(" r.");
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetParam(QStringLiteral("@Mies"), ReportParams.MiesOd);
}
