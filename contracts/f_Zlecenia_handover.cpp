// The hand-over page of the contracts window: the current bill goes to a payroll
// list of the unit, a new one made on the spot or an open one, chosen in the
// look-up or named by the typed number, month and year; the server puts it on
// the list.
#include "contracts/f_Zlecenia.h"

#include "contracts/f_Listy.h"
#include "contracts/row_saving.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/optional_step.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/data/currency.h"
#include "platform/widgets/bound_controls.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

constexpr quint8 CloseButton = 2;
constexpr int HandOverTimeoutSeconds = 6000;
const QString Caution = QStringLiteral(" U W A G A !!!");

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void TfZlecenia::buildHandOverPage()
{
    Ts2 = new QWidget;
    Ts2->setObjectName(QStringLiteral("Ts2"));
    PC->addTab(Ts2, QStringLiteral("Ts2"));
    PC->setTabVisible(PC->indexOf(Ts2), false);
    auto* column = new QVBoxLayout(Ts2);
    auto* title = new QLabel(QStringLiteral("Przenoszenie rachunku na listę płac"), Ts2);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt"));
    column->addWidget(title);

    auto* shown = new QGroupBox(Ts2);
    auto* grid = new QGridLayout(shown);
    auto showField = [&](const QString& caption, widgets::DataSource* source, const char* field, int row, int at,
                         int span = 1, widgets::BoundLabel::FieldText text = [](const data::Field& f) { return f.asString(); }) {
        auto* value = new widgets::BoundLabel(source, QLatin1String(field), std::move(text), shown);
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(new QLabel(caption, shown), row, at);
        grid->addWidget(value, row, at + 1, 1, span);
    };
    showField(QStringLiteral("Data zlecenia"), dsWykaz, "DataZlec", 0, 0);
    showField(QStringLiteral("Rok"), dsWykaz, "Rok", 0, 2);
    showField(QStringLiteral("Numer zlecenia"), dsWykaz, "NrZlec", 1, 0);
    showField(QStringLiteral("Typ zlecenia"), dsWykaz, "TypZlecenia", 1, 2);
    showField(QStringLiteral("Treść"), dsWykaz, "Tresc", 2, 0, 3);
    showField(QStringLiteral("Zleceniobiorca"), dsWykaz, "Osoba", 3, 0, 3);
    showField(QStringLiteral("Stanowisko"), dsWykaz, "Stanowisko", 4, 0, 3);
    showField(QStringLiteral("Data rachunku"), dsRachunki, "DataRach", 5, 0);
    showField(QStringLiteral("Kwota"), dsRachunki, "Kwota", 5, 2, 1,
              [](const data::Field& f) { return f.asCurrency().toDisplayString(2); });
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    column->addWidget(shown);

    panLista = new TListHeaderEntry(Ts2, ListChoice::OpenLists);
    column->addWidget(panLista);
    column->addStretch(1);
    const ListCreationButtons buttons = AddListCreationButtons(column, Ts2, [this] { kTakClick(); }, [this] { kNieClick(); });
    panCzekaj = buttons.panCzekaj;
    panCzekaj->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    kTak = buttons.kTak;
    kNie = buttons.kNie;

    connectGuarded(klLista, &QPushButton::clicked, this, [this] { klListaClick(); });
    for (auto left : {&TListHeaderEntry::numberLeft, &TListHeaderEntry::periodLeft, &TListHeaderEntry::payDateLeft})
        connectGuarded(panLista, left, this, [this] { lookUpExistingList(); });
}

// Only a bill that is not being edited and has no list yet goes over.
void TfZlecenia::klListaClick()
{
    if (billEditing())
        return;
    if (qRachunki->active() && !qRachunki->isEmpty()
        && !qRachunki->field(QStringLiteral("UID_kdtListy_wykaz")).asString().isEmpty())
        return;
    PC->setCurrentWidget(Ts2);
}

// A new header with a new key every time; the components the user chose last,
// the person's own transfer component before the remembered one.
void TfZlecenia::prepareHandOver()
{
    if (qRachunki->eof())
        qRachunki->last();
    if (!qRachunki->active() || qRachunki->isEmpty()) {
        showPage(Ts1);
        return;
    }
    setWaiting(QString());
    panLista->Prepare(QUuid::createUuid(), QDate::currentDate(), qRachunki->field(QStringLiteral("DataRach")).asDate());
    HandOverListUid = panLista->NewListUID();
    panLista->SetPayComponent(DefaultPayComponent);
    panLista->SetTransferComponent(personTransferComponent());
}

QString TfZlecenia::personTransferComponent()
{
    QString own;
    ignoringErrors([&] {
        data::DataSet parameters(SharedConnection());
        parameters.setCommandText(QStringLiteral("SELECT * FROM kdtZlecenia1 WHERE UID_tblPracownicy=:wUID"));
        parameters.param(QStringLiteral("wUID")).setValue(qWykaz->field(QStringLiteral("UID_tblPracownicy")).value());
        parameters.open();
        if (!parameters.isEmpty())
            own = parameters.field(QStringLiteral("SklP")).asString().trimmed();
    });
    return own.isEmpty() ? DefaultTransferComponent : own;
}

// A list that already has the typed number, month and year lends the header its
// name and pay date.
void TfZlecenia::lookUpExistingList()
{
    if (!panLista->IsNew())
        return;
    ignoringErrors([this] {
        const std::optional<ExistingList> existing = panLista->FindList();
        if (!existing)
            return;
        if (!existing->name.isEmpty())
            panLista->SetName(existing->name);
        panLista->SetPayDate(existing->payDate);
    });
}

void TfZlecenia::kTakClick()
{
    if (!qRachunki->active() || qRachunki->isEmpty() || qRachunki->field(QStringLiteral("Kwota")).asCurrency() == Currency())
        return;
    if (!panLista->CheckNumber() || !panLista->CheckMonth() || !panLista->CheckYear() || !panLista->CheckPayComponent())
        return;
    DefaultPayComponent = panLista->PayComponent();
    DefaultTransferComponent = panLista->TransferComponent();
    if (!panLista->CheckPayDate())
        return;
    if (!contractFitsAList())
        return;
    const std::optional<ExistingList> existing = panLista->FindList();
    if (existing && existing->approved) {
        ShowDialog(Caution, QStringLiteral("\r\nLista jest zatwierdzona!!!"), CloseButton, true);
        panLista->FocusNumber();
        return;
    }
    handOver(existing);
}

// A list's person needs the kind of employment and the pay system the bill's
// contract gives: a contract saved without one is named before anything is
// written, by the caption of its choice in the contract editor.
bool TfZlecenia::contractFitsAList()
{
    for (const auto& [field, choice] : {std::pair{QStringLiteral("RodzajZatrudnienia"), wRZ},
                                        std::pair{QStringLiteral("SystemPlac"), wSP}}) {
        if (qWykaz->field(field).asString().trimmed().isEmpty()) {
            ShowDialog(Caution,
                       QStringLiteral("\r\nBrak wyboru: %1.\r\nUzupełnij umowę, a potem przekaż rachunek na listę.")
                           .arg(widgets::ControlCaption(choice)),
                       CloseButton, true);
            return false;
        }
    }
    return true;
}

// The new header, the bill's components and the bill on the list reach the
// database together, in one transaction: a stop at any point leaves none of
// them. A header that cannot be stored stops the hand-over before anything else
// is written; a header made here that the bill did not reach is taken back.
// Either way the buttons come back and the error goes on to the error handler.
void TfZlecenia::handOver(const std::optional<ExistingList>& existing)
{
    const QString bill = qRachunki->field(QStringLiteral("UID")).asString();
    auto buttonsBack = qScopeGuard([this] { setWaiting(QString()); });
    if (existing) {
        HandOverListUid = existing->UID;
        panLista->ShowList(existing->UID);
        setWaiting(QStringLiteral("Prosze czekać - dopisuje do listy !!!"));
    } else {
        setWaiting(QStringLiteral("Prosze czekać - zapisuje liste !!!"));
    }
    bool alreadyOnList = false;
    {
        std::optional<Transaction> handing(std::in_place, SharedConnection());
        if (!existing)
            panLista->Post();
        try {
            alreadyOnList = putBillOnList();
            handing->commit();
        } catch (...) {
            handing.reset();
            // the bill as the rollback left it, not as it was posted
            ignoringErrors([&] {
                openBills();
                LocateOrFirst(*qRachunki, QStringLiteral("UID"), bill);
            });
            if (!existing)
                panLista->Withdraw();
            throw;
        }
    }
    if (alreadyOnList)
        ShowDialog(Caution, QStringLiteral("\r\nTaka osoba jest już na tej liście!!!"), CloseButton, true);
    returnToBills(bill);
    if (IsChildWindowOpen<TfListy>())
        CheckedForm<TfListy>()->ListsChanged = true;
}

// Answers whether the server found the bill's person on the list already.
bool TfZlecenia::putBillOnList()
{
    qRachunki->edit();
    qRachunki->field(QStringLiteral("SklZ")).setValue(textOrNull(DefaultPayComponent));
    qRachunki->field(QStringLiteral("SklP")).setValue(textOrNull(DefaultTransferComponent));
    try {
        qRachunki->post();
    } catch (...) {
        qRachunki->cancel();
        throw;
    }
    data::DataSet qZapLista(SharedConnection());
    qZapLista.setProcedure(QStringLiteral("pl_ZlecNaListe;1"));
    qZapLista.setCommandTimeout(HandOverTimeoutSeconds);
    qZapLista.parameters().add(QStringLiteral("@UIDl"), data::FieldType::Guid).setValue(HandOverListUid);
    qZapLista.parameters().add(QStringLiteral("@UIDr"), data::FieldType::Guid).setValue(qRachunki->field(QStringLiteral("UID")).value());
    qZapLista.open();
    return !qZapLista.isEmpty() && qZapLista.field(QStringLiteral("Napis")).asString() == QLatin1String("Nie");
}

void TfZlecenia::kNieClick()
{
    ignoringErrors([this] { panLista->Cancel(); });
    panLista->CloseHeader();
    returnToBills(qRachunki->active() && !qRachunki->isEmpty() ? qRachunki->field(QStringLiteral("UID")).asString() : QString());
}

// The bill page with the bills read again, on the bill that was current.
void TfZlecenia::returnToBills(const QString& bill)
{
    PC->setCurrentWidget(Ts1);
    if (!bill.isEmpty())
        LocateOrFirst(*qRachunki, QStringLiteral("UID"), bill);
}

void TfZlecenia::setWaiting(const QString& text)
{
    panCzekaj->setText(text);
    kTak->setVisible(text.isEmpty());
    kNie->setVisible(text.isEmpty());
}
