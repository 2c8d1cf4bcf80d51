/*
 * Creates payroll lists filled from contract bills. The constructor builds five look-up data sets,
 * the bill-choice panel and the shared list header entry. FormCreate opens the look-ups, sets the
 * default period and prepares a header, then restores the pay and transfer components remembered
 * for the current unit. The create button validates the header, remembers the components and calls
 * FillList, which posts the header and runs a stored procedure in one transaction. FillList then
 * prepares a fresh header so another list can be made at once. FormClose tells an open
 * payroll-lists window when any list was made.
 */
#include "contracts/f_nListaZ.h"

#include "contracts/f_Listy.h"
#include "contracts/list_header_entry.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/optional_step.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "core/unit_lookups.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <optional>

namespace {

constexpr quint8 CloseButton = 2;
// Also used as the command timeout of the list-filling procedure in FillList.
constexpr int LookupTimeoutSeconds = 300;
const QString Caution = QStringLiteral(" U W A G A !!!");
const QString SettingsSection = QStringLiteral("WinPrefs\\fnListaZ");

data::DataSet* LookUp(QObject* owner, const char* name, const QString& sql)
{
    return NewSharedDataSet(owner, name, sql, LookupTimeoutSeconds);
}

// An empty text becomes a database null, so an unchosen transfer component reaches the procedure
// as null rather than as an empty string.
QVariant TextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A date edit without a value sends null; a set date is sent as its midnight.
QVariant DateOrNull(const TR27_DateTime* edit)
{
    return edit->HasValue() ? QVariant(edit->Date().startOfDay()) : QVariant();
}

} // namespace

TfnListaZ::TfnListaZ()
{
    setObjectName(QStringLiteral("fnListaZ"));
    setWindowTitle(QStringLiteral("Nowa lista  płac z rachunków  do zleceń"));
    resize(760, 520);
    // Napis joins symbol and name for display; the left join keeps contract types that have no tax
    // type, with a null Podatek.
    qTypZlec = LookUp(this, "qTypZlec",
                      QStringLiteral("SELECT Napis=convert(varchar(10),z.Symbol)+' - '+IsNull(z.Nazwa,''), z.*, p.Podatek\r\n"
                                     "FROM kdsTypyZlecen z \r\nLEFT OUTER JOIN kdsTypyPodatkow p ON z.TypPodatku=p.TypPodatku\r\n"
                                     "ORDER BY z.Symbol\r\n"));
    qJedn = LookUp(this, "qJedn", UnitListSql(UnitList::Units));
    qKom = LookUp(this, "qKom", UnitListSql(UnitList::CostCentres));
    qRZ = LookUp(this, "qRZ", QStringLiteral("SELECT * FROM kdsRodzajeZatrudnienia\r\nORDER BY Symbol\r\n"));
    qSP = LookUp(this, "qSP", QStringLiteral("SELECT * FROM kdsSystemyPlac\r\nORDER BY Symbol\r\n"));

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildBillChoice(), 1);
    auto* listBox = new QGroupBox(QStringLiteral("Parametry listy płac"), this);
    panLista = new TListHeaderEntry(listBox);
    (new QVBoxLayout(listBox))->addWidget(panLista);
    columns->addWidget(listBox, 1);
    layout->addLayout(columns);
    auto* notice = new QLabel(
        QStringLiteral("UWAGA !!!     Dla jednej osoby brany jest tylko jeden rachunek -> z najwcześniejszą datą "), this);
    notice->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    layout->addWidget(notice);
    layout->addStretch(1);
    const ListCreationButtons buttons = AddListCreationButtons(layout, this, [this] { kTakClick(); }, [this] { kNieClick(); });
    panCzekaj = buttons.panCzekaj;
    kTak = buttons.kTak;
    kNie = buttons.kNie;
}

// Each combo gets its own data source over the given data set, keyed on Symbol and showing the
// columns listed in shown.
widgets::LookupCombo* TfnListaZ::lookup(QWidget* parent, const char* name, data::DataSet* list, const char* shown)
{
    auto* box = new widgets::LookupCombo(new widgets::DataSource(list, this), QStringLiteral("Symbol"), QLatin1String(shown),
                                         parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A mask edit with the look-up that fills it; the chosen symbol may be edited.
QLineEdit* TfnListaZ::mask(QWidget* parent, const char* name, int length, widgets::LookupCombo* chooser)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    // Choosing a key overwrites whatever was typed in the mask; the user can then shorten or edit
    // it.
    connectGuarded(chooser, &widgets::LookupCombo::keyChosen, this,
                   [edit](const QVariant& key) { edit->setText(key.toString()); });
    return edit;
}

QWidget* TfnListaZ::buildBillChoice()
{
    auto* box = new QGroupBox(QStringLiteral("Parametry rachunków do przeniesienia na listę płac"), this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    auto place = [&](const QString& caption, QWidget* first, QWidget* second = nullptr) {
        grid->addWidget(new QLabel(caption, box), row, 0);
        // A row with one control spans both right-hand columns; with two, the look-up sits in
        // column 1 and the mask in column 2.
        grid->addWidget(first, row, 1, 1, second ? 1 : 2);
        if (second)
            grid->addWidget(second, row, 2);
        ++row;
    };
    auto date = [&](const char* name) {
        auto* edit = new TR27_DateTime(box);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(110);
        return edit;
    };
    xDataOd = date("xDataOd");
    xdataDo = date("xdataDo");
    auto* period = new QWidget(box);
    auto* between = new QHBoxLayout(period);
    between->setContentsMargins(0, 0, 0, 0);
    between->addWidget(new QLabel(QStringLiteral("od"), period));
    between->addWidget(xDataOd);
    between->addWidget(new QLabel(QStringLiteral("do"), period));
    between->addWidget(xdataDo);
    place(QStringLiteral("  Rachunki z okresu"), period);
    xTypZlec = lookup(box, "xTypZlec", qTypZlec, "Symbol;Nazwa");
    place(QStringLiteral("  Typ zlecenia"), xTypZlec);
    pJedn = lookup(box, "pJedn", qJedn, "Symbol;Nazwa");
    xJedn = mask(box, "xJedn", 15, pJedn);
    place(QStringLiteral("  Jednostka (maska)"), pJedn, xJedn);
    pKom = lookup(box, "pKom", qKom, "Symbol;Nazwa");
    xKom = mask(box, "xKom", 10, pKom);
    place(QStringLiteral("  Komórka (maska)"), pKom, xKom);
    pRZ = lookup(box, "pRZ", qRZ, "Symbol;Nazwa");
    xRZ = mask(box, "xRZ", 3, pRZ);
    place(QStringLiteral("  Rodzaj zatrudnienia  (maska)"), pRZ, xRZ);
    xSP = lookup(box, "xSP", qSP, "Symbol;Nazwa");
    place(QStringLiteral("  System płac"), xSP);
    // The type and pay-system combos are read by key in FillList, so Delete clears them to no
    // choice; the unit, cost-centre and employment combos only fill their masks, whose text is
    // what FillList sends.
    ClearChoiceOnDelete(xTypZlec);
    ClearChoiceOnDelete(xSP);
    wCo = new widgets::RadioGroup(QStringLiteral(" Wybrać rachunki "),
                                  {QStringLiteral("wszystkie"), QStringLiteral("zapłacone"), QStringLiteral("niezapłacone")}, box);
    wCo->setObjectName(QStringLiteral("wCo"));
    // Index 0, all bills, is the default; FillList sends the index as @Wsk, so 0 is all, 1 paid
    // and 2 unpaid.
    wCo->setItemIndex(0);
    grid->addWidget(wCo, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return box;
}

QString TfnListaZ::settingName(const char* suffix) const
{
    // Settings are kept per unit: with CurrentJK 7 and suffix "Skl" the name is "7_Skl".
    return QString::number(CurrentJK).trimmed() + u'_' + QLatin1String(suffix);
}

void TfnListaZ::FormCreate()
{
    ReadOnlyAccess = IsReadOnlyAction(QStringLiteral("nListaZ"));
    // The unit and cost-centre lists are filtered by unit, so wJK must be set before they open.
    for (data::DataSet* unitList : {qJedn, qKom})
        unitList->param(QStringLiteral("wJK")).setValue(CurrentJK);
    for (data::DataSet* lookUp : {qTypZlec, qJedn, qKom, qRZ, qSP})
        lookUp->open();
    // In read-only access the look-ups open but no header is prepared and no defaults are set, so
    // create returns at once.
    if (ReadOnlyAccess)
        return;
    const QDate today = QDate::currentDate();
    // The period defaults to the month so far: on 17 March it runs from 1 March to 17 March.
    xDataOd->SetDate(QDate(today.year(), today.month(), 1));
    xDataOd->SetHasValue(true);
    xdataDo->SetDate(today);
    xdataDo->SetHasValue(true);
    AppendNewList();
    // Each pair names the setter and its setting suffix; a missing setting leaves that component
    // unchosen.
    for (auto [choose, suffix] :
         {std::pair{&TListHeaderEntry::SetPayComponent, "Skl"}, std::pair{&TListHeaderEntry::SetTransferComponent, "SklP"}}) {
        const QString remembered = ReadSetting(SettingsSection, settingName(suffix));
        if (remembered != SettingMissing)
            (panLista->*choose)(remembered);
    }
}

// A new header with a new key; the components stay as chosen.
void TfnListaZ::AppendNewList()
{
    // Prepare reopens the component look-ups, so both keys are read first and set back, and the
    // next list uses the same components.
    const QString pay = panLista->PayComponent();
    const QString transfer = panLista->TransferComponent();
    panLista->Prepare(QUuid::createUuid(), QDate::currentDate(), QDate::currentDate());
    panLista->SetPayComponent(pay);
    panLista->SetTransferComponent(transfer);
}

void TfnListaZ::kTakClick()
{
    if (ReadOnlyAccess)
        return;
    // The checks stop at the first failure, which leaves focus on the field at fault.
    if (!panLista->CheckNumber() || !panLista->CheckMonth() || !panLista->CheckYear() || !panLista->CheckPayComponent())
        return;
    if (panLista->FindList()) {
        ShowDialog(Caution, QStringLiteral("\r\nTaka list już jest !!!"), CloseButton, true);
        panLista->FocusNumber();
        return;
    }
    if (!panLista->CheckPayDate())
        return;
    // The guard clears the waiting text and shows the buttons again however this method leaves,
    // including by an exception from RememberComponents or FillList.
    auto buttonsBack = qScopeGuard([this] { setWaiting(QString()); });
    setWaiting(QStringLiteral("Prosze czekać - zapisuje liste !!!"));
    // The components are remembered before filling, so they are kept even when the filling fails.
    RememberComponents();
    FillList();
}

void TfnListaZ::RememberComponents()
{
    // An empty key deletes the setting, so an unchosen transfer component is not restored next
    // time.
    for (auto [key, suffix] : {std::pair{panLista->PayComponent(), "Skl"}, std::pair{panLista->TransferComponent(), "SklP"}}) {
        if (key.isEmpty())
            DeleteSetting(SettingsSection, settingName(suffix));
        else
            WriteSetting(SettingsSection, settingName(suffix), key);
    }
}

// The list is posted and the server fills it, both in one transaction. When the
// filling fails, the list is taken back with what was typed, the error is shown
// and logged, and the user is asked to complete the contracts.
void TfnListaZ::FillList()
{
    // All parameters are set before the transaction opens, so only Post and the procedure run
    // inside it.
    data::DataSet qNowaL(SharedConnection());
    qNowaL.setProcedure(QStringLiteral("pl_NowaListaZ;1"));
    qNowaL.setCommandTimeout(LookupTimeoutSeconds);
    data::Parameters& p = qNowaL.parameters();
    p.add(QStringLiteral("@UID"), data::FieldType::Guid).setValue(panLista->NewListUID());
    p.add(QStringLiteral("@DataOd"), data::FieldType::DateTime).setValue(DateOrNull(xDataOd));
    p.add(QStringLiteral("@DataDo"), data::FieldType::DateTime).setValue(DateOrNull(xdataDo));
    // Each text length matches the maximum length of its mask edit set in buildBillChoice, so a
    // typed mask reaches the procedure whole.
    p.add(QStringLiteral("@TypZ"), data::FieldType::Text, 1).setValue(xTypZlec->keyValue().toString());
    p.add(QStringLiteral("@Jedn"), data::FieldType::Text, 15).setValue(xJedn->text());
    p.add(QStringLiteral("@Komorka"), data::FieldType::Text, 10).setValue(xKom->text());
    p.add(QStringLiteral("@Rz"), data::FieldType::Text, 3).setValue(xRZ->text());
    p.add(QStringLiteral("@Sp"), data::FieldType::SmallInt).setValue(xSP->keyValue());
    p.add(QStringLiteral("@Skl"), data::FieldType::Text, 4).setValue(panLista->PayComponent());
    p.add(QStringLiteral("@SklP"), data::FieldType::Text, 4).setValue(TextOrNull(panLista->TransferComponent()));
    p.add(QStringLiteral("@Wsk"), data::FieldType::Word).setValue(wCo->itemIndex());
    // The transaction is held in an optional so the catch can destroy it, uncommitted, before
    // Withdraw runs on the shared connection.
    std::optional<Transaction> creation(std::in_place, SharedConnection());
    panLista->Post();
    try {
        qNowaL.open();
        creation->commit();
    } catch (...) {
        creation.reset();
        // Withdraw removes the header only if it has no positions and appends a new row with the
        // typed values, so the user can complete the contracts and press create again.
        panLista->Withdraw();
        HandleCurrentException(kTak);
        ShowDialog(Caution, QStringLiteral("Uzupełnij dane -> Zlecenia \r\n(system płac, rodzaj zatr. ...) !!!"), CloseButton,
                   true);
        return;
    }
    // Set only after a commit; FormClose reads it when the window closes.
    ListCreated = true;
    // The procedure returns the bill count in il; no row counts as zero and gives the empty-list
    // warning.
    const int bills = qNowaL.isEmpty() ? 0 : qNowaL.field(QStringLiteral("il")).asInteger();
    if (bills <= 0)
        ShowDialog(Caution, QStringLiteral("Brak danych - pusta lista !!!"), CloseButton, true);
    else
        ShowDialog(Caution, QStringLiteral("\r\nUtworzono listę płac nr %1, rachunków na liście: %2").arg(panLista->TypedNumber()).arg(bills),
                   CloseButton, true);
    // Each created list is followed by a fresh header with a new key, so the next list can be made
    // straight away.
    AppendNewList();
}

void TfnListaZ::setWaiting(const QString& text)
{
    panCzekaj->setText(text);
    // While a text is shown both buttons are hidden, so neither can be pressed during the save.
    kTak->setVisible(text.isEmpty());
    kNie->setVisible(text.isEmpty());
}

void TfnListaZ::kNieClick()
{
    if (!ReadOnlyAccess) {
        // An error while cancelling is ignored so the look-ups are still closed and the window
        // still closes.
        ignoringErrors([this] { panLista->Cancel(); });
        panLista->Close();
        for (data::DataSet* lookUp : {qTypZlec, qJedn, qKom, qRZ, qSP})
            lookUp->close();
    }
    CloseChildWindow(this);
}

void TfnListaZ::FormClose()
{
    // The lists window is flagged only when a list was made and that window is open.
    if (ListCreated && IsChildWindowOpen<TfListy>())
        CheckedForm<TfListy>()->ListsChanged = true;
}
