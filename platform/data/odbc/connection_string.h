#pragma once
// ODBC connection strings ("KEY=value;KEY={va;lue};") built so that no value can
// add or change an attribute, whatever a user types as a login or password.

#include "platform/data/backend.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <utility>

namespace data::odbc {

using Attribute = std::pair<QString, QString>;

// The value as it may stand after "KEY=": plain when it cannot be misread,
// otherwise in braces with every "}" doubled. Nothing when no form is safe for
// every driver (see connection_string.cpp): a value holding both "};" and
// needing braces.
std::optional<QString> quotedValue(const QString& value);

// "K1=v1;K2={v;2};" from the attributes in order; nothing when a value cannot be
// quoted safely.
std::optional<QString> buildConnectionString(const QList<Attribute>& attributes);

// The attributes of a connection string as the ODBC rules read it (braced
// values with "}}" for "}"); keys keep their spelling.
QList<Attribute> parseConnectionString(const QString& text);

// Where a SQL Server is reached: the ODBC driver registered under this name in
// the system's odbcinst.ini ("FreeTDS" as Debian's tdsodbc installs it).
inline constexpr const char* FreeTdsDriverName = "FreeTDS";
inline constexpr const char* TdsProtocolVersion = "7.4";

struct ServerAddress {
    QString host; // with "\\instance" when one is named
    QString port; // empty: the instance's or SQL Server's usual port
};
// Where a server name ("host", "host\\instance", "host,port") points.
ServerAddress serverAddress(const QString& server);

// The authorities the system trusts (Debian's ca-certificates bundle).
inline constexpr const char* SystemCaFile = "/etc/ssl/certs/ca-certificates.crt";
// The freetds.conf section that names the server of a verified login.
inline constexpr const char* VerifiedServerSection = "r27-verified-server";

// An encrypted login checks the server's certificate: signed by the system's
// authorities (or the server's own certificate trusted in the settings) and
// issued to the server's name. A login that may go unencrypted (old servers)
// is not checked, as before.
bool certificateIsVerified(const ConnectionParams& params);
// A verified login to a server whose own certificate is trusted by its
// SHA-256 fingerprint (see pinned_certificate.h).
bool certificateIsPinned(const ConnectionParams& params);

// FreeTDS 1.3 takes the certificate check ("ca file", "check certificate
// hostname") only from a freetds.conf section, not from the connection string.
// For a verified login: that section (VerifiedServerSection) with the server's
// host and instance, the CA file and the host-name check, for the file named
// by FREETDSCONF while the driver connects. A server trusted by its
// certificate's fingerprint passes the certificate that matched it as
// `pinnedCertificateFile`: the driver then takes that one certificate alone,
// whatever name it was issued to. Empty when the login is not verified;
// nothing when a value cannot be written into the file safely.
std::optional<QString> freeTdsServerSection(const ConnectionParams& params,
                                            const QString& pinnedCertificateFile = QString());

// The SQL Server login of the program for the FreeTDS driver: server ("host",
// "host\instance" or "host,port"), login, password, initial database,
// language, application name, TDS 7.4, UTF-8 client character set, encryption
// required (only requested where the parameters allow an unencrypted login).
// A verified login names the server by SERVERNAME=VerifiedServerSection (see
// freeTdsServerSection), any other by SERVER=host.
// Nothing when a value cannot be passed safely.
std::optional<QString> sqlServerConnectionString(const ConnectionParams& params,
                                                 const QString& driver = QLatin1String(FreeTdsDriverName));

} // namespace data::odbc
