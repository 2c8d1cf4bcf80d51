#pragma once
// Parameters and text requests of the ODBC tests, each in one call.

#include "platform/data/backend.h"

namespace odbc_test {

inline data::Parameter param(const QString& name, const QVariant& value = QVariant(),
                             data::FieldType type = data::FieldType::Unknown)
{
    data::Parameter p;
    p.name = name;
    p.type = type;
    p.value = value;
    return p;
}

inline data::Request textRequest(const QString& sql, QList<data::Parameter> parameters = {}, int timeoutSeconds = 30)
{
    data::Request r;
    r.text = sql;
    r.parameters = std::move(parameters);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

} // namespace odbc_test
