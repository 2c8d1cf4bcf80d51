/*
 * Sets up the list of payments below the person's monthly pay rate: a numbered row per person,
 * with payroll, rate and the amount paid. The constructor has the engine number the rows and
 * declares the procedure's parameters. Prepare titles the list with the tax or accounting view,
 * the month and the year, then sends the month, the view, the ticked payment kinds and the payroll
 * filters.
 */
#include "reports/r_WyplPonStawki.h"

#include "core/report_params.h"
#include "core/summaries_controls.h"
#include "core/text_routines.h"

#include <QtWidgets/QCheckBox>

namespace {

const QString AmountMask = QStringLiteral("### ### ##0.00");

// A checkbox missing from the summaries window counts as unticked, so its kind is sent as 0
// instead of failing.
bool Ticked(SummariesControlName<QCheckBox> box)
{
    const auto* check = SummariesControl(box);
    return check && check->isChecked();
}

}  // namespace

TrWyplPonStawki::TrWyplPonStawki()
    : TTitledListForm(QStringLiteral("rWyplPonStawki"), QStringLiteral("Wypłaty poniżej stawki (kadry)"),
                         QStringLiteral("lTyt1"), QStringLiteral("Wypłaty poniżej stawki (kadry)"),
                         {{{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
                          {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 310},
                          {{}, QStringLiteral("Lista płac"), QStringLiteral("Lista"), 90, {}, Qt::AlignRight},
                          {{}, QStringLiteral("Stawka (mies.)"), QStringLiteral("Stawka"), 120, AmountMask, Qt::AlignRight},
                          {{}, QStringLiteral("Kwota wypł."), QStringLiteral("Kwota"), 120, AmountMask, Qt::AlignRight}})
{
    NumberRowsByEngine();
    DeclareProcedure(QStringLiteral("plr_ZestPonStawki;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Rok", data::FieldType::SmallInt},
                      {"@Mies", data::FieldType::Word}, {"@Podatkowo", data::FieldType::Boolean},
                      {"@Zatw", data::FieldType::Boolean}, {"@W", data::FieldType::Boolean},
                      {"@S", data::FieldType::Boolean}, {"@N", data::FieldType::Boolean},
                      {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                      {"@Komorka", data::FieldType::Text, 10}, {"@Rz", data::FieldType::Text, 3},
                      {"@Sp", data::FieldType::SmallInt}, {"@Uz", data::FieldType::Text, 20}});
}

void TrWyplPonStawki::Prepare()
{
    const TReportParams& p = ReportParams;
    // Option 1 means the tax view, both in the title and in @Podatkowo; any other value means the
    // accounting view.
    SetTitle((p.Option == 1 ? QStringLiteral("podatkowo:   ") : QStringLiteral("księgowo:   ")) + QStringLiteral(" ") +
             MonthName(p.MiesOd) + QStringLiteral("  ") + QString::number(p.RokOd) + QStringLiteral(" r. "));
    SetParam(QStringLiteral("@Mies"), p.MiesOd);
    SetParam(QStringLiteral("@Podatkowo"), p.Option == 1 ? 1 : 0);
    PaymentKinds();
    PayrollFilters();
}

void TrWyplPonStawki::PaymentKinds()
{
    // Each entry ties a checkbox of the summaries window to its procedure parameter and to its
    // text in the filter line.
    const struct {
        SummariesControlName<QCheckBox> box;
        const char* param;
        QString text;
    } kinds[] = {{summaries_controls::xW, "@W", QStringLiteral("płace(W)")},
                 {summaries_controls::xS, "@S", QStringLiteral("świadczenia(S)")},
                 {summaries_controls::xN, "@N", QStringLiteral("pozostałe(N)")}};
    QStringList ticked;
    for (const auto& kind : kinds) {
        const bool on = Ticked(kind.box);
        // Every kind's parameter is set, with 0 when unticked, so all three are sent on each
        // print.
        SetParam(QString::fromLatin1(kind.param), on ? 1 : 0);
        if (on)
            ticked << kind.text;
    }
    // With nothing ticked, no line is printed, though all three parameters are still sent as 0.
    if (!ticked.isEmpty())
        AddFilterLine(QStringLiteral("uwzględniono: ") + ticked.join(QStringLiteral(", ")));
}
