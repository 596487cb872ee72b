#include "statements/StatementTable.h"

#include <cstddef>
#include <cstdint>

// The input as a sheet: rows split at line ends, cells at '|'. The first bytes also choose
// columns of their own, so lines() meets columns recognise() would never give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    StatementSheet sheet;
    for (const QString& line : text.split(u'\n'))
        sheet.rows.append(line.split(u'|'));
    const StatementColumns found = StatementTable::recognise(sheet);
    StatementTable::layoutKey(sheet, found.headerRow);
    StatementTable::lines(sheet, found);

    const auto pick = [&](size_t i) { return i < size ? static_cast<int>(data[i] % 12) - 2 : -1; };
    const StatementColumns chosen{pick(0), pick(1), pick(2), pick(3), pick(4), pick(5), pick(6)};
    StatementTable::layoutKey(sheet, chosen.headerRow);
    StatementTable::lines(sheet, chosen);
    return 0;
}
