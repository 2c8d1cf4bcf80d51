/*
 * Maintains the contracts of the current unit, kept in kdtZlecenia, on a tabbed window: a list
 * with an editor for each contract, a bills page and a hand-over page. makeDataSets builds every
 * query before the pages are built, because the editors and grids are bound to those queries. qPom
 * is one scratch query that many methods share: each one closes it, sets its command text and
 * parameters, reads it and closes it again. The navigator Nav0 drives editing through
 * Nav0BeforeClick and Nav0AfterClick, and saveContract gives a new contract a free number. Person
 * pickers answer later through routes registered by form name, and PersonPicked and PositionPicked
 * accept an answer only while the contract that asked is still being edited.
 */
#include "contracts/f_Zlecenia.h"

#include "contracts/row_saving.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobSt.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/optional_step.h"
#include "core/person_list.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/text_routines.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "core/unit_lookups.h"
#include "platform/settings/settings.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/popup_menu.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// Used both to test whether the action is read-only in FormCreate and as the action name
// registered with the window.
const char* const ActionName = "Zlecenia";
const QString FormName = QStringLiteral("fZlecenia");
// Keys in this section also start with m_settingsPrefix, so each unit keeps its own defaults.
const QString SettingsSection = QStringLiteral("WinPrefs\\fZlecenia");
constexpr int ListTimeoutSeconds = 600;
constexpr int LookupTimeoutSeconds = 300;
constexpr int ContractReport = 501;

// Sorting the numbers in descending order with TOP 1 gives the highest number used in the unit and
// year.
const QString HighestNumberSql =
    QStringLiteral("SELECT TOP 1 NrZlec FROM kdtZlecenia WHERE (JK=:wJK) AND (Rok=:wRok) ORDER BY NrZlec DESC");
// Ends with "AND ", so a condition must be appended and then SearchOrder.
const QString SearchSelect = QStringLiteral(
    "SELECT z.UID FROM kdtZlecenia z INNER JOIN tblPracownicy p ON z.UID_tblPracownicy=p.UID WHERE (z.JK=:wJK) AND ");
// Newest contract date first, then highest number, so the first row is the person's newest
// contract.
const QString SearchOrder = QStringLiteral(" ORDER By z.DataZlec DESC,z.NrZlec DESC");
// Surname, first name and second name, with NULLs turned into empty strings and joined by single
// spaces. This is the text a search mask is matched against with LIKE.
const QString PersonNameExpression = QStringLiteral(
    "Rtrim(IsNull(p.Nazwisko,''))+' '+Rtrim(IsNull(p.Imie,''))+' '+Rtrim(IsNull(p.ImieDrugie,''))");

// Checks every provider record and returns true as soon as one carries either native code.
// saveContract treats that as a contract number that is already taken.
bool isDuplicateKey(const data::DatabaseError& error)
{
    for (const data::ProviderErrorRecord& record : error.records())
        if (record.nativeError == 2627 || record.nativeError == 2601)
            return true;
    return false;
}

} // namespace

// Builds the window in a fixed order: the data sets first, then the three tabs, then the checkbox
// shared by all pages below them.
TfZlecenia::TfZlecenia()
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Zlecenia"));
    resize(980, 640);
    // Parented to the form, so Qt deletes it with the window.
    new TWheelRule(this); // ApplicationEvents1
    // Owned by the form through unique_ptr and built on the shared connection.
    m_rates = std::make_unique<bill::SqlBillRates>(SharedConnection());
    makeDataSets();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    layout->addWidget(PC, 1);
    buildListPage();
    buildBillPage();
    buildHandOverPage();
    xPodpDR = new QCheckBox(QStringLiteral("Data rachunku = data końca zlecenia"), this);
    xPodpDR->setObjectName(QStringLiteral("xPodpDR"));
    layout->addWidget(xPodpDR);
    // Connected only after the tabs exist, so currentChanged signals raised while tabs are added
    // never reach PCChange.
    connectGuarded(PC, &QTabWidget::currentChanged, this, [this] { PCChange(); });
}

TfZlecenia::~TfZlecenia() = default;

// Every data set is created through NewSharedDataSet with this form and the timeout of its kind:
// long for the lists, shorter for lookups.
void TfZlecenia::makeDataSets()
{
    auto dataSet = [this](const QString& name, const QString& sql, int timeout) {
        return NewSharedDataSet(this, name, sql, timeout);
    };
    // Filled by a stored procedure instead of SQL text. Changes are written to kdtZlecenia, with
    // rows found by UID.
    qWykaz = dataSet(QStringLiteral("qWykaz"), {}, ListTimeoutSeconds);
    qWykaz->setProcedure(QStringLiteral("pl_WykazZlecen;1"));
    qWykaz->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qWykaz->parameters().add(QStringLiteral("@UIDp"), data::FieldType::Guid);
    // Sized for 20 characters and filled with RestrictedLogin in RefreshList.
    qWykaz->parameters().add(QStringLiteral("@Uz"), data::FieldType::Text, 20);
    qWykaz->setUpdateTable(QStringLiteral("kdtZlecenia"));
    qWykaz->setKeyFields(QStringLiteral("UID"));
    // The five computed fields are declared with their types and text sizes. OgrDostep carries the
    // "V" mark that locked() and qWykazAfterScroll test.
    qWykaz->declareField(QStringLiteral("TypK"), data::FieldType::Text, 7, data::Computed);
    qWykaz->declareField(QStringLiteral("Osoba"), data::FieldType::Text, 145, data::Computed);
    qWykaz->declareField(QStringLiteral("Stanowisko"), data::FieldType::Text, 55, data::Computed);
    qWykaz->declareField(QStringLiteral("Rach"), data::FieldType::Text, 1, data::Computed);
    qWykaz->declareField(QStringLiteral("OgrDostep"), data::FieldType::Text, 1, data::Computed);
    // Keeps the person labels, the amount panel and the amount-type radio in step with the current
    // row, and fills in the defaults of a new row.
    qWykaz->afterScroll = [this](data::DataSet&) { qWykazAfterScroll(); };
    qWykaz->afterInsert = [this](data::DataSet&) { qWykazAfterInsert(); };

    qRachunki = dataSet(QStringLiteral("qRachunki"), {}, ListTimeoutSeconds);
    qRachunki->setProcedure(QStringLiteral("pl_ZlecenieRach;1"));
    qRachunki->parameters().add(QStringLiteral("@UIDz"), data::FieldType::Guid);
    qRachunki->setUpdateTable(QStringLiteral("kdtRachunki"));
    qRachunki->setKeyFields(QStringLiteral("UID"));
    qRachunki->declareField(QStringLiteral("Lista"), data::FieldType::Text, 18, data::Computed);
    qRachunki->declareField(QStringLiteral("Netto"), data::FieldType::Currency, 0, data::Computed);
    qRachunki->afterScroll = [this](data::DataSet&) { qRachunkiAfterScroll(); };
    qRachunki->afterInsert = [this](data::DataSet&) { qRachunkiAfterInsert(); };
    // The bill editor is asked to check the row only while one exists. Without one, nothing is
    // checked before the post.
    qRachunki->beforePost = [this](data::DataSet&) {
        if (m_bill)
            m_bill->CheckCanSave();
    };

    qUbezp = dataSet(QStringLiteral("qUbezp"),
                     QStringLiteral("SELECT * FROM kdtUbezpieczenia \r\nWHERE UID_tblPracownicy=:wUID\r\nORDER BY NrKolejny \r\n"),
                     LookupTimeoutSeconds);
    // Has no SQL of its own. It is the scratch query that the lookup and search methods set up
    // each time they use it.
    qPom = dataSet(QStringLiteral("qPom"), {}, LookupTimeoutSeconds);
    // Its wJK parameter is set in FormCreate before it is opened, as is the one of qKom.
    qJedn = dataSet(QStringLiteral("qJedn"),
                    UnitListSql(UnitList::Units, UnitCaption::With),
                    LookupTimeoutSeconds);
    qKom = dataSet(QStringLiteral("qKom"),
                   UnitListSql(UnitList::CostCentres, UnitCaption::With),
                   LookupTimeoutSeconds);
    qRZ = dataSet(QStringLiteral("qRZ"),
                  QStringLiteral("SELECT Napis=Symbol+' - '+Isnull(Nazwa,''),* FROM kdsRodzajeZatrudnienia\r\nORDER BY Symbol\r\n"),
                  LookupTimeoutSeconds);
    qSP = dataSet(QStringLiteral("qSP"),
                  QStringLiteral("SELECT Napis=convert(varchar(10),Symbol)+' - '+IsNull(Nazwa,''),* FROM kdsSystemyPlac\r\nORDER BY Symbol\r\n"),
                  LookupTimeoutSeconds);
    qTypZ = dataSet(QStringLiteral("qTypZ"),
                    QStringLiteral("SELECT Napis=convert(varchar(10),z.Symbol)+' - '+IsNull(z.Nazwa,''), z.*, p.Podatek\r\n"
                                   "FROM kdsTypyZlecen z \r\nLEFT OUTER JOIN kdsTypyPodatkow p ON z.TypPodatku=p.TypPodatku\r\n"
                                   "ORDER BY z.Symbol\r\n"),
                    LookupTimeoutSeconds);
    dsWykaz = new widgets::DataSource(qWykaz, this);
    dsRachunki = new widgets::DataSource(qRachunki, this);
}

// Creates a navigator for one data source. The edit panel starts disabled. editFocus is the widget
// handed to SetEditFocus.
TR27_DBNav* TfZlecenia::navigator(const QString& name, widgets::DataSource* source, QWidget* editFocus,
                                  QWidget* editEnable)
{
    auto* nav = new TR27_DBNav(this);
    nav->setObjectName(name);
    nav->SetEditFocus(editFocus);
    nav->SetEditPanel(editEnable);
    nav->SetDataSource(source);
    editEnable->setEnabled(false);
    return nav;
}

// --- the list page --------------------------------------------------------------------------

void TfZlecenia::buildListPage()
{
    // Ts0 must exist before buildContractEditor, because panEdit0 is parented to it. The editor
    // must exist before Nav0 is made, because Nav0 receives wNrZlec and panEdit0.
    Ts0 = new QWidget;
    Ts0->setObjectName(QStringLiteral("Ts0"));
    PC->addTab(Ts0, QStringLiteral("Wykaz zleceń"));
    auto* column = new QVBoxLayout(Ts0);
    column->setContentsMargins(2, 2, 2, 2);
    buildContractEditor();
    column->addWidget(panEdit0);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Szukaj:"), Ts0));
    xSzukaj = new QLineEdit(Ts0);
    xSzukaj->setObjectName(QStringLiteral("xSzukaj"));
    xSzukaj->setToolTip(QStringLiteral("Poaj numer ETO lub maskę OSOBY"));
    xSzukaj->setPlaceholderText(QStringLiteral("Poaj numer ETO lub maskę OSOBY"));
    xSzukaj->setMinimumWidth(260);
    searchRow->addWidget(xSzukaj);
    searchRow->addStretch(1);
    column->addLayout(searchRow);
    // Runs the search when editing finishes, that is, on Enter or when focus leaves the field.
    connectGuarded(xSzukaj, &QLineEdit::editingFinished, this, [this] { SearchPerson(); });

    using widgets::GridColumn;
    // Each column gives the field, the caption and the width, with an optional alignment.
    DBz = new widgets::DataGrid(dsWykaz, {
        GridColumn{"OgrDostep", "Ogr", 30, Qt::AlignHCenter},
        GridColumn{"NrZlec", "Nr zlec.", 55}.right(),
        GridColumn{"Rok", "Rok", 45}.right(),
        GridColumn{"DataZlec", "Data", 82},
        GridColumn{"TypZlecenia", "Typ", 35},
        GridColumn{"Tresc", "Treść", 220},
        GridColumn{"Osoba", "Osoba", 190},
        GridColumn{"Stanowisko", "Stanowisko", 130},
        GridColumn{"DataOd", "Data od", 82},
        GridColumn{"DataDo", "Data do", 82},
        GridColumn{"Rach", "Rach", 35, Qt::AlignHCenter},
        GridColumn{"Jedn", "Jedn.org.", 65},
        GridColumn{"Komorka", "Kom.kosztów", 75},
        GridColumn{"RodzajZatrudnienia", "Rodzaj zatrudnienia", 110},
        GridColumn{"SystemPlac", "System płac", 75}.right(),
    }, Ts0);
    DBz->setObjectName(QStringLiteral("DBz"));
    column->addWidget(DBz, 1);
    // Needs DBz to exist, because the menu is parented to it and attached to it.
    buildListMenu();

    // Nav0 puts focus on the contract number and has panEdit0 as its edit panel.
    Nav0 = navigator(QStringLiteral("Nav0"), dsWykaz, wNrZlec, panEdit0);
    Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& proceed) { Nav0BeforeClick(button, proceed); };
    Nav0->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) { Nav0AfterClick(button); };
    column->addWidget(Nav0);
}

void TfZlecenia::buildContractEditor()
{
    panEdit0 = new QWidget(Ts0);
    panEdit0->setObjectName(QStringLiteral("panEdit0"));
    auto* grid = new QGridLayout(panEdit0);
    grid->setContentsMargins(2, 2, 2, 2);
    // Each edit is bound to one field of the current contract in dsWykaz.
    auto edit = [&](const char* name, const char* field) {
        auto* e = new TR27_DBEdit(dsWykaz, QString::fromLatin1(field), panEdit0);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // Each lookup gets its own DataSource over its dictionary. It matches on Symbol, shows Symbol
    // and Nazwa, and writes the chosen symbol into the named field of the contract.
    auto lookup = [&](const char* name, data::DataSet* list, const char* field) {
        auto* source = new widgets::DataSource(list, this);
        auto* combo = new widgets::LookupCombo(source, QStringLiteral("Symbol"), QStringLiteral("Symbol;Nazwa"), panEdit0);
        combo->setObjectName(QString::fromLatin1(name));
        combo->bind(dsWykaz, QString::fromLatin1(field));
        return combo;
    };
    auto label = [&](const QString& text) { return new QLabel(text, panEdit0); };

    wNrZlec = edit("wNrZlec", "NrZlec");
    wRok = edit("wRok", "Rok");
    wDataZlec = edit("wDataZlec", "DataZlec");
    wTypZ = lookup("wTypZ", qTypZ, "TypZlecenia");
    wTresc = edit("wTresc", "Tresc");
    wDataOd = edit("wDataOd", "DataOd");
    wDataDo = edit("wDataDo", "DataDo");
    grid->addWidget(label(QStringLiteral(" Numer zlecenia")), 0, 0);
    grid->addWidget(wNrZlec, 0, 1);
    grid->addWidget(label(QStringLiteral("Rok")), 0, 2);
    grid->addWidget(wRok, 0, 3);
    grid->addWidget(label(QStringLiteral("Data zlecenia")), 0, 4);
    grid->addWidget(wDataZlec, 0, 5);
    grid->addWidget(label(QStringLiteral("Typ zlecenia")), 0, 6);
    grid->addWidget(wTypZ, 0, 7);
    grid->addWidget(label(QStringLiteral("Treść umowy")), 1, 0);
    grid->addWidget(wTresc, 1, 1, 1, 7);
    grid->addWidget(label(QStringLiteral(" Data umowy od")), 2, 0);
    grid->addWidget(wDataOd, 2, 1);
    grid->addWidget(label(QStringLiteral("do")), 2, 2);
    grid->addWidget(wDataDo, 2, 3);

    paKwota = new QWidget(panEdit0);
    paKwota->setObjectName(QStringLiteral("paKwota"));
    auto* amount = new QHBoxLayout(paKwota);
    amount->setContentsMargins(0, 0, 0, 0);
    amount->addWidget(new QLabel(QStringLiteral(" Kwota"), paKwota));
    wStawka = new TR27_DBEdit(dsWykaz, QStringLiteral("Kwota"), paKwota);
    wStawka->setDisplayFormat(QStringLiteral("### ### ##0.00"));
    wStawka->setObjectName(QStringLiteral("wStawka"));
    amount->addWidget(wStawka);
    // Item indexes 0 to 2 are the values stored in TypKwoty. The group is not bound to the data
    // set, so qWykazAfterScroll and qWykazAfterInsert set the index themselves.
    wTypK = new widgets::RadioGroup(QStringLiteral(" Typ kwoty "),
                                    {QStringLiteral("0 - całość"), QStringLiteral("1- miesiąc"), QStringLiteral("2 - godzina")},
                                    paKwota);
    wTypK->setObjectName(QStringLiteral("wTypK"));
    amount->addWidget(wTypK);
    grid->addWidget(paKwota, 2, 4, 1, 4);
    // A locked contract hides the amount; its place stays, so that nothing moves.
    QSizePolicy keepPlace = paKwota->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    paKwota->setSizePolicy(keepPlace);
    // The clicked index is written only when dsWykaz->edit() returns true.
    connectGuarded(wTypK, &widgets::RadioGroup::itemClicked, this, [this](int index) {
        if (dsWykaz->edit())
            qWykaz->field(QStringLiteral("TypKwoty")).setValue(index);
    });

    klPracownik = new QPushButton(QStringLiteral("&Szukaj"), panEdit0);
    klPracownik->setObjectName(QStringLiteral("klPracownik"));
    wOsoba = new QLabel(panEdit0);
    wOsoba->setObjectName(QStringLiteral("wOsoba"));
    wStanowisko = new QLabel(panEdit0);
    wStanowisko->setObjectName(QStringLiteral("wStanowisko"));
    grid->addWidget(label(QStringLiteral(" Zleceniobiorca")), 3, 0);
    grid->addWidget(klPracownik, 3, 1);
    grid->addWidget(wOsoba, 3, 2, 1, 3);
    grid->addWidget(wStanowisko, 3, 5, 1, 3);
    connectGuarded(klPracownik, &QPushButton::clicked, this, [this] { klPracownikClick(); });

    wJedn = lookup("wJedn", qJedn, "Jedn");
    wKomorka = lookup("wKomorka", qKom, "Komorka");
    wRZ = lookup("wRZ", qRZ, "RodzajZatrudnienia");
    wSP = lookup("wSP", qSP, "SystemPlac");
    grid->addWidget(label(QStringLiteral("Jedn.org.")), 4, 0);
    grid->addWidget(wJedn, 4, 1);
    grid->addWidget(label(QStringLiteral("Kom.kosztów")), 4, 2);
    grid->addWidget(wKomorka, 4, 3);
    grid->addWidget(label(QStringLiteral("Rodzaj zatrudnienia")), 4, 4);
    grid->addWidget(wRZ, 4, 5);
    grid->addWidget(label(QStringLiteral("System płac")), 4, 6);
    grid->addWidget(wSP, 4, 7);
    // Without a person the organisational choices wait for one.
    for (widgets::LookupCombo* combo : {wJedn, wKomorka, wRZ, wSP})
        combo->installEventFilter(this);
    wUwagi = new TR27_DBMemo(dsWykaz, QStringLiteral("Uwagi"), panEdit0);
    wUwagi->setObjectName(QStringLiteral("wUwagi"));
    // Three text lines high, plus both frame widths and 8 pixels of margin.
    wUwagi->setFixedHeight(wUwagi->fontMetrics().lineSpacing() * 3 + 2 * wUwagi->frameWidth() + 8);
    grid->addWidget(label(QStringLiteral("Uwagi")), 5, 0);
    grid->addWidget(wUwagi, 5, 1, 1, 7);
    grid->setColumnStretch(7, 1);
}

void TfZlecenia::buildListMenu()
{
    // The filter entries only set PersonFilter and reload the list; RefreshList keeps the current
    // contract where it can. Printing uses variant 0.
    contractMenu = new QMenu(DBz);
    contractMenu->setObjectName(QStringLiteral("PM"));
    showAllContracts = contractMenu->addAction(QStringLiteral("Wszystkie zlecenia"));
    showContractorsContracts = contractMenu->addAction(QStringLiteral("Tylko aktualnego zleceniobiorcy"));
    contractMenu->addSeparator();
    printContract = contractMenu->addAction(QStringLiteral("Wydruk"));
    showAllContracts->setObjectName(QStringLiteral("showAllContracts"));
    showContractorsContracts->setObjectName(QStringLiteral("showContractorsContracts"));
    printContract->setObjectName(QStringLiteral("printContract"));
    widgets::attachPopupMenu(DBz, contractMenu);
    connectGuarded(showAllContracts, &QAction::triggered, this, DBz, [this] {
        PersonFilter.clear();
        RefreshList();
    });
    connectGuarded(showContractorsContracts, &QAction::triggered, this, DBz, [this] {
        // With no row there is no person to filter by, so the list is left as it is.
        if (qWykaz->isEmpty())
            return;
        PersonFilter = qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString();
        RefreshList();
    });
    connectGuarded(printContract, &QAction::triggered, this, DBz, [this] { printRequest(0); });
}

// When focus enters one of the organisational combos while the current contract has no person and
// klPracownik is enabled, focus moves to klPracownik. The event is still passed on to the base
// class.
bool TfZlecenia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qWykaz->active() && !qWykaz->isEmpty()
        && qWykaz->field(QStringLiteral("UID_tblPracownicy")).isNull() && klPracownik->isEnabled())
        klPracownik->setFocus(Qt::OtherFocusReason);
    return TChildForm::eventFilter(watched, event);
}

// --- creating, showing and closing -------------------------------------------------------------

void TfZlecenia::FormCreate()
{
    // The prefix is the unit number followed by "_", for example "3_" for unit 3. readUnitSettings
    // must run before the read-only branch, which would otherwise have its health-cap and rounding
    // values overwritten.
    m_settingsPrefix = QString::number(CurrentJK).trimmed() + u'_';
    readUnitSettings();
    if (IsReadOnlyAction(QString::fromLatin1(ActionName))) {
        for (TR27_DBNav* nav : {Nav0, Nav1})
            nav->RemoveButtons(EditingButtons);
        m_healthCapOn = false;
        m_advanceRounding = 0;
    }
    qPom->close();
    // This unit and login's access row for this window. A true Z1 disables klLista.
    qPom->setCommandText(QStringLiteral("SELECT * FROM kdsOgrDostepF WHERE (JK=:wJK) AND (F='Zlecenia')AND (Uz=:wUz)"));
    qPom->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qPom->param(QStringLiteral("wUz")).setValue(LoginName);
    qPom->open();
    if (!qPom->isEmpty() && qPom->field(QStringLiteral("Z1")).asBoolean())
        klLista->setEnabled(false);
    qPom->close();
    // The dictionaries are opened before RefreshList, so the combos of the first row can show
    // their names.
    for (data::DataSet* unitList : {qJedn, qKom}) {
        unitList->param(QStringLiteral("wJK")).setValue(CurrentJK);
        unitList->open();
    }
    for (data::DataSet* dictionary : {qRZ, qSP, qTypZ})
        dictionary->open();
    RefreshList();
    // Goes through showPage, so PCChange ignores this change.
    showPage(Ts0);
    readWindowSettings();
}

// The picker kind, and the health cap and the rounding of the advance (used by
// the bills only where they can be edited).
void TfZlecenia::readUnitSettings()
{
    // The values are left as they were when the unit has no parameter row.
    qPom->close();
    qPom->setCommandText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=:wJK"));
    qPom->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qPom->open();
    if (!qPom->isEmpty()) {
        PersonPickerKind = qPom->field(QStringLiteral("ZleceniaP")).asInteger();
        m_healthCapOn = qPom->field(QStringLiteral("ZmZdr")).asBoolean();
        m_advanceRounding = qPom->field(QStringLiteral("ZaokrPod")).asInteger();
    }
    qPom->close();
}

void TfZlecenia::readWindowSettings()
{
    // A missing setting reads as an empty string.
    auto read = [this](const char* suffix) {
        const QString value = ReadSetting(SettingsSection, m_settingsPrefix + QLatin1String(suffix));
        return value == SettingMissing ? QString() : value;
    };
    DefaultPayComponent = read("Skl");
    DefaultTransferComponent = read("SklP");
    // Checked only when the stored text is exactly "1".
    xPodpDR->setChecked(read("PodpDR") == QLatin1String("1"));
}

void TfZlecenia::FormClose()
{
    // An empty value deletes its key, so the next read finds SettingMissing and again gets an
    // empty string. PodpDR is always written, as "1" or "0".
    auto keep = [this](const char* suffix, const QString& value) {
        const QString name = m_settingsPrefix + QLatin1String(suffix);
        if (value.isEmpty())
            DeleteSetting(SettingsSection, name);
        else
            WriteSetting(SettingsSection, name, value);
    };
    keep("Skl", DefaultPayComponent);
    keep("SklP", DefaultTransferComponent);
    WriteSetting(SettingsSection, m_settingsPrefix + QStringLiteral("PodpDR"),
                 xPodpDR->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// --- the list -----------------------------------------------------------------------------------

QString TfZlecenia::currentUid() const
{
    // Empty when the list is closed or empty or reading fails, because errors are swallowed. The
    // result remembers a row across a reload and identifies the contract that asked a picker.
    QString uid;
    ignoringErrors([&] {
        if (qWykaz->active() && !qWykaz->isEmpty())
            uid = qWykaz->field(QStringLiteral("UID")).asString();
    });
    return uid;
}

// A contract counts as locked only while it is being browsed, so a row already in edit is never
// refused here.
bool TfZlecenia::locked() const
{
    return qWykaz->active() && !qWykaz->isEmpty() && qWykaz->state() == data::DataSet::State::Browse
           && qWykaz->field(QStringLiteral("OgrDostep")).asString() == QLatin1String("V");
}

void TfZlecenia::RefreshList()
{
    // Taken before close, because closing loses the current row.
    const QString uid = currentUid();
    qWykaz->close();
    qWykaz->param(QStringLiteral("@JK")).setValue(CurrentJK);
    // An empty filter is passed as a null value rather than an empty string.
    qWykaz->param(QStringLiteral("@UIDp")).setValue(PersonFilter.isEmpty() ? QVariant() : QVariant(PersonFilter));
    qWykaz->param(QStringLiteral("@Uz")).setValue(RestrictedLogin);
    qWykaz->open();
    // Goes back to the same contract when it is still listed, otherwise to the first row.
    if (!uid.isEmpty())
        LocateOrFirst(*qWykaz, QStringLiteral("UID"), uid);
    // Called explicitly after the reload and the locate, so the labels and the amount panel match
    // the row that is now current.
    qWykazAfterScroll();
}

// False when the list is closed or the UID is not in it, for example because the person filter
// hides it.
bool TfZlecenia::ShowContract(const QString& uid)
{
    return qWykaz->active() && qWykaz->locate(QStringLiteral("UID"), uid);
}

bool TfZlecenia::ShowBill(const QString& uid)
{
    return qRachunki->active() && qRachunki->locate(QStringLiteral("UID"), uid);
}

void TfZlecenia::qWykazAfterScroll()
{
    // With no row the labels are cleared, the amount panel stays visible and index -1 clears the
    // radio choice.
    const bool hasRow = qWykaz->active() && !qWykaz->isEmpty();
    wOsoba->setText(hasRow ? qWykaz->field(QStringLiteral("Osoba")).asString() : QString());
    wStanowisko->setText(hasRow ? qWykaz->field(QStringLiteral("Stanowisko")).asString() : QString());
    const bool isLocked = hasRow && qWykaz->field(QStringLiteral("OgrDostep")).asString() == QLatin1String("V");
    paKwota->setVisible(!isLocked);
    wTypK->setItemIndex(hasRow ? qWykaz->field(QStringLiteral("TypKwoty")).asInteger() : -1);
}

// A new row gets a fresh GUID, the unit, today at midnight, the current year and amount type 0.
// The radio is set to match because it is unbound.
void TfZlecenia::qWykazAfterInsert()
{
    const QDate today = QDate::currentDate();
    qWykaz->field(QStringLiteral("UID")).setValue(contracts::NewGuidText());
    qWykaz->field(QStringLiteral("JK")).setValue(CurrentJK);
    qWykaz->field(QStringLiteral("DataZlec")).setValue(today.startOfDay());
    qWykaz->field(QStringLiteral("Rok")).setValue(today.year());
    qWykaz->field(QStringLiteral("TypKwoty")).setValue(QVariant(0));
    wTypK->setItemIndex(0);
    // If the highest number this year is 41, the new contract gets 42. A failed lookup is
    // swallowed and leaves the number untouched.
    ignoringErrors([&] { qWykaz->field(QStringLiteral("NrZlec")).setValue(highestContractNumber(today.year()) + 1); });
}

// The highest number of the unit's contracts of the year, 0 when there is none.
int TfZlecenia::highestContractNumber(int year)
{
    return LookUpValue(*qPom, HighestNumberSql, {{QStringLiteral("wJK"), CurrentJK}, {QStringLiteral("wRok"), year}},
                       QStringLiteral("NrZlec"))
        .toInt();
}

// --- the navigator of the contracts -----------------------------------------------------------------

void TfZlecenia::Nav0BeforeClick(TR27NavBtn button, bool& proceed)
{
    // Locked contracts refuse every button except Add and Exit.
    if (button != navbADD && button != navbEXIT && locked()) {
        proceed = false;
        return;
    }
    switch (button) {
    case navbADD:
        AddingContract = true;
        wOsoba->clear();
        wStanowisko->clear();
        // A new row cannot be locked, so the amount panel is shown even if the previous row hid
        // it.
        paKwota->show();
        break;
    case navbDELETE:
        // Found before the delete, while the row's year and number can still be read.
        ReturnToUid = contractBefore();
        break;
    case navbUPDATE:
        ReturnToUid.clear();
        saveContract();
        proceed = false; // saved here: the navigator's own Save would cancel a row that failed
        // The navigator's own click was cancelled, so its after-click step is run by hand.
        Nav0AfterClick(navbUPDATE);
        break;
    default:
        ReturnToUid.clear();
        break;
    }
}

// Acts only after Save, Cancel or Delete. A saved or cancelled new contract moves the list to its
// first row.
void TfZlecenia::Nav0AfterClick(TR27NavBtn button)
{
    if (button != navbUPDATE && button != navbCANCEL && button != navbDELETE)
        return;
    if ((button == navbUPDATE || button == navbCANCEL) && AddingContract) {
        AddingContract = false;
        qWykaz->first();
    }
    // After a delete the list goes to the contract found by contractBefore. When there is none, or
    // it is no longer listed, it goes to the last row.
    if (button == navbDELETE && !ReturnToUid.isEmpty()) {
        if (!ShowContract(ReturnToUid))
            qWykaz->last();
        ReturnToUid.clear();
    }
    qWykazAfterScroll();
}

// A new contract takes the next free number of its year when its own is taken:
// checked before the save, and again when the save meets a number that another
// user has stored in the meantime. The user is told of the new number.
void TfZlecenia::saveContract()
{
    // A row that is only being browsed has nothing to save.
    if (qWykaz->state() == data::DataSet::State::Browse)
        return;
    // Taken before any renumbering, so the user can be told when the stored number differs.
    const int typed = qWykaz->field(QStringLiteral("NrZlec")).asInteger();
    contracts::SaveAndReopen(*qWykaz, QStringLiteral("UID"), [this] {
        // For example, the user typed 12 and the highest is 15, so the row is renumbered to 16
        // before the post. If the post then fails because another user has just stored 16, the
        // highest is now 16, so the row takes 17 and tries again.
        for (;;) {
            if (AddingContract)
                ignoringErrors([this] { renumberNewContract(); });
            try {
                qWykaz->post();
                return;
            } catch (const data::DatabaseError& error) {
                // Errors other than a duplicate key, and any error while editing an existing
                // contract, are passed on unchanged.
                if (!AddingContract || !isDuplicateKey(error))
                    throw;
                const int taken = qWykaz->field(QStringLiteral("NrZlec")).asInteger();
                qWykaz->field(QStringLiteral("NrZlec")).setValue(highestContractNumber(qWykaz->field(QStringLiteral("Rok")).asInteger()) + 1);
                // If the highest number has not moved past the taken one, for example because the
                // clash is not on the number, retrying would repeat forever, so the error is
                // passed on.
                if (qWykaz->field(QStringLiteral("NrZlec")).asInteger() <= taken)
                    throw;
            }
        }
    });
    const int stored = qWykaz->field(QStringLiteral("NrZlec")).asInteger();
    // Only new contracts are renumbered, so edits of existing contracts never show this dialog.
    if (stored != typed)
        ShowDialog(QStringLiteral(" U W A G A !!!"),
                   QStringLiteral("\r\nNumer zlecenia %1 jest już zajęty.\r\nZlecenie zapisano pod numerem %2.").arg(typed).arg(stored),
                   2, true);
}

void TfZlecenia::renumberNewContract()
{
    // Changes the number only when it is not already above the highest. Typed 20 with a highest of
    // 15 stays 20; typed 12 becomes 16.
    const int highest = highestContractNumber(qWykaz->field(QStringLiteral("Rok")).asInteger());
    if (highest >= qWykaz->field(QStringLiteral("NrZlec")).asInteger())
        qWykaz->field(QStringLiteral("NrZlec")).setValue(highest + 1);
}

// The contract just before the current one in (year, number) order, with the
// person filter; empty when there is none.
QString TfZlecenia::contractBefore()
{
    // For a current contract of year Y and number 5, this matches numbers below 5 in year Y and
    // any number in earlier years, highest first.
    QString sql = QStringLiteral("SELECT TOP 1 UID FROM kdtZlecenia o WHERE (JK=:wJK)"
                                 "AND ((Rok<:wRok) OR ((Rok=:wRok AND (NrZlec<:wNr))))");
    if (!PersonFilter.isEmpty())
        sql += QStringLiteral(" AND (UID_tblPracownicy=:wUIDp)");
    sql += QStringLiteral(" ORDER BY Rok DESC, NrZlec DESC");
    QVariantMap parameters{{QStringLiteral("wJK"), CurrentJK},
                           {QStringLiteral("wRok"), qWykaz->field(QStringLiteral("Rok")).asInteger()},
                           {QStringLiteral("wNr"), qWykaz->field(QStringLiteral("NrZlec")).asInteger()}};
    if (!PersonFilter.isEmpty())
        parameters.insert(QStringLiteral("wUIDp"), PersonFilter);
    // The person condition and its parameter are added together, so the SQL and the parameters
    // always match.
    return LookUpText(*qPom, sql, parameters, QStringLiteral("UID"));
}

// --- person choice ---------------------------------------------------------------------------------

void TfZlecenia::klPracownikClick()
{
    // Remembers which contract asked, because the picker's answer arrives later through the routes
    // registered in RegisterZlecenia. Picker kind 1 opens TfWyborOsobSt; any other value opens
    // TfWyborOsob.
    m_pickerTargetUid = currentUid();
    if (PersonPickerKind == 1)
        OpenPersonPicker<TfWyborOsobSt>(FormName);
    else
        OpenPersonPicker<TfWyborOsob>(FormName);
}

// The contract that asked for a person is still the one being edited.
bool TfZlecenia::pickerTargetStands() const
{
    // An answer is dropped if the list has left edit state or another contract has become current.
    return !m_pickerTargetUid.isEmpty() && qWykaz->active() && qWykaz->state() != data::DataSet::State::Browse
           && currentUid() == m_pickerTargetUid;
}

void TfZlecenia::PersonPicked(const PickedPerson& person)
{
    if (!pickerTargetStands())
        return;
    const QString former = qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString();
    qWykaz->field(QStringLiteral("UID_tblPracownicy")).setValue(person.UID);
    // Empty unit and cost-centre codes are stored as NULL.
    qWykaz->field(QStringLiteral("Jedn")).setValue(person.Jedn.isEmpty() ? QVariant() : QVariant(person.Jedn));
    qWykaz->field(QStringLiteral("Komorka")).setValue(person.Komorka.isEmpty() ? QVariant() : QVariant(person.Komorka));
    wOsoba->setText(person.PersonText());
    wStanowisko->setText(person.Stanowisko);
    // A change counts only when there was a former person with a different UID, compared without
    // case. Picking the first person for a new contract is not a change.
    const bool personChanged = !former.isEmpty() && former.compare(person.UID, Qt::CaseInsensitive) != 0;
    ignoringErrors([&] { copyFirstPosition(person.UID, personChanged); });
}

// The kind of employment and the pay system of the person's first position, its
// latest period. A person without a position has none: what the contract held
// for the former person goes, so that it is not saved for the new one unseen.
void TfZlecenia::copyFirstPosition(const QString& person, bool personChanged)
{
    qPom->close();
    // The position with the lowest number and, within it, the latest start date.
    qPom->setCommandText(QStringLiteral("SELECT TOP 1 * FROM kdtStanowiska WHERE (UID_tblPracownicy=:wUID) ORDER BY Nr,DataOd DESC"));
    qPom->param(QStringLiteral("wUID")).setValue(person);
    qPom->open();
    // Both fields are copied from the position. With no position they are cleared only after a
    // change of person, so values typed for a first pick stay.
    for (const QString& field : {QStringLiteral("RodzajZatrudnienia"), QStringLiteral("SystemPlac")}) {
        if (!qPom->isEmpty())
            qWykaz->field(field).setValue(qPom->field(field).value());
        else if (personChanged)
            qWykaz->field(field).clear();
    }
    qPom->close();
}

// Every organisational field and the position number come straight from the chosen position. Empty
// texts become NULL.
void TfZlecenia::PositionPicked(const PickedPosition& position)
{
    if (!pickerTargetStands())
        return;
    auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    qWykaz->field(QStringLiteral("UID_tblPracownicy")).setValue(position.UID);
    qWykaz->field(QStringLiteral("Jedn")).setValue(orNull(position.Jedn));
    qWykaz->field(QStringLiteral("Komorka")).setValue(orNull(position.Komorka));
    qWykaz->field(QStringLiteral("RodzajZatrudnienia")).setValue(orNull(position.RodzajZatrudnienia));
    qWykaz->field(QStringLiteral("SystemPlac")).setValue(orNull(position.SystemPlac));
    qWykaz->field(QStringLiteral("NrStanowiska")).setValue(position.Nr);
    wOsoba->setText(position.PersonText());
    wStanowisko->setText(position.Stanowisko);
}

// The contract date, or today when that date is empty, invalid or cannot be read.
QDate TfZlecenia::PickerDay() const
{
    QDate day;
    ignoringErrors([&] { day = qWykaz->field(QStringLiteral("DataZlec")).asDate(); });
    return day.isValid() ? day : QDate::currentDate();
}

// --- search ------------------------------------------------------------------------------------------

void TfZlecenia::SearchPerson()
{
    // An empty text searches nothing, but focus still returns to the grid.
    const QString text = xSzukaj->text().trimmed();
    if (!text.isEmpty()) {
        const QString remembered = currentUid();
        ignoringErrors([&] {
            const QString found = searchContract(text);
            // A found contract that cannot be shown, or a failed search, returns the list to the
            // remembered contract or else to the first row. No match leaves the list where it is.
            if (found.isEmpty() || ShowContract(found))
                return;
            // filtered out or locked out by the server
            if (remembered.isEmpty() || !ShowContract(remembered))
                qWykaz->first();
        });
    }
    DBz->setFocus(Qt::OtherFocusReason);
}

// The newest contract of the person with the personnel number, or whose name
// matches the mask (retried once with "%" appended); empty when none.
QString TfZlecenia::searchContract(const QString& text)
{
    // The callback builds either the personnel-number condition or the name-mask condition, and
    // names its parameter to match.
    return SearchPersonByNumberOrMask(text, [this](PersonSearchKey key, const QVariant& value) {
        const bool byNumber = key == PersonSearchKey::Number;
        const QString condition = byNumber ? QStringLiteral("(p.NrEto=:wNr)")
                                           : QStringLiteral("(") + PersonNameExpression + QStringLiteral(" LIKE :wMaska)");
        return LookUpText(*qPom, SearchSelect + condition + SearchOrder,
                          {{QStringLiteral("wJK"), CurrentJK},
                           {byNumber ? QStringLiteral("wNr") : QStringLiteral("wMaska"), value}},
                          QStringLiteral("UID"));
    });
}

// --- pages and print requests ----------------------------------------------------------------------

void TfZlecenia::showPage(QWidget* page)
{
    // The previous flag is restored instead of cleared, so a nested call does not end an outer one
    // early. A showPage made inside PCChange sends its signal back into PCChange, which returns at
    // once.
    const bool wasChanging = m_changingPage;
    m_changingPage = true;
    PC->setCurrentWidget(page);
    m_changingPage = wasChanging;
}

void TfZlecenia::PCChange()
{
    if (m_changingPage)
        return;
    const auto editing = [](data::DataSet* ds) { return ds->active() && ds->state() != data::DataSet::State::Browse; };
    // With no contract, or with the contract being edited or locked, the bill editor is dropped
    // and the list page is forced.
    if (!qWykaz->active() || qWykaz->isEmpty() || editing(qWykaz) || locked()) {
        m_bill.reset();
        showPage(Ts0);
        return;
    }
    // An unfinished bill or hand-over keeps its own page, whatever tab was clicked.
    if (editing(qRachunki)) {
        showPage(Ts1);
        return;
    }
    if (panLista->IsEditing()) {
        showPage(Ts2);
        return;
    }
    // Moving to the bills page loads the bills. Moving anywhere else drops the bill editor, and
    // the hand-over page is prepared when it is the target.
    if (PC->currentWidget() == Ts1) {
        openBills();
        return;
    }
    m_bill.reset();
    if (PC->currentWidget() == Ts2)
        prepareHandOver();
}

// Empty when there is no contract row. The number is "NrZlec/Rok", for example 42 and year Y give
// "42/Y". Bill data is added only for variant 1 when a bill row exists.
std::optional<TfZlecenia::PrintedContract> TfZlecenia::ContractToPrint() const
{
    const auto hasRow = [](const data::DataSet* rows) { return rows->active() && !rows->isEmpty(); };
    if (!hasRow(qWykaz))
        return std::nullopt;
    PrintedContract contract;
    contract.uid = qWykaz->field(QStringLiteral("UID")).asString();
    contract.number = qWykaz->field(QStringLiteral("NrZlec")).asString() + u'/' + qWykaz->field(QStringLiteral("Rok")).asString();
    contract.date = qWykaz->field(QStringLiteral("DataZlec")).asDate();
    if (PrintVariant == 1 && hasRow(qRachunki)) {
        contract.billUid = qRachunki->field(QStringLiteral("UID")).asString();
        contract.billDate = qRachunki->field(QStringLiteral("DataRach")).asDate();
    }
    return contract;
}

// Variant 0 is refused on a locked contract. The variant is stored for ContractToPrint, which runs
// later, and then the main window's summaries are opened with the contract report when that window
// is found.
void TfZlecenia::printRequest(int variant)
{
    if (variant == 0 && locked())
        return;
    PrintVariant = variant;
    if (auto* main = FindForm<TfGlowny>())
        main->OpenSummaries(ContractReport);
}

// --- registration ------------------------------------------------------------------------------------

void RegisterZlecenia()
{
    // Registers the window under its action. The picker routes are keyed by FormName, so each
    // answer reaches PersonPicked, PositionPicked or PickerDay of the open contracts window.
    RegisterWindow<TfZlecenia>(FormName, {QString::fromLatin1(ActionName)});
    RegisterPersonPickedRoute(FormName, [](const PickedPerson& person) { CheckedForm<TfZlecenia>()->PersonPicked(person); });
    RegisterPositionPickedRoute(FormName,
                                [](const PickedPosition& position) { CheckedForm<TfZlecenia>()->PositionPicked(position); });
    RegisterPickerDayRoute(FormName, [] { return CheckedForm<TfZlecenia>()->PickerDay(); });
}
