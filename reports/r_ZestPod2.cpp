/*
 * Builds the portrait tax summary as one detail band. A caption column is followed by three amount
 * columns for the total, the others and persons up to 26, with one line per entry of Lines. The
 * headings sit at the top of the band, the lines start at 48, and the band height follows the
 * number of lines.
 */
#include "reports/r_ZestPod2.h"

namespace {

constexpr qreal LineHeight = 18;
constexpr qreal CaptionWidth = 260;
constexpr qreal ColumnWidth = 140;

// A null field leaves its column empty, so lines without parts show only their total.
struct SummaryLine {
    const char* caption;
    const char* total;
    const char* others;  // nullptr: nothing in the column
    const char* young;
};

constexpr SummaryLine Lines[] = {
    {"Przychód", "Przychod", nullptr, nullptr},
    {"Zwolnienie dla osób do 26 roku ", "Zwoln26", nullptr, nullptr},
    {"Podstawa opodatkowania", "Podstawa", "PodstawaP", "Podstawa26"},
    {"Koszt", "Koszt", "KosztP", "Koszt26"},
    {"Dochód", "Dochod", "DochodP", "Dochod26"},
    {"Podstawa ubezp. społecznych", "PodstawaZus", "PodstawaZusP", "PodstawaZus26"},
    {"Ubezpieczenia społeczne", "UbezpSpol", "UbezpSpolP", "UbezpSpol26"},
    {"Ulga", "Ulga", nullptr, nullptr},
    {"Ubezpieczenie zdrowotne odliczone", "UbezpZdr_p", "UbezpZdr_pP", "UbezpZdr_p26"},
    {"Podatki(zaliczka)", "Zaliczka", "ZaliczkaP", "Zaliczka26"},
};

}  // namespace

TrZestPod2::TrZestPod2()
    : TPaySummaryForm(QStringLiteral("rZestPod2"), Kind::Taxes, QStringLiteral("plr_ZestPodatkow;1"),
                      report::Orientation::Portrait) {
    qRep.title = QStringLiteral("Zestawienie podatków");
    BuildPageHeader(QStringLiteral("Zestawienie podatków"));
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 10);

    report::Band& detail = qRep.detail();
    // These are the left edges of the total, others and up-to-26 columns, 140 apart after the
    // 260-wide caption.
    const qreal columns[] = {CaptionWidth, CaptionWidth + ColumnWidth, CaptionWidth + 2 * ColumnWidth};
    auto heading = [&](const QString& name, qreal left, qreal top, const QString& caption, bool underline) {
        Label(detail, name, {left, top, ColumnWidth - 4, LineHeight}, caption, Qt::AlignRight).setUnderline(underline);
    };
    heading(QStringLiteral("labOgolem"), columns[0], 22, QStringLiteral("OGÓŁEM"), true);
    // "w tym:" sits at top 4 above the others' heading, and the other three headings share top 22.
    heading(QStringLiteral("labWTym"), columns[1], 4, QStringLiteral("w tym:"), true);
    heading(QStringLiteral("labPozostali"), columns[1], 22, QStringLiteral("pozostali"), false);
    heading(QStringLiteral("labDo26"), columns[2], 22, QStringLiteral("dla osób do 26 lat"), true);
    qreal top = 48;
    for (const SummaryLine& line : Lines) {
        // Caption labels are named "lab" followed by the line's total field.
        Label(detail, QStringLiteral("lab") + QLatin1String(line.total), {0, top, CaptionWidth, LineHeight},
              QString::fromUtf8(line.caption));
        // The order matches the columns: total, others, then up to 26.
        const char* fields[] = {line.total, line.others, line.young};
        for (int c = 0; c < 3; ++c)
            if (fields[c])
                Value(detail, QLatin1String(fields[c]), {columns[c], top, ColumnWidth - 4, LineHeight},
                      QLatin1String(fields[c]));
        top += LineHeight;
    }
    // Example: ten lines from top 48 at 18 each end at 228, so the band is 238 high.
    detail.height = top + 10;

    report::Band& summary = qRep.summary();
    summary.height = 20;
    AddRestrictedNote(summary);
    BuildPageFooter();
}
