/*
 * Reads and writes the money format option, always narrowed to 0 or 1.
 */
#include "maintenance/MoneyFormatSetting.h"

#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "store/Presentation.h"

namespace MoneyFormatSetting {

int storedIndex()
{
    const IniFile ini(AppSettings::filePath());
    return ini.readInt(AppSettings::secOptions, AppSettings::keyMoney, 0) != 0 ? 1 : 0;
}

void apply(int index)
{
    // Any index other than 1, such as -1 or 2, is stored and applied as 0.
    const int format = index == 1 ? 1 : 0;
    IniFile ini(AppSettings::filePath());
    ini.writeInt(AppSettings::secOptions, AppSettings::keyMoney, format);
    SetMoneyFormat(format);
}

} // namespace MoneyFormatSetting
