#include "platform/data/odbc/connection_string.h"

namespace data::odbc {

namespace {

bool needsBraces(const QString& value)
{
    return value.contains(u';') || value.startsWith(u'{') || value.trimmed() != value;
}

} // namespace

// Braced values follow the ODBC rule: "}" inside is written "}}". Some drivers
// (FreeTDS before 1.4) do not undo the doubling and end a braced value at the
// first "};". For them a doubled "}" before ";" would end the value early and
// let the rest of it be read as attributes, so such values are refused; every
// other value either reaches the driver intact or, on those drivers only,
// arrives with its braces doubled (a failed login, never a changed attribute).
std::optional<QString> quotedValue(const QString& value)
{
    if (value.contains(QChar(0)))
        return std::nullopt;
    if (!needsBraces(value))
        return value;
    if (value.contains(QLatin1String("};")))
        return std::nullopt;
    QString doubled = value;
    doubled.replace(u'}', QLatin1String("}}"));
    return u'{' + doubled + u'}';
}

std::optional<QString> buildConnectionString(const QList<Attribute>& attributes)
{
    QString text;
    for (const auto& [key, value] : attributes) {
        const std::optional<QString> quoted = quotedValue(value);
        if (!quoted)
            return std::nullopt;
        text += key + u'=' + *quoted + u';';
    }
    return text;
}

QList<Attribute> parseConnectionString(const QString& text)
{
    QList<Attribute> attributes;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] == u';' || text[i] == u' ') {
            ++i;
            continue;
        }
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        if (i < n && text[i] == u'{') {
            for (++i; i < n; ++i) {
                if (text[i] == u'}') {
                    if (i + 1 < n && text[i + 1] == u'}') {
                        value += u'}';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i];
            }
            const qsizetype semi = text.indexOf(u';', i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(u';', i);
            value = text.mid(i, semi < 0 ? -1 : semi - i);
            i = semi < 0 ? n : semi + 1;
        }
        attributes.append({key, value});
    }
    return attributes;
}

std::optional<QString> sqlServerConnectionString(const ConnectionParams& params, const QString& driver)
{
    QString host = params.server.trimmed();
    QString port;
    // "host,1433" as SQL Server's own tools write a port.
    if (const qsizetype comma = host.lastIndexOf(u','); comma > 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    QList<Attribute> attributes{
        {QStringLiteral("DRIVER"), driver},
        {QStringLiteral("SERVER"), host},
    };
    if (!port.isEmpty())
        attributes.append({QStringLiteral("Port"), port});
    attributes.append({
        {QStringLiteral("UID"), params.user},
        {QStringLiteral("PWD"), params.password},
        {QStringLiteral("DATABASE"), params.database},
        {QStringLiteral("Language"), params.language},
        {QStringLiteral("APP"), params.applicationName},
        {QStringLiteral("TDS_Version"), QLatin1String(TdsProtocolVersion)},
        {QStringLiteral("ClientCharset"), QStringLiteral("UTF-8")},
        {QStringLiteral("Encryption"), params.allowUnencryptedLogin ? QStringLiteral("request") : QStringLiteral("require")},
    });
    return buildConnectionString(attributes);
}

} // namespace data::odbc
