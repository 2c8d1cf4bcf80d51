#pragma once
// Stand-in procedures of the embedded server: their files, parsed into the
// declared parameters and the body (format in embedded_server.h).

#include "platform/data/field_type.h"
#include "platform/embedded/embedded_server.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace data::sqlite {

struct ProcedureParameter {
    QString name;               // without "@"
    FieldType type = FieldType::Unknown;
    std::optional<QString> defaultExpression; // an SQLite expression
    bool required = false;
};

struct Procedure {
    QString name;
    QList<ProcedureParameter> parameters;
    QString body;

    const ProcedureParameter* parameter(const QString& name) const; // without regard to case and "@"
};

// "dbo.pl_X;1", "[pl_X]" -> "pl_X".
QString procedureBaseName(const QString& called);

Procedure parseProcedure(const QString& name, const QString& text);

// The procedure's text from the registered providers.
std::optional<QString> findProcedureText(const QString& name);
void clearProcedureProviders();

} // namespace data::sqlite
