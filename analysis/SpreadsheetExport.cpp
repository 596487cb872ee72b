/*
 * Picks a spreadsheet format and file name from the save dialog's answer, then writes a list in
 * that format through CompleteFile. One table of file types drives three things: the dialog's
 * filter string, the extension check and the fallback format. Their order and texts must therefore
 * stay in step. save chooses the writer inside the callback that CompleteFile::save runs on the
 * open device.
 */
#include "analysis/SpreadsheetExport.h"

#include "analysis/CompoundFile.h"
#include "analysis/CsvTable.h"
#include "analysis/XlsWorkbook.h"
#include "analysis/XlsxWorkbook.h"

#include <array>
#include <QStringList>

namespace SpreadsheetExport {
namespace {

struct FileType {
    Format format;
    QString extension;
    QString filter;
};

const std::array<FileType, 3>& fileTypes()
{
    // This order is the dialog's filter order, and its first entry, .xls, is the fallback when no
    // filter matches.
    static const std::array<FileType, 3> types{
        FileType{Format::Xls, QStringLiteral(".xls"), QStringLiteral("엑셀파일(*.xls)")},
        FileType{Format::Xlsx, QStringLiteral(".xlsx"), QStringLiteral("엑셀 통합 문서(*.xlsx)")},
        FileType{Format::Csv, QStringLiteral(".csv"), QStringLiteral("CSV 파일(*.csv)")}};
    return types;
}

} // namespace

QString dialogFilters()
{
    QStringList filters;
    for (const FileType& type : fileTypes())
        filters << type.filter;
    return filters.join(QStringLiteral(";;"));
}

Target target(const QString& typed, const QString& chosenFilter)
{
    for (const FileType& type : fileTypes()) {
        // The match ignores case, so a typed "Budget.XLSX" keeps its name and is saved as Xlsx.
        if (typed.endsWith(type.extension, Qt::CaseInsensitive))
            return {typed, type.format};
    }
    const FileType* chosen = &fileTypes().front();
    for (const FileType& type : fileTypes()) {
        if (type.filter == chosenFilter)
            chosen = &type;
    }
    // Otherwise the chosen type's extension is appended, e.g. "report" with the CSV filter becomes
    // "report.csv".
    return {typed + chosen->extension, chosen->format};
}

Outcome save(const QString& path, const TextTableModel& table, const QString& sheetName,
             Format format)
{
    return CompleteFile::save(path, [&](QIODevice& file) {
        switch (format) {
        case Format::Xlsx:
            return XlsxWorkbook::write(file, table, sheetName);
        case Format::Csv:
            return CsvTable::write(file, table);
        case Format::Xls:
            // Xls leaves the switch and is handled below: the workbook stream is wrapped in a
            // compound file as a stream named "Workbook".
            break;
        }
        return CompoundFile::write(file, QStringLiteral("Workbook"),
                                   XlsWorkbook::stream(table, sheetName));
    });
}

QString failureText(Outcome outcome, const QString& path)
{
    return CompleteFile::failureText(outcome, path);
}

} // namespace SpreadsheetExport
