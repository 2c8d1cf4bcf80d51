/*
 * Line edits, check boxes, lookup combos and labels that are tied to one field of a data source
 * through a FieldLink parented to the control. The link calls the control's show function when the
 * field is to be displayed, and for BoundEdit its write function to store the typed text. Controls
 * call edit on the link before changing anything, and reset it to show the stored value again when
 * the edit is refused. Errors from the data set go through guarded, so they are reported instead
 * of escaping the event handlers. ControlCaption finds a readable name for a control, so that
 * range and date errors can name the field.
 */
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/row_caption.h"

#include "platform/format/value_format.h"
#include "platform/widgets/error_sink.h"
#include "platform/widgets/typed_date.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace widgets {

namespace {

// Creates the link as a child of the control, so it is deleted with the control. The callbacks are
// set before the field and source, so they are already in place if the link shows the field while
// it is being bound.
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

// Searches nested layouts depth-first, so a control inside a row layout counts as held by the
// outer item that contains that row.
bool holds(QLayoutItem* item, const QWidget* control)
{
    if (item->widget() == control)
        return true;
    QLayout* inner = item->layout();
    for (int i = 0; inner && i < inner->count(); ++i)
        if (holds(inner->itemAt(i), control))
            return true;
    return false;
}

// The item of the layout that holds the control: the control, or a row of
// controls it stands in; -1 when none does.
int itemHolding(const QLayout* layout, const QWidget* control)
{
    for (int i = 0; i < layout->count(); ++i)
        if (holds(layout->itemAt(i), control))
            return i;
    return -1;
}

// The texts of the labels before the control on its row of its parent's layout.
QStringList labelsBefore(const QWidget* control)
{
    // A control with no parent, or whose parent has no layout or does not hold it, has no labels
    // before it.
    const QWidget* parent = control->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    const int index = layout ? itemHolding(layout, control) : -1;
    if (index < 0)
        return {};
    QList<QLayoutItem*> before;
    // In a grid, only the cells to the left on the control's row count; empty cells give null
    // items, which are skipped below.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int c = 0; c < column; ++c)
            before << grid->itemAtPosition(row, c);
    } else {
        // In any other layout, every item before the control's item counts, in layout order.
        for (int i = 0; i < index; ++i)
            before << layout->itemAt(i);
    }
    QStringList texts;
    for (QLayoutItem* item : before) {
        const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
        // Blank labels are skipped; '&' mnemonic markers are removed from the text.
        if (label && !label->text().trimmed().isEmpty())
            texts << label->text().remove(u'&').trimmed();
    }
    return texts;
}

} // namespace

// The nearest label names the field; a lower-case one ("do") continues the first
// label of its row ("Data umowy od" ... "do": "Data umowy do"; "Data urodzenia"
// ... "od": "Data urodzenia od").
QString CaptionOfRow(const QStringList& labels)
{
    if (labels.isEmpty())
        return {};
    const QString& nearest = labels.last();
    // A single label, or a nearest one that does not start in lower case, is the caption as it
    // stands.
    if (labels.size() == 1 || !nearest.at(0).isLower())
        return nearest;
    const QString& first = labels.first();
    if (first.endsWith(QLatin1String(" od")) && nearest == QLatin1String("do"))
        return first.chopped(2) + nearest;
    if (nearest == QLatin1String("od") || nearest == QLatin1String("do"))
        return first + u' ' + nearest;
    // Any other lower-case label is joined with a comma: {"Kwota", "netto"} gives "Kwota, netto".
    return first + QStringLiteral(", ") + nearest;
}

// Tries, in order: the accessible name, a label in the same window whose buddy is the control, the
// labels before the control on its row, the nearest enclosing group box with a title, and finally
// the object name.
QString ControlCaption(const QWidget* control)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    if (const QWidget* window = control->window()) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->buddy() == control && !label->text().isEmpty())
                return label->text().remove(u'&').trimmed();
        }
    }
    if (const QString caption = CaptionOfRow(labelsBefore(control)); !caption.isEmpty())
        return caption;
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(up); box && !box->title().trimmed().isEmpty())
            return box->title().trimmed();
    }
    return control->objectName();
}

// True for keys that would change the text: the standard editing shortcuts, Backspace and Delete,
// or a printable character typed without Ctrl or Alt.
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
    // Without a mask, for a null field, or for a value that is not numeric, nothing is returned,
    // and callers fall back to their plain text.
    if (mask.isEmpty() || field.isNull() || !formats::isNumeric(field.value()))
        return std::nullopt;
    return formats::formatNumber(field.value(), mask);
}

} // namespace

// --- BoundEdit ----------------------------------------------------------------------

BoundEdit::BoundEdit(DataSource* source, const QString& field, QWidget* parent) : QLineEdit(parent)
{
    // The callbacks capture this; the link is a child of the edit, so it cannot call them after
    // the edit is gone.
    m_link = makeLink(this, source, field, [this](const std::optional<data::Field>& f) { show(f); },
                      [this](data::Field& f) { write(f); });
    // textEdited fires only for user edits, not for setText, so showing a field value never marks
    // the link as modified.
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
    // setText moves the caret and drops the undo history even when the text is unchanged, so it is
    // only called when the text differs.
    if (text != this->text())
        setText(text);
}

// A new mask is shown at once, unless the user has typed something not yet written.
void BoundEdit::setDisplayFormat(const QString& mask)
{
    m_displayFormat = mask;
    showAgainUnlessTyped();
}

void BoundEdit::showAgainUnlessTyped()
{
    // Showing the field now would overwrite typed text that is still waiting to be written to the
    // record.
    if (!m_link->modified())
        show(m_link->field());
}

bool BoundEdit::holdsDate() const
{
    const std::optional<data::Field> field = m_link->field();
    return field && field->type() == data::FieldType::DateTime;
}

// Non-blank text in a DateTime field must parse as a date and is stored at the start of that day.
// Text that is all spaces clears a DateTime field, but is stored as typed in any other field.
// Empty text clears every field.
void BoundEdit::write(data::Field& field)
{
    try {
        if (field.type() == data::FieldType::DateTime && !text().trimmed().isEmpty())
            field.setValue(typedDate().startOfDay());
        else if (text().trimmed().isEmpty() && (text().isEmpty() || field.type() == data::FieldType::DateTime))
            field.clear();
        else
            field.setValue(text());
    } catch (const data::IntegerRangeError& refusal) {
        // Range errors are thrown again with the control's caption, so the report names the field
        // the user sees.
        throw refusal.naming(ControlCaption(this));
    } catch (const data::AmountRangeError& refusal) {
        throw refusal.naming(ControlCaption(this));
    }
}

QDate BoundEdit::typedDate() const
{
    const std::optional<QDate> date = ParseTypedDate(text());
    // Text that cannot be parsed as a date is refused with the caption and the text itself.
    if (!date)
        throw TypedDateError(ControlCaption(this), text());
    return *date;
}

void BoundEdit::keyPressEvent(QKeyEvent* event)
{
    // typing into a date that is shown whole starts a new date
    const QString typed = event->text();
    // Only a printable key, with nothing typed yet and no selection, selects the whole date so
    // that the key replaces it.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !m_link->modified() && !hasSelectedText() && holdsDate())
        selectAll();
    // Escape after typing restores the stored value and selects it, and the key goes no further.
    if (event->key() == Qt::Key_Escape && m_link->modified()) {
        guarded(this, [this] { m_link->reset(); });
        selectAll();
        return;
    }
    // Any key that would change the text needs the edit to start first.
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
    // editing stays false when guarded reports an error instead of running to the end.
    guarded(this, [&] { editing = m_link->edit(); });
    return editing;
}

void BoundEdit::onTextEdited()
{
    // When the edit cannot start, reset shows the stored value again, so the refused text does not
    // stay on screen.
    if (startEdit())
        m_link->setModified();
    else
        m_link->reset();
}

// In the edit the plain value is typed: the masked text gives way to it.
void BoundEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A popup taking focus, or an edit with no mask, has nothing to change on entry.
    if (m_displayFormat.isEmpty() || event->reason() == Qt::PopupFocusReason)
        return;
    // The selection is noted before the text is replaced, because replacing the text clears it; a
    // fully selected text is selected again afterwards.
    const bool allSelected = hasSelectedText() && selectedText() == text();
    showAgainUnlessTyped();
    if (allSelected)
        selectAll();
}

namespace {
// A dynamic property; a button marked with it is recognised in focusOutEvent.
constexpr char AbandonsEditProperty[] = "r27AbandonsEdit";
}

// Mark a button whose click leaves the edit without writing the typed text.
void markAbandonsEdit(QWidget* button)
{
    button->setProperty(AbandonsEditProperty, true);
}

void BoundEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return; // a menu or list over the edit: the user has not left it
    const QWidget* next = QApplication::focusWidget();
    // Only a mouse click moving focus to a marked widget abandons the edit; tabbing to the same
    // widget still writes the text.
    if (event->reason() == Qt::MouseFocusReason && next && next->property(AbandonsEditProperty).toBool())
        return; // the click abandons the edit, the typed text with it
    guarded(this, [this] {
        // The typed text is written to the record first, and then the field is shown again, masked
        // if a mask is set.
        m_link->updateRecord();
        showAgainUnlessTyped();
    });
    // exited is emitted after the write is attempted, also when guarded has reported an error from
    // it.
    Q_EMIT exited();
}

// --- BoundCheckBox ------------------------------------------------------------------

BoundCheckBox::BoundCheckBox(DataSource* source, const QString& field, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    m_link = makeLink(this, source, field,
                      [this](const std::optional<data::Field>& f) { setChecked(f && f->asBoolean()); });
}

// Replaces the check box's own toggle: the state only flips once the edit has started, and the
// field gets the new value before the box shows it.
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
// Each name between semicolons becomes a column with the same name and caption and a width of 100;
// empty parts are skipped.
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
    // No row is chosen until a key is set or the user picks one.
    setCurrentIndex(-1);
    connectGuarded(this, &QComboBox::activated, this, &LookupCombo::onActivated);
    // After the list model resets, the bound field's key is looked up again among the new rows, or
    // the choice is cleared when no field is bound.
    connect(m_listModel, &QAbstractItemModel::modelReset, this, [this] {
        if (m_link)
            m_link->reset();
        else
            setCurrentIndex(-1);
    });
}

void LookupCombo::buildListView()
{
    // The flag is set first, so a later call to view() never builds the view again, even when
    // there are fewer than two columns.
    m_listViewBuilt = true;
    // A single-column list keeps the combo's default view; only two or more columns get a table.
    if (m_listModel->columnCount() < 2)
        return;
    auto* table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    // setView takes ownership of the table, which is parented to the combo.
    setView(table);
    table->setMinimumWidth(260);
}

// Builds the table the first time a view is asked for, which needs to cast away const because the
// view is built lazily.
QAbstractItemView* LookupCombo::view() const
{
    if (!m_listViewBuilt)
        const_cast<LookupCombo*>(this)->buildListView();
    return QComboBox::view();
}

void LookupCombo::showPopup()
{
    // QComboBox::showPopup does not go through this class's view(), so the table is built here
    // before the popup opens.
    view();
    QComboBox::showPopup();
}

void LookupCombo::bind(DataSource* source, const QString& field)
{
    // The link is created once; binding again only moves it to another field or source.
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
    // A null key is returned for an inactive list, a row out of range (including -1 when nothing
    // is chosen), or a list without the key column.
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
            // Keys are compared as text and without regard to case, so a numeric key 5 matches a
            // list value "5".
            if (keyAt(row).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                setCurrentIndex(row);
                return;
            }
        }
    }
    // A null key, or one not in the list, leaves no row chosen.
    setCurrentIndex(-1);
}

void LookupCombo::onActivated(int row)
{
    const QVariant key = keyAt(row);
    if (m_link) {
        guarded(this, [&] {
            // When the field cannot be edited, reset shows its stored key again instead of the row
            // just picked.
            if (!m_link->edit()) {
                m_link->reset();
                return;
            }
            if (std::optional<data::Field> f = m_link->field())
                f->setValue(key);
        });
    }
    // keyChosen is emitted after the attempt, also when no field is bound.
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
        // A missing or null field shows an empty label; a number with a mask shows masked;
        // otherwise the FieldText function gives the text.
        setText(f && !f->isNull() ? maskedText(*f, m_displayFormat).value_or(m_fieldText(*f)) : QString());
    });
}

void BoundLabel::setDisplayFormat(const QString& mask)
{
    m_displayFormat = mask;
    // reset shows the field again, so the new mask takes effect at once.
    m_link->reset();
}

} // namespace widgets
