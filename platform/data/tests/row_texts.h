#pragma once
// What an open data set holds, as texts: every row from the first, each the texts
// of its fields (Field::asString), for tests that compare answers as text.

#include "platform/data/dataset.h"

#include <QtCore/QStringList>

namespace data_test {

inline QList<QStringList> RowTexts(data::DataSet& query)
{
    QList<QStringList> rows;
    for (query.first(); !query.eof(); query.next()) {
        QStringList fields;
        for (int i = 0; i < query.fieldCount(); ++i)
            fields << query.field(i).asString();
        rows << fields;
    }
    return rows;
}

} // namespace data_test
