#pragma once

#include <QString>

// The two passwords kept in the settings file: CP949 bytes, 8-bit CFB under a key that is the
// RIPEMD-128 digest of a pass phrase, Base64. The pass phrases are settings of the build
// (AppSecrets), not literals spread through the code.
QString EncryptLoginPassword(const QString& plain);
QString DecryptLoginPassword(const QString& stored);
QString EncryptFtpPassword(const QString& plain);
QString DecryptFtpPassword(const QString& stored);

namespace PasswordCodec {
enum class Cipher { Cast128, Aes128 };
QString encrypt(Cipher cipher, const QByteArray& passPhrase, const QString& plain);
QString decrypt(Cipher cipher, const QByteArray& passPhrase, const QString& stored);
} // namespace PasswordCodec
