/*
 * Creates one new, empty payroll-list header. FormCreate prepares the shared header entry with a
 * fresh key unless the action is read-only. The create button checks the number, month, year and
 * pay component, refuses a list that already exists, checks the pay date, posts the header and
 * closes the window. The cancel button cancels and closes the entry. After a post, an open
 * payroll-lists window is flagged so it reloads its lists.
 */
#include "contracts/f_nLista.h"

#include "contracts/f_Listy.h"
#include "contracts/list_header_entry.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"

#include <QtCore/QUuid>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
constexpr quint8 CloseButton = 2;
}

TfnLista::TfnLista()
{
    setObjectName(QStringLiteral("fnLista"));
    setWindowTitle(QStringLiteral("Nowa lista płac"));
    resize(460, 300);
    auto* layout = new QVBoxLayout(this);
    panLista = new TListHeaderEntry(this);
    layout->addWidget(panLista);
    const ListCreationButtons buttons = AddListCreationButtons(layout, this, [this] { kTakClick(); }, [this] { kNieClick(); });
    panCzekaj = buttons.panCzekaj;
    kTak = buttons.kTak;
    kNie = buttons.kNie;
}

void TfnLista::FormCreate()
{
    // With read-only access no header is prepared, so create returns at once and cancel only
    // closes the entry and the window.
    m_readOnly = IsReadOnlyAction(QStringLiteral("nLista"));
    if (!m_readOnly)
        panLista->Prepare(QUuid::createUuid(), QDate::currentDate(), QDate::currentDate());
}

void TfnLista::kTakClick()
{
    if (m_readOnly)
        return;
    // The checks stop at the first failure, which leaves focus on the field at fault.
    if (!panLista->CheckNumber() || !panLista->CheckMonth() || !panLista->CheckYear() || !panLista->CheckPayComponent())
        return;
    if (panLista->FindList()) {
        ShowDialog(QStringLiteral(" U W A G A !!!"), QStringLiteral("\r\nTaka list już jest !!!"), CloseButton, true);
        panLista->FocusNumber();
        return;
    }
    if (!panLista->CheckPayDate())
        return;
    panCzekaj->setText(QStringLiteral("Prosze czekać - zapisuje liste !!!"));
    panLista->Post();
    panCzekaj->clear();
    if (IsChildWindowOpen<TfListy>())
        CheckedForm<TfListy>()->ListsChanged = true;
    CloseChildWindow(this);
}

void TfnLista::kNieClick()
{
    if (!m_readOnly)
        panLista->Cancel();
    panLista->Close();
    CloseChildWindow(this);
}
