/*
 * Builds the pay components by month in either orientation. It has the page header with the
 * description in a child band, a column header with the name, the year and twelve month headings,
 * a group on Grupa, and a detail row whose child band holds the twelve monthly amounts. The
 * orientation passed by the two public constructors decides, through Landscape, whether the months
 * run in one row of twelve or two rows of six. MonthRect gives the headings and the amounts the
 * same places.
 */
#include "reports/r_ZestSklM.h"

#include "core/text_routines.h"

namespace {

constexpr qreal LineHeight = 15;
constexpr qreal YearWidth = 110;
const QString Title = QStringLiteral("Zestawienie płac składnikami");

}  // namespace

// Both public constructors delegate with their own form name and orientation.
TrZestSklM::TrZestSklM() : TrZestSklM(QStringLiteral("rZestSklM"), report::Orientation::Portrait) {}

TrZestSklM1::TrZestSklM1() : TrZestSklM(QStringLiteral("rZestSklM1"), report::Orientation::Landscape) {}

TrZestSklM::TrZestSklM(const QString& name, report::Orientation orientation)
    : TPaySummaryForm(name, Kind::ComponentsByMonth, QStringLiteral("plr_ZestPlacM;1"), orientation) {
    qRep.title = Title;
    // The title is centred on landscape pages and right-aligned on portrait ones.
    report::Band& header = BuildPageHeader(Title, Landscape() ? Qt::AlignHCenter : Qt::AlignRight);
    // The child band holds eight description lines plus one point.
    report::Band& tb1 = header.addChild(QStringLiteral("TB1"), 8 * DescriptionLineHeight + 1);
    AddDescriptionLabels(tb1, {0, 0, PageWidth(), DescriptionLineHeight}, 8);
    qRep.findItem(QStringLiteral("l1"))->setBold(true);
    BuildColumnHeader();
    BuildGroupAndRows();
    report::Band& summary = qRep.summary();
    summary.height = 20;
    AddRestrictedNote(summary);
    BuildPageFooter();
}

QRectF TrZestSklM::MonthRect(int month, qreal top) const {
    const int perRow = Landscape() ? 12 : 6;
    const qreal width = PageWidth() / perRow;
    // Example: in portrait with six per row, month 8 has index 1 and row 1, so it sits one column
    // width in and one line down.
    const int index = (month - 1) % perRow;
    const int row = (month - 1) / perRow;
    return {index * width, top + row * LineHeight, width - 4, LineHeight};
}

void TrZestSklM::BuildColumnHeader() {
    report::Band& header = qRep.columnHeader();
    const int monthRows = Landscape() ? 1 : 2;
    // Example: portrait with two month rows gives 8 + 15 * 3 + 6 = 59; landscape with one row
    // gives 44.
    header.height = 8 + LineHeight * (1 + monthRows) + 6;
    Rule(header, QStringLiteral("RuleTop"), 2);
    Label(header, QStringLiteral("labNazwa"), {0, 6, 300, LineHeight}, QStringLiteral("Nazwa")).setBold(true);
    Label(header, QStringLiteral("labRok"), {PageWidth() - YearWidth, 6, YearWidth, LineHeight},
          QStringLiteral("CAŁY ROK"), Qt::AlignRight)
        .setBold(true);
    for (int month = 1; month <= 12; ++month)
        Label(header, QStringLiteral("labM%1").arg(month), MonthRect(month, 6 + LineHeight), MonthName(month),
              Qt::AlignRight);
    // The bottom rule is placed from the computed height, so it moves with the number of month
    // rows.
    Rule(header, QStringLiteral("RuleBottom"), header.height - 3);
}

void TrZestSklM::BuildGroupAndRows() {
    report::Group& group = qRep.addGroup(QStringLiteral("GrupaHeader"), {QStringLiteral("Grupa")}, 22);
    report::Item& groupName = Value(group.header(), QStringLiteral("NazwaG"), {0, 2, PageWidth(), LineHeight},
                                    QStringLiteral("NazwaG"), {}, Landscape() ? Qt::AlignLeft : Qt::AlignHCenter);
    groupName.setBold(true);
    Rule(group.header(), QStringLiteral("RuleGrupa"), 19);

    // The name may take several lines; the months follow in a child band.
    report::Band& detail = qRep.detail();
    detail.height = LineHeight + 1;
    report::Item& name = Value(detail, QStringLiteral("NazwaS"), {0, 0, PageWidth() - YearWidth - 10, LineHeight},
                               QStringLiteral("NazwaS"), {}, Qt::AlignLeft);
    name.wordWrap = true;
    name.autoStretch = true;
    report::Item& year = Value(detail, QStringLiteral("KwotaS"), {PageWidth() - YearWidth, 0, YearWidth, LineHeight},
                               QStringLiteral("KwotaS"));
    // The child's height holds one or two rows of months plus 5, and its rule sits 2 above the
    // bottom.
    report::Band& months = detail.addChild(QStringLiteral("ChildMonths"), (Landscape() ? 1 : 2) * LineHeight + 5);
    std::vector<report::Item*> monthItems;
    for (int month = 1; month <= 12; ++month)
        monthItems.push_back(&Value(months, QStringLiteral("Kwota%1").arg(month), MonthRect(month, 0),
                                    QStringLiteral("Kwota%1").arg(month)));
    Rule(months, QStringLiteral("RuleRow"), months.height - 2);

    // The Lp code styles the row. Codes 0 and 10 bold the name and year, code 11 also bolds the
    // months and sets a 10-point name, and any other code is plain with an 8-point name.
    detail.beforePrint = [this, &name, &year, monthItems](report::Band&, bool&) {
        const qint64 kind = Row().asInteger(QStringLiteral("Lp"));
        const bool heading = kind == 0 || kind == 10;
        const bool total = kind == 11;
        name.font.setPointSize(total ? 10 : 8);
        name.setBold(heading || total);
        year.setBold(heading || total);
        for (report::Item* month : monthItems)
            month->setBold(total);
    };
}
