#pragma once
// Trust in a SQL Server by its certificate's SHA-256 fingerprint. FreeTDS can
// only check a certificate against CA files, so the program first looks at
// the certificate itself: it connects, asks for encryption in the pre-login,
// runs the TLS handshake and takes the certificate the server shows, sending
// no login. A certificate whose fingerprint matches goes to the driver as the
// only certificate it trusts for the real login, so that a server that shows
// another one by then is refused as well.

#include "platform/data/backend.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryFile>
#include <optional>

namespace data::odbc {

// The 32 bytes of a SHA-256 fingerprint written in hex digits, in either
// case, with colons or blanks between them or not ("AB:CD:…" as openssl
// prints it); nothing for any other text.
std::optional<QByteArray> parseSha256Fingerprint(const QString& text);

struct CertificateProbe {
    enum class Outcome { Certificate, Unreachable, NoEncryption, HandshakeFailed };
    Outcome outcome = Outcome::Unreachable;
    QByteArray certificate; // DER, with Outcome::Certificate
    QString detail;         // what went wrong, for the error records
};

// The certificate the server ("host", "host\\instance" or "host,port") shows
// in the TLS handshake of its pre-login; the login is never sent. Gives up
// after `timeoutSeconds`.
CertificateProbe probeServerCertificate(const QString& server, int timeoutSeconds);

// The server's certificate in a private temporary PEM file (readable by its
// owner only, removed with this object), once its SHA-256 fingerprint is the
// one `params` trusts. Throws DatabaseError otherwise: an unreachable server
// as such, a server that does not encrypt with EncryptionUnavailableNativeError,
// another certificate or an unreadable fingerprint setting with
// CertificateFingerprintMismatchNativeError.
class PinnedCertificateFile {
public:
    explicit PinnedCertificateFile(const ConnectionParams& params);
    PinnedCertificateFile(const PinnedCertificateFile&) = delete;
    PinnedCertificateFile& operator=(const PinnedCertificateFile&) = delete;

    QString fileName() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

} // namespace data::odbc
