#pragma once

#include <QByteArray>

// A look at a binary workbook before freexl opens it. freexl 1.0.6 trusts lengths in the file
// (a directory name longer than its entry, a record shorter than its kind) and then reads or
// frees memory that is not its own, so the compound file and the records of its workbook
// stream are checked here first, and a file that does not hold together is refused.
namespace CompoundFileCheck {
// The OLE2 container: header, sector chains and directory entries. stream receives the
// workbook stream ("Workbook", or "Book" of older versions).
bool workbookStream(const QByteArray& file, QByteArray* stream);
enum class Records { HoldTogether, Damaged, TooLarge };
// The BIFF records of a workbook stream: every record inside the stream, every record freexl
// reads at least as long as its kind with the strings it holds inside it, and no sheet
// claiming more rows and columns (freexl allocates a cell for each) than a statement has.
Records checkRecords(const QByteArray& stream);
} // namespace CompoundFileCheck
