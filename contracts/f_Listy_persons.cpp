// The persons page of the payroll-lists window: the persons of the current list,
// added one at a time or many at once through the pickers, and their deletion.
#include "contracts/f_Listy.h"

#include "contracts/f_Listy_parts.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "platform/data/command.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

using namespace listy;

namespace {

const QString CompleteData =
    QStringLiteral("Uzupełnij dane -> Kadry\\Pracownicy\\4.Stanowiska \r\n(system płac, rodzaj zatr. ...) !!!");

// Paints a widget once when a change of many steps is done, rather than at a
// step that asks to be painted at once (a navigator paints its captions at once,
// and with them everything that waits to be painted in the window).
class PaintingDeferred {
public:
    explicit PaintingDeferred(QWidget* widget) : m_widget(widget), m_enabled(widget->updatesEnabled())
    {
        widget->setUpdatesEnabled(false);
    }
    ~PaintingDeferred() { m_widget->setUpdatesEnabled(m_enabled); }
    PaintingDeferred(const PaintingDeferred&) = delete;
    PaintingDeferred& operator=(const PaintingDeferred&) = delete;

private:
    QWidget* m_widget;
    bool m_enabled;
};

} // namespace

void TfListy::buildPersonsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    DBp = new widgets::DataGrid(dsPozycje, {
        {"OgrDostep", "Ogr", 30, Qt::AlignCenter},
        widgets::GridColumn{"NrEto", "Nr Eto", 50}.right(),
        {"Osoba", "Osoba", 200},
        Amount("Kasa", "Kasa"),
        Amount("Przelewy", "Przelewy"),
        Amount("DoWypl", "Do wypłaty"),
        {"Stanowisko", "Stanowisko", 160},
        Amount("Brutto", "Brutto"),
        Amount("Netto", "Netto"),
        Amount("Place", "Płace"),
        Amount("Inne", "Świadczenia"),
        Amount("Pozostale", "Pozostałe"),
        Amount("Potracenia", "Potrącenia"),
        Amount("SklUbezp", "Skł. ubezp."),
        Amount("SklPracodawcy", "Skł. pracodawcy"),
        Amount("SklZdr", "Skł. zdrow."),
        Amount("ZalPod", "Zaliczka"),
        Amount("PodstawaER", "Podst. em.-rent."),
        Amount("PodstawaPod", "Podst. podatku"),
        {"Jedn", "Jedn.", 60},
        {"Komorka", "Komórka", 60},
        {"RodzajZatrudnienia", "RZ", 40},
        widgets::GridColumn{"SystemPlac", "SP", 40}.right(),
    }, page);
    DBp->setObjectName(QStringLiteral("DBp"));
    DBp->installEventFilter(this);
    layout->addWidget(DBp, 1);
    Nav1 = new TR27_DBNav(page);
    Nav1->setObjectName(QStringLiteral("Nav1"));
    Nav1->SetButtons(TR27NavButtons{navbADD, navbCANCEL, navbDELETE, navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST});
    Nav1->SetDataSource(dsPozycje);
    Nav1->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) { Nav1BeforeClick(button, go); };
    layout->addWidget(Nav1);
}

void TfListy::LoadPersons(bool keepPosition)
{
    const QString current = HasPerson() ? qPozycje->field(QStringLiteral("UID")).asString() : QString();
    const PaintingDeferred paintingDeferred(DBp->parentWidget());
    qPozycje->close();
    qPozycje->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qPozycje->parameters().add(QStringLiteral("@UID")).setValue(ListUID());
    qPozycje->parameters().add(QStringLiteral("@Uz")).setValue(RestrictedLogin);
    qPozycje->open();
    m_personsListUID = ListUID();
    if (!keepPosition || current.isEmpty() || !qPozycje->locate(QStringLiteral("UID"), current))
        qPozycje->first();
    panOrgDostep->setText(HasPerson() ? qPozycje->field(QStringLiteral("NapisDostep")).asString() : QString());
}

void TfListy::Nav1BeforeClick(TR27NavBtn button, bool& go)
{
    if (button == navbADD) {
        go = false;
        OpenPersonPicker(false);
    } else if (button == navbDELETE) {
        go = false;
        DeletePerson();
    }
}

void TfListy::OpenPersonPicker(bool manyPersons)
{
    if (!HasList() || ListApproved() || !PickerCaller.isEmpty())
        return;
    PickerListUID = ListUID();
    if (manyPersons)
        ::OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
    else
        ::OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
}

void TfListy::AddPersons(const std::function<void()>& procedure, const QString& chosen)
{
    PickerCaller.clear();
    if (!HasList() || ListApproved() || ListUID() != PickerListUID)
        return;
    const QString remembered = HasPerson() ? qPozycje->field(QStringLiteral("UID")).asString() : QString();
    try {
        procedure();
    } catch (const std::exception&) {
        ShowDialog(Warning, CompleteData, CloseButton, true);
        return;
    }
    LoadPersons(false);
    if (!(!chosen.isEmpty() && qPozycje->locate(QStringLiteral("UID_tblPracownicy"), chosen))
        && !(!remembered.isEmpty() && qPozycje->locate(QStringLiteral("UID"), remembered)))
        qPozycje->first();
    ShowPage(PagePersons);
}

void TfListy::PersonPicked(const QString& personUid)
{
    AddPersons([this, personUid] {
        data::Command qDopOsobe(SharedConnection());
        qDopOsobe.setCommandType(data::CommandType::StoredProcedure);
        qDopOsobe.setCommandText(QStringLiteral("pl_NowaOsoba;1"));
        qDopOsobe.setCommandTimeout(300);
        qDopOsobe.parameters().add(QStringLiteral("@UIDl")).setValue(ListUID());
        qDopOsobe.parameters().add(QStringLiteral("@UIDp")).setValue(personUid);
        qDopOsobe.execute();
    }, personUid);
}

void TfListy::PersonsPicked()
{
    AddPersons([this] {
        data::Command qDopOsoby(SharedConnection());
        qDopOsoby.setCommandType(data::CommandType::StoredProcedure);
        qDopOsoby.setCommandText(QStringLiteral("pl_NoweOsoby;1"));
        qDopOsoby.setCommandTimeout(300);
        qDopOsoby.parameters().add(QStringLiteral("@UIDl")).setValue(ListUID());
        qDopOsoby.execute();
    }, QString());
}

void TfListy::DeletePerson()
{
    if (!HasPerson() || ListApproved())
        return;
    if (qPozycje->eof())
        qPozycje->last();
    if (ShowDialog(Question,
                   QStringLiteral("\r\nCzy usunąć osobę:  ") + qPozycje->field(QStringLiteral("Osoba")).asString(), YesNoButtons,
                   true) != AnswerYes)
        return;
    m_positionUID.clear();
    DeleteCurrentRow(qPozycje, QStringLiteral("kdtListy_pozycje"), [this] { LoadPersons(false); });
}
