#pragma once

#include <QByteArray>
#include <QString>

// The settings file, the password encoding and the length limits of entry fields speak the
// Korean ANSI code page. All conversions go through glibc iconv here (Qt's own CP949 codec
// is ICU's and differs).
namespace Cp949 {

// Text to CP949 bytes. Characters CP949 cannot hold become '?' and clear *ok.
QByteArray encode(const QString& text, bool* ok = nullptr);

// CP949 bytes to text. Invalid byte sequences become U+FFFD and clear *ok.
QString decode(const QByteArray& bytes, bool* ok = nullptr);

// Length in CP949 bytes (a Hangul syllable counts 2, ASCII 1).
int byteLength(const QString& text);

// The longest prefix of text whose CP949 length is at most maxBytes (never splits a character).
QString truncated(const QString& text, int maxBytes);

} // namespace Cp949
