#include "app/PasswordCodec.h"

#include "app/AppSecrets.h"
#include "store/Cp949.h"

#include <array>
#include <cryptopp/aes.h>
#include <cryptopp/cast.h>
#include <cryptopp/ripemd.h>
#include <cstring>

namespace {

using Byte = CryptoPP::byte;

// Key = RIPEMD-128 digest of the pass phrase; the shift register starts as the encryption of
// an all-zero block. Both are derived afresh for every call.
template <typename BlockCipher> class ByteFeedback {
public:
    explicit ByteFeedback(const QByteArray& passPhrase)
    {
        std::array<Byte, CryptoPP::RIPEMD128::DIGESTSIZE> key{};
        CryptoPP::RIPEMD128().CalculateDigest(key.data(),
                                              reinterpret_cast<const Byte*>(passPhrase.constData()),
                                              static_cast<size_t>(passPhrase.size()));
        m_cipher.SetKey(key.data(), key.size());
        const std::array<Byte, blockSize> zero{};
        m_cipher.ProcessBlock(zero.data(), m_register.data());
    }

    // 8-bit cipher feedback: the byte that goes back into the register is always the cipher
    // byte, whichever way we are going.
    QByteArray encrypt(const QByteArray& plain) { return run(plain, true); }
    QByteArray decrypt(const QByteArray& cipher) { return run(cipher, false); }

private:
    static constexpr size_t blockSize = BlockCipher::BLOCKSIZE;

    QByteArray run(const QByteArray& in, bool encrypting)
    {
        QByteArray out(in.size(), Qt::Uninitialized);
        std::array<Byte, blockSize> keystream{};
        for (qsizetype i = 0; i < in.size(); ++i) {
            m_cipher.ProcessBlock(m_register.data(), keystream.data());
            const auto inByte = static_cast<Byte>(in.at(i));
            const auto outByte = static_cast<Byte>(inByte ^ keystream[0]);
            out[i] = static_cast<char>(outByte);
            std::memmove(m_register.data(), m_register.data() + 1, blockSize - 1);
            m_register[blockSize - 1] = encrypting ? outByte : inByte;
        }
        return out;
    }

    typename BlockCipher::Encryption m_cipher;
    std::array<Byte, blockSize> m_register{};
};

int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    return 0; // '=' and anything outside the alphabet carry no bits
}

// Groups of four characters; a tail shorter than four is ignored. "=" in the third or fourth
// place of a group shortens that group's output. Characters outside the alphabet count as zero
// bits, so a damaged text decodes to meaningless bytes of the expected length.
QByteArray fromBase64(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i + 4 <= text.size(); i += 4) {
        quint32 bits = 0;
        for (qsizetype k = 0; k < 4; ++k)
            bits = (bits << 6) | static_cast<quint32>(base64Value(text.at(i + k)));
        const int count = text.at(i + 2) == u'=' ? 1 : text.at(i + 3) == u'=' ? 2 : 3;
        for (int k = 0; k < count; ++k)
            out.append(static_cast<char>((bits >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}

template <typename BlockCipher>
QString encryptWith(const QByteArray& passPhrase, const QString& plain)
{
    // Characters CP949 has no code for are stored as '?': the file cannot hold them otherwise.
    const QByteArray bytes = Cp949::encode(plain);
    if (bytes.isEmpty())
        return QString();
    return QString::fromLatin1(ByteFeedback<BlockCipher>(passPhrase).encrypt(bytes).toBase64());
}

template <typename BlockCipher>
QString decryptWith(const QByteArray& passPhrase, const QString& stored)
{
    const QByteArray bytes = fromBase64(stored);
    if (bytes.isEmpty())
        return QString();
    return Cp949::decode(ByteFeedback<BlockCipher>(passPhrase).decrypt(bytes));
}

} // namespace

namespace PasswordCodec {

QString encrypt(Cipher cipher, const QByteArray& passPhrase, const QString& plain)
{
    return cipher == Cipher::Cast128 ? encryptWith<CryptoPP::CAST128>(passPhrase, plain)
                                     : encryptWith<CryptoPP::AES>(passPhrase, plain);
}

QString decrypt(Cipher cipher, const QByteArray& passPhrase, const QString& stored)
{
    return cipher == Cipher::Cast128 ? decryptWith<CryptoPP::CAST128>(passPhrase, stored)
                                     : decryptWith<CryptoPP::AES>(passPhrase, stored);
}

} // namespace PasswordCodec

QString EncryptLoginPassword(const QString& plain)
{
    return PasswordCodec::encrypt(PasswordCodec::Cipher::Cast128,
                                  QByteArray(AppSecrets::LoginPassPhrase), plain);
}

QString DecryptLoginPassword(const QString& stored)
{
    return PasswordCodec::decrypt(PasswordCodec::Cipher::Cast128,
                                  QByteArray(AppSecrets::LoginPassPhrase), stored);
}

QString EncryptFtpPassword(const QString& plain)
{
    return PasswordCodec::encrypt(PasswordCodec::Cipher::Aes128,
                                  QByteArray(AppSecrets::FtpPassPhrase), plain);
}

QString DecryptFtpPassword(const QString& stored)
{
    return PasswordCodec::decrypt(PasswordCodec::Cipher::Aes128,
                                  QByteArray(AppSecrets::FtpPassPhrase), stored);
}
