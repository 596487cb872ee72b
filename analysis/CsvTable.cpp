/*
 * Builds the CSV bytes in a buffer that starts with the UTF-8 byte-order mark, adds one record for
 * the header and one per row, and writes the buffer out whenever it passes 64 KiB and once more at
 * the end.
 */
#include "analysis/CsvTable.h"

#include "store/TextTableModel.h"

#include <QIODevice>

namespace CsvTable {
namespace {

void appendField(QByteArray& record, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // A field without a special character goes out as is; any other is quoted with its quotes
    // doubled, so a,"b becomes "a,""b".
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\r') &&
        !utf8.contains('\n')) {
        record += utf8;
        return;
    }
    record += '"';
    record += QByteArray(utf8).replace("\"", "\"\"");
    record += '"';
}

} // namespace

bool write(QIODevice& out, const TextTableModel& table)
{
    QByteArray chunk("\xEF\xBB\xBF");
    const int columns = table.columns();
    const auto record = [&](auto cell) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                chunk += ',';
            appendField(chunk, cell(c));
        }
        chunk += "\r\n";
    };
    record([&](int c) { return table.headerText(c); });
    for (int r = 0; r < table.rows(); ++r) {
        record([&](int c) { return table.text(r, c); });
        // Flushing at 64 KiB keeps the buffer small for long tables; a short device write stops
        // the export with false.
        if (chunk.size() >= 1 << 16) {
            if (out.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return out.write(chunk) == chunk.size();
}

} // namespace CsvTable
