/*
 * Loads and saves the FTP window's connection details in the settings file's FTP section. The
 * password is decoded on load and encoded on save.
 */
#include "maintenance/FtpSettings.h"

#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/PasswordCodec.h"
#include "store/Cp949.h"

using namespace AppSettings;

FtpSettings LoadFtpSettings()
{
    const IniFile ini(filePath());
    FtpSettings s;
    // Missing keys fall back to these defaults: empty server and user, port "21", active mode, and
    // saving the password switched on.
    s.server = ini.readText(secFtp, keyServer, QString());
    s.port = ini.readText(secFtp, keyPort, QStringLiteral("21"));
    s.user = ini.readText(secFtp, keyUser, QString());
    s.password = DecryptFtpPassword(ini.readText(secFtp, keyPassword, QString()));
    s.passive = ini.readBool(secFtp, keyPassive, false);
    s.savePassword = ini.readBool(secFtp, keySave, true);
    return s;
}

bool SaveFtpSettings(const FtpSettings& settings)
{
    // Only the encodable flag is used here; the CP949 bytes themselves are thrown away.
    bool encodable = true;
    Cp949::encode(settings.password, &encodable);
    const bool keep = settings.savePassword && encodable;
    IniFile ini(filePath());
    ini.writeBool(secFtp, keySave, settings.savePassword);
    ini.writeText(secFtp, keyServer, settings.server);
    ini.writeText(secFtp, keyPort, settings.port);
    ini.writeText(secFtp, keyUser, settings.user);
    ini.writeBool(secFtp, keyPassive, settings.passive);
    ini.writeText(secFtp, keyPassword, keep ? EncryptFtpPassword(settings.password) : QString());
    // False only when the password was meant to be saved but a character does not fit CP949; an
    // empty password was then written.
    return encodable || !settings.savePassword;
}
