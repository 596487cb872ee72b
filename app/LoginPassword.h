#pragma once

#include <QString>

// The login password as kept in Pass_Table: a salted PBKDF2-SHA256 hash. Values written by
// older files are plain text and are still accepted as they stand.
namespace LoginPassword {
// The login field takes at most this many CP949 bytes.
inline constexpr int MaxBytes = 18;
QString hash(const QString& plain);
// True when typed matches stored: an empty stored value means the empty password; a stored
// hash is verified; anything else is compared character for character (letter case counts).
bool matches(const QString& stored, const QString& typed);
bool isHash(const QString& stored);
} // namespace LoginPassword
