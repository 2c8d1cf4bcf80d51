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
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        using DS = data::DataSet;
        m_connections << connect(dataSet, &DS::stateChanged, this, &DataSource::onStateChanged)
                      << connect(dataSet, &DS::rowsReset, this, &DataSource::rowsReset)
                      << connect(dataSet, &DS::currentRowChanged, this, &DataSource::currentRowChanged)
                      << connect(dataSet, &DS::rowChanged, this, &DataSource::rowChanged)
                      << connect(dataSet, &DS::updatingRecord, this, &DataSource::updatingRecord)
                      << connect(dataSet, &DS::rowsReset, this, &DataSource::dataChanged)
                      << connect(dataSet, &DS::currentRowChanged, this, &DataSource::dataChanged)
                      << connect(dataSet, &DS::rowChanged, this, &DataSource::dataChanged)
                      << connect(dataSet, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    m_wasActive = isActive();
    Q_EMIT dataSetChanged();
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
    if (!isEditing() && m_autoEdit && state() == data::DataSet::State::Browse)
        m_dataSet->edit();
    return isEditing();
}

void DataSource::onStateChanged(data::DataSet::State state)
{
    Q_EMIT stateChanged(state);
    const bool active = isActive();
    if (active != m_wasActive) {
        m_wasActive = active;
        Q_EMIT activeChanged(active);
    }
    Q_EMIT dataChanged();
}

} // namespace widgets
