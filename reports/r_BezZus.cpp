/*
 * Lists the persons of one month from whom the chosen contribution was not taken, with the ZUS
 * base and the contribution base and a total for each. The constructor enlarges the title, builds
 * the columns and a summary with the two totals and a restricted note, and declares the procedure.
 * Prepare puts the month and year into the data line and the parameters. When Option indexes the
 * Contributions table, it also sends that entry's column as @Skl and appends the entry's text to
 * the title.
 */
#include "reports/r_BezZus.h"

#include "core/report_params.h"
#include "core/text_routines.h"
#include "reports/titled_list_form.h"

namespace {

const QString BaseMask = QStringLiteral("### ### ##0.00;;  ");
const QString DesignedTitle = QStringLiteral("Wykaz osób bez składek");

// Pairs a column name, sent as @Skl, with the text appended to the report title; Option indexes
// the table below.
struct Contribution {
    const char* column;
    const char* title;
};
// By the summaries window's list "  Typ składek ZUS".
const Contribution Contributions[] = {
    {"SklEm", " na ubezp.emerytalne - pracownik"}, {"SklEm1", " na ubezp.emerytalne - pracodawca"},
    {"SklRe", " na ubezp.rentowe - pracownik"},    {"SklRe1", " na ubezp.rentowe - pracodawca"},
    {"SklCh", " na ubezp.chorobowe"},              {"SklWy", " na ubezp.wypadkowe"},
    {"SklFP", " na FP"},                           {"SklFG", " na FGŚP"},
    {"SklFEP", " na FEP"},                         {"SklZdr", " na ubezp.zdrowotne"},
    {"SklZdr_p", " na ubezp.zdrowotne - odliczone"},
};

}  // namespace

TrBezZus::TrBezZus()
    : TPersonListForm(QStringLiteral("rBezZus"), report::Orientation::Portrait, QStringLiteral("Wykaz osób bez składek"),
                      DesignedTitle)
{
    // The title is set to 16 points, and the page header is raised to 46 so that the taller title
    // still fits.
    report::Item& title = Find(QStringLiteral("lTyt"));
    title.font.setPointSize(16);
    title.setHeight(26);
    qRep.pageHeader().height = 46;
    AddDataLine().font.setPointSize(12);
    BuildColumns({
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 380},
        {{}, QStringLiteral("Podstawa ZUS"), QStringLiteral("PodstawaZus"), 140, BaseMask, Qt::AlignRight},
        {{}, QStringLiteral("Podstawa składek"), QStringLiteral("PodstawaSkl"), 140, BaseMask, Qt::AlignRight},
    });
    // Wrapping together with autoStretch lets a long name take extra lines instead of being cut
    // off at the 380 width.
    Find(QStringLiteral("Osoba")).wordWrap = true;
    Find(QStringLiteral("Osoba")).autoStretch = true;
    ShowDetailNumber(qRep, Find(QStringLiteral("lLp")));

    report::Band& summary = qRep.summary();
    summary.height = 22;
    // The rule and both totals start at x 410, the left edge of the first base column (30 + 380).
    Rule(summary, QStringLiteral("RuleSummary"), 1, 410);
    Total(summary, QStringLiteral("SumaPodstawaZus"), {410, 4, 136, 15}, QStringLiteral("PodstawaZus"), BaseMask);
    Total(summary, QStringLiteral("SumaPodstawaSkl"), {550, 4, 136, 15}, QStringLiteral("PodstawaSkl"), BaseMask);
    // The restricted note goes into its own child band, 18 high, under the totals.
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildBand1"), 18), 2, true);

    DeclareProcedure(QStringLiteral("plr_ZestBezZus;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Mies", data::FieldType::Word},
                      {"@Rok", data::FieldType::SmallInt}, {"@Uz", data::FieldType::Text, 20},
                      {"@Skl", data::FieldType::Text, 10}});
}

void TrBezZus::Prepare()
{
    const TReportParams& p = ReportParams;
    // Only MiesOd and RokOd are used: the data line reads the month's name, " / ", the year, then
    // " r.".
    SetDataLine(MonthName(p.MiesOd) + QStringLiteral(" / ") + QString::number(p.RokOd) + QStringLiteral(" r."));
    SetParam(QStringLiteral("@Mies"), p.MiesOd);
    SetParam(QStringLiteral("@Rok"), p.RokOd);
    // Starting again from DesignedTitle on each Prepare keeps a repeated run from appending a
    // second contribution text.
    QString title = DesignedTitle;
    // The table holds 11 entries, so only Option 0 to 10 is used. For example, Option 2 sends
    // "SklRe" and the title gets " na ubezp.rentowe - pracownik". Any other value leaves @Skl
    // unset and the title plain.
    if (p.Option >= 0 && p.Option < int(std::size(Contributions))) {
        const Contribution& chosen = Contributions[p.Option];
        SetParam(QStringLiteral("@Skl"), QString::fromLatin1(chosen.column));
        title += QString::fromUtf8(chosen.title);
    }
    SetTitle(title);
}
