/*
 * The PIT-11 window's layout and computation. pit11Kind describes the window to TDeclarationForm,
 * and three AmountTab plans (up to 2018, 2019–2020, from 2021) lay out the hand-edit tabs, of
 * which the year picks one. Computation runs stored procedures through data::Command objects built
 * by computationCommand and filled by runComputation. Up to 2018 a single call covers the whole
 * year. From 2019 Recalculate calls the per-person procedure once for each person that
 * personsToCompute returns, showing progress, and then reloads the list. The rules panel changes
 * its captions, notes and access as qAlg scrolls or a Nav2 button is clicked. ComputePit11Person
 * gives other windows the same year-dependent choice.
 */
#include "declarations/f_Pit11.h"

#include "core/f_dane.h"
#include "core/globals.h"
#include "core/person_list.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "declarations/amount_tab.h"
#include "declarations/f_Pit40.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// Passed to setCommandTimeout on every computation command built here, both the window's two
// commands and the one ComputePit11Person builds.
constexpr int ComputationTimeoutSeconds = 3000;
// First year computed person by person. It also selects the Ts6 or Ts7 edit tab over Ts5 and shows
// From2019Columns instead of UpTo2018Columns. Earlier years go through pl_Pit11_nal in a single
// call.
constexpr int PerPersonFrom = 2019;

// Row captions shared by upTo2018Tab and rowsFrom2019. Row1 and Row1Costs head row 1 in every
// plan, AuthorsCosts is the second caption of the authors' row in both layouts, and Authors is
// used only by row 8 up to 2018.
const QString Row1 = QStringLiteral(" 1. Naleznosci ze stosunku: pracy, sluzbowego, spóldzielczego i z pracy nakladczej,...");
const QString Row1Costs = QStringLiteral("    przychody, do których zastosowano  koszty wg art.27 ust....");
const QString AuthorsCosts = QStringLiteral("    przychody, do których zastosowano  koszty wg art.22 ust....");
const QString Authors = QStringLiteral(" 8. Prawa autorskie i inne prawa, o których mowa w art.18");

// The computed columns of the years: the first group shows from 2019, the second up to 2018.
const QStringList From2019Columns = {"K2", "P2a", "K2a", "Pz2", "K4", "K5", "P7b", "Pz8", "SklSpol26", "SklSpol26zw",
                                     "SklZdr26", "SklZdr26zw", "P_zw3", "P_zw4", "P_zw5"};
// ApplyYearLayout shows exactly one of the two groups, chosen by Year >= PerPersonFrom. Columns in
// neither group keep the visibility pit11Kind gave them.
const QStringList UpTo2018Columns = {"P8b", "P9", "K9", "Z9", "P10", "Pz10", "Z10", "SklSpol_z", "SklZdr_z"};

// Builds the window's DeclarationKind. The amount grid gets one DeclarationAmountColumn per name
// in the list. The rules grid gets fixed text columns and a "Kwota" amount column.
DeclarationKind pit11Kind()
{
    widgets::GridColumns amounts;
    const QStringList columns = {
        "P1", "K1", "Pz1", "Z1", "P2", "K2", "Pz2", "Z2", "P3", "K3", "Pz3", "Z3", "P4", "K4", "Pz4", "Z4",
        "P5", "K5", "Pz5", "Z5", "P6", "K6", "Pz6", "Z6", "P7", "K7", "Pz7", "Z7", "P8", "K8", "Pz8", "Z8",
        "P9", "K9", "Pz9", "Z9", "P10", "K10", "Pz10", "Z10", "P1a", "K1a", "P2a", "K2a", "P6b", "P7b", "P8b",
        "Ulga", "SklSpol", "SklSpol_z", "SklSpol26", "SklSpol26zw", "SklZdr", "SklZdr_z", "SklZdr26", "SklZdr26zw",
        "SklZdr_odl", "KosztU", "Pi_K0", "Pi_K1", "Pi_K2", "Pi_K3", "Pi_K", "P_zw0", "P_zw1", "P_zw2", "P_zw3",
        "P_zw4", "P_zw5"};
    for (const QString& column : columns) {
        widgets::GridColumn amount = DeclarationAmountColumn(column);
        // "Ulga" and "KosztU" stay among the grid's columns but start hidden. Every other amount
        // column starts visible until ApplyYearLayout toggles the year groups.
        amount.visible = column != QLatin1String("Ulga") && column != QLatin1String("KosztU");
        amounts.push_back(amount);
    }
    // The positional values are matched to DeclarationKind's members in declaration order, so
    // their order must follow that type.
    return DeclarationKind{
        "fPit11", QStringLiteral("PIT - 11"), "Pit11", "11", "40", 1, "#Osoby11", "qPit11w", "pl_Pit11_pok;1", "DBw",
        "pl_Pit11_a;1", "qPit11", "pl_Pit11_Wydr;1", "frxPit11", "Pit_11", "Pit11_",
        QStringLiteral("jeden plik zbiorczy (1. złożenie formularza)"), DeclarationWindow::Pit11, amounts,
        widgets::GridColumns{{QStringLiteral("Kod"), QStringLiteral("Kod"), 35},
                             widgets::GridColumn{QStringLiteral("Lp"), QStringLiteral("Lp"), 35}.right(),
                             {QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 220},
                             {QStringLiteral("TypPodatku"), QStringLiteral("Typy podatków"), 90},
                             {QStringLiteral("TypPodatku1"), QStringLiteral("Typy podatków (bez kosztów)"), 90},
                             {QStringLiteral("Skl1"), QStringLiteral("Składnik/składniki  płac"), 120},
                             DeclarationAmountColumn(QStringLiteral("Kwota"), QStringLiteral("Kwota wolna "))}};
}

// An edit of a row: income, costs and the other columns.
AmountEditPlan income(const QString& name, const char* field, int line = 0)
{
    return {name, QLatin1String(field), AmountColumn::Income, line};
}
AmountEditPlan costs(const QString& name, const char* field, int line = 0)
{
    return {name, QLatin1String(field), AmountColumn::Costs, line};
}
// Exempt and advance edits take the tab's prefix in their name. For example, exempt("Ts5", "Pz1")
// is named "Ts5_Pz1", so the same field on the three tabs gets three distinct names.
AmountEditPlan exempt(const QString& tab, const char* field)
{
    return {tab + QLatin1Char('_') + QLatin1String(field), QLatin1String(field), AmountColumn::Exempt};
}
AmountEditPlan advance(const QString& tab, const char* field)
{
    return {tab + QLatin1Char('_') + QLatin1String(field), QLatin1String(field), AmountColumn::Advance};
}

// A labelled group of fields below the rows. Names default to none, and the last two members are
// left false and empty. The window uses the last member for a named panel, as PIT-40's "PodD"
// shows.
AmountFieldPlan field(const QString& caption, QStringList fields, QStringList names = {})
{
    return {caption, std::move(fields), std::move(names), false, QString()};
}

// Sections F and G, shared by all three tabs. Only the F.0/G.0 captions differ between callers.
// G.1 and G.2 are the only fields here given explicit names, built from the tab, for example
// "Ts6_G1".
std::vector<AmountSectionPlan> sectionsFAndG(const QString& tab, const QString& harvest, const QString& scholarship)
{
    return {{QString(),
             {field(harvest, {"Pi_K0"}), field(QStringLiteral("F.1."), {"Pi_N1", "Pi_K1"}),
              field(QStringLiteral("F.2."), {"Pi_N2", "Pi_K2"}), field(QStringLiteral("F.3"), {"Pi_N3", "Pi_K3"}),
              field(scholarship, {"P_zw0"}),
              field(QStringLiteral("G.1.   Przychody otrzymywane z zagranicy, o których mowa w art. 21 ust. 1 pkt 74 ustawy, "
                                   "między innymi renty inwalidzkie z tytułu inwalidztwa wojennego "),
                    {"P_zw1"}, {tab + QStringLiteral("_G1")}),
              field(QStringLiteral("G.2.   Przychody pochodzące ze środków bezzwrotnej pomocy zagranicznej, o których mowa  w "
                                   "art. 21 ust. 1 pkt 46 ustawy "),
                    {"P_zw2"}, {tab + QStringLiteral("_G2")})}}};
}

// The up-to-2018 tab, Ts5. Income edits are named after their field, cost edits use fixed DBEditN
// names, and exempt and advance edits get the "Ts5_" prefix.
AmountTabPlan upTo2018Tab()
{
    const QString t = QStringLiteral("Ts5");
    AmountTabPlan plan{t, QString(), {}, {}};
    plan.rows = {
        {1, {Row1, Row1Costs}, {income("P1", "P1"), costs("DBEdit6", "K1"), income("P1a", "P1a", 1), costs("DBEdit7", "K1a", 1),
                                exempt(t, "Pz1"), advance(t, "Z1")}, {"P1", "P1a"}, {"K1", "K1a"}, "D1"},
        {2, {QStringLiteral(" 2. Naleznosci z tytulu czlonkowstawa w rolniczej spóldzielni...")}, {income("P2", "P2"), advance(t, "Z2")},
         {"P2"}, {}, "D2"},
        {3, {QStringLiteral(" 3. Emerytury - renty zagraniczne")}, {income("P3", "P3"), exempt(t, "Pz3"), advance(t, "Z3")}, {"P3"}, {}, "D3"},
        {4, {QStringLiteral(" 4. Naleznosci za prace przypadajace tymczasowo aresztowanym lub skazanym")},
         {income("P4", "P4"), advance(t, "Z4")}, {"P4"}, {}, "D4"},
        {5, {QStringLiteral(" 5. Swiadczenia wyplacone z Funduszów: Pracy i Gwarantowanych Swiadczen Pracowniczych")},
         {income("P5", "P5"), advance(t, "Z5")}, {"P5"}, {}, "D5"},
        {6, {QStringLiteral(" 6. Dzialalnosc wykonywana osobiscie ... (w tym umowy o dzielo i zlecenia)")},
         {income("P6", "P6"), costs("DBEdit31", "K6"), advance(t, "Z6")}, {"P6"}, {"K6"}, "D6"},
        {7, {QStringLiteral(" 7. Czynnosci zwiazane z pelnieniem obowiazków spolecznych lub obywatelskich...")},
         {income("P7", "P7"), costs("DBEdit32", "K7"), advance(t, "Z7")}, {"P7"}, {"K7"}, "D7"},
        {8, {Authors, AuthorsCosts}, {income("P8", "P8"), income("P8b", "P8b", 1), costs("DBEdit33", "K8"), advance(t, "Z8")},
         {"P8", "P8b"}, {"K8"}, "D8"},
        {9, {QStringLiteral(" 9. Naleznosci wynikajace z umowy aktywizacyjnej")},
         {income("P9", "P9"), costs("DBEdit34", "K9"), advance(t, "Z9")}, {"P9"}, {"K9"}, "D9"},
        {10, {QStringLiteral("10. Inne zródla")}, {income("P10", "P10"), exempt(t, "Pz10"), advance(t, "Z10")}, {"P10"}, {}, "D10"},
    };
    // One unnamed section with foreign income and the contributions. Here each contribution field
    // is paired with its foreign part, for example SklZdr_z with SklZdr.
    plan.below = {{QString(),
                   {field(QStringLiteral("     Przychody pochodzące ze srodków bezzwrotnej pomocy zagranicznej,..."), {"P_zw2"}),
                    field(QStringLiteral("     Przychody otrzymane z zagranicy, ..., miedzy innymi renty inwalidzkie z tytułu "
                                         "inwalidztwa wojennego"),
                          {"P_zw1"}),
                    field(QStringLiteral("     Składki na ubezpieczenia zdrowotne podlegające odliczniu od podatku"), {"SklZdr_z", "SklZdr"}),
                    field(QStringLiteral("     Składki na ubezpieczenia społeczne podlegające odliczniu od dochodu"),
                          {"SklSpol_z", "SklSpol"})}}};
    const auto fg = sectionsFAndG(t, QStringLiteral("F.0.   Wynagrodzenie z tytułu umowy o pomocy przy zbiorach"),
                                  QStringLiteral("G.0.   Przychody z tytułu stypendium, o którym mowa w art. 21 ust. 1 pkt 40b ustawy "));
    // F and G are appended after the contributions section, so they appear below it.
    plan.below.insert(plan.below.end(), fg.begin(), fg.end());
    return plan;
}

// Rows 1 to 7 of the forms from 2019, with the tab's names of the income and cost edits.
std::vector<AmountRowPlan> rowsFrom2019(const QString& t, const std::function<QString(const char*)>& name,
                                        const std::function<QString(int)>& panel)
{
    // Rows 1–7 shared by the 2019 and 2021 tabs. name turns a field into the tab's widget name,
    // and panel turns a row number into the name of its income panel. Rows 2 and 6 are the
    // under-26 counterparts of rows 1 and 5.
    return {
        {1, {Row1, Row1Costs}, {income(name("P1"), "P1"), costs(name("K1"), "K1"), income(name("P1a"), "P1a", 1),
                                costs(name("K1a"), "K1a", 1), exempt(t, "Pz1"), advance(t, "Z1")}, {"P1", "P1a"}, {"K1", "K1a"}, panel(1)},
        {2, {QStringLiteral(" 2. Jak 1, ale dla osób do 26 roku zycia")},
         {income(name("P2"), "P2"), costs(name("K2"), "K2"), income(name("P2a"), "P2a", 1), costs(name("K2a"), "K2a", 1),
          exempt(t, "Pz2"), advance(t, "Z2")}, {"P2", "P2a"}, {"K2", "K2a"}, panel(2)},
        {3, {QStringLiteral(" 3. Emerytury - renty zagraniczne")}, {income(name("P3"), "P3"), exempt(t, "Pz3"), advance(t, "Z3")},
         {"P3"}, {}, panel(3)},
        {4, {QStringLiteral(" 4. Dzialalność wykonywana osobiscie ... (z wyłączniem 5 i 6)")},
         {income(name("P4"), "P4"), costs(name("K4"), "K4"), advance(t, "Z4")}, {"P4"}, {"K4"}, panel(4)},
        {5, {QStringLiteral(" 5. Nalezności z tytułu umowy zlecenia...")},
         {income(name("P5"), "P5"), costs(name("K5"), "K5"), advance(t, "Z5")}, {"P5"}, {"K5"}, panel(5)},
        {6, {QStringLiteral(" 6. Jak 5, ale dla osób do 26 roku życia")},
         {income(name("P6"), "P6"), costs(name("K6"), "K6"), advance(t, "Z6")}, {"P6"}, {"K6"}, panel(6)},
        {7, {QStringLiteral(" 7. Prawa autorskie i inne prawa, o których mowa w art.18"), AuthorsCosts},
         {income(name("P7"), "P7"), income(name("P7b"), "P7b", 1), costs(name("K7"), "K7"), advance(t, "Z7")},
         {"P7", "P7b"}, {"K7"}, panel(7)},
    };
}

// The sections below the 2019 and 2021 rows, in this order: contributions, then F and G, then the
// P_zw3–P_zw5 section. tab2021 relies on that last section staying last.
std::vector<AmountSectionPlan> belowFrom2019(const QString& t)
{
    std::vector<AmountSectionPlan> below{
        {QString(),
         {field(QStringLiteral("     Składki na ubezpieczenia społeczne dla osób do 26 roku życia ... od przychodu zwolnionego"),
                {"SklSpol26zw"}),
          field(QStringLiteral("     Składki na ubezpieczenia społeczne podlegające odliczniu od dochodu"), {"SklSpol"}),
          field(QStringLiteral("     Składki na ubezpieczenia społeczne dla osób do 26 roku życia...od  przychodu z wierszy 2 i 6"),
                {"SklSpol26"}),
          field(QStringLiteral("     Składki na ubezpieczenia zdrowotne podlegające odliczniu od podatku"), {"SklZdr"}),
          field(QStringLiteral("     Składki na ubezpieczenia zdrowotne dla osób do 26 roku zycia.. od przychodu z wierszy 2 i 6"),
                {"SklZdr26"}),
          field(QStringLiteral("     Składki na ubezpieczenia zdrowotne dla osób do 26 roku zycia ... od przychodu zwolnionego"),
                {"SklZdr26zw"})}}};
    const auto fg = sectionsFAndG(t, QStringLiteral("F.   Wynagrodzenie z tytułu umowy o pomocy przy zbiorach"),
                                  QStringLiteral("G. Przychody z tytułu stypendium, o którym mowa w art. 21 ust. 1 pkt 40b ustawy "));
    below.insert(below.end(), fg.begin(), fg.end());
    // This section must stay at the end, because tab2021 adds P_zw8 to below.back().
    below.push_back(
        {QString(),
         {field(QStringLiteral("     Przychody ze stosunku pracy i stosunków pokrewnych oraz z umów zlecenia, o których mowa  w art. "
                               "21 ust. 1 pkt 148 ustawy "),
                {"P_zw3"}),
          field(QStringLiteral("               W tym przychody ze stosunku pracy i stosunków pokrewnych "), {"P_zw4"}),
          field(QStringLiteral("               W tym przychody z umów zlecenia"), {"P_zw5"})}});
    return below;
}

AmountTabPlan tab2019()
{
    const QString t = QStringLiteral("Ts6");
    // Ts6 widget names put an underscore after the first letter: "P1a" becomes "P_1a" and "K2"
    // becomes "K_2". "P3" is the one exception and maps to "p_3".
    auto name = [](const char* field) -> QString {
        const QString f = QLatin1String(field);
        return f == QLatin1String("P3") ? QStringLiteral("p_3") : f.left(1) + QLatin1Char('_') + f.mid(1);
    };
    AmountTabPlan plan{t, QString(), rowsFrom2019(t, name, [](int row) { return QStringLiteral("D_%1").arg(row); }),
                       belowFrom2019(t)};
    // Row 8 is added after rows 1–7. Its fixed names "P_8" and "K_8" are the same ones the name
    // lambda would give.
    plan.rows.push_back({8, {QStringLiteral(" 8. Inne zródla")},
                         {income(QStringLiteral("P_8"), "P8"), costs(QStringLiteral("K_8"), "K8"), exempt(t, "Pz8"), advance(t, "Z8")},
                         {"P8"}, {"K8"}, QStringLiteral("D_8")});
    return plan;
}

AmountTabPlan tab2021()
{
    const QString t = QStringLiteral("Ts7");
    // Ts7 widget names prefix the field with "dbtTS7_". Only "P1a" changes case, giving
    // "dbtTS7_P1A".
    auto name = [](const char* field) -> QString {
        const QString f = QLatin1String(field);
        return QStringLiteral("dbtTS7_") + (f == QLatin1String("P1a") ? QStringLiteral("P1A") : f);
    };
    // For example, row 3's income panel is "panTS7_E3D".
    auto panel = [](int row) -> QString { return QStringLiteral("panTS7_E%1D").arg(row); };
    AmountTabPlan plan{t, QString(), rowsFrom2019(t, name, panel), belowFrom2019(t)};
    // From 2021 rows 8 and 9 have only an income and an advance edit. Row 10 takes over "Inne
    // zródla" with its own cost and exempt edits.
    plan.rows.push_back({8, {QStringLiteral(" 8. Należności z tyt. praktyk absolwenckich  nie wykazane w pkt.9")},
                         {income(name("P8"), "P8"), advance(t, "Z8")}, {"P8"}, {"K8"}, panel(8)});
    plan.rows.push_back({9, {QStringLiteral(" 9. Należności z tyt. praktyk absolwenckich  do ukończenia 26 r.")},
                         {income(name("P9"), "P9"), advance(t, "Z9")}, {"P9"}, {"K9"}, panel(9)});
    plan.rows.push_back({10, {QStringLiteral(" 10. Inne zródla")},
                         {income(name("P10"), "P10"), costs(name("K10"), "K10"), exempt(t, "Pz10"), advance(t, "Z10")},
                         {"P10"}, {"K10"}, panel(10)});
    // Adds P_zw8 to the last section, which belowFrom2019 makes the P_zw3–P_zw5 group.
    plan.below.back().fields.push_back(field(QStringLiteral("               W tym przychody z tytułu praktyk absolwenckich"), {"P_zw8"}));
    return plan;
}

// A stored-procedure command with four parameters and no values yet. runComputation sets all four
// before each execute, so one command is reused for many calls.
data::Command computationCommand(const char* procedure)
{
    data::Command command(SharedConnection());
    command.setCommandType(data::CommandType::StoredProcedure);
    command.setCommandText(QLatin1String(procedure));
    command.setCommandTimeout(ComputationTimeoutSeconds);
    data::Parameters& p = command.parameters();
    p.add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    p.add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    p.add(QStringLiteral("@Dop"), data::FieldType::TinyInt);
    p.add(QStringLiteral("@UIDp"), data::FieldType::Guid);
    return command;
}

void runComputation(data::Command& command, int year, int dop, const QString& personUid)
{
    data::Parameters& p = command.parameters();
    p.setValue(QStringLiteral("@JK"), CurrentJK);
    p.setValue(QStringLiteral("@Rok"), year);
    p.setValue(QStringLiteral("@Dop"), dop);
    // An empty person UID is sent as a null @UIDp.
    p.setValue(QStringLiteral("@UIDp"), personUid.isEmpty() ? QVariant() : QVariant(personUid));
    command.execute();
}

} // namespace

// Builds its own command on every call and reads only its arguments and CurrentJK, so it needs no
// PIT-11 window. Up to 2018 personUid goes along with the year-wide procedure.
void ComputePit11Person(int year, const QString& personUid)
{
    data::Command command = computationCommand(year < PerPersonFrom ? "pl_Pit11_nal;1" : "pl_Pit11_nalP;1");
    runComputation(command, year, year < PerPersonFrom ? 1 : 0, personUid);
}

// qNal serves the years up to 2018 and qNalP the per-person computation from 2019. Both are built
// once here and reused by every Recalculate.
TfPit11::TfPit11()
    : TDeclarationForm(pit11Kind()), qNal(computationCommand("pl_Pit11_nal;1")), qNalP(computationCommand("pl_Pit11_nalP;1"))
{
    btnNal->setToolTip(QStringLiteral("Nalicz ponownie PIT-11 dla wszystkich osób z wykazu"));
    btnNalD = new QPushButton(QStringLiteral("Nalicz i dopisz"), Ts0);
    btnNalD->setObjectName(QStringLiteral("btnNalD"));
    btnNalD->setToolTip(QStringLiteral("Nalicz ponownie PIT-11 dla wszystkich osób"));
    personButtons()->addWidget(btnNalD);
    panWersja = new QLabel(this);
    panWersja->setObjectName(QStringLiteral("panWersja"));
    panWersja->setFrameShape(QFrame::Panel);
    panWersja->setFrameShadow(QFrame::Sunken);
    yearLine()->addWidget(panWersja);
    // The edit tabs and rules panel are built before the signals are connected, and the rules
    // panel assigns the m_ rule fields that the handlers use.
    buildEditTabs();
    buildRulesPanel();

    // btnNal passes Dop 1 and list mode 2; btnNalD passes Dop 0 and mode 0. Both pass tellComputed
    // the count from Recalculate, or -1 when the year went in one call.
    connectGuarded(btnNal, &QPushButton::clicked, this, [this] { tellComputed(Recalculate(1, 2, currentId(), QString())); });
    connectGuarded(btnNalD, &QPushButton::clicked, this, [this] { tellComputed(Recalculate(0, 0, currentId(), QString())); });
    // Recomputes only the person under the cursor, and nothing when the list is empty. A locateId
    // of -1 makes Recalculate use currentId.
    connectGuarded(recomputePerson, &QAction::triggered, this, PMw, [this] {
        if (!qPitw->isEmpty())
            Recalculate(1, 2, -1, currentPersonUid());
    });
}

void TfPit11::buildEditTabs()
{
    // The tabs are built in the order Ts5, Ts6, Ts7. Each pair holds the member's address so the
    // loop can store the new tab in it. buttons gives each tab its pair of button names.
    const std::pair<AmountTab**, AmountTabPlan> tabs[] = {{&Ts5, upTo2018Tab()}, {&Ts6, tab2019()}, {&Ts7, tab2021()}};
    const std::pair<const char*, const char*> buttons[] = {{"btnP", "btnZ"}, {"btnP1", "btnZ1"}, {"Button2", "Button4"}};
    for (int i = 0; i < 3; ++i) {
        AmountTab* tab = new AmountTab(tabs[i].second, dsPit_1, this);
        *tabs[i].first = tab;
        // Only income and cost edits react when left: the field is cut, then the row's income
        // panel is refreshed from qPit11_1. Exempt and advance edits do nothing.
        tab->rowEditLeft = [this, tab](int row, const AmountEditPlan& edit) {
            if (edit.column != AmountColumn::Income && edit.column != AmountColumn::Costs)
                return;
            cutField(edit.field);
            // Uses the tab that owns the edit, not shownAmountTab, so the refresh goes to the tab
            // that fired.
            tab->showIncome(*qPit11_1, row);
        };
        addEditTab(tab->widget(), buttons[i].first, buttons[i].second);
    }
}

// Only the four rule fields kept in members are changed later, by qAlgAfterScroll and
// Nav2BeforeClick. The rest are fixed.
void TfPit11::buildRulesPanel()
{
    addRuleField("panNazwa", QStringLiteral(" Nazwa "), QStringLiteral("Nazwa"));
    addRuleField("panLp", QStringLiteral(" Lp"), QStringLiteral("Lp"));
    addRuleField("panRok", QStringLiteral(" Rok"), QStringLiteral("Rok"));
    m_taxTypes = addRuleField("panTypP", QStringLiteral(" Typy podatków"), QStringLiteral("TypPodatku"),
                              QStringLiteral("(typy podatków rozdzielne przecinkiem  np: Z,A    )"));
    m_components = addRuleField("panSkl1", QStringLiteral(" Składniki płac"), QStringLiteral("Skl1"),
                                QStringLiteral("(składnki płac rozdzielone przecinkiem )"));
    m_taxTypesWithoutCosts = addRuleField("panTypPA", QStringLiteral("bez kosztów"), QStringLiteral("TypPodatku1"));
    m_freeAmount = addRuleField("panKw", QStringLiteral(" Kwota wolna "), QStringLiteral("Kwota"),
                                QStringLiteral("(limit zwolnienia dla kwoty stypendium - G.0 )"));
    rulesPanel()->addStretch();
    qAlg->afterScroll = [this](data::DataSet&) { qAlgAfterScroll(); };
    Nav2->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool&) { Nav2BeforeClick(button); };
}

// Sets the components field to match the rule under the cursor. Any code other than "E" (an empty
// list included) gets the comma note and length 200. Code "E" with Lp 1 takes one component of at
// most 4 characters. For example, code "E", Lp 10, Year 2020 falls through every branch, so the
// note is hidden and the length stays 200.
void TfPit11::qAlgAfterScroll()
{
    const QString code = qAlg->isEmpty() ? QString() : qAlg->field(QStringLiteral("Kod")).asString().trimmed();
    const int lp = qAlg->isEmpty() ? 0 : qAlg->field(QStringLiteral("Lp")).asInteger();
    QString caption = QStringLiteral(" Składniki płac");
    QString remark;
    int length = 200;
    if (code != QLatin1String("E")) {
        remark = QStringLiteral("(składnki płac rozdzielone przecinkiem )");
    } else if (lp == 1) {
        caption = QStringLiteral(" Składnik płac");
        remark = QStringLiteral("(przychody z kosztami na podst.art.22 ust.9 pkt 3 )");
        length = 4;
    } else if ((lp == 8 && (Year == 2019 || Year == 2020)) || (lp == 10 && Year >= 2021)) {
        remark = QStringLiteral("(składniki wyłączone z zasiłków chorobowych)");
    }
    m_components.panel->setTitle(caption);
    m_components.note->setText(remark);
    m_components.note->setVisible(!remark.isEmpty());
    m_components.edit->setMaxLength(length);
}

// Editing a rule whose code is set and not "E" disables both tax-type fields and enables the free
// amount. Editing an "E" rule or one with no code does the reverse. Any other button enables all
// four fields.
void TfPit11::Nav2BeforeClick(TR27NavBtn button)
{
    // active() is checked first so that field() is never read from a closed dataset.
    const QString code = qAlg->active() && !qAlg->isEmpty() ? qAlg->field(QStringLiteral("Kod")).asString().trimmed() : QString();
    const bool amountRule = button == navbEDIT && !code.isEmpty() && code != QLatin1String("E");
    const bool editing = button == navbEDIT;
    m_taxTypes.panel->setEnabled(!amountRule);
    m_taxTypesWithoutCosts.panel->setEnabled(!amountRule);
    m_components.panel->setEnabled(true);
    m_freeAmount.panel->setEnabled(!editing || amountRule);
}

void TfPit11::applyReadOnly()
{
    TDeclarationForm::applyReadOnly();
    // btnNalD is disabled in addition to what the base class disables.
    btnNalD->setEnabled(false);
}

QWidget* TfPit11::editTab() const
{
    // Before 2019 the tab is Ts5, in 2019–2020 Ts6, and from 2021 Ts7. shownAmountTab must make
    // the same choice, or the panels refreshed would not be those shown.
    return Year < PerPersonFrom ? Ts5->widget() : Year < 2021 ? Ts6->widget() : Ts7->widget();
}

AmountTab* TfPit11::shownAmountTab() const
{
    return Year < PerPersonFrom ? Ts5 : Year < 2021 ? Ts6 : Ts7;
}

void TfPit11::showEditTab()
{
    switchTo(editTab());
    ShowIncome(0);
}

void TfPit11::ShowIncome(int row)
{
    shownAmountTab()->showIncome(*qPit11_1, row);
}

void TfPit11::ApplyYearLayout()
{
    // The XML version label is 25 before 2020, 26 in 2020 and 27 from 2021; 2019, for example,
    // shows 25.
    const int variant = Year < 2020 ? 25 : Year == 2020 ? 26 : 27;
    panWersja->setText(QStringLiteral("wersja XML  ->  %1").arg(variant));
    const bool from2019 = Year >= PerPersonFrom;
    for (const QString& column : From2019Columns)
        showGridColumn(column, from2019);
    for (const QString& column : UpTo2018Columns)
        showGridColumn(column, !from2019);
}

void TfPit11::yearChanged()
{
    ApplyYearLayout();
}

TDeclarationForm* TfPit11::otherWindow() const
{
    // Returns the PIT-40 window only while it is open, otherwise null.
    return IsChildWindowOpen<TfPit40>() ? FindForm<TfPit40>() : nullptr;
}

void TfPit11::recalculatePerson(int id, const QString& personUid)
{
    Recalculate(1, 2, id, personUid);
}

// Lists (UID, caption) pairs of the persons to compute. A nonzero dop takes the persons marked
// 'tak' in #Osoby11. Dop 0 takes every person with a type-'11' kdtPity row for the unit and year.
// Both leave out locked persons and sort by surname, first name, NrEto.
QList<std::pair<QString, QString>> TfPit11::personsToCompute(int dop)
{
    const QString person = QStringLiteral("Osoba=Convert(varchar(10),o.NrEto)+' - '+o.Imie+' '+o.Nazwisko");
    const QString shown = QStringLiteral(" AND NOT ") + PersonLockedCondition(QStringLiteral("o"));
    const QString order = QStringLiteral(" ORDER BY o.Nazwisko,o.Imie, o.NrEto");
    qPom->close();
    if (dop != 0) {
        qPom->setCommandText(QStringLiteral("SELECT UID_tblPracownicy=p.UID, ") + person
                             + QStringLiteral(" FROM #Osoby11 p INNER JOIN tblPracownicy o ON p.UID=o.UID WHERE (p.Tak='tak')")
                             + shown + order);
    } else {
        qPom->setCommandText(QStringLiteral("SELECT p.UID_tblPracownicy, ") + person
                             + QStringLiteral(" FROM kdtPity p INNER JOIN tblPracownicy o ON p.UID_tblPracownicy=o.UID WHERE "
                                              "(p.JK=:JK) AND (p.Typ='11') AND (p.Rok=:Rok)")
                             + shown + order);
        qPom->parameters().setValue(QStringLiteral("JK"), CurrentJK);
        qPom->parameters().setValue(QStringLiteral("Rok"), Year);
    }
    // The locking login is bound in both branches because both queries contain the locked-person
    // condition.
    qPom->parameters().setValue(QLatin1String(LockingLoginParameter), LockingLogin());
    qPom->open();
    QList<std::pair<QString, QString>> persons;
    for (qPom->first(); !qPom->eof(); qPom->next())
        persons.append({qPom->field(QStringLiteral("UID_tblPracownicy")).asString(),
                        qPom->field(QStringLiteral("Osoba")).asString()});
    qPom->close();
    return persons;
}

// The count is 0 when the person list is empty, and it is also returned early when the window goes
// away mid-run.
int TfPit11::Recalculate(int dop, int co, int locateId, const QString& personUid)
{
    if (locateId < 0)
        locateId = currentId();
    // Up to 2018 the call passes the given dop and UID, shows no progress, and returns -1.
    if (Year < PerPersonFrom) {
        runComputation(qNal, Year, dop, personUid);
        LoadPersonList(co, locateId, 0);
        return -1;
    }
    // Checked after every showProgress. If the window is gone, the count so far is returned at
    // once and no member is touched.
    const QPointer<TfPit11> self(this);
    int computed = 0;
    {
        // Busy lasts only for the computation block, so it has ended before the list is reloaded.
        Busy busy(this);
        if (!personUid.isEmpty()) {
            const QString name = LookUpText(
                *qPom,
                QStringLiteral("SELECT Osoba=Convert(varchar(10),NrEto)+' - '+Imie+' '+Nazwisko FROM  "
                               "tblPracownicy  WHERE (UID=:UID) ORDER BY Nazwisko,Imie, NrEto"),
                {{QStringLiteral("UID"), personUid}}, QStringLiteral("Osoba"));
            showProgress(name);
            if (!self)
                return computed;
            runComputation(qNalP, Year, 0, personUid);
            ++computed;
        } else {
            // With Dop 0, a first call with Dop 2 and a null UID comes before the person query, so
            // personsToCompute reads kdtPity after that call. For example, btnNalD makes one Dop 2
            // call and then one Dop 0 call for each listed person.
            if (dop == 0) {
                showProgress(QStringLiteral("Sprawdzam i dopisuje osoby"));
                if (!self)
                    return computed;
                runComputation(qNalP, Year, 2, QString());
            }
            for (const auto& [uid, name] : personsToCompute(dop)) {
                showProgress(name);
                if (!self)
                    return computed;
                // Every person is computed with Dop 0, whatever dop was passed.
                runComputation(qNalP, Year, 0, uid);
                ++computed;
            }
        }
    }
    LoadPersonList(co, locateId, 0);
    return computed;
}
