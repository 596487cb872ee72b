#pragma once

#include "store/Refusal.h"

#include <QString>

class TdmData;

// Replacing the login password from the options window.
namespace PasswordChange {

// Refused when a field is empty (a plain box), or as a notice when the two differ (letter case
// counts), hold characters the settings file cannot keep or more bytes than the login takes.
Refusal check(const QString& password, const QString& repeated);

// Removes the stored password and stores the new one as the login's salted hash, in one
// transaction: a failure leaves the old password in place.
void store(TdmData& dm, const QString& password);

inline const QString changedText = QStringLiteral("암호가 변경되었 되었습니다.");

} // namespace PasswordChange
