#include "platform/widgets/bound_controls.h"

#include "platform/format/value_format.h"
#include "platform/widgets/error_sink.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace widgets {

namespace {

FieldLink* makeLink(QObject* control, DataSource* source, const QString& field,
                    std::function<void(const std::optional<data::Field>&)> show,
                    std::function<void(data::Field&)> write = {})
{
    auto* link = new FieldLink(control);
    link->showField = std::move(show);
    link->writeField = std::move(write);
    link->setFieldName(field);
    link->setDataSource(source);
    return link;
}

} // namespace

bool changesText(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteStartOfWord))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

namespace {

// The field's value by the mask when the mask is given and the value is a number.
std::optional<QString> maskedText(const data::Field& field, const QString& mask)
{
    if (mask.isEmpty() || field.isNull() || !formats::isNumeric(field.value()))
        return std::nullopt;
    return formats::formatNumber(field.value(), mask);
}

} // namespace

// --- BoundEdit ----------------------------------------------------------------------

BoundEdit::BoundEdit(DataSource* source, const QString& field, QWidget* parent) : QLineEdit(parent)
{
    m_link = makeLink(this, source, field, [this](const std::optional<data::Field>& f) { show(f); },
                      [this](data::Field& f) { write(f); });
    connectGuarded(this, &QLineEdit::textEdited, this, &BoundEdit::onTextEdited);
}

void BoundEdit::show(const std::optional<data::Field>& field)
{
    // setting the length sets the text again, which would move the caret
    if (field && field->type() == data::FieldType::Text && field->size() > 0 && field->size() != maxLength())
        setMaxLength(field->size());
    QString text;
    if (field)
        text = hasFocus() ? field->asString() : maskedText(*field, m_displayFormat).value_or(field->asString());
    if (text != this->text())
        setText(text);
}

void BoundEdit::setDisplayFormat(const QString& mask)
{
    m_displayFormat = mask;
    showAgainUnlessTyped();
}

void BoundEdit::showAgainUnlessTyped()
{
    if (!m_link->modified())
        show(m_link->field());
}

void BoundEdit::write(data::Field& field)
{
    if (text().isEmpty())
        field.clear();
    else
        field.setValue(text());
}

void BoundEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link->modified()) {
        guarded(this, [this] { m_link->reset(); });
        selectAll();
        return;
    }
    if (changesText(event) && !startEdit()) {
        event->accept(); // the field cannot change now: the key is refused
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Starting the edit may add a row and run the data set's handlers, which can
// fail: the error is reported and the field stays as it was.
bool BoundEdit::startEdit()
{
    bool editing = false;
    guarded(this, [&] { editing = m_link->edit(); });
    return editing;
}

void BoundEdit::onTextEdited()
{
    if (startEdit())
        m_link->setModified();
    else
        m_link->reset();
}

// In the edit the plain value is typed: the masked text gives way to it.
void BoundEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_displayFormat.isEmpty() || event->reason() == Qt::PopupFocusReason)
        return;
    const bool allSelected = hasSelectedText() && selectedText() == text();
    showAgainUnlessTyped();
    if (allSelected)
        selectAll();
}

void BoundEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return; // a menu or list over the edit: the user has not left it
    guarded(this, [this] {
        m_link->updateRecord();
        showAgainUnlessTyped();
    });
    Q_EMIT exited();
}

// --- BoundCheckBox ------------------------------------------------------------------

BoundCheckBox::BoundCheckBox(DataSource* source, const QString& field, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    m_link = makeLink(this, source, field,
                      [this](const std::optional<data::Field>& f) { setChecked(f && f->asBoolean()); });
}

void BoundCheckBox::nextCheckState()
{
    guarded(this, [this] {
        if (!m_link->edit())
            return;
        const bool checked = !isChecked();
        if (std::optional<data::Field> f = m_link->field())
            f->setValue(checked);
        setChecked(checked);
    });
}

// --- LookupCombo --------------------------------------------------------------------

namespace {
GridColumns listColumns(const QString& listFields)
{
    GridColumns columns;
    for (const QString& name : listFields.split(u';', Qt::SkipEmptyParts))
        columns.push_back(GridColumn{name.trimmed(), name.trimmed(), 100});
    return columns;
}
} // namespace

LookupCombo::LookupCombo(DataSource* listSource, const QString& keyField, const QString& listFields, QWidget* parent)
    : QComboBox(parent), m_keyField(keyField), m_listModel(new DataSetModel(listSource, listColumns(listFields), this))
{
    setModel(m_listModel);
    setCurrentIndex(-1);
    connectGuarded(this, &QComboBox::activated, this, &LookupCombo::onActivated);
    connect(m_listModel, &QAbstractItemModel::modelReset, this, [this] {
        if (m_link)
            m_link->reset();
        else
            setCurrentIndex(-1);
    });
}

void LookupCombo::buildListView()
{
    m_listViewBuilt = true;
    if (m_listModel->columnCount() < 2)
        return;
    auto* table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    setView(table);
    table->setMinimumWidth(260);
}

QAbstractItemView* LookupCombo::view() const
{
    if (!m_listViewBuilt)
        const_cast<LookupCombo*>(this)->buildListView();
    return QComboBox::view();
}

void LookupCombo::showPopup()
{
    view();
    QComboBox::showPopup();
}

void LookupCombo::bind(DataSource* source, const QString& field)
{
    if (!m_link) {
        m_link = new FieldLink(this);
        m_link->showField = [this](const std::optional<data::Field>& f) {
            setKeyValue(f ? f->value() : QVariant());
        };
    }
    m_link->setFieldName(field);
    m_link->setDataSource(source);
}

QVariant LookupCombo::keyAt(int row) const
{
    data::DataSet* list = m_listModel->dataSet();
    if (!list || !list->active() || row < 0 || row >= list->rowCount())
        return {};
    const int column = list->fieldIndex(m_keyField);
    return column < 0 ? QVariant() : list->valueAt(row, column);
}

QVariant LookupCombo::keyValue() const { return keyAt(currentIndex()); }

void LookupCombo::setKeyValue(const QVariant& key)
{
    if (!key.isNull()) {
        const QString wanted = key.toString();
        for (int row = 0; row < m_listModel->rowCount(); ++row) {
            if (keyAt(row).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                setCurrentIndex(row);
                return;
            }
        }
    }
    setCurrentIndex(-1);
}

void LookupCombo::onActivated(int row)
{
    const QVariant key = keyAt(row);
    if (m_link) {
        guarded(this, [&] {
            if (!m_link->edit()) {
                m_link->reset();
                return;
            }
            if (std::optional<data::Field> f = m_link->field())
                f->setValue(key);
        });
    }
    Q_EMIT keyChosen(key);
}

// --- BoundLabel ---------------------------------------------------------------------

BoundLabel::BoundLabel(DataSource* source, const QString& field, QWidget* parent)
    : BoundLabel(source, field, [](const data::Field& f) { return f.asString(); }, parent)
{
}

BoundLabel::BoundLabel(DataSource* source, const QString& field, FieldText text, QWidget* parent)
    : QLabel(parent), m_fieldText(std::move(text))
{
    m_link = makeLink(this, source, field, [this](const std::optional<data::Field>& f) {
        setText(f && !f->isNull() ? maskedText(*f, m_displayFormat).value_or(m_fieldText(*f)) : QString());
    });
}

void BoundLabel::setDisplayFormat(const QString& mask)
{
    m_displayFormat = mask;
    m_link->reset();
}

} // namespace widgets
