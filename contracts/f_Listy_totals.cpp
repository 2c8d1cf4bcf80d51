// The lower part of the Kwoty page of the payroll-lists window: the totals of the
// position and its pay components, edited in the grid's own row editor, after whose
// every change the position is computed again.
#include "contracts/f_Listy.h"

#include "contracts/f_Listy_parts.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

using namespace listy;

namespace {

// The totals of the position: caption and field of "pl_ListaOsoba".
const std::pair<const char*, const char*> Totals[] = {
    {" Płace", "Place"}, {"Świadczenia", "Inne"}, {" Pozostałe", "Pozostale"}, {"      BRUTTO", "Brutto"},
    {" Ubezpieczenia", "Ubezpieczenia"}, {" Podatki", "Podatki"}, {"     NETTO", "Netto"},
    {" Potrącenia", "Potracenia"}, {"     DO WYPŁATY", "DoWypl"}, {" Przelewy", "Przelewy"},
    {" Kasa", "Kasa"}, {" PPK/PPE", "PPK"}};

} // namespace

QWidget* TfListy::buildTotalsAndComponents(QWidget* page)
{
    panEdit2 = new QWidget(page);
    panEdit2->setObjectName(QStringLiteral("panEdit2"));
    auto* lower = new QHBoxLayout(panEdit2);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(buildTotals(panEdit2));
    lower->addLayout(buildComponents(panEdit2), 1);
    return panEdit2;
}

QWidget* TfListy::buildTotals(QWidget* parent)
{
    auto* sums = new QGroupBox(parent);
    auto* sumGrid = new QGridLayout(sums);
    sumGrid->setVerticalSpacing(1);
    for (const auto& [caption, field] : Totals) {
        const int r = sumGrid->rowCount();
        sumGrid->addWidget(new QLabel(QString::fromUtf8(caption), sums), r, 0);
        auto* value = new widgets::BoundLabel(dsSumy, QLatin1String(field), sums);
        value->setObjectName(QStringLiteral("Suma") + QLatin1String(field));
        value->setDisplayFormat(TotalsFormat);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(90);
        sumGrid->addWidget(value, r, 1);
    }
    return sums;
}

// The pay components of the position, a row editor under them and their navigator.
QBoxLayout* TfListy::buildComponents(QWidget* parent)
{
    auto* components = new QVBoxLayout;
    DBk = new widgets::DataGrid(dsKwoty, {{"Skladnik", "Składnik płac", 300}, Amount("Kwota", "Kwota", 110)}, parent);
    DBk->setObjectName(QStringLiteral("DBk"));
    DBk->installEventFilter(this);
    components->addWidget(DBk, 1);
    panEk = new QWidget(parent);
    panEk->setObjectName(QStringLiteral("panEk"));
    auto* ek = new QHBoxLayout(panEk);
    ek->setContentsMargins(0, 0, 0, 0);
    wSkl = lookupBox(panEk, "wSkl", qSkl, "Symbol", "Skladnik");
    wSkl->bind(dsKwoty, QStringLiteral("SkladnikPlac"));
    wKwota = new widgets::BoundEdit(dsKwoty, QStringLiteral("Kwota"), panEk);
    wKwota->setObjectName(QStringLiteral("wKwota"));
    wKwota->setAlignment(Qt::AlignRight);
    wKwota->setDisplayFormat(PositionAmountFormat);
    ek->addWidget(wSkl, 1);
    ek->addWidget(wKwota);
    components->addWidget(panEk);
    Nav2 = new TR27_DBNav(parent);
    Nav2->setObjectName(QStringLiteral("Nav2"));
    Nav2->SetDataSource(dsKwoty);
    Nav2->SetEditFocus(wSkl);
    Nav2->SetEditPanel(panEk);
    panEk->setEnabled(false);
    Nav2->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) { Nav2BeforeClick(button, go); };
    Nav2->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) { Nav2AfterClick(button); };
    components->addWidget(Nav2);
    return components;
}

// Nothing of a locked person's position is read: its page shows the note alone.
void TfListy::ReopenSums()
{
    qSumy->close();
    if (PersonLocked())
        return;
    qSumy->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qSumy->parameters().add(QStringLiteral("@UID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    qSumy->open();
}

void TfListy::ReopenAmounts()
{
    qKwoty->close();
    if (PersonLocked())
        return;
    qKwoty->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qKwoty->param(QStringLiteral("wUID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    qKwoty->open();
}

void TfListy::Nav2BeforeClick(TR27NavBtn button, bool& go)
{
    switch (button) {
    case navbADD:
        PreviousComponent.clear();
        break;
    case navbEDIT:
        PreviousComponent = qKwoty->field(QStringLiteral("SkladnikPlac")).asString();
        break;
    case navbUPDATE:
        SavedComponent = wSkl->keyValue().toString();
        break;
    case navbDELETE:
        go = false;
        DeleteSkladnik();
        break;
    default:
        break;
    }
}

void TfListy::Nav2AfterClick(TR27NavBtn button)
{
    if (button == navbUPDATE && !Editing(qKwoty))
        RecalculateAfterKwotyEdit();
}

// The saved row is found again by its component's key.
void TfListy::RecalculateAfterKwotyEdit()
{
    AmountsTransfers = Settings.AutPrzelew;
    if (!SavedComponent.startsWith(u'B')) {
        RunComputationChain(0, ListNumber(), AmountsTransfers);
    } else {
        AmountsTransfers = false;
        if (!PreviousComponent.isEmpty() && !PreviousComponent.startsWith(u'B'))
            RunComputationChain(0, ListNumber(), false);
        else
            ReopenSums();
    }
    ReopenAmounts();
    if (!qKwoty->locate(QStringLiteral("SkladnikPlac"), SavedComponent))
        qKwoty->first();
    if (qPozycja->active() && !PositionsLocked)
        qPozycja->edit();
}

void TfListy::DeleteSkladnik()
{
    if (!qKwoty->active() || qKwoty->isEmpty())
        return;
    const QString component = qKwoty->field(QStringLiteral("SkladnikPlac")).asString();
    if (ShowDialog(Question, QStringLiteral("\r\nCzy usunąć składnik płac ") + component, YesNoButtons, true)
        != AnswerYes)
        return;
    try {
        qKwoty->deleteRecord();
    } catch (const std::exception&) {
        // The row stays; the totals are computed on what the server holds.
    }
    if (!component.startsWith(u'B'))
        RunComputationChain(0, ListNumber(), Settings.AutPrzelew);
    else
        ReopenSums();
    ReopenAmounts();
    qKwoty->first();
}
