// The lists page of the payroll-lists window: the lists of the unit (all or the
// user's own), the current list's name and pay date, search by number, month and
// year, approval and deletion.
#include "contracts/f_Listy.h"

#include "contracts/bill_computation.h"
#include "contracts/f_Listy_parts.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace listy;

// Builds the page from top to bottom: a row holding the list's name and pay-date edits, the search
// group and the approve button, then the grid of lists and its navigator. Nav0 enables panEdit for
// editing and moves focus to wNazwa.
void TfListy::buildListsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    panEdit = new QWidget(page);
    panEdit->setObjectName(QStringLiteral("panEdit"));
    auto* edit = new QGridLayout(panEdit);
    wNazwa = new widgets::BoundEdit(dsWykaz, QStringLiteral("Nazwa"), panEdit);
    wNazwa->setObjectName(QStringLiteral("wNazwa"));
    wDataWypl = new widgets::BoundEdit(dsWykaz, QStringLiteral("DataWyplaty"), panEdit);
    wDataWypl->setObjectName(QStringLiteral("wDataWypl"));
    // ZatwN is shown in bold red beside the pay date.
    auto* zatwN = new widgets::BoundLabel(dsWykaz, QStringLiteral("ZatwN"), panEdit);
    zatwN->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    edit->addWidget(new QLabel(QStringLiteral("Nazwa"), panEdit), 0, 0);
    edit->addWidget(wNazwa, 0, 1, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("Data wypłaty"), panEdit), 1, 0);
    edit->addWidget(wDataWypl, 1, 1);
    edit->addWidget(zatwN, 1, 2);
    top->addWidget(panEdit, 1);

    auto* search = new QGroupBox(QStringLiteral("Szukaj listy"), page);
    auto* row = new QHBoxLayout(search);
    // Each search field is a plain QLineEdit of fixed width with its caption before it. The values
    // are read only by kSzukajLClick.
    auto searchEdit = [&](const char* name, const QString& caption, int width) {
        auto* e = new QLineEdit(search);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(width);
        row->addWidget(new QLabel(caption, search));
        row->addWidget(e);
        return e;
    };
    wNumer = searchEdit("wNumer", QStringLiteral("Numer"), 60);
    wMiesiac = searchEdit("wMiesiac", QStringLiteral("Miesiąc"), 40);
    wRok = searchEdit("wRok", QStringLiteral("Rok"), 60);
    kSzukajL = Button(search, "kSzukajL", QStringLiteral("&Szukaj"));
    row->addWidget(kSzukajL);
    top->addWidget(search);
    kZatw = Button(page, "kZatw", QStringLiteral("Za&twierdż"));
    top->addWidget(kZatw);
    layout->addLayout(top);

    // Each column gives a field, a caption and a width. right() right-aligns the numeric columns.
    DBl = new widgets::DataGrid(dsWykaz, {
        widgets::GridColumn{"Numer", "Numer", 60}.right(),
        widgets::GridColumn{"Miesiac", "Miesiac", 60}.right(),
        widgets::GridColumn{"Rok", "Rok", 60}.right(),
        {"Nazwa", "Nazwa", 300},
        {"DataWyplaty", "Data wypłaty", 100},
        {"Zatw", "Zatw.", 50, Qt::AlignCenter},
        {"NazwaUz", "Osoba odp.", 160},
    }, page);
    DBl->setObjectName(QStringLiteral("DBl"));
    DBl->installEventFilter(this);
    layout->addWidget(DBl, 1);
    Nav0 = new TR27_DBNav(page);
    Nav0->setObjectName(QStringLiteral("Nav0"));
    Nav0->SetDataSource(dsWykaz);
    Nav0->SetEditFocus(wNazwa);
    Nav0->SetEditPanel(panEdit);
    // Nav0BeforeClick can cancel the navigator's own action by setting go to false.
    Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) { Nav0BeforeClick(button, go); };
    layout->addWidget(Nav0);

    connectGuarded(kSzukajL, &QPushButton::clicked, this, [this] { kSzukajLClick(); });
    connectGuarded(kZatw, &QPushButton::clicked, this, [this] { kZatwClick(); });
    // Leaving the pay date recomputes AuthorCostsFlag for the new date.
    connectGuarded(wDataWypl, &widgets::BoundEdit::exited, this, [this] { wDataWyplExit(); });
    for (widgets::BoundEdit* e : {wNazwa, wDataWypl})
        e->installEventFilter(this);
}

// Remembers the user filter, so that approval and deletion can reopen the lists with the same
// filter. The unit is always CurrentJK.
void TfListy::ReopenLists(const QVariant& user)
{
    m_listsUser = user;
    qWykaz->close();
    qWykaz->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->parameters().add(QStringLiteral("@Uz")).setValue(user);
    qWykaz->open(); // its afterScroll sets the panels of the first list
}

// The law in force on the list's pay date decides which tax lines of the Kwoty page are visible.
// panZalPod2021 and panNadwZal follow the same test.
void TfListy::ApplyPayDatePanels()
{
    const QDate payDate = PayDate();
    const bill::LawOfDay law = LawOfPayDate(payDate);
    panSklZdrOdlicz->setVisible(bill::BillComputation::DeductedHealthShown(law));
    panZalPod2021->setVisible(bill::BillComputation::Advance2021Shown(law));
    panNadwZal->setVisible(bill::BillComputation::Advance2021Shown(law));
}

void TfListy::qWykazAfterScroll()
{
    // With no list there is nothing to edit or check, so the edit panel is disabled and the panels
    // and flag are left as they are.
    if (!HasList()) {
        panEdit->setEnabled(false);
        return;
    }
    ApplyPayDatePanels();
    const bool open = !ListApproved();
    // An approved list keeps its panel disabled. An open list enables it only while the navigator
    // is in edit mode.
    panEdit->setEnabled(open && Nav0->InEditMode());
    if (open)
        wDataWyplExit();
}

void TfListy::wDataWyplExit()
{
    // Cleared first, so the flag stays false whenever there is no list.
    AuthorCostsFlag = false;
    if (!HasList())
        return;
    AuthorCostsFlag = TaxTableHasAuthorCosts(SharedConnection(), PayDate());
}

// The typed number, month and year are bound as integers: a text that is not a
// number finds nothing.
void TfListy::kSzukajLClick()
{
    if (!HasList())
        return;
    bool numberOk = false, monthOk = false, yearOk = false;
    const int number = wNumer->text().trimmed().toInt(&numberOk);
    const int month = wMiesiac->text().trimmed().toInt(&monthOk);
    const int year = wRok->text().trimmed().toInt(&yearOk);
    // For example, a number of 12, a month of 3 and a year of "abc" fail the year conversion, and
    // the search returns without querying.
    if (!numberOk || !monthOk || !yearOk)
        return;
    const QString remembered = ListUID();
    const QString found = LookUpText(
        *qPom, QStringLiteral("SELECT * FROM kdtListy_wykaz WHERE (JK=:wJK) AND (Numer=:wNumer) AND (Miesiac=:wMiesiac) AND (Rok=:wRok)"),
        {{QStringLiteral("wJK"), CurrentJK}, {QStringLiteral("wNumer"), number}, {QStringLiteral("wMiesiac"), month},
         {QStringLiteral("wRok"), year}},
        QStringLiteral("UID"));
    // If a matching UID cannot be located in the open lists, the cursor goes back to the list that
    // was current. If nothing matched, the cursor is left where it was.
    if (!found.isEmpty() && !qWykaz->locate(QStringLiteral("UID"), found))
        qWykaz->locate(QStringLiteral("UID"), remembered);
}

void TfListy::kZatwClick()
{
    if (ReadOnlyAccess || !HasList())
        return;
    // At eof the cursor is moved to the last row, so that ListApproved and ListUID read a real
    // list.
    if (qWykaz->eof())
        qWykaz->last();
    if (ListApproved())
        return;
    const QString uid = ListUID();
    qWykaz->edit();
    // Approval stores the start of today as DataZatw.
    qWykaz->field(QStringLiteral("DataZatw")).setValue(QDate::currentDate().startOfDay());
    qWykaz->post();
    // The lists are reopened with the same user filter and the approved list is found again by
    // UID. If it is gone, the first list is selected.
    ReopenLists(m_listsUser);
    if (!qWykaz->locate(QStringLiteral("UID"), uid))
        qWykaz->first();
}

void TfListy::Nav0BeforeClick(TR27NavBtn button, bool& go)
{
    // Adding runs the main window's nLista action instead of a grid insert. Deleting goes through
    // DeleteLista. Editing is refused for an approved list, and any other button proceeds.
    if (button == navbADD) {
        go = false;
        if (auto* main = FindForm<TfGlowny>())
            main->ExecuteActionByName(QStringLiteral("nLista"));
    } else if (button == navbDELETE) {
        go = false;
        DeleteLista();
    } else if (button == navbEDIT && ListApproved()) {
        go = false;
    }
}

// Deletes the current list only if it is not approved and the user answers Yes to a question
// naming the list's Lista field.
void TfListy::DeleteLista()
{
    if (!HasList())
        return;
    if (qWykaz->eof())
        qWykaz->last();
    if (ListApproved())
        return;
    if (ShowDialog(Question,
                   QStringLiteral("\r\nCzy usunąć liste płac:  ") + qWykaz->field(QStringLiteral("Lista")).asString(), YesNoButtons,
                   true) != AnswerYes)
        return;
    // The callback reopens the lists with the remembered filter. wDataWyplExit then recomputes
    // AuthorCostsFlag for whichever list is current afterwards.
    DeleteCurrentRow(qWykaz, QStringLiteral("kdtListy_wykaz"), [this] { ReopenLists(m_listsUser); });
    wDataWyplExit();
}
