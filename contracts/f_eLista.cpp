#include "contracts/f_eLista.h"

#include "contracts/f_Listy.h"
#include "contracts/list_header_entry.h"
#include "contracts/pending_messages.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/optional_step.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/data/provider_error.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr quint8 CloseButton = 2;
constexpr int LookupTimeoutSeconds = 300;
constexpr int ServerTimeoutSeconds = 3000;
constexpr int CoFinanced = 1; // the second type of list: reduced working time with co-financing
const QString Caution = QStringLiteral(" U W A G A !!!");
const QString SettingsSection = QStringLiteral("WinPrefs\\feLista");
const QDate ZeroDate(1899, 12, 30);

const QString ComponentsSql = QStringLiteral(
    "SELECT Symbol,Nazwa, Napis=Symbol+' - '+Nazwa\r\nfrom kdsSkladnikiPlac WHERE (JK=:wJK)\r\n"
    " AND (((substring(Symbol,1,1)='W') OR (substring(Symbol,1,1)='N') OR (substring(Symbol,1,1)='S')))\r\n"
    " ORDER BY Kolejnosc,Symbol\r\n");

const QString PositionsSql = QStringLiteral(
    "SELECT p.UID, w.Numer, Osoba=Rtrim(IsNull(o.Nazwisko,''))+' '+Rtrim(IsNull(o.Imie,''))+' '+"
    "Rtrim(IsNull(o.ImieDrugie,''))+' ('+Convert(varchar(10),o.NrEto)+')' FROM kdtListy_wykaz w INNER JOIN "
    "kdtListy_pozycje p ON w.UID=p.UID_kdtListy_wykaz INNER JOIN tblPracownicy o ON p.UID_tblPracownicy=o.UID  "
    "WHERE (w.UID=:wUID) ORDER BY w.Numer, o.Nazwisko, o.Imie, o.NrEto");

// What a failing step of the chain tells.
const std::map<QString, QString> StepFailures = {
    {QStringLiteral("pl_Podstawy"), QStringLiteral("Błąd liczenia podstaw")},
    {QStringLiteral("pl_PPK"), QStringLiteral("Błąd liczenia PPK")},
    {QStringLiteral("pl_SkladkiZUS"), QStringLiteral("Błąd liczenia składek ZUS")},
    {QStringLiteral("pl_Koszty"), QStringLiteral("Błąd liczenia kosztów")},
    {QStringLiteral("pl_Podatek"), QStringLiteral("Błąd liczenia podatków")},
    {QStringLiteral("pl_Przelewy"), QStringLiteral("Błąd liczenia przelewów")},
};

struct PayDay {
    int day = 10;
    bool nextMonth = true;
};

PayDay ReadPayDay()
{
    PayDay payDay;
    data::DataSet qPom(SharedConnection());
    qPom.setCommandText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=:wJK"));
    qPom.param(QStringLiteral("wJK")).setValue(CurrentJK);
    qPom.open();
    if (!qPom.isEmpty()) {
        payDay.day = qPom.field(QStringLiteral("DzienWypl")).asInteger();
        payDay.nextMonth = qPom.field(QStringLiteral("MiesWypl")).asInteger() == 1;
    }
    return payDay;
}

data::DataSet* NewDataSet(QObject* owner, const char* name, const QString& sql)
{
    return NewSharedDataSet(owner, name, sql, LookupTimeoutSeconds);
}

void Reopen(data::DataSet* dataSet)
{
    dataSet->close();
    dataSet->open();
}

} // namespace

QDate DowntimePayDate(int payDay, bool nextMonth, int month, int year)
{
    if (month < 1 || month > 12 || year < 1)
        return ZeroDate;
    QDate first(year, month, 1);
    if (nextMonth)
        first = first.addMonths(1);
    const int lastDay = first.daysInMonth();
    const int limit = first.month() == 2 ? 28 : 30;
    const int day = payDay > limit ? lastDay : std::max(payDay, 1);
    return QDate(first.year(), first.month(), day);
}

TfeLista::TfeLista()
{
    setObjectName(QStringLiteral("feLista"));
    setWindowTitle(QStringLiteral("Nowa lista płac - przestój ekonomiczny / obniżenie czasu pracy"));
    resize(860, 560);
    qListy = NewDataSet(this, "qListy",
                        QStringLiteral("SELECT Napis=Convert(varchar(10),Numer)+'/'+Convert(varchar(2),Miesiac)+'/'+"
                                       "Convert(varchar(4),Rok)+'  '+IsNull(Nazwa,''),UID ,Rok,Miesiac,Numer\r\n"
                                       "FROM kdtListy_wykaz\r\nWHERE JK=:wJK\r\nORDER BY Rok DESC,Miesiac DESC,Numer DESC\r\n"));
    qSkl1 = NewDataSet(this, "qSkl1", ComponentsSql);
    qSkl2 = NewDataSet(this, "qSkl2", ComponentsSql);
    qOsoby = NewDataSet(this, "qOsoby", QStringLiteral("SELECT  * FROM #OsobyE order by Osoba"));
    qSkl = NewDataSet(this, "qSkl", QStringLiteral("SELECT  * FROM #SklE order by Kolejnosc,Skl"));

    auto* layout = new QVBoxLayout(this);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->addTab(buildListPage(), QStringLiteral("Tworzenie listy"));
    PC->addTab(buildMarksPage(DBo, qOsoby, "DBo", "Nr Eto", "NrEto", "Osoba"), QStringLiteral("Wybór osób z listy bazowej"));
    PC->addTab(buildMarksPage(DBs, qSkl, "DBs", "Składnik", "Skl", "Nazwa"), QStringLiteral("Wybór składników z listy bazowej"));
    layout->addWidget(PC, 1);
    panUwagi = new QLabel(this);
    panUwagi->setObjectName(QStringLiteral("panUwagi"));
    panUwagi->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    panUwagi->setWordWrap(true);
    layout->addWidget(panUwagi);
    const ListCreationButtons buttons = AddListCreationButtons(layout, this, [this] { kTakClick(); }, [this] { kNieClick(); });
    panCzekaj = buttons.panCzekaj;
    kTak = buttons.kTak;
    kNie = buttons.kNie;
}

QLineEdit* TfeLista::numberEdit(QWidget* parent, const char* name, int length, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    edit->setMaximumWidth(70);
    return edit;
}

QWidget* TfeLista::buildListPage()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* newList = new QGroupBox(QStringLiteral("Nowa lista płac"), page);
    panLista = new TListHeaderEntry(newList);
    panLista->HideComponents();
    (new QVBoxLayout(newList))->addWidget(panLista);
    left->addWidget(newList);
    xTyp = new widgets::RadioGroup(QStringLiteral(" Typ listy "),
                                   {QStringLiteral("przestój ekonomiczny"), QStringLiteral("obniżenie czasu pracy (dofinansowanie)")},
                                   page);
    xTyp->setObjectName(QStringLiteral("xTyp"));
    xTyp->setItemIndex(0);
    left->addWidget(xTyp);
    xJak = new widgets::RadioGroup(QStringLiteral(" Kwoty wyliczać wg "),
                                   {QStringLiteral("listy bazowej"), QStringLiteral("stawki płac ->")}, page);
    xJak->setObjectName(QStringLiteral("xJak"));
    xJak->setItemIndex(0);
    left->addWidget(xJak);
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* amounts = new QGroupBox(page);
    auto* grid = new QGridLayout(amounts);
    wMin = numberEdit(amounts, "wMin", 4, QStringLiteral("2600"));
    wProc = numberEdit(amounts, "wProc", 2, QStringLiteral("50"));
    xGodz = numberEdit(amounts, "xGodz", 3, QStringLiteral("168"));
    const std::pair<QString, QLineEdit*> rows[] = {
        {QStringLiteral(" Płaca minimalna "), wMin},
        {QStringLiteral(" Procent obnizenia wynagrodzenia / czasu pracy"), wProc},
        {QStringLiteral("Czas pracy pełnego miesiąca"), xGodz},
    };
    for (const auto& [caption, edit] : rows) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, amounts), row, 0);
        grid->addWidget(edit, row, 1);
    }
    auto component = [&](const char* name, data::DataSet* list, const QString& caption) {
        auto* box = new widgets::LookupCombo(new widgets::DataSource(list, this), QStringLiteral("Symbol"),
                                             QStringLiteral("Napis"), amounts);
        box->setObjectName(QLatin1String(name));
        ShowLongestItemWhole(box);
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, amounts), row, 0, 1, 2);
        grid->addWidget(box, row + 1, 0, 1, 2);
        return box;
    };
    wSklP = component("wSklP", qSkl1, QStringLiteral("Składnik finansowany przez pracodawcę"));
    wSklD = component("wSklD", qSkl2, QStringLiteral("Składnik dofinansowania"));
    right->addWidget(amounts);
    right->addWidget(buildBaseListBox(page));
    right->addStretch(1);
    columns->addLayout(right, 1);

    connectGuarded(xTyp, &widgets::RadioGroup::itemClicked, this, [this] { SetDefaultName(); });
    connectGuarded(panLista, &TListHeaderEntry::periodLeft, this, [this] { wMMExit(); });
    for (QLineEdit* edit : {xNumerB, xMiesiacB, wMin, wProc, xGodz})
        connectGuarded(edit, &QLineEdit::editingFinished, this, [this] { xNumerBExit(); });
    return page;
}

QWidget* TfeLista::buildBaseListBox(QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    auto* grid = new QGridLayout(box);
    pLista = new widgets::LookupCombo(new widgets::DataSource(qListy, this), QStringLiteral("UID"), QStringLiteral("Napis"), box);
    pLista->setObjectName(QStringLiteral("pLista"));
    pLista->setMaxVisibleItems(15);
    grid->addWidget(new QLabel(QStringLiteral("  Bazowa lista płac ->"), box), 0, 0, 1, 6);
    grid->addWidget(pLista, 1, 0, 1, 6);
    xRokB = numberEdit(box, "xRokB", 4);
    xMiesiacB = numberEdit(box, "xMiesiacB", 2);
    xNumerB = numberEdit(box, "xNumerB", 6);
    const std::pair<QString, QLineEdit*> edits[] = {
        {QStringLiteral("Rok"), xRokB}, {QStringLiteral("Miesiąc"), xMiesiacB}, {QStringLiteral("Numer"), xNumerB}};
    int column = 0;
    for (const auto& [caption, edit] : edits) {
        grid->addWidget(new QLabel(caption, box), 2, column++);
        grid->addWidget(edit, 2, column++);
    }
    connectGuarded(pLista, &widgets::LookupCombo::keyChosen, this, [this](const QVariant& uid) { pListaClick(uid); });
    return box;
}

QWidget* TfeLista::buildMarksPage(widgets::DataGrid*& grid, data::DataSet* marks, const char* name, const char* keyCaption,
                                  const char* keyField, const char* nameField)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    grid = new widgets::DataGrid(new widgets::DataSource(marks, this),
                                 {
                                     {"Tak", "Dopisać", 60, Qt::AlignCenter},
                                     {QLatin1String(keyField), QString::fromUtf8(keyCaption), 80},
                                     {QLatin1String(nameField), QLatin1String(nameField), 360},
                                 },
                                 page);
    grid->setObjectName(QLatin1String(name));
    grid->installEventFilter(this);
    layout->addWidget(grid);
    widgets::DataGrid* shown = grid;
    connectGuarded(grid, &QAbstractItemView::doubleClicked, this, shown, [this, marks] { ToggleMark(marks); });
    return page;
}

// --- creation and closing ---------------------------------------------------------------

void TfeLista::FormCreate()
{
    ReadOnlyAccess = IsReadOnlyAction(QStringLiteral("nLista"));
    if (!ReadOnlyAccess)
        Settings = PayrollSettings::Read(SharedConnection(), CurrentJK);
    CreateTemporaryTables();
    BaseListUID.clear();
    LoadedBaseListUID.clear();
    for (data::DataSet* list : {qListy, qSkl1, qSkl2}) {
        list->param(QStringLiteral("wJK")).setValue(CurrentJK);
        list->open();
    }
    for (data::DataSet* marks : {qOsoby, qSkl})
        marks->open();
    PC->setCurrentIndex(PageList);
    if (!ReadOnlyAccess) {
        const QDate today = QDate::currentDate();
        const PayDay payDay = ReadPayDay();
        panLista->Prepare(QUuid::createUuid(), today, DowntimePayDate(payDay.day, payDay.nextMonth, today.month(), today.year()));
        NewListUID = panLista->NewListUID();
        panLista->SetName(QStringLiteral("Przestój ekonomiczny"));
    }
    ReadSettings();
    TakeCurrentListAsBase();
    panLista->FocusNumber();
}

void TfeLista::CreateTemporaryTables()
{
    data::Command qZb(SharedConnection());
    qZb.setCommandTimeout(ServerTimeoutSeconds);
    for (const char* sql : {"IF OBJECT_ID('tempdb..#OsobyE') IS NOT NULL DROP TABLE #OsobyE",
                            "create table #OsobyE  (Tak varchar(1) , NrEto int,Osoba nvarchar(200),UID uniqueidentifier)",
                            "IF OBJECT_ID('tempdb..#SklE') IS NOT NULL DROP TABLE #SklE",
                            "create table #SklE  (Tak varchar(1) , Skl varchar(4),Nazwa nvarchar(200),Kolejnosc int)"}) {
        qZb.setCommandText(QLatin1String(sql));
        qZb.execute();
    }
}

void TfeLista::ReadSettings()
{
    auto read = [](const char* name) { return ReadSetting(SettingsSection, QLatin1String(name)); };
    auto present = [](const QString& value) { return value != SettingMissing; };
    if (const QString proc = read("Proc"); present(proc))
        wProc->setText(proc);
    if (const QString employer = read("SklM"); present(employer))
        wSklP->setKeyValue(employer);
    if (const QString coFinanced = read("SklD"); present(coFinanced))
        wSklD->setKeyValue(coFinanced);
    if (read("Typ") == QLatin1String("1"))
        xTyp->setItemIndex(CoFinanced);
    if (read("Jak") == QLatin1String("1"))
        xJak->setItemIndex(1);
    if (const QString hours = read("Godz"); present(hours))
        xGodz->setText(hours);
    SetDefaultName();
}

void TfeLista::FormClose()
{
    ignoringErrors([this] {
        const std::pair<const char*, QString> values[] = {
            {"Proc", wProc->text()},
            {"SklM", wSklP->keyValue().toString()},
            {"SklD", wSklD->keyValue().toString()},
            {"Typ", QString::number(xTyp->itemIndex())},
            {"Jak", QString::number(xJak->itemIndex())},
            {"Godz", xGodz->text()},
        };
        for (const auto& [name, value] : values)
            WriteSetting(SettingsSection, QLatin1String(name), value);
    });
}

bool TfeLista::CanClose()
{
    return !m_computing;
}

void TfeLista::kNieClick()
{
    if (m_computing)
        return;
    if (!ReadOnlyAccess) {
        ignoringErrors([this] { panLista->Cancel(); });
        CloseDataSets();
    }
    CloseChildWindow(this);
}

void TfeLista::CloseDataSets()
{
    panLista->Close();
    for (data::DataSet* ds : {qListy, qOsoby, qSkl, qSkl1, qSkl2})
        ds->close();
}

// --- the new list's name and pay date ---------------------------------------------------------

void TfeLista::SetDefaultName()
{
    if (ReadOnlyAccess)
        return;
    ignoringErrors([this] {
        panLista->SetName(xTyp->itemIndex() == CoFinanced ? QStringLiteral("Dofinansowanie") : QStringLiteral("Przestój ekonomiczny"));
    });
}

void TfeLista::wMMExit()
{
    if (ReadOnlyAccess || !panLista->IsOpen())
        return;
    const std::optional<int> month = panLista->Month();
    const std::optional<int> year = panLista->Year();
    if (!month || !year)
        return;
    const PayDay payDay = ReadPayDay();
    panLista->SetPayDate(DowntimePayDate(payDay.day, payDay.nextMonth, *month, *year).startOfDay());
}

// --- the base list ---------------------------------------------------------------------------------

// The payroll-lists window's current list is the first offer.
void TfeLista::TakeCurrentListAsBase()
{
    if (!IsChildWindowOpen<TfListy>())
        return;
    const TfListy* lists = CheckedForm<TfListy>();
    if (!lists->HasList())
        return;
    BaseListUID = lists->ListUID();
    xNumerB->setText(QString::number(lists->ListNumber()));
    xMiesiacB->setText(QString::number(lists->ListMonth()));
    xRokB->setText(QString::number(lists->ListYear()));
    LoadBaseList();
}

void TfeLista::pListaClick(const QVariant& uid)
{
    if (!qListy->locate(QStringLiteral("UID"), uid))
        return;
    xNumerB->setText(qListy->field(QStringLiteral("Numer")).asString());
    xMiesiacB->setText(qListy->field(QStringLiteral("Miesiac")).asString());
    xRokB->setText(qListy->field(QStringLiteral("Rok")).asString());
    BaseListUID = uid.toString();
    LoadBaseList();
}

void TfeLista::xNumerBExit()
{
    BaseListUID = FindBaseList();
    LoadBaseList();
}

// The unit's list of the typed year, month and number; empty when there is none.
QString TfeLista::FindBaseList()
{
    const std::optional<int> year = Number(xRokB);
    const std::optional<int> month = Number(xMiesiacB);
    const std::optional<int> number = Number(xNumerB);
    if (!year || !month || !number)
        return QString();
    QString uid;
    ignoringErrors([&] {
        data::DataSet qPom(SharedConnection());
        qPom.setCommandText(QStringLiteral(
            "SELECT UID FROM kdtListy_wykaz WHERE (JK=:wJK) AND (Rok=:wRok) AND (Miesiac=:wMiesiac) AND (Numer=:wNumer)"));
        qPom.param(QStringLiteral("wJK")).setValue(CurrentJK);
        qPom.param(QStringLiteral("wRok")).setValue(*year);
        qPom.param(QStringLiteral("wMiesiac")).setValue(*month);
        qPom.param(QStringLiteral("wNumer")).setValue(*number);
        qPom.open();
        if (!qPom.isEmpty())
            uid = qPom.field(QStringLiteral("UID")).asString();
    });
    return uid;
}

// The server lists the base list's persons and components once per base list;
// without a base list both lists are empty.
void TfeLista::LoadBaseList()
{
    if (BaseListUID == LoadedBaseListUID)
        return;
    LoadedBaseListUID = BaseListUID;
    data::Command qZb(SharedConnection());
    qZb.setCommandTimeout(ServerTimeoutSeconds);
    qZb.setCommandText(QStringLiteral("EXEC pl_NowaListaE1 :wUID"));
    qZb.param(QStringLiteral("wUID")).setValue(BaseListUID.isEmpty() ? QVariant() : QVariant(BaseListUID));
    qZb.execute();
    Reopen(qOsoby);
    Reopen(qSkl);
}

// --- marks -----------------------------------------------------------------------------------------

void TfeLista::ToggleMark(data::DataSet* marks)
{
    if (!marks->active() || marks->isEmpty())
        return;
    const bool persons = marks == qOsoby;
    const QString key = persons ? QStringLiteral("UID") : QStringLiteral("Skl");
    const QVariant current = marks->field(key).value();
    data::Command qTak(SharedConnection());
    qTak.setCommandText(persons ? QStringLiteral("UPDATE #OsobyE SET Tak=:wTak WHERE (UID=:wKey)")
                                : QStringLiteral("UPDATE #SklE SET Tak=:wTak WHERE (Skl=:wKey)"));
    qTak.param(QStringLiteral("wTak")).setValue(marks->field(QStringLiteral("Tak")).asString() == QLatin1String("V")
                                                     ? QStringLiteral(" ")
                                                     : QStringLiteral("V"));
    qTak.param(QStringLiteral("wKey")).setValue(current);
    qTak.execute();
    Reopen(marks);
    marks->locate(key, current);
}

bool TfeLista::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == DBo || watched == DBs)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            RunGuarded(watched, [this, watched, key] {
                if (key == Qt::Key_Escape)
                    PC->setCurrentIndex(PageList);
                else
                    ToggleMark(watched == DBo ? qOsoby : qSkl);
            });
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}

// --- creating the list ---------------------------------------------------------------------------

std::optional<int> TfeLista::Number(const QLineEdit* edit) const
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool TfeLista::CheckRange(QLineEdit* edit, int lowest, int highest)
{
    const std::optional<int> value = Number(edit);
    if (value && *value >= lowest && *value <= highest)
        return true;
    edit->setFocus();
    return false;
}

// The number, month and year like every new list; the wage, the reduction, the
// month's hours (at most the hours of 31 days) and both components.
bool TfeLista::CheckFields()
{
    auto chosen = [](widgets::LookupCombo* box) {
        if (!box->keyValue().isNull())
            return true;
        box->setFocus();
        return false;
    };
    return panLista->CheckNumber() && panLista->CheckMonth() && panLista->CheckYear() && CheckRange(wMin, 1000, 9999)
           && CheckRange(wProc, 1, 99) && CheckRange(xGodz, 1, 744) && chosen(wSklP) && chosen(wSklD);
}

void TfeLista::kTakClick()
{
    if (ReadOnlyAccess || m_computing || !CheckFields())
        return;
    if (panLista->FindList()) {
        ShowDialog(Caution, QStringLiteral("\r\nTaka list już jest !!!"), CloseButton, true);
        panLista->FocusNumber();
        return;
    }
    if (!panLista->CheckPayDate())
        return;
    panUwagi->setText(QStringLiteral("Prosze czekać - zapisuje liste !!!"));
    kTak->hide();
    auto back = qScopeGuard([this] {
        panUwagi->clear();
        kTak->show();
    });
    // The header, its positions and their computation reach the database
    // together: a stop at any point leaves no list, and never one half computed.
    std::optional<Transaction> creation(std::in_place, SharedConnection());
    panLista->Post();
    bool computed = false;
    try {
        BuildPositions();
        computed = ComputePositions();
        if (computed)
            creation->commit();
        back.dismiss();
    } catch (...) {
        creation.reset();
        panLista->Withdraw();
        throw;
    }
    if (!computed) {
        creation.reset();
        panLista->Withdraw();
        if (!FailedSteps.isEmpty())
            ReportFailures(QStringLiteral("Lista nie została zapisana:"));
        return;
    }
    Finish();
}

// The positions of the new list from the marked persons and components, with
// every value bound.
void TfeLista::BuildPositions()
{
    data::Command qZb(SharedConnection());
    qZb.setCommandType(data::CommandType::StoredProcedure);
    qZb.setCommandText(QStringLiteral("pl_NowaListaE2;1"));
    qZb.setCommandTimeout(ServerTimeoutSeconds);
    data::Parameters& p = qZb.parameters();
    p.add(QStringLiteral("@UIDb"), data::FieldType::Guid).setValue(BaseListUID.isEmpty() ? QVariant() : QVariant(BaseListUID));
    p.add(QStringLiteral("@Typ"), data::FieldType::SmallInt).setValue(xTyp->itemIndex());
    p.add(QStringLiteral("@UID"), data::FieldType::Guid).setValue(NewListUID);
    p.add(QStringLiteral("@Jak"), data::FieldType::SmallInt).setValue(xJak->itemIndex());
    p.add(QStringLiteral("@SklM"), data::FieldType::Text, 4).setValue(wSklP->keyValue());
    p.add(QStringLiteral("@SklD"), data::FieldType::Text, 4).setValue(wSklD->keyValue());
    p.add(QStringLiteral("@PlacaMin"), data::FieldType::Integer).setValue(*Number(wMin));
    p.add(QStringLiteral("@Proc"), data::FieldType::Integer).setValue(100 - *Number(wProc));
    p.add(QStringLiteral("@Godz"), data::FieldType::Integer).setValue(*Number(xGodz));
    qZb.execute();
}

// Every position of the new list through the computation chain. A failing step is
// noted with its person and the next step follows; while the list is computed the
// wizard can be neither closed nor used. Answers false when the positions cannot
// be read or the chain refuses a position (such as a pay date whose law the
// database lacks): the list is not to be kept, and nothing more is computed.
bool TfeLista::ComputePositions()
{
    panUwagi->setText(QStringLiteral("Prosze czekać - naliczam "));
    data::DataSet qPom(SharedConnection());
    qPom.setCommandText(PositionsSql);
    qPom.param(QStringLiteral("wUID")).setValue(NewListUID);
    const auto stop = [this](const QString& message) {
        kTak->show();
        kNie->show();
        panUwagi->setText(message);
    };
    try {
        qPom.open();
    } catch (const std::exception&) {
        stop(QStringLiteral("Błąd otwarcia list - nie zostało naliczone !!!"));
        return false;
    }
    if (qPom.isEmpty()) {
        stop(QStringLiteral("Brak pozycji do naliczania !!!"));
        return true;
    }
    if (IsChildWindowOpen<TfListy>()) {
        TfListy* lists = CheckedForm<TfListy>();
        lists->DropPosition();
        lists->ListsChanged = true;
    }
    ChainContext context;
    context.payDate = panLista->PayDate();
    context.rulesOf2022 = PayDateHasRulesOf2022(SharedConnection(), context.payDate);
    context.statutoryCostsAndRelief = xTyp->itemIndex() != CoFinanced;
    FailedSteps.clear();
    {
        m_computing = true;
        kNie->setEnabled(false);
        auto done = qScopeGuard([this] {
            m_computing = false;
            kNie->setEnabled(true);
            panCzekaj->clear();
        });
        for (qPom.first(); !qPom.eof(); qPom.next()) {
            const QString person = qPom.field(QStringLiteral("Osoba")).asString();
            panCzekaj->setText(QStringLiteral("Lista: %1   osoba: %2").arg(qPom.field(QStringLiteral("Numer")).asString(), person));
            LetPendingMessagesThrough();
            context.positionUid = qPom.field(QStringLiteral("UID")).asString();
            if (!ComputePosition(context, person)) {
                stop(panUwagi->text());
                return false;
            }
        }
    }
    return true;
}

// The text of a stand-in's own refusal (a server message of its own, 50000), such
// as a pay date whose law the database lacks; empty for any other error.
namespace {
QString RefusalText(const data::DatabaseError& error)
{
    for (const data::ProviderErrorRecord& record : error.records())
        if (record.nativeError == 50000)
            return ServerErrorForUser(record);
    return QString();
}
} // namespace

bool TfeLista::ComputePosition(const ChainContext& context, const QString& person)
{
    // A process stopped halfway leaves the position as the new list holds it.
    Transaction chain(SharedConnection(), Transaction::Unfinished::Commit);
    for (const ChainStep& step : ComputationChainSteps(SharedConnection(), Settings, context, 0, true)) {
        QString refusal;
        try {
            step.run();
            continue;
        } catch (const data::DatabaseError& error) {
            refusal = RefusalText(error);
        } catch (const std::exception&) {
        }
        FailedSteps << person + QStringLiteral(": ") + StepFailures.at(step.procedure);
        // A refused position is not computed further; the reason is told once.
        if (!refusal.isEmpty() && !FailedSteps.contains(refusal))
            FailedSteps << refusal;
        panUwagi->setText(FailedSteps.join(u'\n'));
        if (!refusal.isEmpty())
            return false;
    }
    chain.commit();
    return true;
}

// Without failures the wizard closes; otherwise it stays open and names them.
void TfeLista::Finish()
{
    if (IsChildWindowOpen<TfListy>())
        CheckedForm<TfListy>()->PersonsChanged = true;
    if (FailedSteps.isEmpty()) {
        CloseDataSets();
        CloseChildWindow(this);
        return;
    }
    ReportFailures(QStringLiteral("Nie wszystko zostało naliczone:"));
}

void TfeLista::ReportFailures(const QString& heading)
{
    panUwagi->setText(heading + u'\n' + FailedSteps.join(u'\n'));
    ShowDialog(Caution, QStringLiteral("\r\n") + heading + QStringLiteral("\r\n") + FailedSteps.join(QStringLiteral("\r\n")),
               CloseButton, true);
}
