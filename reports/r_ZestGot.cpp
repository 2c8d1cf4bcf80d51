/*
 * Lays out the cash specification for payroll lists. The page header holds a large title, the
 * month and year line and the lists line. The detail record shows the payout amount and the count
 * of each banknote and coin in three blocks. Block positions are computed as their rows are
 * placed, and the detail height follows from the last block. Prepare fills the month line and the
 * lists line on each run and sends the year, the month, the lists and Flag as @TylkoZatw.
 */
#include "reports/r_ZestGot.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

constexpr qreal LineHeight = 18;
constexpr qreal CaptionWidth = 70;
constexpr qreal CountWidth = 80;
constexpr qreal LeftColumn = 120;
constexpr qreal RightColumn = 420;

// A caption and a result field for one denomination; both are plain ASCII and are read with
// fromLatin1.
struct Denomination {
    const char* caption;
    const char* field;
};

}  // namespace

TrZestGot::TrZestGot() : TReportForm(QStringLiteral("rZestGot"))
{
    qRep.title = QStringLiteral("ZestGot");
    BuildHeader();
    BuildDenominations();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_ZestGot;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Rok", data::FieldType::SmallInt},
                      {"@Mies", data::FieldType::Word}, {"@Listy", data::FieldType::Text, 50},
                      {"@TylkoZatw", data::FieldType::Boolean}});
}

void TrZestGot::BuildHeader()
{
    report::Band& header = BuildPageHeader(QStringLiteral("miesiac rok"), Qt::AlignHCenter);
    report::Item& title = Label(header, QStringLiteral("lTytul"), {0, 20, PageWidth(), 24},
                                QStringLiteral("Specyfikacja gotówki do list płac"), Qt::AlignHCenter);
    title.font.setPointSize(14);
    title.setBold(true);
    // The lTyt item already in the header is moved below the title and enlarged to 14 point;
    // Prepare sets its caption later.
    report::Item& month = *header.item(QStringLiteral("lTyt"));
    month.geometry = {0, 46, PageWidth(), 24};
    month.font.setPointSize(14);
    report::Item& lists = Label(header, QStringLiteral("lListy"), {0, 72, PageWidth(), 18}, QStringLiteral("listyPłac"),
                                Qt::AlignHCenter);
    lists.font.setPointSize(10);
    lists.setBold(true);
    header.height = 100;
}

void TrZestGot::BuildDenominations()
{
    report::Band& detail = qRep.detail();
    Label(detail, QStringLiteral("labKwota"), {LeftColumn, 10, 150, LineHeight}, QStringLiteral("Kwota wypłaty "))
        .setBold(true);
    Value(detail, QStringLiteral("Kwota"), {LeftColumn + 150, 10, 130, LineHeight}, QStringLiteral("Kwota"),
          QStringLiteral("### ### ### ##0.00"))
        .setBold(true);
    auto heading = [&](const QString& name, const QString& caption, qreal left, qreal top) {
        Label(detail, name, {left, top, 200, LineHeight}, caption).setUnderline(true);
    };
    // Places one caption and count per denomination, 18 points apart, and returns the top just
    // below the last one, so the next block can follow it.
    auto counts = [&](std::initializer_list<Denomination> denominations, qreal left, qreal top) {
        for (const Denomination& d : denominations) {
            const QString field = QString::fromLatin1(d.field);
            Label(detail, QStringLiteral("lab") + field, {left, top, CaptionWidth, LineHeight},
                  QString::fromLatin1(d.caption), Qt::AlignRight);
            Value(detail, field, {left + CaptionWidth + 4, top, CountWidth, LineHeight}, field, masks::Count);
            top += LineHeight;
        }
        return top;
    };
    heading(QStringLiteral("labBanknoty"), QStringLiteral("Banknoty (zł)"), LeftColumn, 50);
    counts({{"200  X", "B200"}, {"100  X", "B100"}, {"50  X", "B50"}, {"20  X", "B20"}, {"10  X", "B10"}}, LeftColumn,
           50 + LineHeight + 4);
    heading(QStringLiteral("labMonetyZl"), QStringLiteral("Monety (zł)"), RightColumn, 50);
    // Złoty coins start at 72 (50 + 18 + 4). Their three rows end at 126, and the 10-point gap
    // puts the grosze heading at 136.
    const qreal groszeTop =
        counts({{"5  X", "Z5"}, {"2  X", "Z2"}, {"1  X", "Z1"}}, RightColumn, 50 + LineHeight + 4) + 10;
    heading(QStringLiteral("labMonetyGr"), QStringLiteral("Monety (grosze)"), RightColumn, groszeTop);
    // Grosze rows start at 136 + 22 = 158 and their six rows end at 266, so the band becomes 276
    // high.
    const qreal bottom = counts({{"50  X", "G50"}, {"20  X", "G20"}, {"10  X", "G10"}, {"5  X", "G5"}, {"2  X", "G2"},
                                 {"1  X", "G1"}},
                                RightColumn, groszeTop + LineHeight + 4);
    detail.height = bottom + 10;
}

void TrZestGot::Prepare()
{
    const TReportParams& p = ReportParams;
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        MonthName(p.MiesOd) + QStringLiteral(" ") + QString::number(p.RokOd) + QStringLiteral(" r.");
    SetParam(QStringLiteral("@Rok"), p.RokOd);
    SetParam(QStringLiteral("@Mies"), p.MiesOd);
    SetParam(QStringLiteral("@TylkoZatw"), p.Flag);
    report::Item& lists = *qRep.findItem(QStringLiteral("lListy"));
    // Cleared first so that a caption from an earlier run does not remain when no lists are
    // chosen. @Listy, likewise, is sent only for a non-empty selection.
    lists.caption.clear();
    if (!p.Listy.isEmpty()) {
        SetParam(QStringLiteral("@Listy"), p.Listy);
        lists.caption = QStringLiteral("listy płac: ") + p.Listy;
    }
}
