// The computation behind the Kwoty page of the payroll-lists window: the current
// position loaded for the page, what leaving an amount or choosing a classification
// sets off, the payroll algorithms and the computation chain on the server.
#include "contracts/f_Listy.h"

#include "contracts/f_Listy_parts.h"
#include "contracts/pending_messages.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/provider_error.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace listy;

namespace {

constexpr int DivisionByZero = 8134;

bool IsDivisionByZero(const data::DatabaseError& error)
{
    return !error.records().isEmpty() && error.records().first().nativeError == DivisionByZero;
}

} // namespace

// --- the position of the page -------------------------------------------------------------

void TfListy::LoadPosition()
{
    wZawszeKU->setVisible(ListNumber() >= Settings.ListaSpecjalna);
    if (Settings.WTylkoPracodawca)
        for (QWidget* w : std::initializer_list<QWidget*>{xTylkoPracodawca, l1, l2})
            w->setVisible(!ListApproved());
    panOrgDostep->setText(qPozycje->field(QStringLiteral("NapisDostep")).asString());
    const bool locked = PersonLocked();
    for (QWidget* w : std::initializer_list<QWidget*>{panEdit1, panEdit2, kNalicz, kPodatki})
        w->setVisible(!locked);
    for (QWidget* w : std::initializer_list<QWidget*>{wJedn, wKom, wRZ, wSP})
        w->setEnabled(!locked);
    if (!locked) {
        for (QWidget* w : std::initializer_list<QWidget*>{panEdit1, kNalicz, kPodatki})
            w->setEnabled(!PositionsLocked);
        if (!ReadOnlyAccess) {
            const TR27NavButtons editing{navbADD, navbDELETE, navbEDIT};
            Nav2->SetButtons(PositionsLocked ? Nav2->Buttons() - editing : Nav2->Buttons() + editing);
        }
    }
    const QString position = qPozycje->field(QStringLiteral("UID")).asString();
    if (!qPozycja->active() || m_positionUID != position) {
        m_positionUID = position;
        ReopenPosition(!PositionsLocked && !locked);
        ReopenAmounts();
        ReopenSums();
        qUbezp->close();
        qUbezp->param(QStringLiteral("wUID")).setValue(qPozycje->field(QStringLiteral("UID_tblPracownicy")).asString());
        qUbezp->open();
    }
    DBk->setFocus();
    panOs->show();
}

void TfListy::ReopenPosition(bool editing)
{
    qPozycja->close();
    qPozycja->param(QStringLiteral("wUID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    qPozycja->open();
    if (editing && !qPozycja->isEmpty())
        qPozycja->edit();
}

void TfListy::MovePerson(int step)
{
    if (Editing(qKwoty))
        return;
    if (step < 0)
        qPozycje->prior();
    else
        qPozycje->next();
    if (qPozycje->eof())
        qPozycje->last();
    PCChange();
}

// --- what leaving an amount sets off --------------------------------------------------------

// A changed amount is posted; then the computation chain runs from the stage the
// amount feeds, or the amount's own follow-up runs.
void TfListy::watchAmountEdits()
{
    const std::pair<const char*, int> chainStages[] = {
        {"sKwOB", 1}, {"pEm", 2}, {"pCh", 2}, {"pCh1", 2}, {"dbePodstawaUKS", 2}, {"dbeUlgaUKS", 2}, {"sEm", 3},
        {"sRe", 3},   {"sCh", 3}, {"pZdr", 4}, {"sZdr", 5}, {"pPodZ", 6}, {"sKoszt", 7}, {"sUlga", 8}};
    for (const auto& [name, stage] : chainStages)
        watchAmount(amountEdit(name), [this, stage = stage](widgets::BoundEdit*) { RunChainFromStage(stage); });
    watchAmount(amountEdit("sPPKz"), [this](widgets::BoundEdit*) { EmployerPpkChanged(); });
    watchAmount(amountEdit("sPPK"), [this](widgets::BoundEdit*) { PersonPpkChanged(); });
    for (const char* name : {"pPod", "sZdr_p"})
        watchAmount(amountEdit(name), [this](widgets::BoundEdit*) { qPozycja->edit(); });
    for (const char* name : {"sZal", "dbeZalPod2021", "edNadwZal"})
        watchAmount(amountEdit(name), [this](widgets::BoundEdit*) {
            qPozycja->edit();
            ReopenSums();
        });
    for (const char* name : {"sEm1", "sRe1", "sWy", "sFP", "sFG", "sFEP"})
        connectGuarded(amountEdit(name), &widgets::BoundEdit::exited, this, [this] { EmployerContributionLeft(); });
}

void TfListy::EmployerPpkChanged()
{
    data::Command ppk(SharedConnection());
    ppk.setCommandType(data::CommandType::StoredProcedure);
    ppk.setCommandText(QStringLiteral("pl_PPK;1"));
    ppk.parameters().add(QStringLiteral("@UID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    ppk.parameters().add(QStringLiteral("@Typ")).setValue(1);
    ppk.execute();
    RunChainFromStage(4);
}

void TfListy::PersonPpkChanged()
{
    if (Settings.AutPrzelew) {
        RunTransfers(SharedConnection(), Settings, CurrentChainContext());
        ReopenAmounts();
    }
    ReopenPosition(true);
    ReopenSums();
}

void TfListy::EmployerContributionLeft()
{
    auto reopenSums = qScopeGuard([this] { ReopenSums(); });
    qPozycja->post();
    qPozycja->edit();
    PersonsChanged = true;
}

void TfListy::ClassificationChosen()
{
    if (PersonLocked()) {
        qPozycja->cancel();
        return;
    }
    try {
        qPozycja->post();
        qPozycja->edit();
        PersonsChanged = true;
    } catch (const std::exception&) {
        // The classification stays as it was.
    }
}

void TfListy::InsuranceNumberChosen()
{
    qPozycja->post();
    try {
        qPozycja->edit();
    } catch (const std::exception&) {
        // The row stays in browse state.
    }
    PersonsChanged = true;
}

void TfListy::TaxTypeChosen()
{
    try {
        qPozycja->post();
        qPozycja->edit();
    } catch (const std::exception&) {
        // The tax run below computes on what the server holds.
    }
    kPodatkiClick();
    PersonsChanged = true;
}

void TfListy::watchAmount(widgets::BoundEdit* edit, std::function<void(widgets::BoundEdit*)> afterPost)
{
    edit->installEventFilter(this);
    connectGuarded(edit, &widgets::BoundEdit::exited, this, [this, edit, afterPost] {
        if (edit->text() != EnteredText)
            AmountChanged(edit, afterPost);
    });
}

void TfListy::watchClassification(widgets::LookupCombo* box, std::function<void()> changed)
{
    connectGuarded(box, &widgets::LookupCombo::keyChosen, this, [this, changed](const QVariant&) {
        if (qPozycja->active())
            changed();
    });
}

// A typed amount is cut to whole grosze and posted; a failing post is reported, the
// edit keeps its value and the focus, and nothing is computed.
void TfListy::AmountChanged(widgets::BoundEdit* edit, const std::function<void(widgets::BoundEdit*)>& afterPost)
{
    if (!qPozycja->active() || !Editing(qPozycja))
        return;
    try {
        data::Field field = qPozycja->field(edit->link()->fieldName());
        if (!field.isNull())
            field.setValue(field.asCurrency().truncatedTo(2));
    } catch (const std::exception&) {
        // A value that does not read as an amount goes to the post as typed.
    }
    try {
        qPozycja->post();
    } catch (const std::exception&) {
        edit->setFocus();
        throw;
    }
    PersonsChanged = true;
    afterPost(edit);
}

// --- the algorithms and the computation chain ----------------------------------------------

void TfListy::RunChainFromStage(int stage)
{
    RunComputationChain(stage, ListNumber(), Settings.AutPrzelew);
    if (qPozycja->active() && !PositionsLocked)
        qPozycja->edit();
}

// A failing step ends the run; the position row and its totals are shown again
// as the server holds them.
void TfListy::RunComputationChain(int stage, int listNumber, bool transfers)
{
    ChainContext context = CurrentChainContext();
    context.listNumber = listNumber;
    qPozycja->close();
    auto reopen = qScopeGuard([this] {
        ReopenPosition(false);
        ReopenSums();
        PersonsChanged = true;
    });
    ::RunComputationChain(SharedConnection(), Settings, context, stage, transfers);
    if (transfers)
        ReopenAmounts();
}

bool TfListy::ComputationAllowed() const
{
    return HasPerson() && !Editing(qKwoty) && !PersonLocked() && !PositionsLocked;
}

void TfListy::kPodatkiClick()
{
    if (!ComputationAllowed())
        return;
    RunComputationChain(0, ListNumber(), true);
}

// The algorithms' errors are told as numbered messages; division by zero passes
// silently, and the button's work goes on.
void TfListy::RunAlgorithms(int type, bool processMessages)
{
    try {
        data::Command qObliczenia(SharedConnection());
        qObliczenia.setCommandType(data::CommandType::StoredProcedure);
        qObliczenia.setCommandText(QStringLiteral("pl_Obliczenia;1"));
        qObliczenia.setCommandTimeout(600);
        qObliczenia.parameters().add(QStringLiteral("@UID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
        qObliczenia.parameters().add(QStringLiteral("@Typ")).setValue(type);
        qObliczenia.execute();
    } catch (const data::DatabaseError& error) {
        if (IsDivisionByZero(error))
            return;
        ShowDialog(Warning, QStringLiteral("\r\nBłąd liczenia algorytmów (%1) !!!").arg(type), CloseButton, true);
        if (processMessages)
            LetPendingMessagesThrough();
    }
}

void TfListy::kNaliczClick(int algorithmsType)
{
    if (!ComputationAllowed())
        return;
    const bool processMessages = algorithmsType == 1;
    PersonsChanged = true;
    qPozycja->close();
    qKwoty->close();
    auto reopen = qScopeGuard([this] {
        ReopenPosition(false);
        ReopenAmounts();
        ReopenSums();
    });
    RunAlgorithms(algorithmsType, processMessages);
    RunComputationChain(0, ListNumber(), true);
    qPozycja->close();
    RunAlgorithms(2, processMessages);
    RunTransfers(SharedConnection(), Settings, CurrentChainContext());
}
