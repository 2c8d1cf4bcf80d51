/*
 * Builds report 25's two list forms on the titled-list base. The shared constructor adds a heading
 * group on SymbolN, which prints in bold. Only the several-component form also gets a ruled child
 * band under that group. The constructor declares plr_ZestDod;1 with twelve parameters. Prepare
 * copies the report parameters into those procedure parameters, lets PeriodTitle pick the title by
 * the choice of grants, and calls the person, component, payroll-list, unit and cost-centre line
 * helpers in that order. TrZestDod groups the rows by person. TrZestDod1 puts the component's name
 * in the page header once data opens. ComponentSymbolCount counts the non-blank symbols in a
 * comma-separated text.
 */
#include "reports/component_holders_form.h"

#include "core/report_params.h"

namespace {

const QString Title = QStringLiteral("Osoby z przyznanymi składnikami płac");

}  // namespace

TComponentHoldersForm::TComponentHoldersForm(const QString& name, bool oneComponent, const std::vector<Column>& columns)
    : TTitledListForm(name, Title, QStringLiteral("QRLabel13"), Title, columns), m_oneComponent(oneComponent)
{
    report::Group& symbol = AddHeadingGroup(QStringLiteral("SymbolN"));
    Find(QStringLiteral("SymbolN")).setBold(true);
    Find(QStringLiteral("Osoba")).setBold(true);
    // Only the several-component form gets a 4-high child band with a rule under each symbol's
    // heading. Its beforePrint hides the band when the row's SymbolN is empty, so a blank symbol
    // gets no separating rule.
    if (!oneComponent) {
        report::Band& line = symbol.header().addChild(QStringLiteral("ChildBand1"), 4);
        Rule(line, QStringLiteral("RuleSymbol"), 1);
        line.beforePrint = [this](report::Band&, bool& print) {
            print = !Row().asString(QStringLiteral("SymbolN")).isEmpty();
        };
    }
    // Text parameters carry their maximum lengths (100 for the component symbols, 50 for payroll
    // lists). The dates are set only when their texts are given, and @Skladniki depends on the
    // form.
    DeclareProcedure(QStringLiteral("plr_ZestDod;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@DataOd", data::FieldType::DateTime},
                      {"@DataDo", data::FieldType::DateTime}, {"@Co", data::FieldType::Word},
                      {"@TylkoZatr", data::FieldType::Boolean}, {"@Skladniki", data::FieldType::Text, 100},
                      {"@UIDp", data::FieldType::Guid}, {"@Listy", data::FieldType::Text, 50},
                      {"@Jedn", data::FieldType::Text, 15}, {"@Komorka", data::FieldType::Text, 10},
                      {"@Uz", data::FieldType::Text, 20}, {"@Sort", data::FieldType::Word}});
}

void TComponentHoldersForm::Prepare()
{
    const TReportParams& p = ReportParams;
    SetParam(QStringLiteral("@Co"), p.Choice1);
    SetParam(QStringLiteral("@TylkoZatr"), p.Flag);
    SetParam(QStringLiteral("@Sort"), p.Sortowanie);
    // With one component, the symbols go to the procedure even when empty and get no filter line,
    // because TrZestDod1 names the component in the page header instead. With several, only a
    // non-empty list is sent, and it is also printed as a description line.
    if (m_oneComponent)
        SetParam(QStringLiteral("@Skladniki"), p.Text1);
    PeriodTitle();
    PersonLine(p.UIDp);
    if (!m_oneComponent && !p.Text1.isEmpty()) {
        SetParam(QStringLiteral("@Skladniki"), p.Text1);
        AddFilterLine(QStringLiteral("Składniki płac: ") + p.Text1);
    }
    PayrollListsLine(p.Listy);
    UnitLine(p.Jedn);
    CostCentreLine(p.Komorka);
}

void TComponentHoldersForm::PeriodTitle()
{
    const TReportParams& p = ReportParams;
    QString period;
    // A date whose text is empty is neither sent nor added to the title. With only the start
    // given, the period reads "  od " followed by that text.
    if (!p.DataOdText.isEmpty()) {
        SetParam(QStringLiteral("@DataOd"), p.DataOd);
        period += QStringLiteral("  od ") + p.DataOdText;
    }
    if (!p.DataDoText.isEmpty()) {
        SetParam(QStringLiteral("@DataDo"), p.DataDo);
        period += QStringLiteral("  do ") + p.DataDoText;
    }
    // Choices 1 and 2 share the title of grants made in the period, and 3 gives the title of
    // grants in force. Any other choice clears the title.
    switch (p.Choice1) {
    case 1:
    case 2:
        SetTitle(QStringLiteral("Składniki przyznane w okresie") + period);
        break;
    case 3:
        SetTitle(QStringLiteral("Składniki obowiązujące w okresie") + period);
        break;
    default:
        SetTitle({});
    }
}

// Lp and the person's name come first among seven columns. The person group, keyed on UIDp, closes
// each person with a 4-high ruled footer, so a person holding several components reads as one
// block.
TrZestDod::TrZestDod()
    : TComponentHoldersForm(QStringLiteral("rZestDod"), false,
                            {{{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight, true},
                             {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 220, {},
                              Qt::AlignLeft, true},
                             {{}, QStringLiteral("Składnik płac"), QStringLiteral("Skladnik"), 200, {}, Qt::AlignRight},
                             {{}, QStringLiteral("Data od"), QStringLiteral("DataOd"), 80, {}, Qt::AlignHCenter},
                             {{}, QStringLiteral("Data do"), QStringLiteral("DataDo"), 80, {}, Qt::AlignHCenter},
                             {{}, QStringLiteral("Kwota"), QStringLiteral("Kwota"), 70, {}, Qt::AlignRight},
                             {{}, {}, QStringLiteral("Typ"), 30}})
{
    report::Group& person = AddPersonGroup();
    person.keyFields = {QStringLiteral("UIDp")};
    Rule(person.addFooter(QStringLiteral("KG1"), 4), QStringLiteral("RuleKG1"), 2);
}

TrZestDod1::TrZestDod1()
    : TComponentHoldersForm(QStringLiteral("rZestDod1"), true,
                            {{{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
                             {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 300},
                             {{}, QStringLiteral("Data od"), QStringLiteral("DataOd"), 90, {}, Qt::AlignHCenter},
                             {{}, QStringLiteral("Data do"), QStringLiteral("DataDo"), 90, {}, Qt::AlignHCenter},
                             {{}, QStringLiteral("Kwota"), QStringLiteral("Kwota"), 90, {}, Qt::AlignRight},
                             {{}, {}, QStringLiteral("Typ"), 40}})
{
    // lSkl sits in the page header at top 46, half the page wide. It receives the component's name
    // in DataOpened, which is why this list has no component column.
    report::Item& component = Label(qRep.pageHeader(), QStringLiteral("lSkl"), {0, 46, PageWidth() / 2, 20}, {});
    component.font.setPointSize(12);
    component.setBold(true);
    NumberRowsByEngine();
}

void TrZestDod1::DataOpened()
{
    // Read from the row the data set stands on after opening. With no rows the label is left empty
    // rather than reading a field.
    Find(QStringLiteral("lSkl")).caption =
        qZest->isEmpty() ? QString() : qZest->field(QStringLiteral("Skladnik")).asString();
}

// Blank entries between commas are not counted, so " W002,,W003 " gives 2 and an empty text gives
// 0.
int ComponentSymbolCount(const QString& components)
{
    int count = 0;
    for (const QString& symbol : components.split(u','))
        count += symbol.trimmed().isEmpty() ? 0 : 1;
    return count;
}
