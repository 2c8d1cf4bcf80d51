#pragma once
// A statement without results: an SQL text or a stored procedure ("name;1") run
// on the connection with its parameters.

#include "platform/data/connection.h"
#include "platform/data/parameters.h"

namespace data {

enum class CommandType { Text, StoredProcedure };

// What the connection is sent to run an SQL text or a procedure with its parameters.
Request MakeRequest(CommandType type, const QString& text, const Parameters& parameters, int timeoutSeconds);

class Command {
public:
    static constexpr int DefaultTimeoutSeconds = 30;

    explicit Command(Connection* connection = nullptr) : m_connection(connection) {}

    void setConnection(Connection* connection) { m_connection = connection; }
    Connection* connection() const { return m_connection; }
    // Setting a text parses its ":name" markers into parameters (text commands).
    void setCommandText(const QString& text);
    const QString& commandText() const { return m_text; }
    void setCommandType(CommandType type) { m_type = type; }
    CommandType commandType() const { return m_type; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }
    int commandTimeout() const { return m_timeout; }

    Parameters& parameters() { return m_parameters; }
    Parameter& param(const QString& name) { return m_parameters.byName(name); }

    // Runs it; answers the rows affected by its last INSERT/UPDATE/DELETE (-1 when none).
    // Errors fill the connection's error list and throw DatabaseError.
    long long execute();

private:
    Connection* m_connection;
    QString m_text;
    CommandType m_type = CommandType::Text;
    int m_timeout = DefaultTimeoutSeconds;
    Parameters m_parameters;
};

} // namespace data
