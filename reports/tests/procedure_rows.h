#pragma once
// Calling the work database's report procedures in tests and reading their rows.

#include "core/f_dane.h"
#include "platform/data/dataset.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <memory>

using Params = QVariantMap;

// The procedure's rows, its parameters given by name.
inline std::unique_ptr<data::DataSet> run(const QString& procedure, const Params& params)
{
    auto rows = std::make_unique<data::DataSet>(CheckedForm<TBazaDanych>()->SERWER);
    rows->setProcedure(procedure + QStringLiteral(";1"));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        rows->parameters().add(it.key()).setValue(it.value());
    rows->open();
    return rows;
}

// The values of a field over all rows, as texts.
inline QStringList column(data::DataSet& rows, const QString& field)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.field(field).asString();
    return values;
}
