/*
 * Lays out the benefit card of one person and passes the chosen filters to its procedure. The page
 * header carries the person's insurance data. A title band shows the user's remarks and is hidden
 * when they are empty. The column heading and the detail band are both generated from the Columns
 * table, from left to right. Rows are numbered from m_startNumber: Prepare derives it from the
 * typed number, the title band's print step resets the counter to it, and each detail row
 * increments the counter before printing.
 */
#include "reports/r_KartaZas.h"

#include "core/report_params.h"
#include "core/summaries_controls.h"

#include <QtWidgets/QLineEdit>

namespace {

// The column heading has three 13-point lines below a 4-point top. The first line holds the
// spanning headings, the second each column's top caption and the third its bottom caption, giving
// a band of 4 + 3·13 + 6 = 49 points.
constexpr qreal HeadingTop = 4;
constexpr qreal HeadingLine = 13;
constexpr qreal RowHeight = 15;

// One column of the card: two heading lines, the data field, the width including a 4-point gap to
// the next column, and whether it holds money (money mask, right-aligned) or not (centred).
struct Column {
    const char* top;
    const char* bottom;
    const char* field;
    qreal width;
    bool money;
};

// Left to right; an empty field is the running number.
const Column Columns[] = {
    {"", "Lp", "", 28, false},
    {"", "Lista płac", "Lista", 80, false},
    {"Data", "wypłaty", "DataWyplaty", 66, false},
    {"", "od", "DataOd", 66, false},
    {"", "do", "DataDo", 66, false},
    {"", "dni", "DniKal", 30, false},
    {"Zasiłek", "dzienny", "KwotaDzien", 62, true},
    {"Zasiłek", "(brutto)", "KwotaWypl", 72, true},
    {"Zaliczka", "na podatek", "KwotaPod", 62, true},
    {"Zasiłek", "(netto)", "Netto", 72, true},
    {"", "Procent i rodzaj zasiłku", "", 200, false},
    {"Kod", "chor", "KodChoroby", 34, false},
    {"", "za miesiące", "OkresPodst", 94, false},
    {"", "przeciętne", "KwotaPodst", 72, true},
    {"Wypł.", "za dni", "WyplZaDni", 40, false},
};

} // namespace

TrKartaZas::TrKartaZas() : TReportForm(QStringLiteral("rKartaZas"), report::Orientation::Landscape)
{
    qRep.title = QStringLiteral("KARTA ZASIŁKOWA");
    BuildPageHeader();
    report::Band& title = qRep.titleBand();
    title.height = 20;
    Label(title, QStringLiteral("lUwagi"), {0, 2, PageWidth(), 15}, {});
    // The counter goes back to the start number whether or not the band prints. The band itself is
    // suppressed when no remarks were entered.
    title.beforePrint = [this](report::Band& band, bool& print) {
        m_rowNumber = m_startNumber;
        print = print && !band.item(QStringLiteral("lUwagi"))->caption.isEmpty();
    };
    BuildColumns();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_SwiadczZus;1"), {{"@UID", data::FieldType::Guid},
                                                          {"@DataOd", data::FieldType::DateTime},
                                                          {"@DataDo", data::FieldType::DateTime},
                                                          {"@TypAbsencji", data::FieldType::Text, 16},
                                                          {"@KodZus", data::FieldType::Text, 16}});
}

void TrKartaZas::BuildPageHeader()
{
    report::Band& header = qRep.pageHeader();
    header.height = 118;
    Label(header, QStringLiteral("LNazwaFirmy"), {0, 0, 500, 16}, {});
    report::Item& title = Label(header, QStringLiteral("lTyt"), {0, 18, PageWidth(), 20},
                                QStringLiteral("KARTA ZASIŁKOWA"), Qt::AlignHCenter);
    title.font.setPointSize(12);
    title.setBold(true);
    Label(header, QStringLiteral("QRLabel1"), {0, 44, 180, 15}, QStringLiteral("Nazwisko i imię ubezpieczonego:"));
    report::Item& person = Value(header, QStringLiteral("Osoba"), {185, 41, 400, 20}, QStringLiteral("Osoba"), {},
                                 Qt::AlignLeft);
    person.font.setPointSize(12);
    person.setBold(true);
    Label(header, QStringLiteral("QRLabel2"), {0, 64, 80, 14}, QStringLiteral("Ubezpieczony"));
    Label(header, QStringLiteral("QRLabel3"), {80, 64, 200, 14}, QStringLiteral("objęty ubezpieczeniem chorobowym od:"));
    Value(header, QStringLiteral("DataOdU"), {285, 64, 80, 14}, QStringLiteral("DataOdU"), {}, Qt::AlignLeft).setBold(true);
    Label(header, QStringLiteral("QRLabel4"), {80, 78, 220, 14},
          QStringLiteral("zwolniony - wyłączony z ubezpieczenia dn:"));
    Value(header, QStringLiteral("DataDoU"), {305, 78, 80, 14}, QStringLiteral("DataDoU"), {}, Qt::AlignLeft).setBold(true);
    Label(header, QStringLiteral("QRLabel5"), {400, 64, 80, 14}, QStringLiteral("data urodzenia"));
    Value(header, QStringLiteral("DataUrodzenia"), {480, 64, 80, 14}, QStringLiteral("DataUrodzenia"), {}, Qt::AlignLeft)
        .setBold(true);
    Label(header, QStringLiteral("QRLabel6"), {400, 78, 80, 14}, QStringLiteral("PESEL"));
    Value(header, QStringLiteral("Pesel"), {480, 78, 100, 14}, QStringLiteral("Pesel"), {}, Qt::AlignLeft).setBold(true);
    const qreal right = PageWidth() - 250;
    Label(header, QStringLiteral("QRLabel7"), {right, 44, 250, 14},
          QStringLiteral("Poprzednie ubezpieczenie chorobowe ustało dnia"));
    Rule(header, QStringLiteral("QRShape1"), 70, right + 20, 200, Qt::DotLine);
    Rule(header, QStringLiteral("QRShape2"), 90, right + 20, 200, Qt::DotLine);
    Label(header, QStringLiteral("QRLabel8"), {right + 20, 92, 200, 13}, QStringLiteral("(data.podpis)"), Qt::AlignHCenter);
    Label(header, QStringLiteral("QRLabel9"), {0, 100, 60, 15}, QStringLiteral("Uwagi")).setUnderline(true);
}

void TrKartaZas::BuildColumns()
{
    report::Band& header = qRep.columnHeader();
    header.height = HeadingTop + 3 * HeadingLine + 6;
    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    qreal left = 0;
    qreal incapacityLeft = 0;
    qreal basisLeft = 0;
    // left adds up the widths, so each column starts where the previous one ended. The lefts of
    // DataOd and OkresPodst are kept for the spanning headings: DataOd starts at 28 + 80 + 66 =
    // 174 and OkresPodst at 838.
    for (const Column& column : Columns) {
        const QString field = QString::fromLatin1(column.field);
        const QString bottom = QString::fromUtf8(column.bottom);
        if (field == QStringLiteral("DataOd"))
            incapacityLeft = left;
        if (field == QStringLiteral("OkresPodst"))
            basisLeft = left;
        // The cell is 4 points narrower than the column, leaving the gap.
        const QRectF cell{left, 0, column.width - 4, RowHeight};
        Label(header, QStringLiteral("labG") + bottom, {left, HeadingTop + HeadingLine, column.width - 4, HeadingLine},
              QString::fromUtf8(column.top), Qt::AlignHCenter);
        Label(header, QStringLiteral("labD") + bottom, {left, HeadingTop + 2 * HeadingLine, column.width - 4, HeadingLine},
              bottom, Qt::AlignHCenter);
        // Lp also has an empty field, so it must be tested before the empty-field case. Otherwise
        // it would get the benefit's percentage and name.
        if (bottom == QStringLiteral("Lp")) {
            RowNumberLabel(detail, cell);
        } else if (field.isEmpty()) {
            // The 200-point column holds the percentage in its first 36 points and the name from
            // 40 points in.
            Value(detail, QStringLiteral("ProcWyp"), {left, 0, 36, RowHeight}, QStringLiteral("ProcWyp"), {},
                  Qt::AlignRight);
            // A long benefit name goes on in further lines; the row grows with it.
            report::Item& name = Value(detail, QStringLiteral("Nazwa"), {left + 40, 0, column.width - 44, RowHeight},
                                       QStringLiteral("Nazwa"), {}, Qt::AlignLeft);
            name.wordWrap = true;
            name.autoStretch = true;
        } else {
            Value(detail, field, cell, field, column.money ? masks::Money : QString(),
                  column.money ? Qt::AlignRight : Qt::AlignHCenter);
        }
        left += column.width;
    }
    // 158 = 66 + 66 + 30 − 4, so this heading spans od, do and dni. The basis heading's 162 = 94 +
    // 72 − 4 spans the two basis columns, and its two lines start 2 points higher.
    Label(header, QStringLiteral("labOkres"), {incapacityLeft, HeadingTop, 158, HeadingLine},
          QStringLiteral("Okres niezdolności do pracy"), Qt::AlignHCenter);
    Label(header, QStringLiteral("labPodstawa"), {basisLeft, HeadingTop - 2, 162, 2 * HeadingLine},
          QStringLiteral("Wynagrodznie przyjęte do oblicznia zasiłku"), Qt::AlignHCenter)
        .wordWrap = true;
    Rule(header, QStringLiteral("RuleHeaderBottom"), header.height - 3);
    // Incrementing before writing means that a counter at n − 1 shows n on the first row.
    detail.beforePrint = [this](report::Band& band, bool&) {
        band.item(QStringLiteral("lLp"))->caption = QString::number(++m_rowNumber);
    };
    Rule(detail.addChild(QStringLiteral("ChildBand1"), 3), QStringLiteral("RuleRow"), 1);
}

void TrKartaZas::Prepare()
{
    // A typed number of 1 gives m_startNumber 0 and a first row numbered 1. A typed 12 makes the
    // card go on at row 12.
    m_startNumber = ReportParams.Option - 1;
    m_rowNumber = m_startNumber;
    // Without the remarks editor the caption is empty and the title band does not print.
    const auto* comment = SummariesControl(summaries_controls::xUwagi);
    qRep.findItem(QStringLiteral("lUwagi"))->caption = comment ? comment->text() : QString();
    // The person is always passed. The absence type and the ZUS code are set only when their text
    // is given.
    SetParam(QStringLiteral("@UID"), ReportParams.UIDp);
    // An editor that shows no date sends none.
    if (!ReportParams.DataOdText.isEmpty())
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
    if (!ReportParams.DataDoText.isEmpty())
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    if (!ReportParams.Text3.isEmpty())
        SetParam(QStringLiteral("@TypAbsencji"), ReportParams.Text3);
    if (!ReportParams.Text4.isEmpty())
        SetParam(QStringLiteral("@KodZus"), ReportParams.Text4);
}
