/*
 * Implements the save that keeps the saved row current, and the text form of new GUIDs.
 */
#include "contracts/row_saving.h"

#include "core/shared_data.h"

#include <QtCore/QUuid>

namespace contracts {

void SaveAndReopen(data::DataSet& dataSet, const QString& keyField, const std::function<void()>& post)
{
    post ? post() : dataSet.post();
    // The key is read after the post and before the close, while the saved row is still current.
    const QVariant key = dataSet.field(keyField).value();
    dataSet.disableControls();
    try {
        dataSet.close();
        dataSet.open();
        LocateOrFirst(dataSet, keyField, key);
    } catch (...) {
        dataSet.enableControls();
        throw;
    }
    dataSet.enableControls();
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

} // namespace contracts
