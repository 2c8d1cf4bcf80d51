/*
 * Lays out a one-list work-time summary. It has a page header with the description labels and the
 * first one bold, a Nazwa/Dni/Godziny column header, grouping by Typ with a closing rule, a detail
 * of Opis, d and x, and a summary holding the restricted note. The procedure is passed to the base
 * constructor.
 */
#include "reports/r_CzasSuma.h"

TrCzasSuma::TrCzasSuma()
    : TWorkTimeSummaryForm(QStringLiteral("rCzasSuma"), report::Orientation::Portrait, QStringLiteral("plr_CzasSuma;1"))
{
    report::Band& header = BuildPageHeader(QString());
    AddDescriptionLabels(header, {0, 40, PageWidth(), DescriptionLineHeight}, DescriptionLines, false, 4, Qt::AlignLeft,
                         QStringLiteral("lOp"));
    qRep.findItem(QStringLiteral("lOp1"))->font.setBold(true);
    // The labels start at 40, so the header is 40, plus one DescriptionLineHeight per line, plus 2
    // spare.
    header.height = 40 + DescriptionLines * DescriptionLineHeight + 2;

    report::Band& columnHeader = qRep.columnHeader();
    columnHeader.height = 20;
    Rule(columnHeader, QStringLiteral("QRShape1"), 0);
    Label(columnHeader, QStringLiteral("QRLabel1"), {0, 3, 400, 14}, QStringLiteral("Nazwa"), Qt::AlignRight);
    Label(columnHeader, QStringLiteral("QRLabel2"), {405, 3, 100, 14}, QStringLiteral("Dni"), Qt::AlignRight);
    Label(columnHeader, QStringLiteral("QRLabel3"), {510, 3, 140, 14}, QStringLiteral("Godziny"), Qt::AlignRight);
    Rule(columnHeader, QStringLiteral("QRShape2"), 18);

    report::Band& typeRule =
        qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("Typ")}, 0).addFooter(QStringLiteral("kg1"), 4);
    Rule(typeRule, QStringLiteral("QRShape3"), 1);

    report::Band& detail = qRep.detail();
    detail.height = 15;
    // The three fields line up with the header labels at x 0, 405 and 510, with the same widths.
    Text(detail, QStringLiteral("Opis"), {0, 0, 400, 14}, Qt::AlignRight);
    Text(detail, QStringLiteral("d"), {405, 0, 100, 14}, Qt::AlignRight);
    Text(detail, QStringLiteral("x"), {510, 0, 140, 14}, Qt::AlignRight);

    qRep.summary().height = 18;
    AddRestrictedNote(qRep.summary());
    BuildPageFooter(false);
}
