/*
 * Builds the average full-time equivalents report as a person list form. The constructor lays out
 * four columns, a summary band with the overall totals, and the stored procedure's parameters.
 * Prepare runs before printing: it writes the period line, the grouping caption and the title,
 * then sets the period, grouping and persons parameters. The header label lNazwa belongs to the
 * symbol column but spans the name column too.
 */
#include "reports/r_SrEtaty.h"

#include "core/report_params.h"

namespace {

const QString Persons = QStringLiteral("### ### ##0");
const QString Equivalents = QStringLiteral("### ##0.00");
// The summary band places its totals by adding these widths. For example, "Ogółem" spans 70+330 =
// 400, PracO starts at 400, and EtatyO starts at 400+120 = 520.
constexpr qreal SymbolWidth = 70;
constexpr qreal NameWidth = 330;
constexpr qreal NumberWidth = 120;

}  // namespace

TrSrEtaty::TrSrEtaty()
    : TPersonListForm(QStringLiteral("rSrEtaty"), report::Orientation::Portrait, QStringLiteral("Średnia ilość etatów"),
                      QStringLiteral("Średnia ilość etatów"))
{
    AddDataLine();
    BuildColumns({
        {{}, QStringLiteral("Jednostka organizacyjna"), QStringLiteral("Symbol"), SymbolWidth, {}, Qt::AlignLeft, false,
         {}, {}, QStringLiteral("lNazwa")},
        {{}, {}, QStringLiteral("Nazwa"), NameWidth},
        {QStringLiteral("Liczba"), QStringLiteral("pracowników"), QStringLiteral("Prac"), NumberWidth, Persons, Qt::AlignRight},
        {QStringLiteral("Średnia "), QStringLiteral("ilość etatów"), QStringLiteral("Etaty"), NumberWidth, Equivalents,
         Qt::AlignRight},
    });
    // The header label is widened to 400 so its caption covers both the symbol and the name
    // columns; Prepare rewrites that caption for each print.
    Find(QStringLiteral("lNazwa")).geometry.setWidth(SymbolWidth + NameWidth);

    report::Band& summary = qRep.summary();
    summary.height = 22;
    Rule(summary, QStringLiteral("RuleSummary"), 1);
    Label(summary, QStringLiteral("labOgolem"), {0, 5, SymbolWidth + NameWidth, RowHeight}, QStringLiteral("Ogółem"))
        .setBold(true);
    Value(summary, QStringLiteral("PracO"), {SymbolWidth + NameWidth, 5, NumberWidth - 4, RowHeight},
          QStringLiteral("PracO"), Persons);
    Value(summary, QStringLiteral("EtatyO"), {SymbolWidth + NameWidth + NumberWidth, 5, NumberWidth - 4, RowHeight},
          QStringLiteral("EtatyO"), Equivalents);
    DeclareProcedure(QStringLiteral("plr_SrednieEtaty;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@DataOd", data::FieldType::DateTime},
                      {"@DataDo", data::FieldType::DateTime}, {"@Uklad", data::FieldType::TinyInt},
                      {"@Osoby", data::FieldType::TinyInt}});
}

void TrSrEtaty::Prepare()
{
    const TReportParams& p = ReportParams;
    // When the two dates print the same, the line names a single day ("w dniu") instead of a
    // range.
    SetDataLine(p.DataOdText != p.DataDoText
                    ? QString(QStringLiteral("w okresie od  ") + p.DataOdText + QStringLiteral("  do ") + p.DataDoText)
                    : QString(QStringLiteral("w dniu  ") + p.DataOdText));
    // Sortowanie 1 captions the group as cost centre, 2 as position, and any other value as unit;
    // the same value is sent as @Uklad, so the caption matches the grouping.
    Find(QStringLiteral("lNazwa")).caption = p.Sortowanie == 1   ? QStringLiteral("Komórka kosztów")
                                             : p.Sortowanie == 2 ? QStringLiteral("Stanowisko")
                                                                 : QStringLiteral("Jednostka organizacyjna");
    SetTitle(QStringLiteral("Średnia ilość etatów") +
             ByPersons(p.Choice1, {}, QStringLiteral(" (pracownicy)"), QStringLiteral(" (pozostali)")));
    SetParam(QStringLiteral("@DataOd"), p.DataOd);
    SetParam(QStringLiteral("@DataDo"), p.DataDo);
    SetParam(QStringLiteral("@Uklad"), p.Sortowanie);
    SetParam(QStringLiteral("@Osoby"), p.Choice1);
}
