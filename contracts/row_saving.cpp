#include "contracts/row_saving.h"

#include <QtCore/QUuid>

namespace contracts {

void SaveAndReopen(data::DataSet& dataSet, const QString& keyField, const std::function<void()>& post)
{
    post ? post() : dataSet.post();
    const QVariant key = dataSet.field(keyField).value();
    dataSet.disableControls();
    try {
        dataSet.close();
        dataSet.open();
        LocateOrFirstRow(dataSet, keyField, key);
    } catch (...) {
        dataSet.enableControls();
        throw;
    }
    dataSet.enableControls();
}

bool LocateOrFirstRow(data::DataSet& dataSet, const QString& field, const QVariant& value)
{
    try {
        if (!value.isNull() && dataSet.locate(field, value))
            return true;
    } catch (const std::exception&) {
        // not found
    }
    dataSet.first();
    return false;
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

} // namespace contracts
