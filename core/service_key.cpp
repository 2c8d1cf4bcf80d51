/*
 * Generates random service codes and derives and checks their keys with libsodium. The secret is
 * hashed into an authentication key, the code is authenticated with that key, and the first bytes
 * of the result become the hex key. ServiceKeyAccepted reads the secret from the settings and
 * compares the typed key with a constant-time comparison.
 */
#include "core/service_key.h"

#include "platform/settings/settings.h"

#include <sodium.h>

namespace {

constexpr int KeyBytes = 8;
constexpr char CodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int CodeLength = 8;

void requireSodium()
{
    // sodium_init returns 0 on first success, 1 when libsodium is already initialised and -1 on
    // failure, so repeated calls are cheap and only a negative result throws.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace

QString NewServiceCode()
{
    requireSodium();
    QString code;
    // sizeof counts the terminating null, hence the minus one, which leaves 32 characters;
    // randombytes_uniform gives an unbiased index below that bound.
    const auto alphabetSize = std::uint32_t(sizeof(CodeAlphabet) - 1);
    for (int i = 0; i < CodeLength; ++i)
        code.append(QLatin1Char(CodeAlphabet[randombytes_uniform(alphabetSize)]));
    return code;
}

QString ServiceKeyFor(const QString& code, const QString& secret)
{
    requireSodium();
    const QByteArray secretBytes = secret.toUtf8();
    unsigned char key[crypto_auth_KEYBYTES];
    // The generic hash is asked for exactly crypto_auth_KEYBYTES bytes, so its output has the key
    // size that crypto_auth expects.
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(secretBytes.constData()),
                       std::size_t(secretBytes.size()), nullptr, 0);
    const QByteArray codeBytes = code.toUtf8();
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(codeBytes.constData()), std::size_t(codeBytes.size()), key);
    // The derived key is wiped from the stack once the MAC is made.
    sodium_memzero(key, sizeof key);
    // Only the first KeyBytes (8) bytes of the MAC are kept; hex encoding doubles them to 16
    // upper-case digits.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac), KeyBytes).toHex().toUpper());
}

bool ServiceKeyAccepted(const QString& code, const QString& typedKey)
{
    const QString secret = ReadSetting(ServiceSecretSection, ServiceSecretName);
    if (secret == SettingMissing || secret.trimmed().isEmpty() || code.isEmpty())
        return false;
    const QByteArray expected = ServiceKeyFor(code, secret).toLatin1();
    const QByteArray typed = typedKey.trimmed().toUpper().toLatin1();
    // The size check comes first because sodium_memcmp compares a fixed length, so a typed key of
    // any other length is refused without a comparison.
    return typed.size() == expected.size()
           && sodium_memcmp(typed.constData(), expected.constData(), std::size_t(expected.size())) == 0;
}
