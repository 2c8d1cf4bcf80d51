#pragma once
// The link between a data set and the controls that show it: controls and
// navigators name a source rather than a data set, follow its notifications
// through it, and ask it to put the data set in edit when the user starts
// typing (auto-edit).

#include "platform/data/dataset.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace widgets {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(data::DataSet* dataSet = nullptr, QObject* parent = nullptr);

    void setDataSet(data::DataSet* dataSet);
    data::DataSet* dataSet() const { return m_dataSet; }

    // Typing in a bound control puts the data set in edit (on by default).
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }

    bool isActive() const { return m_dataSet && m_dataSet->active(); }
    bool isEditing() const;
    data::DataSet::State state() const;

    // What a control calls before it changes its field: starts an edit when
    // auto-edit allows it; true when the data set is in edit or insert after it.
    bool edit();

Q_SIGNALS:
    void dataSetChanged();                      // another data set (or none) is linked
    void activeChanged(bool active);            // the data set opened or closed
    void stateChanged(data::DataSet::State state);
    void rowsReset();
    void currentRowChanged(int row);
    void rowChanged(int row);
    void updatingRecord();
    // Any change of record, state or contents: what navigators follow.
    void dataChanged();

private:
    void onStateChanged(data::DataSet::State state);

    QPointer<data::DataSet> m_dataSet;
    QList<QMetaObject::Connection> m_connections;
    bool m_autoEdit = true;
    bool m_wasActive = false;
};

} // namespace widgets
