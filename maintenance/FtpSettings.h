#pragma once

#include <QString>

// The connection details of section "FTP" of the settings file, as the FTP window shows them.
struct FtpSettings {
    QString server;
    QString port = QStringLiteral("21");
    QString user;
    QString password; // plain; stored encoded
    bool passive = false;
    bool savePassword = true;
};

// Reads the six keys in one go; the password decoded.
FtpSettings LoadFtpSettings();

// Writes "저장", "서버", "포트", "아이디", "수동", then "암호": the encoded password when it is to
// be saved, else empty. A password with a character the settings file's code page cannot hold would
// no longer log in once read back, so it is written empty and false is returned. Raises
// std::runtime_error when the file cannot be written.
bool SaveFtpSettings(const FtpSettings& settings);
