#pragma once

#include <QString>

class TdmData;

// Replacing the login password from the options window.
namespace PasswordChange {

enum class Refusal {
    None,
    Missing,   // a field left empty
    Mismatch,  // the repetition differs (letter case counts)
    Unsavable, // characters the settings file cannot hold
    TooLong,   // more bytes than the login field takes
};

Refusal check(const QString& password, const QString& repeated);
// The text shown for a refusal; the window shows Missing as a plain box, the others as notices.
QString refusalText(Refusal refusal);

// Removes the stored password and stores the new one as the login's salted hash, in one
// transaction: a failure leaves the old password in place.
void store(TdmData& dm, const QString& password);

inline const QString changedText = QStringLiteral("암호가 변경되었 되었습니다.");

} // namespace PasswordChange
