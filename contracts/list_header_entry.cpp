/*
 * Provides the payroll-list header entry shared by the new-list forms, plus helpers they use for
 * combos and for the create and cancel button row. The widget edits one row of kdtListy_wykaz
 * through qWykaz, with a combo over either the unit's list numbers or its open lists, and two
 * combos of pay and transfer components. Prepare must run before editing: it reopens the look-ups
 * for the current unit and appends a new header with a new key. The Check methods and FindList
 * validate it, Post saves it, Withdraw removes a saved header without positions and appends its
 * values again, and Close closes every data set.
 */
#include "contracts/list_header_entry.h"

#include "core/R27_ImprovedControls.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/grid_model.h"

#include <QtCore/QUuid>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <limits>

namespace {

constexpr int HeaderTimeoutSeconds = 300;
constexpr int ComponentTimeoutSeconds = 600;
constexpr quint8 CloseButton = 2;
const QString WarningCaption = QStringLiteral(" U W A G A !!!");

// The constructor fills %1: Kolejnosc<4 for pay components and Kolejnosc=5 for transfer
// components.
const QString ComponentsSql = QStringLiteral(
    "SELECT * , Skladnik=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsSkladnikiPlac\r\nWHERE (JK=:wJK) AND (%1)\r\n"
    "ORDER BY Kolejnosc,Symbol ");

const QString ListNumbersSql = QStringLiteral("SELECT * FROM kdsNumeryListPlac\r\nWHERE JK=:wJK\r\nORDER BY Numer\r\n");
// "Lista" reads as the bills show a list: number/month/year.
const QString OpenListsSql = QStringLiteral(
    "SELECT Lista=Convert(varchar(6),Numer)+'/'+Convert(varchar(2),Miesiac)+'/'+Convert(varchar(4),Rok),"
    "Nazwa,UID,Numer,Miesiac,Rok,DataWyplaty\r\nFROM kdtListy_wykaz\r\nWHERE (JK=:wJK) AND (DataZatw Is Null)\r\n"
    "ORDER BY Rok DESC,Miesiac DESC,Numer\r\n");
// Tak is 1 while DataZatw is null and 0 once it is set; FindList passes Tak equal to 0 as its
// second value.
const QString ListSql = QStringLiteral("SELECT *, Tak=CASE WHEN  DataZatw Is Null THEN 1 ELSE 0 END FROM kdtListy_wykaz ");

class ChoiceClearer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the Delete key is consumed; every other event reaches the combo as usual.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return false;
        // Index -1 leaves the combo with no item chosen.
        static_cast<QComboBox*>(watched)->setCurrentIndex(-1);
        return true;
    }
};

} // namespace

void ClearChoiceOnDelete(widgets::LookupCombo* box)
{
    // The filter is parented to the combo, so it is deleted along with it.
    box->installEventFilter(new ChoiceClearer(box));
}

void ShowLongestItemWhole(widgets::LookupCombo* box)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The minimum width follows the size hint and is set again after each reset of the combo's
    // model, so the longest item stays whole when the list is reloaded.
    auto fit = [box] { box->setMinimumWidth(box->sizeHint().width()); };
    QObject::connect(box->listModel(), &QAbstractItemModel::modelReset, box, fit);
    fit();
}

ListCreationButtons AddListCreationButtons(QBoxLayout* layout, QWidget* parent, std::function<void()> create,
                                           std::function<void()> cancel)
{
    ListCreationButtons buttons{new QLabel(parent), new QPushButton(QStringLiteral("&Utwórz"), parent),
                                new QPushButton(QStringLiteral("&Rezygnuje"), parent)};
    buttons.panCzekaj->setObjectName(QStringLiteral("panCzekaj"));
    buttons.kTak->setObjectName(QStringLiteral("kTak"));
    buttons.kNie->setObjectName(QStringLiteral("kNie"));
    auto* row = new QHBoxLayout;
    // The label takes the spare width of the row, which keeps both buttons at its right end.
    row->addWidget(buttons.panCzekaj, 1);
    row->addWidget(buttons.kTak);
    row->addWidget(buttons.kNie);
    layout->addLayout(row);
    connectGuarded(buttons.kTak, &QPushButton::clicked, parent, std::move(create));
    connectGuarded(buttons.kNie, &QPushButton::clicked, parent, std::move(cancel));
    return buttons;
}

TListHeaderEntry::TListHeaderEntry(QWidget* parent, ListChoice choice) : QWidget(parent), m_choice(choice)
{
    setObjectName(QStringLiteral("panLista"));
    // With a null wUID the condition UID=NULL matches no row, so qWykaz opens empty and ready for
    // append.
    qWykaz = NewSharedDataSet(this, "qWykaz", QStringLiteral("SELECT * FROM kdtListy_wykaz WHERE UID=:wUID"), HeaderTimeoutSeconds);
    qWykaz->setUpdateTable(QStringLiteral("kdtListy_wykaz"));
    qWykaz->setKeyFields(QStringLiteral("UID"));
    // With OpenLists the combo offers the unit's unapproved lists keyed by UID; otherwise it
    // offers the unit's list numbers keyed by Numer.
    qListy1 = NewSharedDataSet(this, "qListy1", choice == ListChoice::OpenLists ? OpenListsSql : ListNumbersSql, HeaderTimeoutSeconds);
    qSkl = NewSharedDataSet(this, "qSkl", ComponentsSql.arg(QStringLiteral("Kolejnosc<4")), ComponentTimeoutSeconds);
    qSklP = NewSharedDataSet(this, "qSklP", ComponentsSql.arg(QStringLiteral("Kolejnosc=5")), ComponentTimeoutSeconds);
    dsWykaz = new widgets::DataSource(qWykaz, this);

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto place = [&](const QString& caption, QWidget* control, QWidget* beside = nullptr) {
        auto* label = new QLabel(caption, this);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
        return label;
    };
    auto edit = [&](const char* name, const char* field) {
        auto* e = new widgets::BoundEdit(dsWykaz, QLatin1String(field), this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto lookup = [&](const char* name, data::DataSet* list, const char* key, const char* shown) {
        auto* combo = new widgets::LookupCombo(new widgets::DataSource(list, this), QLatin1String(key), QLatin1String(shown), this);
        combo->setObjectName(QLatin1String(name));
        return combo;
    };
    wNumer = edit("wNumer", "Numer");
    wNumer->setMaximumWidth(wNumer->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    if (choice == ListChoice::OpenLists)
        xLista = lookup("xLista", qListy1, "UID", "Lista;Nazwa");
    else
        xLista = lookup("xLista", qListy1, "Numer", "Numer;Nazwa");
    xLista->setMaxVisibleItems(15);
    xLista->setFocusPolicy(Qt::ClickFocus); // Tab goes from the number on to the name
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(wNumer);
    numberRow->addWidget(xLista, 1);
    grid->addWidget(new QLabel(QStringLiteral(" Numer"), this), row, 0);
    grid->addLayout(numberRow, row++, 1);
    wNazwa = edit("wNazwa", "Nazwa");
    place(QStringLiteral(" Nazwa"), wNazwa);
    wMM = edit("wMM", "Miesiac");
    place(QStringLiteral(" Miesiąc księgowy"), wMM);
    wRok = edit("wRok", "Rok");
    place(QStringLiteral(" Rok księgowy"), wRok);
    // The pay date is typed as every date of the program is: with separators or as digits alone.
    wData = new TR27_DBEdit(dsWykaz, QStringLiteral("DataWyplaty"), this);
    wData->setObjectName(QStringLiteral("wData"));
    wData->setMaxLength(10);
    place(QStringLiteral(" Data wypłaty"), wData);
    wSkl = lookup("wSkl", qSkl, "Symbol", "Skladnik");
    m_sklCaption = place(QStringLiteral("Składnik płac"), wSkl);
    wSklP = lookup("wSklP", qSklP, "Symbol", "Skladnik");
    m_sklPCaption = place(QStringLiteral("Składnik przelewu"), wSklP);
    grid->setColumnStretch(1, 1);

    for (widgets::LookupCombo* components : {wSkl, wSklP}) {
        ClearChoiceOnDelete(components);
        ShowLongestItemWhole(components);
    }
    // wNumer's exit is connected here before the numberLeft emit below, so listeners of numberLeft
    // see the name already looked up.
    connectGuarded(wNumer, &widgets::BoundEdit::exited, this, [this] { LookUpName(); });
    connectGuarded(xLista, &widgets::LookupCombo::keyChosen, this, [this](const QVariant& key) { xListaChosen(key); });
    // Typing a number, month or year drops a chosen open list, so FindList matches by the typed
    // values again.
    for (QLineEdit* typed : {wNumer, wMM, wRok})
        connectGuarded(typed, &QLineEdit::textEdited, this, [this] { forgetChosenList(); });
    connectGuarded(wNumer, &widgets::BoundEdit::exited, this, [this] { Q_EMIT numberLeft(); });
    for (widgets::BoundEdit* period : {wMM, wRok})
        connectGuarded(period, &widgets::BoundEdit::exited, this, [this] { Q_EMIT periodLeft(); });
    connectGuarded(wData, &widgets::BoundEdit::exited, this, [this] { Q_EMIT payDateLeft(); });
}

void TListHeaderEntry::Prepare(const QUuid& uid, const QDate& today, const QDate& payDate)
{
    for (data::DataSet* lookUp : {qListy1, qSkl, qSklP}) {
        lookUp->close();
        // Each look-up is reopened with the current unit, so a change of unit between lists is
        // picked up.
        lookUp->param(QStringLiteral("wJK")).setValue(CurrentJK);
        lookUp->open();
    }
    // The key is kept as an uppercase braced string; Withdraw deletes by this same value.
    m_uid = uid.toString(QUuid::WithBraces).toUpper();
    m_chosenList.clear();
    qWykaz->close();
    qWykaz->param(QStringLiteral("wUID")).setValue(QVariant());
    qWykaz->open();
    qWykaz->append();
    qWykaz->field(QStringLiteral("UID")).setValue(m_uid);
    qWykaz->field(QStringLiteral("JK")).setValue(CurrentJK);
    // Month and year come from today and the pay date from payDate; the callers shown pass today
    // for both.
    qWykaz->field(QStringLiteral("Miesiac")).setValue(today.month());
    qWykaz->field(QStringLiteral("Rok")).setValue(today.year());
    qWykaz->field(QStringLiteral("DataWyplaty")).setValue(payDate.startOfDay());
}

std::optional<int> TListHeaderEntry::Number(widgets::BoundEdit* edit) const
{
    bool ok = false;
    // Spaces are trimmed first, so " 7 " reads as 7, while empty or non-numeric text such as "12a"
    // gives no value.
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool TListHeaderEntry::CheckWholeNumber(widgets::BoundEdit* edit, int lowest, int highest)
{
    const std::optional<int> value = Number(edit);
    // Both bounds are inclusive; a failure only moves focus to the field, with no message.
    if (value && *value >= lowest && *value <= highest)
        return true;
    edit->setFocus();
    return false;
}

// The list number must fit a short: 1 to 32767.
bool TListHeaderEntry::CheckNumber() { return CheckWholeNumber(wNumer, 1, std::numeric_limits<short>::max()); }
bool TListHeaderEntry::CheckMonth() { return CheckWholeNumber(wMM, 1, 12); }
bool TListHeaderEntry::CheckYear() { return CheckWholeNumber(wRok, 1000, 9999); }

bool TListHeaderEntry::CheckPayComponent()
{
    if (!PayComponent().isEmpty())
        return true;
    wSkl->setFocus();
    ShowDialog(WarningCaption, QStringLiteral("\r\nWybierz składnik płac, z którym lista ma być utworzona !!!"), CloseButton, true);
    return false;
}

bool TListHeaderEntry::CheckPayDate()
{
    if (ParseTypedDate(wData->text()))
        return true;
    wData->setFocus();
    ShowDialog(WarningCaption, QStringLiteral("\r\n") + TypedDateRefusal(QStringLiteral("Data wypłaty"), wData->text()), CloseButton,
               true);
    return false;
}

std::optional<ExistingList> TListHeaderEntry::FindList()
{
    data::DataSet qPom(SharedConnection());
    // A chosen open list is found by its UID; otherwise by unit, number, month and year, with any
    // unreadable value sent as 0.
    if (!m_chosenList.isEmpty()) {
        qPom.setCommandText(ListSql + QStringLiteral("WHERE UID=:wUID"));
        qPom.param(QStringLiteral("wUID")).setValue(m_chosenList);
    } else {
        qPom.setCommandText(ListSql + QStringLiteral("WHERE (JK=:wJK) AND (Numer=:wNumer) AND (Miesiac=:wMiesiac) AND (Rok=:wRok)"));
        qPom.param(QStringLiteral("wJK")).setValue(CurrentJK);
        qPom.param(QStringLiteral("wNumer")).setValue(Number(wNumer).value_or(0));
        qPom.param(QStringLiteral("wMiesiac")).setValue(Number(wMM).value_or(0));
        qPom.param(QStringLiteral("wRok")).setValue(Number(wRok).value_or(0));
    }
    qPom.open();
    if (qPom.isEmpty())
        return std::nullopt;
    // The second value is true when Tak is 0, that is when DataZatw is set.
    return ExistingList{qPom.field(QStringLiteral("UID")).asString(), qPom.field(QStringLiteral("Tak")).asInteger() == 0,
                        qPom.field(QStringLiteral("Nazwa")).asString(), qPom.field(QStringLiteral("DataWyplaty")).asDateTime()};
}

void TListHeaderEntry::LookUpName()
{
    const std::optional<int> number = Number(wNumer);
    // The name is looked up only for a readable number on an open header with no chosen list.
    if (!number || !qWykaz->active() || !m_chosenList.isEmpty())
        return; // a chosen list keeps its own name
    try {
        data::DataSet qPom(SharedConnection());
        const QString name =
            LookUpText(qPom, QStringLiteral("SELECT Nazwa FROM kdsNumeryListPlac WHERE (JK=:wJK) AND (Numer=:wNumer)"),
                       {{QStringLiteral("wJK"), CurrentJK}, {QStringLiteral("wNumer"), *number}}, QStringLiteral("Nazwa"));
        // An unknown number or an empty stored name leaves the typed name as it is.
        if (!name.isEmpty())
            qWykaz->field(QStringLiteral("Nazwa")).setValue(name);
    } catch (const std::exception&) {
        // The name stays as typed.
    }
}

void TListHeaderEntry::xListaChosen(const QVariant& key)
{
    if (!qWykaz->active())
        return;
    if (m_choice == ListChoice::OpenLists) {
        openListChosen(key.toString());
        return;
    }
    // In number mode the chosen number goes straight into the header and its stored name follows.
    qWykaz->field(QStringLiteral("Numer")).setValue(key);
    LookUpName();
}

// The header shows the chosen list as it is stored, and the work goes to that list.
void TListHeaderEntry::openListChosen(const QString& listUid)
{
    // An empty key, or a UID not in qListy1, changes nothing.
    if (listUid.isEmpty() || !qListy1->locate(QStringLiteral("UID"), listUid))
        return;
    // These values are set through the data set, not typed, so no textEdited fires and the chosen
    // list is not forgotten at once.
    for (const char* name : {"Numer", "Miesiac", "Rok", "Nazwa", "DataWyplaty"})
        qWykaz->field(QLatin1String(name)).setValue(qListy1->field(QLatin1String(name)).value());
    m_chosenList = listUid;
}

// A number, month or year typed anew names the list again.
void TListHeaderEntry::forgetChosenList()
{
    if (m_chosenList.isEmpty())
        return;
    m_chosenList.clear();
    // Clearing the combo stops it from showing a list the header no longer names.
    xLista->setCurrentIndex(-1);
}

QString TListHeaderEntry::PayComponent() const { return wSkl->keyValue().toString(); }
QString TListHeaderEntry::TransferComponent() const { return wSklP->keyValue().toString(); }
void TListHeaderEntry::SetPayComponent(const QString& symbol) { wSkl->setKeyValue(symbol); }
void TListHeaderEntry::SetTransferComponent(const QString& symbol) { wSklP->setKeyValue(symbol); }

bool TListHeaderEntry::IsOpen() const { return qWykaz->active(); }

// Editing covers both the insert and edit states; IsNew is true only for insert.
bool TListHeaderEntry::IsEditing() const { return qWykaz->active() && qWykaz->state() != data::DataSet::State::Browse; }

bool TListHeaderEntry::IsNew() const { return qWykaz->active() && qWykaz->state() == data::DataSet::State::Insert; }

void TListHeaderEntry::FocusNumber() { wNumer->setFocus(); }
QString TListHeaderEntry::TypedNumber() const { return wNumer->text().trimmed(); }
std::optional<int> TListHeaderEntry::Month() const { return Number(wMM); }
std::optional<int> TListHeaderEntry::Year() const { return Number(wRok); }
void TListHeaderEntry::SetName(const QString& name) { qWykaz->field(QStringLiteral("Nazwa")).setValue(name); }
QDate TListHeaderEntry::PayDate() const { return qWykaz->field(QStringLiteral("DataWyplaty")).asDate(); }
void TListHeaderEntry::SetPayDate(const QDateTime& payDate) { qWykaz->field(QStringLiteral("DataWyplaty")).setValue(payDate); }

void TListHeaderEntry::CloseHeader() { qWykaz->close(); }

void TListHeaderEntry::Post()
{
    // The time and login are stamped on every post, so they always name the last save.
    qWykaz->field(QStringLiteral("Aktualizacja")).setValue(QDateTime::currentDateTime());
    qWykaz->field(QStringLiteral("Uzytkownik")).setValue(LoginName);
    qWykaz->post();
}

void TListHeaderEntry::Cancel()
{
    if (qWykaz->active())
        qWykaz->cancel();
}

void TListHeaderEntry::ShowList(const QString& listUid)
{
    // Pending changes are dropped before the header is reread for the given list.
    Cancel();
    qWykaz->close();
    qWykaz->param(QStringLiteral("wUID")).setValue(listUid);
    qWykaz->open();
}

void TListHeaderEntry::Close()
{
    for (data::DataSet* ds : {qWykaz, qListy1, qSkl, qSklP})
        ds->close();
}

void TListHeaderEntry::Withdraw()
{
    // Only these fields are carried into the new row; the others, such as the update time and
    // user, start empty.
    const QStringList kept = {QStringLiteral("UID"),    QStringLiteral("JK"),    QStringLiteral("Rok"),
                              QStringLiteral("Miesiac"), QStringLiteral("Numer"), QStringLiteral("Nazwa"),
                              QStringLiteral("DataWyplaty")};
    QVariantList values;
    for (const QString& name : kept)
        values << qWykaz->field(name).value();
    data::Command qZap(SharedConnection());
    // The NOT EXISTS guard deletes the header only while no positions point to it, so a list that
    // already has positions stays.
    qZap.setCommandText(QStringLiteral("DELETE FROM kdtListy_wykaz WHERE (UID=:wUID) AND NOT EXISTS "
                                       "(SELECT 1 FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz=:wUID)"));
    // m_uid is the key Prepare assigned; the row appended below keeps it as UID, so the next Post
    // saves the header under the same key.
    qZap.param(QStringLiteral("wUID")).setValue(m_uid);
    qZap.execute();
    qWykaz->close();
    qWykaz->param(QStringLiteral("wUID")).setValue(QVariant());
    qWykaz->open();
    qWykaz->append();
    for (int i = 0; i < kept.size(); ++i)
        qWykaz->field(kept[i]).setValue(values[i]);
}

void TListHeaderEntry::HideComponents()
{
    // The captions are hidden with the combos so that no label is left without its field.
    for (QWidget* w : std::initializer_list<QWidget*>{wSkl, wSklP, m_sklCaption, m_sklPCaption})
        w->hide();
}
