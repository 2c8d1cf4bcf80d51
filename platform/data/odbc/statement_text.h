#pragma once
// The texts sent to the driver: the program's SQL with its named parameter
// markers turned into ODBC's "?", and stored procedure calls.

#include "platform/data/backend.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace data::odbc {

struct PreparedText {
    QString sql;
    // For each "?" in order: the index of the request parameter it takes, or -1
    // for a ":name" marker with no parameter (sent as NULL).
    QList<int> markers;
};

// Replaces ":name" markers, and "@name" where a parameter of that name is given
// (other "@names" are the batch's own variables), by "?". String literals,
// quoted and bracketed identifiers, comments, "::" and "@@" are left alone.
// Names are matched without regard to case and to a leading ":" or "@".
PreparedText withOdbcMarkers(const QString& sql, const QList<Parameter>& parameters);

// "EXEC name @JK=?,@Uz=?" for a stored procedure named "name" or "name;1", with
// every parameter passed by name (so its order in the procedure does not matter).
// Nothing when the procedure or a parameter name is not a plain identifier.
std::optional<PreparedText> procedureCall(const QString& procedure, const QList<Parameter>& parameters);

} // namespace data::odbc
