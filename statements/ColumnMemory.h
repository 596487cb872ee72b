#pragma once

#include "statements/StatementSheet.h"

#include <optional>
#include <QString>

class IniFile;

// Column mappings the user corrected, remembered per layout of statement file (the layout key
// of its header) in the settings file, so the next file of that layout opens mapped.
namespace ColumnMemory {

// The settings key of a layout: a hash, since a layout key is long and any text.
QString keyOf(const QString& layoutKey);

void remember(IniFile& ini, const QString& layoutKey, const StatementColumns& columns);

// The mapping remembered for the layout laid over `recognised` (columns it does not keep stay as
// recognised), when one is remembered and it fits the sheet: every column within the header
// row, date, content and an amount or deposit given.
std::optional<StatementColumns> recalled(const IniFile& ini, const QString& layoutKey,
                                         const StatementSheet& sheet,
                                         const StatementColumns& recognised = {});

} // namespace ColumnMemory
