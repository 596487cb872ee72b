/*
 * Stores login passwords as "prefix$iterations$salt$digest", with the salt and digest in base64
 * and the digest from Crypto++'s PBKDF2-HMAC-SHA256. matches checks the same four-part layout that
 * isHash tests, derives again with the stored iteration count and salt, and compares without an
 * early exit. A stored value without that layout is compared as plain text.
 */
#include "app/LoginPassword.h"

#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <QByteArray>
#include <QStringList>

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
// Each hash records its own iteration count, so changing this affects only new hashes; older ones
// still verify with the count they hold.
constexpr unsigned kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QByteArray& password, const QByteArray& salt, unsigned iterations)
{
    QByteArray out(kHashBytes, '\0');
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
    kdf.DeriveKey(reinterpret_cast<CryptoPP::byte*>(out.data()), static_cast<size_t>(out.size()), 0,
                  reinterpret_cast<const CryptoPP::byte*>(password.constData()),
                  static_cast<size_t>(password.size()),
                  reinterpret_cast<const CryptoPP::byte*>(salt.constData()),
                  static_cast<size_t>(salt.size()), iterations);
    return out;
}

// When the lengths match, every byte is examined whatever the first difference, so the time
// depends only on the length; a length mismatch returns at once.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

namespace LoginPassword {

QString hash(const QString& plain)
{
    // A fresh 16-byte random salt for each hash, so hashing the same password twice gives
    // different strings.
    QByteArray salt(kSaltBytes, '\0');
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(salt.data()),
                      static_cast<size_t>(salt.size()));
    const QByteArray digest = derive(plain.toUtf8(), salt, kIterations);
    return QStringList{kPrefix, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(digest.toBase64())}
        .join(QLatin1Char('$'));
}

bool isHash(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == kPrefix;
}

bool matches(const QString& stored, const QString& typed)
{
    // A plain stored value is compared directly; an empty stored value therefore matches only an
    // empty typed password.
    if (!isHash(stored))
        return stored == typed;
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const unsigned iterations = parts[1].toUInt(&ok);
    // A count that is not a number, or is zero, rejects the password without deriving anything.
    if (!ok || iterations == 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // A stored digest that does not decode to 32 bytes never matches, because the length check
    // fails.
    return constantTimeEqual(derive(typed.toUtf8(), salt, iterations), expected);
}

} // namespace LoginPassword
