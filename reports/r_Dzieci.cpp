/*
 * Lays out a list of people with their recorded relatives and feeds the list procedure from the
 * report parameters. The constructor builds the bands once: a two-line column heading, an optional
 * heading group on NazwaS, a person group on UID whose header carries the running number, one
 * detail line per relative, and a summary with the count. Prepare runs before each generation. It
 * copies the user's choices into procedure parameters and adds a filter line for each choice that
 * narrows the list.
 */
#include "reports/r_Dzieci.h"

#include "core/R27_ImprovedControls.h"
#include "core/report_params.h"
#include "core/summaries_controls.h"

namespace {

// Left edges shared by the heading labels and the detail values, so each heading stands over its
// column.
constexpr qreal NameLeft = 30;
constexpr qreal RelationLeft = 300;
constexpr qreal BirthLeft = 470;
constexpr qreal AgeLeft = 570;

}  // namespace

TrDzieci::TrDzieci()
    : TPersonListForm(QStringLiteral("rDzieci"), report::Orientation::Portrait, QStringLiteral("Wykaz osób spokrewnionych"),
                      QStringLiteral("Wykaz osób spokrewnionych"))
{
    AddDescriptionBand(7);
    BuildRows();
    DeclareProcedure(QStringLiteral("plr_WykazDzieci;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Sortowanie", data::FieldType::TinyInt},
                      {"@Dzien", data::FieldType::DateTime}, {"@DataOd", data::FieldType::DateTime},
                      {"@DataDo", data::FieldType::DateTime}, {"@Pokrew", data::FieldType::Text, 2},
                      {"@Ubezp", data::FieldType::TinyInt}, {"@UIDp", data::FieldType::Guid},
                      {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                      {"@Komorka", data::FieldType::Text, 10}, {"@Uz", data::FieldType::Text, 20}});
}

void TrDzieci::BuildRows()
{
    report::Band& header = qRep.columnHeader();
    header.height = 40;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labLp"), {0, 4, NameLeft - 4, 14}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("labOsoba"), {NameLeft, 4, 260, 14}, QStringLiteral("Nazwisko i imię (nr ETO)"));
    Label(header, QStringLiteral("labData"), {BirthLeft, 4, 90, 14}, QStringLiteral("Data"), Qt::AlignHCenter);
    Label(header, QStringLiteral("labWiek"), {AgeLeft, 4, 50, 14}, QStringLiteral("Wiek"), Qt::AlignRight);
    // The second heading line is indented 20 points, like the relative's name in the detail band.
    Label(header, QStringLiteral("labDziecko"), {NameLeft + 20, 20, 240, 14}, QStringLiteral("Osoba spokrewniona"));
    Label(header, QStringLiteral("labPokrew"), {RelationLeft, 20, 160, 14}, QStringLiteral("Stopień pokrewieństwa"));
    Label(header, QStringLiteral("labUrodzenia"), {BirthLeft, 20, 90, 14}, QStringLiteral("urodzenia"), Qt::AlignHCenter);
    Label(header, QStringLiteral("labLata"), {AgeLeft, 20, 50, 14}, QStringLiteral("(lata)"), Qt::AlignRight);
    Rule(header, QStringLiteral("RuleHeaderBottom"), 37);

    // The lambda reads m_withoutGroupHeadings at print time, so the value Prepare sets for the
    // current run decides whether the group headings appear.
    AddHeadingGroup(QStringLiteral("NazwaS")).header().beforePrint = [this](report::Band&, bool& print) {
        print = !m_withoutGroupHeadings;
    };
    // A new person header prints whenever UID changes. keepWithFirstDetail keeps the name on the
    // page of that person's first relative.
    report::Group& person = qRep.addGroup(QStringLiteral("QRGroup2"), {QStringLiteral("UID")}, RowHeight + 2);
    person.keepWithFirstDetail = true;
    report::Item& lp = RowNumberLabel(person.header(), {0, 1, NameLeft - 4, RowHeight});
    Value(person.header(), QStringLiteral("Osoba"), {NameLeft, 1, 400, RowHeight}, QStringLiteral("Osoba"), {},
          Qt::AlignLeft);
    // The number counts person headers, not relatives. Three people with 2, 1 and 3 relatives are
    // numbered 1, 2 and 3, while the summary count shows 6.
    person.header().beforePrint = [this, &lp](report::Band&, bool&) { lp.caption = QString::number(++m_lp); };

    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    Value(detail, QStringLiteral("Dziecko"), {NameLeft + 20, 0, 240, RowHeight}, QStringLiteral("Dziecko"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("NazwaPokrew"), {RelationLeft, 0, 160, RowHeight}, QStringLiteral("NazwaPokrew"), {},
          Qt::AlignLeft);
    Value(detail, QStringLiteral("DataUrodzenia"), {BirthLeft, 0, 90, RowHeight}, QStringLiteral("DataUrodzenia"), {},
          Qt::AlignHCenter);
    Value(detail, QStringLiteral("Wiek"), {AgeLeft, 0, 50, RowHeight}, QStringLiteral("Wiek"), QStringLiteral("###"));

    report::Band& summary = qRep.summary();
    summary.height = 20;
    Rule(summary, QStringLiteral("RuleSummary"), 1);
    Label(summary, QStringLiteral("labOgolem"), {0, 4, 250, RowHeight}, QStringLiteral("Ogółem liczba osób spokrewnionych"))
        .setBold(true);
    // DetailCount counts detail rows, that is relatives, not people. The default font keeps the
    // count from taking the label's bold.
    summary.addSystemData(QStringLiteral("qrLiczba"), {250, 4, 60, RowHeight}, report::SystemValue::DetailCount)
        .font = qRep.defaultFont;
    summary.beforePrint = [this](report::Band&, bool&) { m_lp = 0; };
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildBand1"), 18), 2, true);
}

void TrDzieci::Prepare()
{
    const TReportParams& p = ReportParams;
    m_withoutGroupHeadings = p.Sortowanie == 0;
    SetParam(QStringLiteral("@Sortowanie"), p.Sortowanie);
    // Ages are counted on whatever day the today member returns, so replacing that member fixes
    // the day.
    SetParam(QStringLiteral("@Dzien"), today());
    SetParam(QStringLiteral("@Ubezp"), p.Choice1);
    PersonLine(p.UIDp);
    // An empty relationship code leaves @Pokrew unset. With a code X whose name N is found, the
    // line reads "stopień pokrewieństwa: X - N". When no name is found, the line ends after X.
    if (!p.Text3.isEmpty()) {
        SetParam(QStringLiteral("@Pokrew"), p.Text3);
        QString line = QStringLiteral("stopień pokrewieństwa: ") + p.Text3;
        if (const QString name = LookUpName(QStringLiteral("kdsPokrewienstwo"), p.Text3, false); !name.isEmpty())
            line += QStringLiteral(" - ") + name;
        AddFilterLine(line);
    }
    // Choice1 goes to @Ubezp unchanged; only the values 1 and 2 add a filter line.
    if (p.Choice1 == 1)
        AddFilterLine(QStringLiteral("tylko osoby ubezpieczone wraz z pracownikiem"));
    else if (p.Choice1 == 2)
        AddFilterLine(QStringLiteral("tylko osoby nie podlegające ubezpieczeniu wraz z pracownikiem"));
    BirthDates();
    UnitCostCentreListsLines();
}

// The birth dates come from the summaries window's two date editors, each when
// its text was given.
void TrDzieci::BirthDates()
{
    const TReportParams& p = ReportParams;
    // With neither date text given, no birth-date parameter is set and no line is added.
    if (p.DataOdText.isEmpty() && p.DataDoText.isEmpty())
        return;
    QString line = QStringLiteral(" data urodzenia");
    if (!p.DataOdText.isEmpty()) {
        // The parameter takes the editor's date, while the line shows its text. Giving only the
        // upper date yields " data urodzenia do <text>".
        if (const auto* from = SummariesControl(summaries_controls::xDaty1Od))
            SetParam(QStringLiteral("@DataOd"), from->Date());
        line += QStringLiteral(" od ") + p.DataOdText;
    }
    if (!p.DataDoText.isEmpty()) {
        if (const auto* to = SummariesControl(summaries_controls::xDaty1Do))
            SetParam(QStringLiteral("@DataDo"), to->Date());
        line += QStringLiteral(" do ") + p.DataDoText;
    }
    AddFilterLine(line);
}
