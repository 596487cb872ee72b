#pragma once

#include <QByteArray>
#include <QString>

// Statements saved as text come in UTF-8 (with or without a byte-order mark), in the Korean
// code page CP949, or from "Unicode text" saving in UTF-16 with its byte-order mark.
namespace TextEncoding {
// The text as UTF-8 bytes without a byte-order mark; ok is false when it is in none of those.
QByteArray toUtf8(const QByteArray& bytes, bool* ok);
// The same as a string.
QString decode(const QByteArray& bytes, bool* ok);
} // namespace TextEncoding
