/*
 * Passes on one data set's signals as the source's own, so controls keep following the source when
 * its data set is swapped. Every change of rows, current row, contents or state is also emitted as
 * dataChanged. edit() starts the data set's edit only when auto-edit allows it.
 */
#include "platform/widgets/data_source.h"

namespace widgets {

DataSource::DataSource(data::DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(data::DataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Drops the links to the previous data set so it no longer drives this source or its controls.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_connections << connect(dataSet, &data::DataSet::stateChanged, this, &DataSource::onStateChanged)
                      << connect(dataSet, &data::DataSet::rowsReset, this, &DataSource::rowsReset)
                      << connect(dataSet, &data::DataSet::currentRowChanged, this, &DataSource::currentRowChanged)
                      << connect(dataSet, &data::DataSet::rowChanged, this, &DataSource::rowChanged)
                      << connect(dataSet, &data::DataSet::updatingRecord, this, &DataSource::updatingRecord)
                      << connect(dataSet, &data::DataSet::rowsReset, this, &DataSource::dataChanged)
                      << connect(dataSet, &data::DataSet::currentRowChanged, this, &DataSource::dataChanged)
                      << connect(dataSet, &data::DataSet::rowChanged, this, &DataSource::dataChanged)
                      << connect(dataSet, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    // Records the current state so that onStateChanged reports only a real open or close; no
    // activeChanged is emitted here.
    m_wasActive = isActive();
    Q_EMIT dataSetChanged();
    // Emitted even for a null data set, so navigators show no record.
    Q_EMIT dataChanged();
}

bool DataSource::isEditing() const
{
    const data::DataSet::State s = state();
    return s == data::DataSet::State::Edit || s == data::DataSet::State::Insert;
}

data::DataSet::State DataSource::state() const
{
    return m_dataSet ? m_dataSet->state() : data::DataSet::State::Inactive;
}

bool DataSource::edit()
{
    // Only a data set in Browse is put into edit. With auto-edit off, this returns true only when
    // the edit was already started elsewhere.
    if (!isEditing() && m_autoEdit && state() == data::DataSet::State::Browse)
        m_dataSet->edit();
    return isEditing();
}

void DataSource::onStateChanged(data::DataSet::State state)
{
    Q_EMIT stateChanged(state);
    const bool active = isActive();
    // stateChanged is sent for every state change, for example Browse to Edit; activeChanged only
    // when isActive flips.
    if (active != m_wasActive) {
        m_wasActive = active;
        Q_EMIT activeChanged(active);
    }
    Q_EMIT dataChanged();
}

} // namespace widgets
