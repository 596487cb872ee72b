#pragma once

// The money format as the options window reads and stores it: "설정"/"화폐" in the settings
// file, 0 whole units, 1 two decimals.
namespace MoneyFormatSetting {

// The stored value as the list shows it: 0 for whole units, 1 for any value that shows two
// decimals.
int storedIndex();
// Writes the index to the settings file (a failed write raises std::runtime_error and changes
// nothing in memory), then makes it the program's MoneyFormat.
void apply(int index);

} // namespace MoneyFormatSetting
