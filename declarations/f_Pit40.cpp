/*
 * The PIT-40 window. pit40Kind describes its grid, and returnTab lays out its single edit tab. The
 * server computation is one pl_Pit40_nal call, while the tax itself is computed here by
 * ComputePit40Tax, using the TaxScale read from kdsTabelaPodatkowa whenever the year changes.
 * Leaving an edit starts the matching stage of that computation, and only the computed fields are
 * written back to qPit11_1. Moving persons to PIT-11 sets their kdtPity type, runs
 * ComputePit11Person and removes them from #Osoby40 inside one transaction, then reloads both
 * windows.
 */
#include "declarations/f_Pit40.h"

#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "declarations/amount_tab.h"
#include "declarations/f_Pit11.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

constexpr int ComputationTimeoutSeconds = 3000;
// The value of the "tak" column that marks a person in the list.
const QString Marked = QStringLiteral("tak");

// The first three amount columns are the result columns, and "podN" is widened to 100. "Koszt" is
// a narrow right-aligned plain column, "Naz…" columns are 100-wide text, and all others are amount
// columns with the given title.
DeclarationKind pit40Kind()
{
    widgets::GridColumns amounts{DeclarationAmountColumn(QStringLiteral("podN"), QStringLiteral("Podatel należny")),
                                 DeclarationAmountColumn(QStringLiteral("DoZaplaty"), QStringLiteral("Do zaplaty")),
                                 DeclarationAmountColumn(QStringLiteral("Nadplata"), QStringLiteral("Nadpłta"))};
    amounts.front().width = 100;
    const std::pair<const char*, const char*> columns[] = {
        {"P1", ""}, {"K1", ""}, {"P1a", ""}, {"K1a", ""}, {"Pz1", ""}, {"Z1", ""}, {"P2", ""}, {"Z2", ""}, {"P3", ""},
        {"Pz3", ""}, {"Z3", ""}, {"P4", ""}, {"Z4", ""}, {"P5", ""}, {"Z5", ""}, {"P6", ""}, {"P6b", ""}, {"K6", ""},
        {"Z6", ""}, {"P7", ""}, {"K7", ""}, {"Z7", ""}, {"P8", ""}, {"K8", ""}, {"Z8", ""}, {"SklSpol", ""},
        {"SklSpol_z", "SklSpol - zagr."}, {"SklZdr", ""}, {"SklZdr_z", "SklZdr- zagr"}, {"SklZdr_odl", ""},
        {"Koszt", ""}, {"odlD1", ""}, {"odlD2", ""}, {"NazD2", ""}, {"dochPoOdl", ""}, {"pod", ""}, {"dolP", ""},
        {"odlP", ""}, {"NazP", ""}};
    for (auto [field, title] : columns) {
        const QString name = QLatin1String(field);
        if (name == QLatin1String("Koszt"))
            amounts.push_back(widgets::GridColumn{name, name, 40, Qt::AlignRight});
        else if (name.startsWith(QLatin1String("Naz")))
            amounts.push_back(widgets::GridColumn{name, name, 100});
        else
            amounts.push_back(DeclarationAmountColumn(name, QString::fromUtf8(title)));
    }
    return DeclarationKind{
        "fPit40", QStringLiteral("PIT - 40"), "Pit40", "40", "11", 2, "#Osoby40", "qPit40w", "pl_Pit40_pok;1", "DB40",
        "pl_Pit40_a;1", "qPit40", "pl_Pit40_wydr;1", "frxPit40", "Pit_40", "Pit40_", QStringLiteral("jeden plik zbiorczy"),
        DeclarationWindow::Pit40, amounts,
        widgets::GridColumns{widgets::GridColumn{QStringLiteral("Lp"), QStringLiteral("Lp"), 35}.right(),
                             {QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 220},
                             {QStringLiteral("TypPodatku"), QStringLiteral("Typy podatków"), 90},
                             {QStringLiteral("TypPodatku1"), QStringLiteral("Typy podatków (bez kosztów)"), 90},
                             {QStringLiteral("Skl1"), QStringLiteral("Składnik płac"), 120}}};
}

// shown is set only on the RAZEM row's edits.
AmountEditPlan edit(const char* name, const char* field, AmountColumn column, int line = 0, bool shown = false)
{
    return {QLatin1String(name), QLatin1String(field), column, line, shown};
}

AmountFieldPlan line(const QString& caption, QStringList fields, QStringList names, bool shown = false)
{
    return {caption, std::move(fields), std::move(names), shown, {}};
}

// One tab, Ts5, with rows 1–7 editable and row 8 (RAZEM) built with every edit shown. Row 7's
// income edit "P7" is bound to field "P10", which rowEditLeft maps to row 10 and ShowIncome maps
// back to panel 7.
AmountTabPlan returnTab()
{
    using C = AmountColumn;
    AmountTabPlan plan{QStringLiteral("Ts5"), QStringLiteral(" F. DOCHODY PODATNIKA I ZALICZKI POBRANE PRZEZ PŁATNIKA"), {}, {}};
    plan.rows = {
        {1,
         {QStringLiteral(" 1. Naleznosci ze stosunku: pracy, sluzbowego, spóldzielczego i z pracy nakladczej,..."),
          QStringLiteral("    przychody, do których zastosowano  koszty wg art.27 ust....")},
         {edit("P1", "P1", C::Income), edit("DBEdit6", "K1", C::Costs), edit("P1a", "P1a", C::Income, 1),
          edit("DBEdit7", "K1a", C::Costs, 1), edit("Pz1", "Pz1", C::Exempt), edit("Z1", "Z1", C::Advance)},
         {}, {}, QStringLiteral("D1")},
        {2, {QStringLiteral(" 2. Naleznosci z tytulu czlonkowstawa w rolniczej spóldzielni...")},
         {edit("P2", "P2", C::Income), edit("Z2", "Z2", C::Advance)}, {}, {}, QStringLiteral("D2")},
        {3, {QStringLiteral(" 3. Emerytury - renty zagraniczne")},
         {edit("P3", "P3", C::Income), edit("Pz3", "Pz3", C::Exempt), edit("Z3", "Z3", C::Advance)}, {}, {}, QStringLiteral("D3")},
        {4, {QStringLiteral(" 4. Naleznosci za prace przypadajace tymczasowo aresztowanym lub skazanym")},
         {edit("P4", "P4", C::Income), edit("Z4", "Z4", C::Advance)}, {}, {}, QStringLiteral("D4")},
        {5, {QStringLiteral(" 5. Dzialalnosc wykonywana osobiscie ... (w tym umowy o dzielo i zlecenia)")},
         {edit("P5", "P5", C::Income), edit("DBEdit31", "K5", C::Costs), edit("Z5", "Z5", C::Advance)}, {}, {}, QStringLiteral("D5")},
        {6,
         {QStringLiteral(" 6. Prawa autorskie i inne prawa, o których mowa w art.18"),
          QStringLiteral("    przychody, do których zastosowano  koszty wg art.22 ust....")},
         {edit("P6", "P6", C::Income), edit("P6b", "P6b", C::Income, 1), edit("DBEdit33", "K6", C::Costs),
          edit("Z6", "Z6", C::Advance)},
         {}, {}, QStringLiteral("D6")},
        {7, {QStringLiteral(" 7. Inne zródla")},
         {edit("P7", "P10", C::Income), edit("DBEdit13", "K7", C::Costs), edit("Pz7", "Pz7", C::Exempt), edit("Z7", "Z7", C::Advance)},
         {}, {}, QStringLiteral("D7")},
        {8, {QStringLiteral(" 8. RAZEM")},
         {edit("P8", "P8", C::Income, 0, true), edit("K8", "K8", C::Costs, 0, true), edit("Pz8", "Pz8", C::Exempt, 0, true),
          edit("Z8", "Z8", C::Advance, 0, true)},
         {}, {}, QStringLiteral("D8")},
    };
    // The tax line has no fields. Its last member names the "PodD" panel, which showTaxPanel fills
    // through namedPanel.
    AmountFieldPlan tax{QStringLiteral(" Podatek"), {}, {}, false, QStringLiteral("PodD")};
    plan.below = {
        {QStringLiteral(" G. ODLICZENIA OD DOCHODU"),
         {line(QStringLiteral(" Składki na ubezpieczenia społeczne podlegające odliczniu od dochodu"), {"SklSpol"}, {"DBEdit40"}),
          line(QStringLiteral("          w tym zagraniczne..."), {"SklSpol_z"}, {"DBEdit39"}),
          line(QStringLiteral(" Zwrot nienależnie pobrnych świadczeń"), {"odlD1"}, {"DBEdit36"}),
          line(QStringLiteral("     Inne odlicznia od dochodu  -  Podać rodzaj"), {"NazD2", "odlD2"}, {"NazD2", "odlD2"})}},
        {QStringLiteral(" H1. OBLICZNIE PODATKU"),
         {line(QStringLiteral(" Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)"), {"dochPoOdl"}, {"dochPoOdl"}, true),
          tax, line(QStringLiteral(" Doliczenie do podatku"), {"dolP"}, {"DBEdit17"}),
          line(QStringLiteral(" Obliczony podatek"), {"pod"}, {"pod"}, true)}},
        {QStringLiteral(" H2.  ODLICZNIA OD PODATKU"),
         {line(QStringLiteral(" Składki na ubezpiecznie zdrowotne"), {"SklZdr"}, {"DBEdit24"}),
          line(QStringLiteral("          w tym zagraniczne..."), {"SklZdr_z"}, {"DBEdit37"}),
          line(QStringLiteral(" Kwota skladki zdrowotnej możliwa do odlicznia"), {"SklZdr_odl"}, {"SklZdr_odl"}, true),
          line(QStringLiteral("     Inne odlicznia od podatku  -  Podać rodzaj"), {"NazP", "odlP"}, {"NazP", "DBEdit25"})}},
        {QStringLiteral(" H3. PODATEK NALEŻNY"),
         {line(QStringLiteral("Podatek nalezny"), {"podN"}, {"podN"}, true),
          line(QStringLiteral(" DO ZAPŁATY"), {"DoZaplaty"}, {"DoZaplaty"}, true),
          line(QStringLiteral("NADPŁATA"), {"Nadplata"}, {"Nadplata"}, true)}},
    };
    return plan;
}

} // namespace

// qNal is set up here with @Co in place of PIT-11's @Dop, and Recalculate fills it before each
// execute.
TfPit40::TfPit40() : TDeclarationForm(pit40Kind())
{
    qNal.setConnection(SharedConnection());
    qNal.setCommandType(data::CommandType::StoredProcedure);
    qNal.setCommandText(QStringLiteral("pl_Pit40_nal;1"));
    qNal.setCommandTimeout(ComputationTimeoutSeconds);
    qNal.parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qNal.parameters().add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    qNal.parameters().add(QStringLiteral("@Co"), data::FieldType::TinyInt);
    qNal.parameters().add(QStringLiteral("@UIDp"), data::FieldType::Guid);

    btnNal->setToolTip(QStringLiteral("Nalicz ponownie PIT-11 dla wszystkich osób"));
    // Only one XML version, "22", is offered, and it is selected.
    wWersja = new widgets::RadioGroup(QStringLiteral(" Wersja  XML"), {QStringLiteral("22")}, this);
    wWersja->setObjectName(QStringLiteral("wWersja"));
    wWersja->setItemIndex(0);
    // qobject_cast yields null if Ts1's layout is not a QGridLayout, so that layout must stay a
    // grid.
    qobject_cast<QGridLayout*>(Ts1->layout())->addWidget(wWersja, 0, 2);

    assignPit11 = new QAction(QStringLiteral("Przypisz osobie Pit-11"), PMw);
    assignPit11->setObjectName(QStringLiteral("assignPit11"));
    assignPit11ToMarked = new QAction(QStringLiteral("Przypisz zaznaczonym osobom Pit-11"), PMw);
    assignPit11ToMarked->setObjectName(QStringLiteral("assignPit11ToMarked"));
    // Both actions and a separator are placed above recomputePerson in PMw.
    PMw->insertAction(recomputePerson, assignPit11);
    PMw->insertAction(recomputePerson, assignPit11ToMarked);
    PMw->insertSeparator(recomputePerson);

    buildEditTab();
    buildRulesPanel();

    // Always tells -1, because the server computes everyone in one call.
    connectGuarded(btnNal, &QPushButton::clicked, this, [this] {
        Recalculate(0, 2, currentId(), QString());
        tellComputed(-1);
    });
    connectGuarded(recomputePerson, &QAction::triggered, this, PMw, [this] {
        if (!qPitw->isEmpty())
            Recalculate(0, 2, -1, currentPersonUid());
    });
    connectGuarded(assignPit11, &QAction::triggered, this, PMw, [this] { assignPit11ToPerson(); });
    connectGuarded(assignPit11ToMarked, &QAction::triggered, this, PMw, [this] { assignPit11ToMarkedPersons(); });
}

void TfPit40::buildEditTab()
{
    Ts5 = new AmountTab(returnTab(), dsPit_1, this);
    // Unlike PIT-11, this tab also reacts when a single field below the rows is left.
    Ts5->rowEditLeft = [this](int row, const AmountEditPlan& edit) { rowEditLeft(row, edit); };
    Ts5->fieldLeft = [this](const QString& field) { fieldLeft(field); };
    addEditTab(Ts5->widget(), "btnP", "btnZ");
}

void TfPit40::buildRulesPanel()
{
    addRuleField("panNazwa", QStringLiteral(" Nazwa "), QStringLiteral("Nazwa"));
    addRuleField("panLp", QStringLiteral(" Lp"), QStringLiteral("Lp"));
    addRuleField("panRok", QStringLiteral(" Rok"), QStringLiteral("Rok"));
    addRuleField("panTypP", QStringLiteral(" Typy podatków"), QStringLiteral("TypPodatku"),
                 QStringLiteral("(typy podatków rozdzielne przecinkiem  np: Z,A    )"));
    addRuleField("panSkl1", QStringLiteral(" Składnik płac"), QStringLiteral("Skl1"),
                 QStringLiteral("(przychody z kosztami na podst.art.22 ust.9 pkt 3 )"));
    addRuleField("panTypPA", QStringLiteral("bez kosztów"), QStringLiteral("TypPodatku1"));
    rulesPanel()->addStretch();
}

void TfPit40::applyReadOnly()
{
    TDeclarationForm::applyReadOnly();
    assignPit11->setEnabled(false);
    assignPit11ToMarked->setEnabled(false);
}

QWidget* TfPit40::editTab() const
{
    return Ts5->widget();
}

void TfPit40::showEditTab()
{
    switchTo(Ts5->widget());
    ShowIncome(0);
}

void TfPit40::yearChanged()
{
    // The tax scale is reread on every year change. It becomes empty when the table has no row for
    // that year.
    readTaxScale();
}

void TfPit40::readTaxScale()
{
    qPom->close();
    qPom->setCommandText(QStringLiteral("SELECT * FROM kdsTabelaPodatkowa WHERE Rok=:Rok"));
    qPom->parameters().setValue(QStringLiteral("Rok"), Year);
    qPom->open();
    TaxScale = ReadPit40TaxScale(*qPom);
    qPom->close();
}

TDeclarationForm* TfPit40::otherWindow() const
{
    return IsChildWindowOpen<TfPit11>() ? FindForm<TfPit11>() : nullptr;
}

void TfPit40::recalculatePerson(int id, const QString& personUid)
{
    Recalculate(0, 2, id, personUid);
}

// A negative locateId means the current row. The list is reloaded with mode and locateId after the
// call.
void TfPit40::Recalculate(int co, int mode, int locateId, const QString& personUid)
{
    if (locateId < 0)
        locateId = currentId();
    data::Parameters& p = qNal.parameters();
    p.setValue(QStringLiteral("@JK"), CurrentJK);
    p.setValue(QStringLiteral("@Rok"), Year);
    p.setValue(QStringLiteral("@Co"), co);
    p.setValue(QStringLiteral("@UIDp"), personUid.isEmpty() ? QVariant() : QVariant(personUid));
    qNal.execute();
    LoadPersonList(mode, locateId, 0);
}

// Reads the yearly relief, the bracket count, the four upper limits Kw1–Kw4 and the five rates
// Pr1–Pr5. It returns nullopt when the dataset is empty.
std::optional<Pit40TaxScale> ReadPit40TaxScale(data::DataSet& row)
{
    if (row.isEmpty())
        return std::nullopt;
    Pit40TaxScale scale;
    scale.yearlyRelief = row.field(QStringLiteral("UlgaR")).asCurrency();
    scale.bracketCount = row.field(QStringLiteral("IlPr")).asInteger();
    for (int i = 0; i < 4; ++i)
        scale.upperLimits[std::size_t(i)] = row.field(QStringLiteral("Kw%1").arg(i + 1)).asCurrency();
    for (int i = 0; i < 5; ++i)
        scale.ratesPercent[std::size_t(i)] = row.field(QStringLiteral("Pr%1").arg(i + 1)).asCurrency();
    return scale;
}

Pit40Return ReadPit40Return(data::DataSet& row)
{
    Pit40Return values;
    for (const Pit40ReturnField& field : Pit40ReturnFields())
        values.*field.member = row.field(QLatin1String(field.name)).asCurrency();
    return values;
}

// --- the return ---------------------------------------------------------------------------------

Pit40Return TfPit40::readReturn()
{
    return ReadPit40Return(*qPit11_1);
}

void TfPit40::writeReturn(const Pit40Return& values)
{
    // Only fields marked computed are written back, so amounts entered by hand stay as they are.
    for (const Pit40ReturnField& field : Pit40ReturnFields())
        if (field.computed)
            qPit11_1->field(QLatin1String(field.name)).setValue(values.*field.member);
}

void TfPit40::showTaxPanel()
{
    // The panel shows the computed tax plus the addition. For example, pod 1000 and dolP 50 show
    // 1050.
    const Currency tax = qPit11_1->field(QStringLiteral("pod")).asCurrency() + qPit11_1->field(QStringLiteral("dolP")).asCurrency();
    Ts5->namedPanel(QStringLiteral("PodD"))->setText(PanelAmountText(tax));
}

// Row 0 refreshes panels 1–7, and row n refreshes only panel n. Row 10 (field P10) refreshes panel
// 7, and row 9 (an advance) refreshes none of them. Panel 8 and the tax panel are always
// refreshed, and any row above 0 starts a tax computation, with row 9 using the advances stage.
void TfPit40::ShowIncome(int row)
{
    const Pit40Return values = readReturn();
    for (int n = 1; n <= 7; ++n)
        if (row == 0 || row == n || (row == 10 && n == 7))
            Ts5->panel(n)->setText(PanelAmountText(Pit40RowIncome(values, n)));
    Ts5->panel(8)->setText(PanelAmountText(Pit40RowIncome(values, 8)));
    showTaxPanel();
    if (row > 0)
        ComputeTax(row == 9 ? Pit40Stage::Advances : Pit40Stage::Full);
}

void TfPit40::ComputeTax(Pit40Stage stage)
{
    Pit40Return values = readReturn();
    const QString refusal = ComputePit40Tax(values, Year, TaxScale, stage);
    if (!refusal.isEmpty()) {
        // When ComputePit40Tax refuses, its text is shown and nothing is written back.
        ShowDialog(QStringLiteral(" U W A G A !!!"), refusal, 2, true);
        return;
    }
    writeReturn(values);
    showTaxPanel();
}

void TfPit40::rowEditLeft(int row, const AmountEditPlan& edit)
{
    switch (edit.column) {
    case AmountColumn::Income:
    case AmountColumn::Costs:
        cutField(edit.field);
        // P10 is reported as row 10 so that ShowIncome refreshes panel 7.
        ShowIncome(edit.field == QLatin1String("P10") ? 10 : row);
        break;
    case AmountColumn::Advance:
        ShowIncome(9);
        break;
    case AmountColumn::Exempt:
        // Pz8 is kept as the sum of the three exempt edits, Pz1, Pz3 and Pz7.
        qPit11_1->field(QStringLiteral("Pz8"))
            .setValue(qPit11_1->field(QStringLiteral("Pz1")).asCurrency() + qPit11_1->field(QStringLiteral("Pz3")).asCurrency()
                      + qPit11_1->field(QStringLiteral("Pz7")).asCurrency());
        break;
    }
}

// Lowers part to whole when it exceeds it. For example, SklSpol 500 with SklSpol_z 700 sets
// SklSpol_z to 500. An equal or smaller part stays.
void TfPit40::clampPartOfWhole(const char* part, const char* whole)
{
    const Currency total = qPit11_1->field(QLatin1String(whole)).asCurrency();
    if (total < qPit11_1->field(QLatin1String(part)).asCurrency())
        qPit11_1->field(QLatin1String(part)).setValue(total);
}

// Each field left starts the stage of the computation that depends on it. The foreign parts are
// only clamped to their totals. Any other field does nothing.
void TfPit40::fieldLeft(const QString& field)
{
    if (field == QLatin1String("SklSpol") || field == QLatin1String("odlD1") || field == QLatin1String("odlD2")) {
        ComputeTax(Pit40Stage::BaseAndTax);
    } else if (field == QLatin1String("SklSpol_z")) {
        clampPartOfWhole("SklSpol_z", "SklSpol");
    } else if (field == QLatin1String("dolP")) {
        showTaxPanel();
        ComputeTax(Pit40Stage::HealthAndDue);
    } else if (field == QLatin1String("SklZdr") || field == QLatin1String("odlP")) {
        ComputeTax(Pit40Stage::HealthAndDueAfterDeduction);
    } else if (field == QLatin1String("SklZdr_z")) {
        clampPartOfWhole("SklZdr_z", "SklZdr");
    }
}

// --- moving persons to PIT-11 --------------------------------------------------------------------

void TfPit40::moveToPit11(const QList<std::pair<int, QString>>& persons, int reloadId)
{
    {
        // For each person, the type change, the PIT-11 computation and the removal from #Osoby40
        // are committed together at the end.
        Transaction unit(SharedConnection());
        for (const auto& [id, personUid] : persons) {
            execute(QStringLiteral("UPDATE kdtPity SET Typ='11' WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
            // The PIT-11 computation uses this window's Year.
            ComputePit11Person(Year, personUid);
            execute(QStringLiteral("DELETE FROM #Osoby40  WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
        }
        unit.commit();
    }
    TfPit11* pit11 = IsChildWindowOpen<TfPit11>() ? FindForm<TfPit11>() : nullptr;
    // The PIT-11 window is reloaded only when it shows the same year. An exception from that
    // reload is swallowed, so the committed move stands.
    if (pit11 && pit11->YearText() == YearText()) {
        try {
            pit11->LoadPersonList(2, reloadId, 4);
            DBw->setFocus();
        } catch (const std::exception&) {
        }
    }
}

void TfPit40::assignPit11ToPerson()
{
    if (qPitw->isEmpty())
        return;
    const int id = currentId();
    const QString personUid = currentPersonUid();
    // The neighbour is taken before the move, because the current person leaves the list.
    const int neighbour = neighbourId();
    moveToPit11({{id, personUid}}, id);
    LoadPersonList(2, neighbour, 0);
}

void TfPit40::assignPit11ToMarkedPersons()
{
    // returnTo becomes the first unmarked row from the cursor onward, or the last row if none
    // remains. For example, on the second of three trailing marked rows the scan runs to eof and
    // returns to the last row.
    int returnTo = -1;
    if (!qPitw->isEmpty()) {
        if (qPitw->eof())
            qPitw->last();
        while (!qPitw->eof() && qPitw->field(QStringLiteral("tak")).asString().trimmed() == Marked)
            qPitw->next();
        if (qPitw->eof())
            qPitw->last();
        returnTo = qPitw->field(QStringLiteral("ID")).asInteger();
    }
    QList<std::pair<int, QString>> marked;
    qPom->close();
    // The marked persons are read from #Osoby40 itself, so every marked row is moved, wherever the
    // cursor is.
    qPom->setCommandText(QStringLiteral("SELECT ID, UID FROM #Osoby40 WHERE tak='tak'"));
    qPom->open();
    for (qPom->first(); !qPom->eof(); qPom->next())
        marked.append({qPom->field(QStringLiteral("ID")).asInteger(), qPom->field(QStringLiteral("UID")).asString()});
    qPom->close();
    // The PIT-11 window is told -1 as the row to locate, because many persons may have moved.
    moveToPit11(marked, -1);
    LoadPersonList(2, returnTo, 0);
}
