#pragma once
// What the windows do with their data sets, written once: a named data set on
// the shared connection, moving to a row or else to the first, one value of a
// look-up, and statements that must succeed together.

#include "platform/data/connection.h"
#include "platform/data/dataset.h"

#include <QtCore/QVariantMap>
#include <functional>

// A data set of the owner on the shared connection, named as the error log
// shows it ("qWykaz"), on an SQL text (none when empty), with its time-out.
data::DataSet* NewSharedDataSet(QObject* owner, const QString& name, const QString& sql, int timeoutSeconds);
// The same on a stored procedure ("pl_WykazZlecen;1").
data::DataSet* NewSharedProcedure(QObject* owner, const QString& name, const QString& procedure,
                                  int timeoutSeconds);

// Moves to the row whose field holds the value; to the first row when the value
// is null, no row holds it or the search fails. Answers whether it was found.
bool LocateOrFirst(data::DataSet& dataSet, const QString& field, const QVariant& value);

// The field (the first when none is named) of the first row of an SQL text with
// ":name" parameters, run on the scratch data set and closed again; an invalid
// QVariant when no row comes back.
// What the server refuses is thrown.
QVariant LookUpValue(data::DataSet& scratch, const QString& sql, const QVariantMap& parameters,
                     const QString& field);
// The same field as text, as the windows show it (GUIDs braced, upper case);
// empty when no row comes back.
QString LookUpText(data::DataSet& scratch, const QString& sql, const QVariantMap& parameters, const QString& field);

// Statements that reach the server in one transaction. Unless committed, the
// transaction ends with the object as `unfinished` says: rolled back, or
// committed to keep what was written before an error. Either way the errors
// the connection held before (the ones that ended the work) stay its errors.
class Transaction {
public:
    enum class Unfinished { RollBack, Commit };
    explicit Transaction(data::Connection* connection, Unfinished unfinished = Unfinished::RollBack);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Throws what the server refuses; the transaction then ends with the object.
    void commit();

private:
    data::Connection* m_connection;
    Unfinished m_unfinished;
    bool m_open = true;
};
