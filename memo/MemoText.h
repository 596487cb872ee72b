#pragma once

#include <QString>

// Length rules of the memo book's fields. Limits count CP949 bytes (a Hangul syllable 2, an
// ASCII character 1) and a line break counts 2, as the CR LF it was on the original platform.
namespace MemoText {

inline constexpr int TitleLimit = 60;
inline constexpr int ContentLimit = 500;

int byteCount(const QString& text);

// "(n/500)" for the content counter.
QString counterText(const QString& content);

// The longest prefix of text whose byteCount is at most maxBytes; a character (a Hangul
// syllable, a surrogate pair, a CR LF pair) is kept whole or left out whole.
QString cut(const QString& text, int maxBytes);

} // namespace MemoText
