/*
 * Ties one field name of a data source to a control through the control's showField and writeField
 * callbacks. A reset, a move of the current row, a state change or a new data set calls reset,
 * which shows the field again and drops pending input. updatingRecord writes pending input through
 * writeField. rowChanged shows the field again only when its value differs from m_shown, the value
 * last shown or written.
 */
#include "platform/widgets/field_link.h"

namespace widgets {

FieldLink::FieldLink(QObject* control) : QObject(control) {}

void FieldLink::setDataSource(DataSource* source)
{
    // The same source again keeps its connections and does not reset the control.
    if (source == m_source)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &DataSource::rowsReset, this, &FieldLink::reset)
                      << connect(source, &DataSource::currentRowChanged, this, &FieldLink::reset)
                      << connect(source, &DataSource::stateChanged, this, &FieldLink::reset)
                      << connect(source, &DataSource::dataSetChanged, this, &FieldLink::reset)
                      << connect(source, &DataSource::rowChanged, this, &FieldLink::onRowChanged)
                      << connect(source, &DataSource::updatingRecord, this, &FieldLink::updateRecord)
                      << connect(source, &QObject::destroyed, this, &FieldLink::reset);
    }
    // Shows the new source's field at once; with a null source, the control shows no field.
    reset();
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    reset();
}

std::optional<data::Field> FieldLink::field() const
{
    data::DataSet* ds = dataSet();
    // With no field name or a closed data set there is no field, and showField gets nullopt.
    if (!ds || !ds->active() || m_fieldName.isEmpty())
        return std::nullopt;
    const int column = ds->fieldIndex(m_fieldName);
    if (column < 0)
        return std::nullopt;
    return ds->field(column);
}

bool FieldLink::canModify() const
{
    const std::optional<data::Field> f = field();
    return f && !f->isReadOnly();
}

bool FieldLink::edit()
{
    // A missing or read-only field is refused before the source is asked, so no edit starts for
    // it.
    if (!canModify())
        return false;
    return m_source->edit();
}

void FieldLink::updateRecord()
{
    if (!m_modified)
        return;
    std::optional<data::Field> f = field();
    // A row without the field, or a control without writeField, loses its pending input, because
    // m_modified is cleared below either way.
    if (f && writeField)
        writeField(*f);
    // Reached only when writeField returns; if it throws, m_modified stays true and the typed
    // input is kept.
    m_modified = false;
    // Remembers the written value so the following rowChanged does not treat it as a change made
    // by code.
    remember();
}

void FieldLink::reset()
{
    m_modified = false;
    remember();
    if (showField)
        showField(field());
}

void FieldLink::remember()
{
    const std::optional<data::Field> f = field();
    m_shown = f ? f->value() : QVariant();
}

// A value of the current row changed: show it again when it is this field
// that changed (set by code), keeping the user's pending input otherwise.
void FieldLink::onRowChanged(int row)
{
    data::DataSet* ds = dataSet();
    if (!ds || row != ds->currentRow())
        return;
    const std::optional<data::Field> f = field();
    const QVariant now = f ? f->value() : QVariant();
    // Whether each value is null is compared as well, so a move between null and a value that
    // compares equal to it still shows again. If 42 is still 42, the user's pending typing is
    // kept.
    if (now != m_shown || now.isNull() != m_shown.isNull())
        reset();
}

} // namespace widgets
