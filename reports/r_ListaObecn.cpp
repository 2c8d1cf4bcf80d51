/*
 * Lays out a monthly attendance sheet with one page per person. The heading has six framed
 * columns. Each day row has six empty framed boxes, with the day and the day's entry printed over
 * the first two. A group on UIDx starts a new page for each person. Prepare sets the month title,
 * the last column's caption and the procedure parameters.
 */
#include "reports/r_ListaObecn.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

constexpr qreal HeaderHeight = 30;
constexpr qreal LineHeight = 28;

struct Column {
    const char* name;
    const char* caption;
    qreal width;
};
// The last column's caption is the user's (`lUwagi`).
constexpr Column Columns[] = {{"QRLabel1", "Dzień", 60},          {"QRLabel2", "Godzina przyjścia", 125},
                              {"QRLabel3", "Podpis", 125},        {"QRLabel4", "Godzina wyjścia", 125},
                              {"QRLabel5", "Podpis", 125},        {"lUwagi", "Uwagi", 120}};

} // namespace

TrListaObecn::TrListaObecn() : TWorkTimeForm(QStringLiteral("rListaObecn"))
{
    qRep.title = QStringLiteral("Lista obecn.");
    qRep.page.marginsMm = {20, 10, 10, 10};
    report::Band& header = BuildPageHeader(QString(), Qt::AlignLeft);
    Text(header, QStringLiteral("Osoba"), {PageWidth() / 2, 18, PageWidth() / 2, 20}, Qt::AlignRight).font.setBold(true);

    report::Band& columnHeader = qRep.columnHeader();
    columnHeader.height = HeaderHeight;
    report::Band& detail = qRep.detail();
    detail.height = LineHeight;
    qreal left = 0;
    // Each column adds a framed heading and an equally wide empty framed box in the detail band,
    // so the boxes line up under the headings. The six widths add up to 680 points.
    for (const Column& column : Columns) {
        const QRectF cell{left, 0, column.width, HeaderHeight};
        Label(columnHeader, QString::fromLatin1(column.name), cell, QString::fromUtf8(column.caption), Qt::AlignHCenter)
            .frameSides = report::FrameAll;
        Label(detail, QStringLiteral("Ramka") + QString::fromLatin1(column.name), {left, 0, column.width, LineHeight},
              QString())
            .frameSides = report::FrameAll;
        left += column.width;
    }
    // The day and the entry are drawn over the boxes of the first two columns, as separate items
    // on top of them.
    report::Item& day = Text(detail, QStringLiteral("Dzien"), {0, 6, Columns[0].width, 16}, Qt::AlignHCenter);
    day.font.setBold(true);
    report::Item& entry = Text(detail, QStringLiteral("x"), {Columns[0].width, 3, Columns[1].width, 22}, Qt::AlignHCenter);
    entry.font.setBold(true);
    entry.font.setPointSize(14);

    // With height 0 the group shows no header; it only forces a page break at each new UIDx.
    qRep.addGroup(QStringLiteral("GrupaX"), {QStringLiteral("UIDx")}, 0).forceNewPage = true;
    BuildPageFooter(false);
    DeclareProcedure(QStringLiteral("plr_ListaObecn;1"), {{"@JK", data::FieldType::SmallInt},
                                                           {"@Rok", data::FieldType::SmallInt},
                                                           {"@Mies", data::FieldType::TinyInt},
                                                           {"@UIDp", data::FieldType::Guid},
                                                           {"@Listy", data::FieldType::Text, 50},
                                                           {"@Jedn", data::FieldType::Text, 15},
                                                           {"@Komorka", data::FieldType::Text, 10},
                                                           {"@Kto1", data::FieldType::TinyInt}});
    m_closesWaitWindow = true;
}

void TrListaObecn::Prepare()
{
    // The title reads the month name, the year and "r."; the page header was built with an empty
    // title.
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        MonthName(ReportParams.MiesOd) + QStringLiteral(" ") + QString::number(ReportParams.RokOd) + QStringLiteral(" r.");
    // An empty user text keeps the designed caption.
    qRep.findItem(QStringLiteral("lUwagi"))->caption =
        ReportParams.Text5.isEmpty() ? QStringLiteral("Uwagi") : ReportParams.Text5;
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetParam(QStringLiteral("@Mies"), ReportParams.MiesOd);
    SetParam(QStringLiteral("@Kto1"), ReportParams.Choice1);
    SetPersonFilters();
}
