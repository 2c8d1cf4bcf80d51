#pragma once
// What ties one control to one field of a data source: it tells the control
// when to show the field again, writes the control's pending input into the
// field before the row is posted, and starts the edit when the user types.

#include "platform/widgets/data_source.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <functional>
#include <optional>

namespace widgets {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* control);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return m_fieldName; }

    data::DataSet* dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    // The bound field of the current row, when the data set is open and has it.
    std::optional<data::Field> field() const;
    bool canModify() const;

    // Before the control changes its value: starts the edit (auto-edit); false
    // when the field cannot be changed now, and the control should refuse.
    bool edit();
    // The control holds input that is not yet in the field.
    void setModified() { m_modified = true; }
    bool modified() const { return m_modified; }
    // Writes pending input into the field (errors go to the caller).
    void updateRecord();
    // Shows the field again and forgets pending input.
    void reset();

    // Set by the control: show the field (nullopt: no field) ...
    std::function<void(const std::optional<data::Field>&)> showField;
    // ... and write its input into the field.
    std::function<void(data::Field&)> writeField;

private:
    void connectSource();
    void onRowChanged(int row);
    void remember();

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    QString m_fieldName;
    bool m_modified = false;
    QVariant m_shown; // the field's value when it was last shown or written
};

} // namespace widgets
