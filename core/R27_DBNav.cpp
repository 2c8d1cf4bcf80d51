#include "core/R27_DBNav.h"

#include "core/optional_step.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/message_box.h"

#include <QtWidgets/QBoxLayout>
#include <algorithm>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

struct LabelSlot {
    const char* name;
    TR27NavBtn button;
    bool hint;
    const char* builtIn;
};

const LabelSlot LabelSlots[] = {
    {"Add", navbADD, false, "&Dodaj"},
    {"Update", navbUPDATE, false, "&Zapisz"},
    {"Cancel", navbCANCEL, false, "&Porzuć"},
    {"Edit", navbEDIT, false, "P&opraw"},
    {"Delete", navbDELETE, false, "&Usuń"},
    {"Exit", navbEXIT, false, "&Zakończ"},
    {"Add_hint", navbADD, true, "Dodaj nową pozycję"},
    {"Update_hint", navbUPDATE, true, "Zapisz zmiany"},
    {"Cancel_hint", navbCANCEL, true, "Porzuć zmiany"},
    {"Edit_hint", navbEDIT, true, "Popraw bieżącą pozycję"},
    {"Delete_hint", navbDELETE, true, "Usuń bieżącą pozycję"},
    {"Exit_hint", navbEXIT, true, "Zamknij okno"},
    {"Prev_hint", navbPREV, true, "Poprzednia pozycja  (ALT + strzałka LEWO)"},
    {"Next_hint", navbNEXT, true, "Następna pozycja  (ALT + strzałka PRAWO)"},
    {"First_hint", navbFIRST, true, "Pierwsza pozycja (ALT + strzałka GÓRA)"},
    {"Last_hint", navbLAST, true, "Ostatnia pozycja  (ALT + strzałka DÓŁ)"},
};

bool canTakeFocus(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

// Moving the focus never stops the step that asked for it.
void focusIfPossible(QWidget* widget)
{
    if (canTakeFocus(widget))
        widget->setFocus(Qt::OtherFocusReason);
}

bool refusedAsChangedRow(const data::DatabaseError& error)
{
    const data::ProviderErrorList& records = error.records();
    return std::any_of(records.begin(), records.end(),
                       [](const data::ProviderErrorRecord& r) { return r.number == data::hresult::RowChanged; });
}

} // namespace

TR27_DBNav::TR27_DBNav(QWidget* parent) : QWidget(parent), m_frame(new TFR_DBNav(this))
{
    auto* dock = new QVBoxLayout(this);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->addWidget(m_frame);
    setFixedHeight(TFR_DBNav::PreferredHeight);
    m_frame->OnButtonClick = [this](TFR_DBNav*, TR27NavBtn button) { NavButtonClick(button); };
    m_frame->OnRecordCount = [this] { GetRecordCountClick(); };
    m_frame->Button(navbFIRST)->setFocusPolicy(Qt::ClickFocus);
    m_frame->Button(navbLAST)->setFocusPolicy(Qt::ClickFocus);
    widgets::markAbandonsEdit(m_frame->Button(navbCANCEL));
    m_frame->SetRecInfo(QStringLiteral("? / ?"));
    m_frame->SetButtonMask(m_buttons);
    ApplyButtonLabels();
}

TR27_DBNav::~TR27_DBNav() = default;

// --- properties ---------------------------------------------------------------------------

void TR27_DBNav::SetText(const QString& value)
{
    m_text = value;
    m_frame->SetMsg(value);
}

void TR27_DBNav::SetButtons(TR27NavButtons value)
{
    m_buttons = value;
    m_frame->SetButtonMask(value);
}

void TR27_DBNav::RemoveButtons(TR27NavButtons removed)
{
    m_removed = m_removed + removed;
    SetButtons(m_buttons - removed);
    m_frame->SetRemoved(m_removed);
}

void TR27_DBNav::BrowseOnly()
{
    SetButtons(BrowsingButtons);
    RemoveButtons(EditingButtons);
}

void TR27_DBNav::SetDataSource(widgets::DataSource* value)
{
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_dataSource = value;
    if (value) {
        m_links << connect(value, &widgets::DataSource::dataChanged, this, &TR27_DBNav::LinkDataChange)
                << connect(value, &widgets::DataSource::activeChanged, this, &TR27_DBNav::LinkActiveChange)
                << connect(value, &QObject::destroyed, this, [this] { SetDataSource(nullptr); });
    }
    LinkDataChange();
}

void TR27_DBNav::SetButtonLabels(const QStringList& lines)
{
    m_buttonLabels = lines;
    ApplyButtonLabels();
}

void TR27_DBNav::ApplyButtonLabels()
{
    for (const LabelSlot& slot : LabelSlots) {
        QString text = QString::fromUtf8(slot.builtIn);
        const QString prefix = QString::fromLatin1(slot.name) + u'=';
        for (const QString& line : std::as_const(m_buttonLabels)) {
            if (line.startsWith(prefix, Qt::CaseInsensitive)) {
                text = line.mid(prefix.size());
                break;
            }
        }
        QPushButton* button = m_frame->Button(slot.button);
        if (slot.hint)
            button->setToolTip(text);
        else
            button->setText(text);
    }
    m_frame->update();
}

data::DataSet* TR27_DBNav::dataSet() const { return m_dataSource ? m_dataSource->dataSet() : nullptr; }

QWidget* TR27_DBNav::OwnerForm() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()) || w->isWindow())
            return w;
    }
    return nullptr;
}

// --- clicks ---------------------------------------------------------------------------------

void TR27_DBNav::NavButtonClick(TR27NavBtn button)
{
    const QPointer<TR27_DBNav> self(this);
    const QPointer<QPushButton> exitButton = m_frame->Button(navbEXIT);
    const bool exitHadFocus = exitButton->hasFocus();
    try {
        bool proceed = true;
        if (OnBeforeClick)
            OnBeforeClick(this, button, proceed);
        if (!proceed) {
            SetText(QStringLiteral("OK"));
        } else {
            if (button != navbEXIT || ExitClose) {
                if (OnClick)
                    OnClick(this, button);
                if (m_handler) {
                    QWidget* form = OwnerForm();
                    if (form && m_handler->OnNavClick)
                        m_handler->OnNavClick(this, button, form, dataSet());
                } else {
                    DoDefaultAction(button);
                }
            }
            if (self && button != navbEXIT && OnAfterClick) {
                try {
                    OnAfterClick(this, button);
                } catch (...) {
                    if (data::DataSet* ds = dataSet())
                        ignoringErrors([ds] { ds->cancel(); });
                    // A failed follow-up of a click that did its work is reported,
                    // so that it never passes for success.
                    HandleCurrentException(this);
                }
            }
        }
    } catch (...) {
        // The status tells the state the refusal left ("Edycja bieżącej pozycji"),
        // not the work that was announced ("Zapisywanie zmian...").
        if (self && dataSet())
            ignoringErrors([&] { ShowDataSetState(); });
        HandleCurrentException(self);
    }
    if (self && exitHadFocus)
        ignoringErrors([&] { focusIfPossible(exitButton); });
}

void TR27_DBNav::DoDefaultAction(TR27NavBtn button)
{
    if (button == navbEXIT) {
        if (QWidget* form = OwnerForm()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                frame->close();
            else
                form->close();
        }
        return;
    }
    data::DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return;
    try {
        DataSetAction(button, *ds);
    } catch (const data::DatabaseError& error) {
        // A save refused because someone else changed the row keeps what the
        // user typed in the editor: cancelling would lose it.
        if (!refusedAsChangedRow(error)) {
            ignoringErrors([ds] { ds->cancel(); });
            RefreshDataSet(true);
        }
        throw;
    }
}

void TR27_DBNav::DataSetAction(TR27NavBtn button, data::DataSet& ds)
{
    switch (button) {
    case navbADD:
        ds.append();
        break;
    case navbUPDATE:
        ds.post();
        if (DoRefresh)
            RefreshDataSet(false);
        break;
    case navbEDIT:
        if (ds.isEmpty())
            SetText(QStringLiteral("OK"));
        else
            ds.edit();
        break;
    case navbCANCEL:
        ds.cancel();
        // The row shown is the stored one again (or the one before a dropped new
        // row): what the window shows beside the row follows it as after a move.
        if (ds.afterScroll)
            ds.afterScroll(ds);
        break;
    case navbDELETE:
        if (!ds.isEmpty()) {
            const bool confirmed = widgets::confirmBox(
                this, {QStringLiteral("Potwierdź"), QStringLiteral("Czy chcesz usunąć bieżącą pozycję ?"),
                       QStringLiteral("OK"), QStringLiteral("Porzuć")});
            if (confirmed) {
                ds.deleteRecord();
                if (DoRefresh)
                    RefreshDataSet(false);
            }
        }
        SetText(QStringLiteral("OK"));
        break;
    case navbFIRST:
        ds.first();
        break;
    case navbPREV:
        if (ds.bof())
            ds.first();
        else
            ds.prior();
        break;
    case navbNEXT:
        if (ds.eof())
            ds.last();
        else
            ds.next();
        break;
    case navbLAST:
        ds.last();
        break;
    case navbEXIT:
        break;
    }
}

// Soft: reopens the data set and returns to the row it was on, found by its
// key, since the reopened rows may stand in another order (a saved row, a new
// one, the row that followed a deleted one); without a key, or when the row is
// gone, the data set stays on its first row. Hard (after a server error):
// reopens it on its first row.
void TR27_DBNav::RefreshDataSet(bool hard)
{
    data::DataSet* ds = dataSet();
    if (!ds || (!hard && !ds->active()))
        return;
    ds->disableControls();
    const RowKey key = hard ? RowKey{} : currentRowKey(*ds);
    ignoringErrors([ds] { ds->close(); });
    ignoringErrors([ds] { ds->open(); });
    if (!key.values.isEmpty())
        ignoringErrors([ds, &key] { ds->locate(key.fields, key.values); });
    ds->enableControls();
}

TR27_DBNav::RowKey TR27_DBNav::currentRowKey(data::DataSet& ds)
{
    const QStringList fields = ds.knownKeyFields();
    if (fields.isEmpty() || ds.isEmpty() || ds.state() != data::DataSet::State::Browse)
        return {};
    RowKey key{fields.join(u';'), {}};
    for (const QString& name : fields) {
        const QVariant value = ds.field(name).value();
        if (value.isNull())
            return {}; // a key the server has not told
        key.values.append(value);
    }
    return key;
}

void TR27_DBNav::GetRecordCountClick()
{
    if (!OnSetMsgText) {
        SetText(QStringLiteral("OK"));
        return;
    }
    QString text = QStringLiteral("Pobieranie ilości pozycji...");
    SetText(text);
    RunGuarded(this, [&] { OnSetMsgText(this, text, true); });
    SetText(text);
}

// --- following the data set -------------------------------------------------------------------

void TR27_DBNav::LinkDataChange()
{
    data::DataSet* ds = dataSet();
    if (!ds || !ds->active() || ds->controlsDisabled())
        return;
    m_frame->SetEmpty(ds->recordCount() == 0);
    UpdateRecInfo();
    ShowDataSetState();
}

void TR27_DBNav::LinkActiveChange()
{
    LinkDataChange();
    if (m_editPanel)
        m_editPanel->setEnabled(m_inEdit);
}

void TR27_DBNav::UpdateRecInfo()
{
    data::DataSet* ds = dataSet();
    const int count = ds->recordCount();
    const int recNo = ds->recNo();
    if (ds->state() == data::DataSet::State::Insert || recNo == -1 || count == 0)
        m_frame->SetRecInfo(QStringLiteral("? / %1").arg(count));
    else
        m_frame->SetRecInfo(QStringLiteral("%1 / %2").arg(recNo).arg(count));
}

void TR27_DBNav::ShowDataSetState()
{
    switch (dataSet()->state()) {
    case data::DataSet::State::Browse:
        SetText(QStringLiteral("OK"));
        ChangeEditMode(false);
        break;
    case data::DataSet::State::Edit:
        SetText(QStringLiteral("Edycja bieżącej pozycji"));
        ChangeEditMode(true);
        break;
    case data::DataSet::State::Insert:
        SetText(QStringLiteral("Dodawanie nowej pozycji"));
        ChangeEditMode(true);
        break;
    case data::DataSet::State::Inactive:
        break;
    }
}

void TR27_DBNav::ChangeEditMode(bool inEdit)
{
    if (inEdit == m_inEdit)
        return;
    m_inEdit = inEdit;
    m_frame->SetEditMode(inEdit);
    if (OnChangeState)
        RunGuarded(this, [&] { OnChangeState(this, inEdit); });
    if (m_editPanel)
        m_editPanel->setEnabled(inEdit);
    if (inEdit) {
        ignoringErrors([this] { focusIfPossible(m_editFocus); });
    } else if (m_browseFocus) {
        ignoringErrors([this] { focusIfPossible(m_browseFocus); });
    } else {
        ignoringErrors([this] { FocusExitButton(); });
    }
}

void TR27_DBNav::FocusExitButton()
{
    if (QWidget* form = OwnerForm()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
        } else if (form->isWindow() && form->isVisible()) {
            form->raise();
            form->activateWindow();
        }
    }
    focusIfPossible(m_frame->Button(navbEXIT));
}
