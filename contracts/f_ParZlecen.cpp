#include "contracts/f_ParZlecen.h"

#include "contracts/row_saving.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_WyborOsob.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "platform/widgets/data_grid.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

const char* const ActionName = "ZlecPar";
const QString FormName = QStringLiteral("fParZlecen");
const QString PersonKey = QStringLiteral("UID_tblPracownicy");
const QString PersonNameSql = QStringLiteral(
    "Rtrim(IsNull(p.Nazwisko,''))+' '+Rtrim(IsNull(p.Imie,''))+' '+Rtrim(IsNull(p.ImieDrugie,''))"
    "+' ('+convert(varchar(10),p.NrEto)+') '");

// The Delete key empties the transfer component.
class ClearOnDelete : public QObject {
public:
    ClearOnDelete(widgets::LookupCombo* combo, data::DataSet* dataSet) : QObject(combo), m_dataSet(dataSet)
    {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return false;
        auto* combo = static_cast<widgets::LookupCombo*>(watched);
        RunGuarded(combo, [&] {
            if (combo->link()->edit()) {
                m_dataSet->field(QStringLiteral("SklP")).clear();
                combo->setCurrentIndex(-1);
            }
        });
        return true;
    }

private:
    data::DataSet* m_dataSet;
};

} // namespace

TfParZlecen::TfParZlecen()
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Indywidualne parametry  do zleceń"));
    resize(760, 480);
    new TWheelRule(this); // ApplicationEvents1

    qWykaz = NewSharedProcedure(this, QStringLiteral("qWykaz"), QStringLiteral("pl_ParZlecen;1"), 600);
    qWykaz->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qWykaz->parameters().add(QStringLiteral("@UIDp"), data::FieldType::Guid);
    qWykaz->parameters().add(QStringLiteral("@Uz"), data::FieldType::Text, 20);
    qWykaz->setUpdateTable(QStringLiteral("kdtZlecenia1"));
    qWykaz->setKeyFields(PersonKey);
    for (const char* computed : {"Osoba", "Stanowisko", "OgrDostep"})
        qWykaz->declareField(QLatin1String(computed), data::FieldType::Text, 200, data::Computed);
    qWykaz->afterScroll = [this](data::DataSet&) { qWykazAfterScroll(); };
    qSklP = NewSharedDataSet(this, QStringLiteral("qSklP"),
                             QStringLiteral("SELECT * , Skladnik=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsSkladnikiPlac\r\n"
                                            "WHERE (JK=:wJK) AND (Kolejnosc=5)\r\nORDER BY Kolejnosc,Symbol "),
                             600);
    qPom = NewSharedDataSet(this, QStringLiteral("qPom"), {}, 300);
    dsWykaz = new widgets::DataSource(qWykaz, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    buildEditor();
    layout->addWidget(panEdit0);
    DBz = new widgets::DataGrid(dsWykaz, {
        widgets::GridColumn{"OgrDostep", "Ogr", 30, Qt::AlignHCenter},
        widgets::GridColumn{"Osoba", "Osoba", 230},
        widgets::GridColumn{"Stanowisko", "Stanowisko", 150},
        widgets::GridColumn{"ZakladPracy", "Miejsce pracy (wynagrodzenie powyżej minmalnego)", 260},
        widgets::GridColumn{"SklP", "Przelew", 60},
    }, this);
    DBz->setObjectName(QStringLiteral("DBz"));
    layout->addWidget(DBz, 1);
    Nav0 = new TR27_DBNav(this);
    Nav0->setObjectName(QStringLiteral("Nav0"));
    Nav0->SetEditFocus(wZakladPracy);
    Nav0->SetEditPanel(panEdit0);
    Nav0->SetDataSource(dsWykaz);
    panEdit0->setEnabled(false);
    Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& proceed) { Nav0BeforeClick(button, proceed); };
    Nav0->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) { Nav0AfterClick(button); };
    layout->addWidget(Nav0);
}

void TfParZlecen::buildEditor()
{
    panEdit0 = new QWidget(this);
    panEdit0->setObjectName(QStringLiteral("panEdit0"));
    auto* grid = new QGridLayout(panEdit0);
    Button1 = new QPushButton(QStringLiteral("&Szukaj"), panEdit0);
    Button1->setObjectName(QStringLiteral("Button1"));
    wOsoba = new QLabel(panEdit0);
    wOsoba->setObjectName(QStringLiteral("wOsoba"));
    wStanowisko = new QLabel(panEdit0);
    wStanowisko->setObjectName(QStringLiteral("wStanowisko"));
    grid->addWidget(new QLabel(QStringLiteral("      Zleceniobiorca"), panEdit0), 0, 0);
    grid->addWidget(Button1, 0, 1);
    grid->addWidget(wOsoba, 0, 2);
    grid->addWidget(wStanowisko, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("    Miejsce pracy (wynagrodzenie powyżej minmalnego)"), panEdit0), 1, 0, 1, 2);
    wZakladPracy = new TR27_DBEdit(dsWykaz, QStringLiteral("ZakladPracy"), panEdit0);
    wZakladPracy->setObjectName(QStringLiteral("wZakladPracy"));
    grid->addWidget(wZakladPracy, 1, 2, 1, 2);
    wSklP = new widgets::LookupCombo(new widgets::DataSource(qSklP, this), QStringLiteral("Symbol"),
                                     QStringLiteral("Skladnik"), panEdit0);
    wSklP->setObjectName(QStringLiteral("wSklP"));
    wSklP->bind(dsWykaz, QStringLiteral("SklP"));
    new ClearOnDelete(wSklP, qWykaz);
    grid->addWidget(new QLabel(QStringLiteral("  Składnik przelewu"), panEdit0), 2, 0, 1, 2);
    grid->addWidget(wSklP, 2, 2);
    grid->setColumnStretch(3, 1);
    connectGuarded(Button1, &QPushButton::clicked, this, [] { OpenPersonPicker<TfWyborOsob>(FormName); });
}

void TfParZlecen::FormCreate()
{
    if (IsReadOnlyAction(QString::fromLatin1(ActionName)))
        Nav0->RemoveButtons(EditingButtons);
    qSklP->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qSklP->open();
    RefreshList();
}

QString TfParZlecen::currentPerson() const
{
    try {
        if (qWykaz->active() && !qWykaz->isEmpty())
            return qWykaz->field(PersonKey).asString();
    } catch (const std::exception&) {
        // no current person
    }
    return {};
}

bool TfParZlecen::locked() const
{
    return qWykaz->active() && !qWykaz->isEmpty() && qWykaz->state() == data::DataSet::State::Browse
           && qWykaz->field(QStringLiteral("OgrDostep")).asString() == QLatin1String("V");
}

void TfParZlecen::RefreshList()
{
    const QString person = currentPerson();
    qWykaz->close();
    qWykaz->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->param(QStringLiteral("@UIDp")).setValue(QVariant());
    qWykaz->param(QStringLiteral("@Uz")).setValue(RestrictedLogin);
    qWykaz->open();
    LocateOrFirst(*qWykaz, PersonKey, person.isEmpty() ? QVariant() : QVariant(person));
    qWykazAfterScroll();
}

void TfParZlecen::qWykazAfterScroll()
{
    const bool hasRow = qWykaz->active() && !qWykaz->isEmpty() && qWykaz->state() == data::DataSet::State::Browse;
    wOsoba->setText(hasRow ? qWykaz->field(QStringLiteral("Osoba")).asString() : QString());
    wStanowisko->setText(hasRow ? qWykaz->field(QStringLiteral("Stanowisko")).asString() : QString());
}

void TfParZlecen::Nav0BeforeClick(TR27NavBtn button, bool& proceed)
{
    if (button != navbADD && button != navbEXIT && locked()) {
        proceed = false;
        return;
    }
    switch (button) {
    case navbADD:
        wOsoba->clear();
        wStanowisko->clear();
        m_returnPerson = currentPerson();
        break;
    case navbDELETE:
        m_returnPerson = personBefore();
        break;
    case navbUPDATE:
        if (qWykaz->state() != data::DataSet::State::Browse) {
            const QString saved = qWykaz->field(PersonKey).asString();
            contracts::SaveAndReopen(*qWykaz, PersonKey);
            m_returnPerson = saved;
        }
        proceed = false; // saved here: the navigator's own Save would cancel a row that failed
        Nav0AfterClick(navbUPDATE);
        break;
    default:
        break;
    }
}

void TfParZlecen::Nav0AfterClick(TR27NavBtn button)
{
    if (button != navbUPDATE && button != navbCANCEL && button != navbDELETE)
        return;
    if (!m_returnPerson.isEmpty() && !qWykaz->locate(PersonKey, m_returnPerson))
        qWykaz->last();
    m_returnPerson.clear();
    qWykazAfterScroll();
}

// The person listed just before the current one by name; empty when none.
QString TfParZlecen::personBefore()
{
    return LookUpText(*qPom,
                      QStringLiteral("SELECT TOP 1 o.UID_tblPracownicy FROM kdtZlecenia1 o "
                                     "INNER JOIN tblPracownicy p ON p.UID=o.UID_tblPracownicy WHERE (p.JK=:wJK) AND (")
                          + PersonNameSql + QStringLiteral("<:wOsoba) ORDER BY ") + PersonNameSql + QStringLiteral(" DESC"),
                      {{QStringLiteral("wJK"), CurrentJK},
                       {QStringLiteral("wOsoba"), qWykaz->field(QStringLiteral("Osoba")).asString()}},
                      PersonKey);
}

// A person without parameters takes the edited row; a person who has them is
// shown instead (each person has one row).
void TfParZlecen::PersonPicked(const PickedPerson& picked)
{
    wOsoba->setText(picked.PersonText());
    wStanowisko->setText(picked.Stanowisko);
    const QString& person = picked.UID;
    qPom->close();
    qPom->setCommandText(QStringLiteral("SELECT TOP 1 * FROM kdtZlecenia1 WHERE (UID_tblPracownicy=:wUID)"));
    qPom->param(QStringLiteral("wUID")).setValue(person);
    qPom->open();
    const bool hasRow = !qPom->isEmpty();
    qPom->close();
    if (!hasRow) {
        if (dsWykaz->edit())
            qWykaz->field(PersonKey).setValue(person);
        m_returnPerson = person;
        return;
    }
    qWykaz->cancel();
    LocateOrFirst(*qWykaz, PersonKey, person);
    qWykazAfterScroll();
}

void RegisterParZlecen()
{
    RegisterWindow<TfParZlecen>(FormName, {QString::fromLatin1(ActionName)});
    RegisterPersonPickedRoute(FormName, [](const PickedPerson& person) { CheckedForm<TfParZlecen>()->PersonPicked(person); });
}
