#pragma once
// The service lock of the login window. The login "SA" is refused unless the
// service panel holds a key that matches the service code shown there. No key
// is built into the program: an administrator configures a secret in the
// setting "Config" / "SekretSerwisowy", and the key of a code is
//
//     upper-case hex of the first 8 bytes of
//     HMAC-SHA-512-256 (libsodium crypto_auth) of the code's UTF-8 bytes,
//     keyed with BLAKE2b-256 (crypto_generichash) of the secret's UTF-8 bytes.
//
// With no secret configured (or an empty one) no key is accepted.

#include <QtCore/QString>

inline const QString ServiceSecretSection = QStringLiteral("Config");
inline const QString ServiceSecretName = QStringLiteral("SekretSerwisowy");

// A fresh random service code: 8 characters of A-Z and 2-9.
QString NewServiceCode();

// The key that unlocks the code under the secret (16 hex digits).
QString ServiceKeyFor(const QString& code, const QString& secret);

// Whether the typed key (blanks around and letter case ignored) unlocks the
// code under the configured secret; false when none (or an empty one) is
// configured.
bool ServiceKeyAccepted(const QString& code, const QString& typedKey);
