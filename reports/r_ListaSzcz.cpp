/*
 * Lays out a detailed pay list. Each person gets a header with number, name and description,
 * followed by detail rows that each hold up to three name/amount pairs and a cash column. Three
 * equal columns share the page width left after the number column, the cash column and an optional
 * signature column. The second constructor takes that signature width, so a derived layout can add
 * the signature captions. Items are built once and looked up by name, and the detail band's print
 * step restyles them for every row from the row's Typ and amount fields.
 */
#include "reports/r_ListaSzcz.h"

#include "core/report_params.h"

namespace {

constexpr qreal LpWidth = 30;
constexpr qreal CashWidth = 90;
constexpr qreal RowHeight = 15;
constexpr qreal AmountWidth = 76;
const QString DesignedTitle = QStringLiteral("Szczegółowa lista wypłat nr");
// Zero prints as a blank (M1) or as a dash (M2).
const QString BlankZero = masks::MoneyBlankZero;
const QString DashZero = QStringLiteral("### ### ##0.00;;-  ");
const QString Cash = QStringLiteral("Kasa");
const QString TotalSection = QStringLiteral("Razem");

}  // namespace

TrListaSzcz::TrListaSzcz()
    : TrListaSzcz(QStringLiteral("rListaSzcz"), report::Orientation::Portrait, QStringLiteral("ListaSzcz"), 0)
{
}

TrListaSzcz::TrListaSzcz(const QString& name, report::Orientation orientation, const QString& reportTitle,
                         qreal signatureWidth)
    : TReportForm(name, orientation)
{
    qRep.title = reportTitle;
    // With a page width of 720 and no signature column, each column is (720 − 30 − 90) / 3 = 200
    // points.
    m_columnWidth = (PageWidth() - LpWidth - CashWidth - signatureWidth) / 3;
    BuildHeader();
    BuildColumnHeader(signatureWidth);
    BuildPersonGroup();
    BuildDetail();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_ListaSzcz;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@UIDl", data::FieldType::Guid},
                      {"@Uz", data::FieldType::Text, 20}, {"@Pracodawca", data::FieldType::SmallInt}});
}

// Column 1 starts at 30 and each next column starts m_columnWidth further on. Column 4 is where
// the cash column starts.
qreal TrListaSzcz::ColumnLeft(int column) const
{
    return LpWidth + (column - 1) * m_columnWidth;
}

// A name that was not built into the form trips the assertion.
report::Item& TrListaSzcz::Find(const QString& name) const
{
    report::Item* item = qRep.findItem(name);
    Q_ASSERT(item);
    return *item;
}

void TrListaSzcz::BuildHeader()
{
    report::Band& header = BuildPageHeader(DesignedTitle);
    // The list name goes below whatever BuildPageHeader placed, and the band grows by one line
    // plus 4 points.
    const qreal top = header.height;
    report::Item& listName = Value(header, QStringLiteral("Nazwal"), {0, top, PageWidth() / 2, RowHeight},
                                   QStringLiteral("Nazwal"), {}, Qt::AlignLeft);
    listName.wordWrap = true;
    listName.autoStretch = true;
    const qreal dateLeft = PageWidth() - 200;
    Label(header, QStringLiteral("lAkt"), {dateLeft, top, 100, RowHeight}, QStringLiteral("data wypłaty:"), Qt::AlignRight);
    Value(header, QStringLiteral("DataWypl"), {dateLeft + 104, top, 96, RowHeight}, QStringLiteral("DataWypl"), {},
          Qt::AlignLeft);
    header.height = top + RowHeight + 4;
}

void TrListaSzcz::BuildColumnHeader(qreal signatureWidth)
{
    report::Band& header = qRep.columnHeader();
    header.height = 48;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labLp"), {0, 4, LpWidth - 4, 13}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("labOsoba"), {LpWidth, 4, 2 * m_columnWidth, 13},
          QStringLiteral("Nazwisko i imię (nr ETO)"));
    auto stack = [&](const QString& name, qreal left, qreal width, const QStringList& captions) {
        // Captions are stacked upward so that the last one always ends at 45. Two captions start
        // at 19 and 32; three start at 6, 19 and 32.
        qreal top = 45 - 13 * captions.size();
        for (int i = 0; i < captions.size(); ++i, top += 13)
            Label(header, name + QString::number(i + 1), {left, top, width, 13}, captions[i], Qt::AlignRight);
    };
    stack(QStringLiteral("labKol1_"), ColumnLeft(1), m_columnWidth - 4,
          {QStringLiteral("Wynagrodzenia"), QStringLiteral("Potrącenia")});
    stack(QStringLiteral("labKol2_"), ColumnLeft(2), m_columnWidth - 4,
          {QStringLiteral("Świadczenia"), QStringLiteral("Ubezpieczenia")});
    stack(QStringLiteral("labKol3_"), ColumnLeft(3), m_columnWidth - 4,
          {QStringLiteral("Inne (ne płace)"), QStringLiteral("Podatki"), QStringLiteral("Przelewy")});
    stack(QStringLiteral("labKol4_"), ColumnLeft(4), CashWidth - 4,
          {QStringLiteral("Brutto"), QStringLiteral("Do wyplaty"), Cash});
    // The third caption of column 4 is Cash, underlined like the cash amounts.
    Find(QStringLiteral("labKol4_3")).setUnderline(true);
    if (signatureWidth > 0)
        stack(QStringLiteral("labPodpis"), ColumnLeft(4) + CashWidth, signatureWidth - 4,
              {QStringLiteral("Data"), QStringLiteral("Podpis")});
    Rule(header, QStringLiteral("RuleHeaderBottom"), header.height - 2);
}

void TrListaSzcz::BuildPersonGroup()
{
    report::Group& group = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDp")}, 18);
    report::Band& header = group.header();
    report::Item& lp = RowNumberLabel(header, {0, 2, LpWidth - 4, RowHeight});
    Value(header, QStringLiteral("Osoba"), {LpWidth, 2, 2 * m_columnWidth, RowHeight}, QStringLiteral("Osoba"), {},
          Qt::AlignLeft)
        .setBold(true);
    // ColumnLeft(3) − m_columnWidth is column 2's left, so the description spans columns 2 and 3.
    Value(header, QStringLiteral("Opis"), {ColumnLeft(3) - m_columnWidth, 2, 2 * m_columnWidth - 4, RowHeight},
          QStringLiteral("Opis"), {}, Qt::AlignRight);
    header.beforePrint = [this, &lp](report::Band&, bool&) {
        // The "Razem" section gets no number and resets the counter, so people after it count from
        // 1 again.
        if (Row().asString(QStringLiteral("Osoba")) == TotalSection) {
            m_lp = 0;
            lp.caption.clear();
        } else {
            lp.caption = QString::number(++m_lp);
        }
    };
    Rule(group.addFooter(QStringLiteral("KG1"), 4), QStringLiteral("RuleKG1"), 2);
    // The numbering starts afresh every time the report is generated.
    qRep.pageHeader().beforePrint = [this](report::Band&, bool&) {
        if (qRep.pageNumber() == 1)
            m_lp = 0;
    };
}

void TrListaSzcz::BuildDetail()
{
    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    // Each of columns 1–3 holds a 7-point, right-aligned name in front of an amount in the last
    // AmountWidth points of the column.
    for (int column = 1; column <= 3; ++column) {
        const QString n = QString::number(column);
        const qreal left = ColumnLeft(column);
        report::Item& name = Value(detail, QStringLiteral("Op") + n, {left, 1, m_columnWidth - AmountWidth - 4, RowHeight},
                                   QStringLiteral("Nazwa") + n, {}, Qt::AlignRight);
        name.font.setPointSize(7);
        name.wordWrap = true;  // a long name takes a second line rather than the next column
        name.autoStretch = true;
        Value(detail, QStringLiteral("Kw") + n, {left + m_columnWidth - AmountWidth, 0, AmountWidth - 4, RowHeight},
              QStringLiteral("Kwota") + n, BlankZero);
    }
    Value(detail, QStringLiteral("Kw4"), {ColumnLeft(4), 0, CashWidth - 4, RowHeight}, QStringLiteral("Kwota4"), BlankZero);
    // Items are shared by all rows, so every style is set both ways on each row. Otherwise one
    // emphasised row would leave the next row bold.
    detail.beforePrint = [this](report::Band&, bool&) {
        for (int column = 1; column <= 3; ++column)
            FormatItem(column);
        FormatCashColumn();
    };
}

void TrListaSzcz::FormatItem(int column)
{
    const QString n = QString::number(column);
    report::Item& name = Find(QStringLiteral("Op") + n);
    report::Item& amount = Find(QStringLiteral("Kw") + n);
    // Typ n equal to 1 marks an emphasised line, with name and amount bold and underlined. A zero
    // amount on such a line is not underlined and prints as a dash; zero amounts on other lines
    // print blank.
    const bool emphasised = Row().asInteger(QStringLiteral("Typ") + n) == 1;
    const bool zero = Row().asCurrency(QStringLiteral("Kwota") + n) == Currency{};
    name.setBold(emphasised);
    name.setUnderline(emphasised);
    amount.setBold(emphasised);
    amount.setUnderline(emphasised && !zero);
    amount.mask = emphasised && zero ? DashZero : BlankZero;
}

void TrListaSzcz::FormatCashColumn()
{
    report::Item& amount = Find(QStringLiteral("Kw4"));
    const QString kind = Row().asString(QStringLiteral("Nazwa4"));
    const bool cash = kind == Cash;
    const bool zero = Row().asCurrency(QStringLiteral("Kwota4")) == Currency{};
    amount.setBold(cash);
    amount.setUnderline(cash && !zero);
    // A nonzero cash amount, or an empty kind, prints with the blank mask. Any other kind, or a
    // zero cash amount, prints zero as a dash.
    amount.mask = (cash && !zero) || kind.isEmpty() ? BlankZero : DashZero;
}

void TrListaSzcz::Prepare()
{
    // An empty list id leaves @UIDl unset.
    if (!ReportParams.UIDl.isEmpty())
        SetParam(QStringLiteral("@UIDl"), ReportParams.UIDl);
    SetParam(QStringLiteral("@Pracodawca"), ReportParams.Choice1);
}

void TrListaSzcz::DataOpened()
{
    m_lp = 0;
    // The title takes Lista from the current record of the opened data. With no data it ends in
    // the designed title and a space.
    Find(QStringLiteral("lTyt")).caption =
        DesignedTitle + QStringLiteral(" ") + (qZest->isEmpty() ? QString() : qZest->field(QStringLiteral("Lista")).asString());
}
