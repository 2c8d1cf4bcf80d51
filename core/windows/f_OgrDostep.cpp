/*
 * Builds a three-tab window over four data sets. The first tab reads and writes the unit's
 * OgrDostep switch in kdsParametry through qPar. The second edits each user's mask rows of
 * kdsOgrDostep through qAlg. The third edits each user's tab-block rows of kdsOgrDostepF through
 * qAlg1, one form at a time. The constructor only builds the data sets, widgets and hooks, so
 * FormCreate must run afterwards to bind the queries to CurrentJK and open them. Each change of
 * the form combo relabels and shows or hides the check boxes and reopens qAlg1 for that form;
 * m_formIndex remembers the form whose captions are shown.
 */
#include "core/windows/f_OgrDostep.h"

#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/text_routines.h"
#include "core/work_database.h"
#include "core/wheel_rule.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "core/u_SysExceptions.h"
#include "core/unit_lookups.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {

// Checked in FormCreate: when this action is read-only, saving is disabled and both navigators
// lose their editing buttons.
const char* const ActionName = "OgrDostep";

// The form names of the tab blocks by the index of `wFormularz`.
const char* const BlockForms[] = {"Pracownicy", "CzasyPracy", "Zlecenia"};

// Captions of b1 to b4 per form; b5 to b13 keep theirs.
const char* const FirstCaptions[][4] = {
    {"1.Dane podst.", "2.Adresy", "3.Ubezp.", "4.Stanowiska"},
    {"1.Czas pracy", "2.Absencje", "3.Wymiary", "4.Kalendarz"},
    {"Lista płac", "", "", ""},
};
// Used only when the boxes are built, for b5 to b13; the fourteenth box gets "E.PPK" instead.
const char* const LaterCaptions[] = {"5.Płace",  "6.Podatki", "7.Uprawnienia",      "8.Badania",     "9.Dzieci",
                                     "A.Historia", "B.Uwagi", "C.Podział stanowisk", "D.Wykształcenie"};
// How many of b1 to b13 each form shows.
const int VisibleBoxes[] = {13, 4, 1};

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

TfOgrDostep::TfOgrDostep()
{
    setObjectName(QStringLiteral("fOgrDostep"));
    resize(660, 470);
    new TWheelRule(this); // ApplicationEvents1

    auto dataSet = [this](const QString& name, const QString& sql, int timeout) {
        return NewSharedDataSet(this, name, sql, timeout);
    };
    // qPar is opened and closed on demand by ensureSettingsRow and ZapiszBtnClick; the update
    // table and the JK key let post write the switch back to the unit's row.
    qPar = dataSet(QStringLiteral("qPar"), QStringLiteral("SELECT * FROM kdsParametry \r\nWHERE JK=:wJK"), 300);
    qPar->setUpdateTable(QStringLiteral("kdsParametry"));
    qPar->setKeyFields(QStringLiteral("JK"));
    // qJedn and qKom feed the two lookup combos; FormCreate sets their wJK parameter before
    // opening them.
    qJedn = dataSet(QStringLiteral("qJedn"),
                    UnitListSql(UnitList::Units), 300);
    qKom = dataSet(QStringLiteral("qKom"),
                   UnitListSql(UnitList::CostCentres), 300);
    qAlg = dataSet(QStringLiteral("qAlg"), QStringLiteral("SELECT *  FROM kdsOgrDostep\r\nWHERE (JK=:wJK) \r\nORDER BY Uz,ID"),
                   600);
    qAlg->setUpdateTable(QStringLiteral("kdsOgrDostep"));
    qAlg->setKeyFields(QStringLiteral("ID"));
    qAlg1 = dataSet(QStringLiteral("qAlg1"),
                    QStringLiteral("SELECT *  FROM kdsOgrDostepF\r\nWHERE (JK=:wJK)  AND (F=:wF)\r\nORDER BY Uz,ID"), 600);
    // wF is declared here with its type and size; openBlocks fills it with a BlockForms name.
    qAlg1->parameters().add(QStringLiteral("wF"), data::FieldType::Text, 50);
    qAlg1->setUpdateTable(QStringLiteral("kdsOgrDostepF"));
    qAlg1->setKeyFields(QStringLiteral("ID"));

    dsJedn = new widgets::DataSource(qJedn, this);
    dsKom = new widgets::DataSource(qKom, this);
    dsAlg = new widgets::DataSource(qAlg, this);
    dsAlg1 = new widgets::DataSource(qAlg1, this);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PC);
    buildAccessTab();
    buildUsersTab();
    buildTabBlocksTab();

    // New mask rows belong to the unit the window was opened for.
    qAlg->afterInsert = [](data::DataSet& ds) { ds.field(QStringLiteral("JK")).setValue(CurrentJK); };
    // The masks follow what the edits show even when the row is saved with the
    // focus still in one of them (a keyboard shortcut leaves no edit).
    qAlg->beforePost = [this](data::DataSet&) { deriveMasks(); };
    // A new block row takes the unit, the form picked in the combo and unticked boxes Z1 to Z13;
    // any index other than 1 or 2, such as -1 with no item chosen, falls back to Pracownicy.
    qAlg1->afterInsert = [this](data::DataSet& ds) {
        ds.field(QStringLiteral("JK")).setValue(CurrentJK);
        const int index = wFormularz->currentIndex();
        ds.field(QStringLiteral("F")).setValue(QString::fromLatin1(BlockForms[index == 2 ? 2 : index == 1 ? 1 : 0]));
        for (int i = 1; i <= 13; ++i)
            ds.field(QStringLiteral("Z%1").arg(i)).setValue(false);
    };
    // Pairs with Nav1's OnBeforeClick, which locks the combo while a row is added, edited or
    // deleted, so qAlg1's form filter cannot change under an open edit.
    qAlg1->afterPost = [this](data::DataSet&) { wFormularz->setEnabled(true); };
    qAlg1->afterDelete = [this](data::DataSet&) { wFormularz->setEnabled(true); };
}

TfOgrDostep::~TfOgrDostep() = default;

// Builds a navigator whose Polish captions and hints are given as Key=Text pairs; editFocus
// becomes its focus widget and editEnable its edit panel.
TR27_DBNav* TfOgrDostep::navigator(const QString& name, widgets::DataSource* source, QWidget* editFocus,
                                   QWidget* editEnable)
{
    auto* nav = new TR27_DBNav(this);
    nav->setObjectName(name);
    nav->SetButtonLabels({"Add=&Dodaj", "Update=&Zapisz", "Cancel=&Porzuć", "Delete=&Usuń", "Exit=&Zakończ",
                          "Edit=P&opraw", "Add_hint=Dodaj nową pozycję", "Update_hint=Zapisz zmiany",
                          "Cancel_hint=Porzuć zmiany", "Edit_hint=Popraw bieżącą pozycję",
                          "Delete_hint=Usuń bieżącą pozycję", "Exit_hint=Zamknij okno",
                          "Prev_hint=Poprzednia pozycja  (ALT + strzałka LEWO)",
                          "Next_hint=Następna pozycja  (ALT + strzałka PRAWO)",
                          "First_hint=Pierwsza pozycja (ALT + strzałka GÓRA)",
                          "Last_hint=Ostatnia pozycja  (ALT + strzałka DÓŁ)"});
    nav->SetEditFocus(editFocus);
    nav->SetEditPanel(editEnable);
    nav->DoRefresh = true;
    nav->SetDataSource(source);
    editEnable->setEnabled(false);
    return nav;
}

// Radio ids 0 and 1 stand for OgrDostep false and true. ensureSettingsRow checks the one that
// matches the stored switch, ZapiszBtnClick writes the checked one back, and Koniec closes without
// saving.
void TfOgrDostep::buildAccessTab()
{
    Ts1 = new QWidget;
    Ts1->setObjectName(QStringLiteral("Ts1"));
    PC->addTab(Ts1, QStringLiteral("Jaki dostęp"));
    auto* column = new QVBoxLayout(Ts1);
    auto* warning = label(QStringLiteral("Uwaga !!!"), Ts1);
    warning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    column->addWidget(warning);
    column->addWidget(label(QStringLiteral("Użytkownik, który ma uprawnienia ADMINISTRATORA ma zawsze pełny dostęp"), Ts1));

    xJaki = new QGroupBox(QStringLiteral(" Jaki dostęp "), Ts1);
    xJaki->setObjectName(QStringLiteral("xJaki"));
    xJakiItems = new QButtonGroup(xJaki);
    auto* items = new QVBoxLayout(xJaki);
    const QString texts[] = {QStringLiteral("0 - pełny dostęp do danych pracowników "),
                             QStringLiteral("1 - ograniczony dostęp do danych pracowników ")};
    // Each button's id equals its index, which xJakiItems->button(item) and checkedId() rely on.
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(texts[i], xJaki);
        xJakiItems->addButton(item, i);
        items->addWidget(item);
    }
    column->addWidget(xJaki);

    auto* buttons = new QHBoxLayout;
    ZapiszBtn = new QPushButton(QStringLiteral("&Zapisz"), Ts1);
    ZapiszBtn->setObjectName(QStringLiteral("ZapiszBtn"));
    AnulujBtn = new QPushButton(QStringLiteral("&Koniec"), Ts1);
    AnulujBtn->setObjectName(QStringLiteral("AnulujBtn"));
    buttons->addWidget(ZapiszBtn);
    buttons->addWidget(AnulujBtn);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
    connectGuarded(ZapiszBtn, &QPushButton::clicked, this, [this] { ZapiszBtnClick(); });
    connectGuarded(AnulujBtn, &QPushButton::clicked, this, [this] { close(); });
}

void TfOgrDostep::buildUsersTab()
{
    Ts2 = new QWidget;
    Ts2->setObjectName(QStringLiteral("Ts2"));
    PC->addTab(Ts2, QStringLiteral("Opis dostęp do danych pracowników "));
    auto* column = new QVBoxLayout(Ts2);

    panEdit = new QWidget(Ts2);
    panEdit->setObjectName(QStringLiteral("panEdit"));
    auto* grid = new QGridLayout(panEdit);
    grid->addWidget(label(QStringLiteral("Uwaga!!!    Pole puste - oznacza dostęp do wszystkiego"), panEdit), 0, 0, 1, 3);
    // Captures grid and panEdit by reference, so it may only be called while this function runs.
    auto edit = [&](const char* name, const char* field, const QString& caption, int row) {
        auto* e = new widgets::BoundEdit(dsAlg, QString::fromLatin1(field), panEdit);
        e->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label(caption, panEdit), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    wUz = edit("wUz", "Uz", QStringLiteral("  Login użytkownika"), 1);
    wJedn = edit("wJedn", "Jedn", QStringLiteral("  Jednostka (maska)"), 2);
    wKom = edit("wKom", "Komorka", QStringLiteral("  Komórka (maska)"), 3);
    wLista = edit("wLista", "Lista", QStringLiteral("  Numer listy płac"), 4);
    // Lookups of the unit's organisational units and cost centres; picking one fills the mask
    // field next to it.
    xJedn = new widgets::LookupCombo(dsJedn, QStringLiteral("Symbol"), QStringLiteral("Symbol;Nazwa"), panEdit);
    xJedn->setObjectName(QStringLiteral("xJedn"));
    xKom = new widgets::LookupCombo(dsKom, QStringLiteral("Symbol"), QStringLiteral("Symbol;Nazwa"), panEdit);
    xKom->setObjectName(QStringLiteral("xKom"));
    grid->addWidget(xJedn, 2, 2);
    grid->addWidget(xKom, 3, 2);
    grid->addWidget(label(QStringLiteral("Ma zastosownie przy wyborze ograniczonego dostępu do danych na poprzedniej zakładce"),
                          panEdit),
                    5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(panEdit);

    DBa = new widgets::DataGrid(dsAlg, {
        {"Uz", "Login użytkownika", 140},
        {"Jedn", "Jednostka  org.", 100},
        {"Komorka", "Komórka kosztów", 90},
        widgets::GridColumn{"Lista", "Numer listy płac", 90}.right(),
    }, Ts2);
    DBa->setObjectName(QStringLiteral("DBa"));
    column->addWidget(DBa, 1);
    Nav0 = navigator(QStringLiteral("Nav0"), dsAlg, wUz, panEdit);
    column->addWidget(Nav0);

    // The chosen symbol goes unchanged into both the mask field and its SQL column; on post,
    // deriveMasks recomputes J1 or K1 from the mask field anyway.
    auto setFromLookup = [this](widgets::LookupCombo* lookup, const char* field, const char* sqlField) {
        connectGuarded(lookup, &widgets::LookupCombo::keyChosen, this, [this, field, sqlField](const QVariant& key) {
            qAlg->field(QString::fromLatin1(field)).setValue(key);
            qAlg->field(QString::fromLatin1(sqlField)).setValue(key);
        });
    };
    setFromLookup(xJedn, "Jedn", "J1");
    setFromLookup(xKom, "Komorka", "K1");
    // The step runs only while dsAlg is editing, so leaving an edit while just browsing writes
    // nothing.
    auto onExit = [this](widgets::BoundEdit* edit, std::function<void()> step) {
        connectGuarded(edit, &widgets::BoundEdit::exited, this, [this, step = std::move(step)] {
            if (dsAlg->isEditing())
                step();
        });
    };
    // J1 and K1 hold the SQL form of the masks; an empty mask becomes "%" and so matches every
    // unit or cost centre.
    onExit(wJedn, [this] { qAlg->field(QStringLiteral("J1")).setValue(MaskToSql(wJedn->text())); });
    onExit(wKom, [this] { qAlg->field(QStringLiteral("K1")).setValue(MaskToSql(wKom->text())); });
    // An empty list number clears L1; otherwise L1 copies the stored Lista value rather than the
    // edit's text.
    onExit(wLista, [this] {
        data::Field l1 = qAlg->field(QStringLiteral("L1"));
        if (wLista->text().isEmpty())
            l1.clear();
        else
            l1.setValue(qAlg->field(QStringLiteral("Lista")).value());
    });
}

void TfOgrDostep::buildTabBlocksTab()
{
    Ts3 = new QWidget;
    Ts3->setObjectName(QStringLiteral("Ts3"));
    PC->addTab(Ts3, QStringLiteral("Blokada dostępu do zakładek formularzy"));
    auto* column = new QVBoxLayout(Ts3);

    auto* formPanel = new QHBoxLayout;
    formPanel->addWidget(label(QStringLiteral("  Formularz"), Ts3));
    wFormularz = new QComboBox(Ts3);
    wFormularz->setObjectName(QStringLiteral("wFormularz"));
    wFormularz->addItems({QStringLiteral("Pracownicy"), QStringLiteral("Ewidencja czasu pracy"), QStringLiteral("Zlecenia")});
    formPanel->addWidget(wFormularz);
    formPanel->addStretch();
    column->addLayout(formPanel);
    connectGuarded(wFormularz, &QComboBox::currentIndexChanged, this, [this] { wFormularzChange(); });

    panEdit1 = new QWidget(Ts3);
    panEdit1->setObjectName(QStringLiteral("panEdit1"));
    auto* grid = new QGridLayout(panEdit1);
    grid->addWidget(label(QStringLiteral("  Login użytkownika"), panEdit1), 0, 0);
    wUzB = new widgets::BoundEdit(dsAlg1, QStringLiteral("Uz"), panEdit1);
    wUzB->setObjectName(QStringLiteral("wUzB"));
    grid->addWidget(wUzB, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral(" Blokada dostępu dla zaznaczonych zakładek"), panEdit1), 1, 0, 1, 4);
    // Fourteen boxes bound to Z1 to Z14 and captioned for the Pracownicy form fill columns of five
    // rows under the two header rows. Box i goes to row 2 + i % 5 and column i / 5, so i = 7 lands
    // in row 4, column 1, and i = 13 in row 5, column 2.
    for (int i = 0; i < 14; ++i) {
        const QString caption = i < 4 ? QString::fromUtf8(FirstCaptions[0][i])
                                : i < 13 ? QString::fromUtf8(LaterCaptions[i - 4])
                                         : QStringLiteral("E.PPK");
        auto* box = new widgets::BoundCheckBox(dsAlg1, QStringLiteral("Z%1").arg(i + 1), caption, panEdit1);
        box->setObjectName(i < 13 ? QStringLiteral("b%1").arg(i + 1) : QStringLiteral("DBCheckBox1"));
        grid->addWidget(box, 2 + i % 5, i / 5);
        // b keeps the boxes in Z order, which wFormularzChange indexes.
        b.append(box);
    }
    grid->setColumnStretch(3, 1);
    column->addWidget(panEdit1);

    widgets::GridColumns columns{{"Uz", "Uz", 100}};
    // One character per column, matching the first character of the box captions: 1 to 9, then A
    // to E.
    const QString titles = QStringLiteral("123456789ABCDE");
    for (int i = 0; i < 14; ++i)
        columns.push_back({QStringLiteral("Z%1").arg(i + 1), titles.mid(i, 1), 40, Qt::AlignCenter});
    DBGrid1 = new widgets::DataGrid(dsAlg1, columns, Ts3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    column->addWidget(DBGrid1, 1);
    Nav1 = navigator(QStringLiteral("Nav1"), dsAlg1, wUzB, panEdit1);
    column->addWidget(Nav1);
    // Add, edit and delete lock the form combo; any other button, such as save or cancel, unlocks
    // it.
    Nav1->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool&) {
        wFormularz->setEnabled(button != navbADD && button != navbEDIT && button != navbDELETE);
    };
    // A delete click unlocks the combo right after the click, as afterDelete also does.
    Nav1->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) {
        if (button == navbDELETE)
            wFormularz->setEnabled(true);
    };
}

// The empty case is handled here, so LikePatternOfMask only receives non-empty masks.
QString TfOgrDostep::MaskToSql(const QString& mask)
{
    return mask.isEmpty() ? QStringLiteral("%") : LikePatternOfMask(mask);
}

// Rebuilds the SQL columns from the stored mask fields, which covers edits whose exited hook did
// not run; L1 takes Lista as stored.
void TfOgrDostep::deriveMasks()
{
    qAlg->field(QStringLiteral("J1")).setValue(MaskToSql(qAlg->field(QStringLiteral("Jedn")).asString()));
    qAlg->field(QStringLiteral("K1")).setValue(MaskToSql(qAlg->field(QStringLiteral("Komorka")).asString()));
    const data::Field lista = qAlg->field(QStringLiteral("Lista"));
    qAlg->field(QStringLiteral("L1")).setValue(lista.value());
}

void TfOgrDostep::FormCreate()
{
    // A read-only user can still view the window, but saving is off and both navigators lose their
    // editing buttons.
    const bool readOnly = IsReadOnlyAction(QString::fromLatin1(ActionName));
    if (readOnly) {
        ZapiszBtn->setEnabled(false);
        for (TR27_DBNav* nav : {Nav0, Nav1})
            nav->RemoveButtons(EditingButtons);
    }
    // Runs before the lists open so the radio choice shows the unit's switch; a read-only user
    // never creates the row.
    ensureSettingsRow(readOnly);
    // qAlg1 is not opened here, because openBlocks opens it below with the form as well.
    for (data::DataSet* ds : {qJedn, qKom, qAlg}) {
        ds->param(QStringLiteral("wJK")).setValue(CurrentJK);
        ds->open();
    }
    // m_formIndex and the combo are reset together with signals blocked, so wFormularzChange does
    // not run now and a later pick of Pracownicy does nothing.
    m_formIndex = 0;
    {
        const QSignalBlocker quiet(wFormularz);
        wFormularz->setCurrentIndex(0);
    }
    openBlocks(QStringLiteral("Pracownicy"));
    PC->setCurrentIndex(0);
}

// The unit's settings row: read the switch, or make the row from the unit list
// when the unit has none. A read-only user writes nothing.
void TfOgrDostep::ensureSettingsRow(bool readOnly)
{
    qPar->close();
    qPar->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qPar->open();
    int item = 0;
    // With no row and a read-only user, item stays 0 and the full-access choice is shown.
    if (!qPar->isEmpty()) {
        item = qPar->field(QStringLiteral("OgrDostep")).asBoolean() ? 1 : 0;
    } else if (!readOnly) {
        qPar->append();
        qPar->field(QStringLiteral("JK")).setValue(CurrentJK);
        // Company data is copied from the unit list only when that list is open and has a row;
        // otherwise the new row holds just JK. Kod is filled from KodPocztowy.
        data::DataSet* units = SP_JK();
        if (units && units->active() && !units->isEmpty()) {
            const QList<QPair<const char*, const char*>> copied = {
                {"NazwaFirmy", "NazwaFirmy"}, {"Miasto", "Miasto"}, {"Ulica", "Ulica"}, {"Kod", "KodPocztowy"},
                {"IDKraju", "IDKraju"},       {"NIP", "NIP"},       {"Regon", "Regon"}};
            for (const auto& [target, source] : copied)
                qPar->field(QString::fromLatin1(target)).setValue(units->field(QString::fromLatin1(source)).value());
        }
        qPar->post();
    }
    xJakiItems->button(item)->setChecked(true);
    // qPar is left closed, and ZapiszBtnClick reopens it to get a fresh row.
    qPar->close();
}

void TfOgrDostep::ZapiszBtnClick()
{
    // Reopens the unit's row so the switch is written onto current data; with no row nothing is
    // saved. checkedId() is -1 when no choice is checked, which stores false.
    qPar->close();
    qPar->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qPar->open();
    if (!qPar->isEmpty()) {
        qPar->edit();
        qPar->field(QStringLiteral("OgrDostep")).setValue(xJakiItems->checkedId() == 1);
        qPar->post();
    }
    qPar->close();
}

void TfOgrDostep::openBlocks(const QString& form)
{
    // Closing first makes the new wJK and wF values take effect when the set opens.
    qAlg1->close();
    qAlg1->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qAlg1->param(QStringLiteral("wF")).setValue(form);
    qAlg1->open();
}

void TfOgrDostep::wFormularzChange()
{
    int index = wFormularz->currentIndex();
    // An empty text or an index outside 0 to 2 quietly resets the combo to Pracownicy, without
    // re-entering this method.
    if (wFormularz->currentText().isEmpty() || index < 0 || index > 2) {
        index = 0;
        const QSignalBlocker quiet(wFormularz);
        wFormularz->setCurrentIndex(0);
    }
    // When the form has not changed, captions, visibility and qAlg1 stay as they are.
    if (index == m_formIndex)
        return;
    m_formIndex = index;
    // For example, moving to Zlecenia sets b1 to "Lista płac" and keeps the texts of b2 to b4,
    // while only b1 stays visible.
    for (int i = 0; i < 4; ++i) {
        if (*FirstCaptions[index][i])
            b[i]->setText(QString::fromUtf8(FirstCaptions[index][i]));
    }
    for (int i = 0; i < 13; ++i)
        b[i]->setVisible(i < VisibleBoxes[index]);
    openBlocks(QString::fromLatin1(BlockForms[index]));
}
