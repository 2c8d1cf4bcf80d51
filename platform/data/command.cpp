/*
 * Packs a command's type, text, parameters and time-out into a Request for its connection and runs
 * it, answering only the rows-affected count.
 */
#include "platform/data/command.h"

namespace data {

void Command::setCommandText(const QString& text)
{
    m_text = text;
    // Only a text command is scanned for markers, so a command meant to be Text must get its type
    // before its text, and a procedure keeps the parameters set by hand.
    if (m_type == CommandType::Text)
        m_parameters.parseFromSql(text);
}

Request MakeRequest(CommandType type, const QString& text, const Parameters& parameters, int timeoutSeconds)
{
    Request request;
    request.kind = type == CommandType::StoredProcedure ? Request::Kind::Procedure : Request::Kind::Text;
    request.text = text;
    request.parameters = parameters.toSend();
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

long long Command::execute()
{
    if (!m_connection)
        throw DataSetError(QStringLiteral("Command: Missing Connection or ConnectionString"));
    return m_connection->execute(MakeRequest(m_type, m_text, m_parameters, m_timeout)).rowsAffected;
}

} // namespace data
