#include "analysis/SpreadsheetExport.h"

#include "analysis/CompoundFile.h"
#include "analysis/XlsWorkbook.h"

namespace SpreadsheetExport {

QString withXlsExtension(const QString& path)
{
    return CompleteFile::withExtension(path, QStringLiteral(".xls"));
}

Outcome save(const QString& path, const TextTableModel& table, const QString& sheetName)
{
    return CompleteFile::save(path, [&](QIODevice& file) {
        return CompoundFile::write(file, QStringLiteral("Workbook"),
                                   XlsWorkbook::stream(table, sheetName));
    });
}

QString failureText(Outcome outcome, const QString& path)
{
    return CompleteFile::failureText(outcome, path);
}

} // namespace SpreadsheetExport
