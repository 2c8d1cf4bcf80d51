#include "platform/data/odbc/connection_string.h"

#include <algorithm>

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

namespace {

// freetds.conf has no quoting: a value must not end its line, start a comment
// or lose blanks that the file's reader trims.
bool fitsConfigurationLine(const QString& value)
{
    if (value.isEmpty() || value.trimmed() != value)
        return false;
    return std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u';' || c == u'#' || c == u'[' || c == u']' || c == u'=';
    });
}

} // namespace

// "host,1433" as SQL Server's own tools write a port.
ServerAddress serverAddress(const QString& server)
{
    ServerAddress address{server.trimmed(), QString()};
    if (const qsizetype comma = address.host.lastIndexOf(u','); comma > 0) {
        address.port = address.host.mid(comma + 1).trimmed();
        address.host = address.host.left(comma).trimmed();
    }
    return address;
}

bool certificateIsVerified(const ConnectionParams& params)
{
    return !params.allowUnencryptedLogin;
}

bool certificateIsPinned(const ConnectionParams& params)
{
    return certificateIsVerified(params) && !params.trustedCertificateSha256.trimmed().isEmpty();
}

std::optional<QString> freeTdsServerSection(const ConnectionParams& params, const QString& pinnedCertificateFile)
{
    if (!certificateIsVerified(params))
        return QString();
    const QString host = serverAddress(params.server).host;
    const qsizetype backslash = host.indexOf(u'\\');
    QList<Attribute> settings{{QStringLiteral("host"), host.left(backslash)}};
    if (backslash >= 0)
        settings.append({QStringLiteral("instance"), host.mid(backslash + 1)});
    const bool pinned = !pinnedCertificateFile.isEmpty();
    const QString caFile = pinned ? pinnedCertificateFile
                           : params.trustedCertificateFile.isEmpty() ? QLatin1String(SystemCaFile)
                                                                     : params.trustedCertificateFile;
    settings.append({QStringLiteral("ca file"), caFile});
    settings.append({QStringLiteral("check certificate hostname"), pinned ? QStringLiteral("no") : QStringLiteral("yes")});
    QString text = QStringLiteral("[%1]\n").arg(QLatin1String(VerifiedServerSection));
    for (const auto& [key, value] : settings) {
        if (!fitsConfigurationLine(value))
            return std::nullopt;
        text += QStringLiteral("\t%1 = %2\n").arg(key, value);
    }
    return text;
}

std::optional<QString> sqlServerConnectionString(const ConnectionParams& params, const QString& driver)
{
    const ServerAddress address = serverAddress(params.server);
    QList<Attribute> attributes{{QStringLiteral("DRIVER"), driver}};
    if (certificateIsVerified(params))
        attributes.append({QStringLiteral("SERVERNAME"), QLatin1String(VerifiedServerSection)});
    else
        attributes.append({QStringLiteral("SERVER"), address.host});
    if (!address.port.isEmpty())
        attributes.append({QStringLiteral("Port"), address.port});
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
