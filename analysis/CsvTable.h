#pragma once

class QIODevice;
class TextTableModel;

// A table as CSV text: UTF-8 with a byte-order mark (so spreadsheet programs read Hangul), the
// header row, then every row in the order the table shows them, cell texts as displayed.
// Fields holding a comma, a double quote or a line break are quoted, quotes doubled; records
// end with CR LF (RFC 4180).
namespace CsvTable {
bool write(QIODevice& out, const TextTableModel& table);
} // namespace CsvTable
