#include "platform/data/command.h"

namespace data {

void Command::setCommandText(const QString& text)
{
    m_text = text;
    if (m_type == CommandType::Text)
        m_parameters.parseFromSql(text);
}

long long Command::execute()
{
    if (!m_connection)
        throw DataSetError(QStringLiteral("Command: Missing Connection or ConnectionString"));
    Request request;
    request.kind = m_type == CommandType::StoredProcedure ? Request::Kind::Procedure : Request::Kind::Text;
    request.text = m_text;
    request.parameters = m_parameters.toSend();
    request.timeoutSeconds = m_timeout;
    return m_connection->execute(request).rowsAffected;
}

} // namespace data
