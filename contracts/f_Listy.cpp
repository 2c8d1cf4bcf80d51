// The payroll-lists window: its data sets and pages, its opening, activation and
// closing, the current list and person, and what changing the page does. The pages
// are built and run in f_Listy_lists.cpp, f_Listy_persons.cpp, f_Listy_amounts.cpp
// (with the totals and pay components in f_Listy_totals.cpp and the computation in
// f_Listy_computation.cpp); the pop-up menus and keys in f_Listy_menus.cpp.
#include "contracts/f_Listy.h"

#include "contracts/child_activation.h"
#include "contracts/f_Listy_parts.h"
#include "contracts/sql_bill_rates.h"
#include "contracts/f_SrUrlopowe.h"
#include "contracts/f_eLista.h"
#include "contracts/f_nLista.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "core/unit_lookups.h"
#include "platform/data/command.h"
#include "platform/data/currency.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// The lists, persons, amounts and pay-component sets wait up to 600 seconds. The lookup sets wait
// up to 300.
constexpr int ListTimeoutSeconds = 600;
constexpr int LookupTimeoutSeconds = 300;

// Reads the amounts of one position (:wUID). Skladnik is built as the symbol, " - ", and the name
// of the first matching pay component of the unit (:wJK); a missing symbol or name becomes empty
// text. Rows are grouped by the symbol's first letter in the order W, S, N, P, B, then everything
// else, and sorted by symbol within each group. For example, "S01" comes after "W99", and "A01"
// comes last.
const QString AmountsSql = QStringLiteral(
    "SELECT k.* , Skladnik=IsNull(k.SkladnikPlac,'')+' - '+IsNull((SELECT TOP 1 Nazwa FROM kdsSkladnikiPlac WHERE "
    "(JK=:wJK) AND (Symbol=k.SkladnikPlac)),'')\r\nFROM kdtListy_kwoty  k\r\nWHERE k.UID_kdtListy_pozycje=:wUID\r\n"
    "ORDER BY CASE WHEN substring(k.SkladnikPlac,1,1)='W' THEN 1 WHEN substring(k.SkladnikPlac,1,1)='S' THEN 2 WHEN "
    "substring(k.SkladnikPlac,1,1)='N' THEN 3 WHEN substring(k.SkladnikPlac,1,1)='P' THEN 4 WHEN "
    "substring(k.SkladnikPlac,1,1)='B' THEN 5 ELSE 6 END, k.SkladnikPlac ");

// "### ### ##0.00;; ": zero shows blank.
QString AmountText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // A value that is not already a Currency is parsed from its text. Text that does not parse
    // becomes Currency(), which the next line shows as blank like a zero.
    const Currency amount = value.canConvert<Currency>() && value.userType() == qMetaTypeId<Currency>()
                                ? value.value<Currency>()
                                : Currency::parse(value.toString()).value_or(Currency());
    return amount == Currency() ? QString() : FormatCurrency(amount);
}

} // namespace

namespace listy {

// Same as an ordinary column, but right-aligned and formatted with AmountText, so null and zero
// amounts show blank.
widgets::GridColumn Amount(const char* field, const char* title, int width)
{
    widgets::GridColumn column{QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight};
    column.format = AmountText;
    return column;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// True while the set holds an unposted edit or insert.
bool Editing(data::DataSet* dataSet)
{
    return dataSet->state() == data::DataSet::State::Edit || dataSet->state() == data::DataSet::State::Insert;
}

bill::LawOfDay LawOfPayDate(const QDate& payDate)
{
    // Without a valid pay date (for example, with no current list), a default LawOfDay is returned
    // and the server is not queried.
    return payDate.isValid() ? bill::SqlBillRates(SharedConnection()).lawOfDay(payDate) : bill::LawOfDay{};
}

} // namespace listy

using namespace listy;

TfListy::TfListy()
{
    setObjectName(QStringLiteral("fListy"));
    setWindowTitle(QStringLiteral("Listy płac"));
    resize(980, 640);
    new TWheelRule(this); // ApplicationEvents1
    // The data sets must exist before the pages are built, because the page builders bind their
    // grids and edits to them.
    createDataSets();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    panOrgDostep = new QLabel(this);
    panOrgDostep->setObjectName(QStringLiteral("panOrgDostep"));
    panOrgDostep->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    // Its line stays when it is hidden: the tab bar under it keeps its place on every page.
    QSizePolicy keepLine = panOrgDostep->sizePolicy();
    // With this policy, the hidden label still takes up space in the layout.
    keepLine.setRetainSizeWhenHidden(true);
    panOrgDostep->setSizePolicy(keepLine);
    panOrgDostep->setFixedHeight(panOrgDostep->fontMetrics().height());
    panOrgDostep->hide();
    layout->addWidget(panOrgDostep);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    layout->addWidget(PC, 1);
    auto page = [&](const char* name, const QString& caption) {
        auto* w = new QWidget(PC);
        w->setObjectName(QLatin1String(name));
        PC->addTab(w, caption);
        return w;
    };
    buildListsPage(page("Ts1", QStringLiteral("Wykaz list")));
    buildPersonsPage(page("Ts2", QStringLiteral("Osoby")));
    buildAmountsPage(page("Ts3", QStringLiteral("Kwoty")));
    buildMenus();
    resize(size().expandedTo(minimumSizeHint())); // wide enough for every caption and amount of "Kwoty"

    // Moving on the lists runs qWykazAfterScroll for each new current list.
    qWykaz->afterScroll = [this](data::DataSet&) { qWykazAfterScroll(); };
    // A new amount row takes the UID of the current row of qPozycje, so it is saved under the
    // position being shown.
    qKwoty->afterInsert = [this](data::DataSet& ds) {
        ds.field(QStringLiteral("UID_kdtListy_pozycje")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    };
    connectGuarded(PC, &QTabWidget::tabBarClicked, this, [this](int index) {
        // The clicked index is set before PCChange runs, so PCChange sees the page that was asked
        // for and can redirect away from it.
        PC->setCurrentIndex(index);
        PCChange();
    });
    // Each activation of the window runs FormActivate, which applies the reload flags set by other
    // windows.
    OnChildActivated(this, [this] { FormActivate(); });
}

void TfListy::createDataSets()
{
    auto dataSet = [this](const char* name, const QString& sql, int timeout) {
        return NewSharedDataSet(this, QLatin1String(name), sql, timeout);
    };
    auto procedure = [this](const char* name, const char* procedureName) {
        return NewSharedProcedure(this, QLatin1String(name), QLatin1String(procedureName), ListTimeoutSeconds);
    };
    qWykaz = procedure("qWykaz", "pl_WykazList;1");
    qWykaz->setUpdateTable(QStringLiteral("kdtListy_wykaz"));
    qWykaz->setKeyFields(QStringLiteral("UID"));
    for (const char* shown : {"Zatw", "NazwaUz", "ZatwN", "Lista"})
        qWykaz->declareField(QLatin1String(shown), data::FieldType::Text, 0, data::Computed);
    qPozycje = procedure("qPozycje", "pl_ListaOsoby;1");
    qPozycja = dataSet("qPozycja", QStringLiteral("SELECT *  FROM kdtListy_pozycje WHERE UID=:wUID"), ListTimeoutSeconds);
    qPozycja->setUpdateTable(QStringLiteral("kdtListy_pozycje"));
    qPozycja->setKeyFields(QStringLiteral("UID"));
    qKwoty = dataSet("qKwoty", AmountsSql, ListTimeoutSeconds);
    qKwoty->setUpdateTable(QStringLiteral("kdtListy_kwoty"));
    qKwoty->setKeyFields(QStringLiteral("UID"));
    // Skladnik is the computed text built by AmountsSql, declared with a size of 57.
    qKwoty->declareField(QStringLiteral("Skladnik"), data::FieldType::Text, 57, data::Computed);
    qSumy = procedure("qSumy", "pl_ListaOsoba;1");
    qJedn = dataSet("qJedn", UnitListSql(UnitList::Units), LookupTimeoutSeconds);
    qKom = dataSet("qKom", UnitListSql(UnitList::CostCentres), LookupTimeoutSeconds);
    qRZ = dataSet("qRZ", QStringLiteral("SELECT * FROM kdsRodzajeZatrudnienia\r\nORDER BY Symbol\r\n"), LookupTimeoutSeconds);
    qSP = dataSet("qSP", QStringLiteral("SELECT * FROM kdsSystemyPlac\r\nORDER BY Symbol\r\n"), LookupTimeoutSeconds);
    qPod = dataSet("qPod", QStringLiteral("SELECT * FROM kdsTypyPodatkow\r\nORDER BY TypPodatku"), LookupTimeoutSeconds);
    qUbezp = dataSet("qUbezp", QStringLiteral("SELECT * FROM kdtUbezpieczenia \r\nWHERE UID_tblPracownicy=:wUID\r\nORDER BY NrKolejny \r\n"),
                     LookupTimeoutSeconds);
    qSkl = dataSet("qSkl", QStringLiteral("SELECT * , Skladnik=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsSkladnikiPlac\r\nWHERE JK=:wJK\r\nORDER BY Kolejnosc,Symbol "),
                   ListTimeoutSeconds);
    // Declared with empty SQL text.
    qPom = dataSet("qPom", QString(), LookupTimeoutSeconds);
    dsWykaz = new widgets::DataSource(qWykaz, this);
    dsPozycje = new widgets::DataSource(qPozycje, this);
    dsPozycja = new widgets::DataSource(qPozycja, this);
    dsKwoty = new widgets::DataSource(qKwoty, this);
    dsSumy = new widgets::DataSource(qSumy, this);
}

// --- creation, activation, closing ----------------------------------------------------------

void TfListy::FormCreate()
{
    // Read-only access locks the positions and removes adding and deleting of persons from Nav1,
    // and the editing buttons from Nav0 and Nav2.
    if (IsReadOnlyAction(QStringLiteral("aListy"))) {
        ReadOnlyAccess = true;
        PositionsLocked = true;
        Nav1->RemoveButtons(TR27NavButtons{navbADD, navbDELETE});
        for (TR27_DBNav* nav : {Nav0, Nav2})
            nav->RemoveButtons(EditingButtons);
    }
    Settings = PayrollSettings::Read(SharedConnection(), CurrentJK);
    // The employer-only switch and its two labels show only when the settings row allows it. The
    // switch starts checked only when both WTylkoPracodawca and TylkoPracodawca are set.
    if (Settings.rowFound) {
        for (QWidget* w : std::initializer_list<QWidget*>{xTylkoPracodawca, l1, l2})
            w->setVisible(Settings.WTylkoPracodawca);
        xTylkoPracodawca->setChecked(Settings.WTylkoPracodawca && Settings.TylkoPracodawca);
    }
    // Taken from Settings even when no settings row was found.
    AmountsTransfers = Settings.AutPrzelew;
    // Only these three lookups are filtered by unit; they read :wJK when they are opened.
    for (data::DataSet* lookUp : {qJedn, qKom, qSkl})
        lookUp->param(QStringLiteral("wJK")).setValue(CurrentJK);
    // A null user opens every list.
    ReopenLists(QVariant());
    PC->setCurrentIndex(PageLists);
    data::Command qZm(SharedConnection());
    // Runs once, when the window is created.
    CreatePersonsTable(qZm);
}

void TfListy::FormActivate()
{
    // Another window changed the lists. The view goes back to the lists page and reloads them for
    // the same user. The loaded persons and position are closed and their keys cleared, so
    // PCChange loads them again for whichever list becomes current.
    if (ListsChanged) {
        PC->setCurrentIndex(PageLists);
        ListsChanged = false;
        ReopenLists(m_listsUser);
        qPozycje->close();
        qPozycja->close();
        m_personsListUID.clear();
        m_positionUID.clear();
    }
    // Another window changed the persons of the list. The amounts page is left for the persons
    // page, because the loaded position may be stale. The persons are reloaded with the current
    // position kept, and the position is closed.
    if (PersonsChanged) {
        if (PC->currentIndex() == PageAmounts)
            PC->setCurrentIndex(PagePersons);
        PersonsChanged = false;
        LoadPersons(true);
        qPozycja->close();
        m_positionUID.clear();
    }
}

void TfListy::FormClose()
{
    // From here on, CurrentPerson returns nothing, so side windows stop reading this window while
    // it closes.
    m_closing = true;
    if (IsChildWindowOpen<TfSrUrlopowe>())
        CloseChildWindow(FindForm<TfSrUrlopowe>());
}

// --- the current rows -------------------------------------------------------------------

bool TfListy::HasList() const { return qWykaz->active() && !qWykaz->isEmpty(); }
bool TfListy::HasPerson() const { return qPozycje->active() && !qPozycje->isEmpty(); }
QString TfListy::ListUID() const { return HasList() ? qWykaz->field(QStringLiteral("UID")).asString() : QString(); }
int TfListy::ListNumber() const { return HasList() ? qWykaz->field(QStringLiteral("Numer")).asInteger() : 0; }
int TfListy::ListMonth() const { return HasList() ? qWykaz->field(QStringLiteral("Miesiac")).asInteger() : 0; }
int TfListy::ListYear() const { return HasList() ? qWykaz->field(QStringLiteral("Rok")).asInteger() : 0; }
QString TfListy::PositionUID() const
{
    return HasPerson() ? qPozycje->field(QStringLiteral("UID")).asString() : QString();
}
bool TfListy::ListApproved() const
{
    // A list counts as approved when its Zatw field is "V".
    return HasList() && qWykaz->field(QStringLiteral("Zatw")).asString() == QLatin1String("V");
}
QDate TfListy::PayDate() const { return HasList() ? qWykaz->field(QStringLiteral("DataWyplaty")).asDate() : QDate(); }
bool TfListy::PersonLocked() const
{
    return HasPerson() && qPozycje->field(QStringLiteral("OgrDostep")).asString() == QLatin1String("V");
}

std::optional<ListPerson> TfListy::CurrentPerson() const
{
    // Nothing while closing, and nothing unless both a list and a person are current.
    if (m_closing || !HasPerson() || !HasList())
        return std::nullopt;
    ListPerson current;
    current.NrEto = qPozycje->field(QStringLiteral("NrEto")).asString();
    current.Osoba = qPozycje->field(QStringLiteral("Osoba")).asString();
    current.Stanowisko = qPozycje->field(QStringLiteral("Stanowisko")).asString();
    current.locked = PersonLocked();
    current.UID_tblPracownicy = qPozycje->field(QStringLiteral("UID_tblPracownicy")).asString();
    current.Rok = ListYear();
    current.Miesiac = ListMonth();
    return current;
}

std::optional<ListPerson> ListPerson::Current()
{
    // Returns nothing when the lists window is not open, instead of looking it up.
    if (!IsChildWindowOpen<TfListy>())
        return std::nullopt;
    return CheckedForm<TfListy>()->CurrentPerson();
}

bool TfListy::GoToList(const QString& listUid) { return qWykaz->locate(QStringLiteral("UID"), listUid); }

bool TfListy::GoToPerson(const QString& personUid)
{
    // Returns false, without searching, while the persons are not open.
    return qPozycje->active() && qPozycje->locate(QStringLiteral("UID_tblPracownicy"), personUid);
}

void TfListy::DropPosition() { qPozycja->close(); }

ChainContext TfListy::CurrentChainContext() const
{
    ChainContext context;
    // Reads the current row of qPozycje and the switches of the amounts page as they stand now.
    context.positionUid = qPozycje->field(QStringLiteral("UID")).asString();
    context.listNumber = ListNumber();
    context.payDate = PayDate();
    context.liczUlgeZlec = qPozycje->field(QStringLiteral("LiczUlgeZlec")).asInteger();
    context.tylkoPracodawca = xTylkoPracodawca->isChecked();
    context.zawszeKU = wZawszeKU->isChecked();
    context.authorCosts = AuthorCostsFlag;
    return context;
}

// --- deleting a row ----------------------------------------------------------------------------

// Moves to the row after the current one (at the end: the one before it).
void TfListy::MoveToNeighbour(data::DataSet* dataSet)
{
    // Example with rows 1 to 3 and row 3 current: next reaches eof, last returns to 3, and prior
    // lands on 2.
    dataSet->next();
    if (dataSet->eof()) {
        dataSet->last();
        dataSet->prior();
    }
}

// Deletes the current row (a list or a person) from its table and moves to the row
// after it; a failed delete is reported and the grid stays on the row.
void TfListy::DeleteCurrentRow(data::DataSet* rows, const QString& table, const std::function<void()>& reload)
{
    // The key is read before the move, and the neighbour's key after it, because the move changes
    // the current row.
    const QString uid = rows->field(QStringLiteral("UID")).asString();
    MoveToNeighbour(rows);
    const QString neighbour = rows->field(QStringLiteral("UID")).asString();
    // The loaded position is closed before anything is deleted.
    qPozycja->close();
    try {
        data::Command qZap(SharedConnection());
        qZap.setCommandText(QStringLiteral("DELETE FROM %1 WHERE UID=:wUID").arg(table));
        qZap.param(QStringLiteral("wUID")).setValue(uid);
        qZap.execute();
    } catch (const std::exception&) {
        reload();
        rows->locate(QStringLiteral("UID"), uid);
        throw;
    }
    reload();
    // Goes to the first row when the move stayed on the deleted row or the neighbour is no longer
    // there after the reload.
    if (neighbour == uid || !rows->locate(QStringLiteral("UID"), neighbour))
        rows->first();
}

// --- page change ------------------------------------------------------------------------

// The pick lists of the amounts page, read when the page is first shown rather
// than with the window.
void TfListy::OpenPickLists()
{
    // Opening these sets reads the unit, cost-centre, employment-type, pay-system, tax-type and
    // pay-component lists.
    for (data::DataSet* lookUp : {qJedn, qKom, qRZ, qSP, qPod, qSkl})
        lookUp->open();
}

void TfListy::ShowPage(Page page)
{
    // Runs the same checks and loading as a tab click by the user.
    PC->setCurrentIndex(page);
    PCChange();
}

void TfListy::PCChange()
{
    wZawszeKU->hide();
    // A lists set left past its last row is moved back to the last row, so HasList and ListUID
    // read a real row.
    if (qWykaz->active() && qWykaz->eof())
        qWykaz->last();
    // Without a list, only the lists page can be shown.
    if (!HasList()) {
        PC->setCurrentIndex(PageLists);
    }
    // An amount still being edited or inserted forces the amounts page, whatever page was asked
    // for.
    if (Editing(qKwoty))
        PC->setCurrentIndex(PageAmounts);
    panOrgDostep->setVisible(PC->currentIndex() != PageLists);
    // The amounts page needs the persons loaded for the current list. When the list changed since
    // they were loaded, the persons page is shown instead.
    const bool personsLoaded = qPozycje->active() && m_personsListUID == ListUID();
    if (PC->currentIndex() == PageAmounts && !personsLoaded)
        PC->setCurrentIndex(PagePersons);
    if (PC->currentIndex() == PagePersons) {
        // The positions are locked under read-only access or on an approved list. Except under
        // read-only access, Nav1 offers adding and deleting only while the list is not approved.
        PositionsLocked = ReadOnlyAccess || ListApproved();
        if (!ReadOnlyAccess) {
            const TR27NavButtons editing{navbADD, navbDELETE};
            Nav1->SetButtons(ListApproved() ? Nav1->Buttons() - editing : Nav1->Buttons() + editing);
        }
        // The persons are loaded when they belong to another list or another window changed them.
        // The current position is kept only in the second case.
        if (!personsLoaded || PersonsChanged) {
            const bool keep = PersonsChanged;
            PersonsChanged = false;
            LoadPersons(keep);
        }
        DBp->setFocus();
    }
    if (PC->currentIndex() == PageAmounts) {
        // Without a current person, the amounts page falls back to the persons page and stops
        // there, before the pick lists and the position are loaded.
        if (qPozycje->eof())
            qPozycje->last();
        if (!HasPerson()) {
            PC->setCurrentIndex(PagePersons);
            panOs->hide();
            return;
        }
        OpenPickLists();
        LoadPosition();
    } else {
        panOs->hide();
        // Leaving the amounts page cancels an unposted edit of the position.
        if (qPozycja->state() == data::DataSet::State::Edit)
            qPozycja->cancel();
    }
    // Runs on every page change. The three relief panels show only when the law on the list's pay
    // date has advanceCompared set; with no list, the default LawOfDay decides.
    const bool advanceCompared = LawOfPayDate(PayDate()).advanceCompared();
    for (QWidget* w : {panUlgaUKSInfo, panUlgaUKSPodstawa, panUlgaUKSUlga})
        w->setVisible(advanceCompared);
}

// --- registration ---------------------------------------------------------------------------

void RegisterListy()
{
    // The lists window opens on the "aListy" action and the new-list window on "nLista". The
    // picker routes and the caption of "fListy" hand the chosen persons back to the open lists
    // window.
    RegisterWindow<TfListy>(QStringLiteral("fListy"), {QStringLiteral("aListy")});
    RegisterWindow<TfnLista>(QStringLiteral("fnLista"), {QStringLiteral("nLista")});
    RegisterWindow<TfeLista>(QStringLiteral("feLista"));
    RegisterPersonPickedRoute(QStringLiteral("fListy"),
                              [](const PickedPerson& person) { CheckedForm<TfListy>()->PersonPicked(person.UID); });
    RegisterPersonsPickedRoute(QStringLiteral("fListy"), [] { CheckedForm<TfListy>()->PersonsPicked(); });
    RegisterPersonsPickerCaption(QStringLiteral("fListy"),
                                 [] { return QStringLiteral("Wybór osób do dopisania na listę płac"); });
}
