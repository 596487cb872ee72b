/*
 * Gathers the section and key names that callers pass to IniFile. Each sec constant names a
 * section, and the key constants after it are that section's keys.
 */
#pragma once

#include <QString>

// Section and key names of 설정.ini, and where the file lives.
namespace AppSettings {
// Built from DataDir, so the file follows whichever folder DataDir chooses.
QString filePath(); // AppDir + "/설정.ini"

// Inline variables give one shared QString per name across all translation units.
inline const QString secPosition = QStringLiteral("위치");
inline const QString keyLeft = QStringLiteral("좌");
inline const QString keyTop = QStringLiteral("위");
inline const QString keyWidth = QStringLiteral("넓이");
inline const QString keyHeight = QStringLiteral("높이");
inline const QString secOptions = QStringLiteral("설정");
inline const QString keySort = QStringLiteral("정렬");
inline const QString keyWeek = QStringLiteral("요일");
inline const QString keyMoney = QStringLiteral("화폐");
// IniFile::readBool returns the caller's default when the key is missing or not a whole integer,
// so the caller must pass true.
inline const QString keyAutoBackup = QStringLiteral("자동백업"); // absent: on
inline const QString secSkin = QStringLiteral("스킨");
inline const QString keySkinKind = QStringLiteral("종류");
inline const QString secLogin = QStringLiteral("로그인");
inline const QString keySave = QStringLiteral("저장");
inline const QString keyPassword = QStringLiteral("암호");
inline const QString secFtp = QStringLiteral("FTP");
inline const QString keyServer = QStringLiteral("서버");
inline const QString keyPort = QStringLiteral("포트");
inline const QString keyUser = QStringLiteral("아이디");
inline const QString keyPassive = QStringLiteral("수동");
} // namespace AppSettings
