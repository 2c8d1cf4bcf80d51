/*
 * Makes named data sets on the shared connection, moves to a row or else the first, reads one
 * value of a look-up and wraps statements in a server transaction. The look-ups reuse the caller's
 * scratch data set and close it before and after, so each look-up finds it closed. A Transaction
 * sends BEGIN when made. Unless commit() succeeded, its destructor ends the work as Unfinished
 * says and files the errors the connection held.
 */
#include "core/shared_data.h"

#include "core/f_dane.h"

data::DataSet* NewSharedDataSet(QObject* owner, const QString& name, const QString& sql, int timeoutSeconds)
{
    auto* dataSet = new data::DataSet(SharedConnection(), owner);
    dataSet->setObjectName(name);
    // An empty text leaves the command text unset, which NewSharedProcedure relies on before it
    // names the procedure.
    if (!sql.isEmpty())
        dataSet->setCommandText(sql);
    dataSet->setCommandTimeout(timeoutSeconds);
    return dataSet;
}

data::DataSet* NewSharedProcedure(QObject* owner, const QString& name, const QString& procedure,
                                  int timeoutSeconds)
{
    data::DataSet* dataSet = NewSharedDataSet(owner, name, {}, timeoutSeconds);
    dataSet->setProcedure(procedure);
    return dataSet;
}

bool LocateOrFirst(data::DataSet& dataSet, const QString& field, const QVariant& value)
{
    try {
        // A null value skips the search, and a search that throws counts as not found; both cases
        // fall through to the first row.
        if (!value.isNull() && dataSet.locate(field, value))
            return true;
    } catch (const std::exception&) {
        // not found
    }
    dataSet.first();
    return false;
}

namespace {

// Runs the look-up and reads the first row, if any, before closing again.
template <class Read>
auto LookUpFirstRow(data::DataSet& scratch, const QString& sql, const QVariantMap& parameters, Read read)
{
    scratch.close();
    scratch.setCommandText(sql);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        scratch.param(it.key()).setValue(it.value());
    scratch.open();
    // Value-initialised, so a look-up with no row answers an invalid QVariant or an empty QString.
    decltype(read(scratch)) value{};
    if (!scratch.isEmpty())
        value = read(scratch);
    scratch.close();
    return value;
}

} // namespace

QVariant LookUpValue(data::DataSet& scratch, const QString& sql, const QVariantMap& parameters,
                     const QString& field)
{
    return LookUpFirstRow(scratch, sql, parameters, [&field](data::DataSet& row) {
        return field.isEmpty() ? row.field(0).value() : row.field(field).value();
    });
}

QString LookUpText(data::DataSet& scratch, const QString& sql, const QVariantMap& parameters, const QString& field)
{
    return LookUpFirstRow(scratch, sql, parameters,
                          [&field](data::DataSet& row) { return row.field(field).asString(); });
}

Transaction::Transaction(data::Connection* connection, Unfinished unfinished)
    : m_connection(connection), m_unfinished(unfinished)
{
    m_connection->executeText(QStringLiteral("BEGIN TRANSACTION"));
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // Read before the ending statement runs, so the errors filed are the ones that ended the work,
    // not any raised by COMMIT or ROLLBACK.
    const data::ProviderErrorList failure = m_connection->errors();
    const bool commits = m_unfinished == Unfinished::Commit;
    try {
        m_connection->executeText(commits ? QStringLiteral("COMMIT TRANSACTION") : QStringLiteral("ROLLBACK TRANSACTION"));
    } catch (const std::exception&) {
        // the server has already ended the transaction
    }
    if (failure.isEmpty())
        return;
    try {
        m_connection->fail(failure);
    } catch (const data::DatabaseError&) {
        // fail() files the records and throws them; here only the filing counts
    }
}

void Transaction::commit()
{
    m_connection->executeText(QStringLiteral("COMMIT TRANSACTION"));
    // Cleared only after COMMIT returns, so a refused commit leaves the destructor to end the
    // transaction.
    m_open = false;
}
