/*
 * Reads the first worksheet of an .xls file as text cells, testing the bytes in memory before
 * freexl opens the same file by path: a password package, the workbook stream and its records are
 * checked first. Then freexl's password flag, sheet count and the sheet's size are tested against
 * SheetBuilder's limits, and every cell in the sheet's rectangle is put into the builder as text.
 * freexl error codes become a too-large, not-a-statement or damaged refusal in refusedFor.
 */
#include "statements/XlsSheet.h"

#include "statements/CompoundFileCheck.h"
#include "statements/SheetBuilder.h"
#include "statements/SheetNumbers.h"
#include "statements/StatementRefusals.h"

#include <freexl.h>
#include <memory>
#include <QFile>

namespace {

// Deleter that closes a freexl handle when the FreexlHandle owning it is destroyed.
struct FreexlClose {
    void operator()(const void* handle) const { freexl_close(handle); }
};
using FreexlHandle = std::unique_ptr<const void, FreexlClose>;

// Whole numbers print as decimal, other numbers through SheetNumbers::plain, and text and
// date-time cells use the text freexl gives, blank when that pointer is null; any other type, such
// as an empty cell, is blank.
QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetNumbers::plain(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return {};
    }
}

// Memory shortage and a file freexl flags as crafted count as too large, a file without a workbook
// as no statement, every other code as damaged.
StatementRead refusedFor(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
    case FREEXL_CRAFTED_FILE:
        return {{}, StatementRefusals::tooLarge()};
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return {{}, StatementRefusals::notStatement()};
    default:
        return {{}, StatementRefusals::damaged()};
    }
}

} // namespace

namespace XlsSheet {

bool isEncryptedWorkbook(const QByteArray& bytes)
{
    // Directory entries of a compound file hold their names in UTF-16LE.
    static const QByteArray name = [] {
        QByteArray utf16;
        // Built once: each character is followed by a zero byte, e.g. 'E' becomes 'E', 0, which is
        // how ASCII names look in UTF-16LE.
        for (const char c : QByteArrayLiteral("EncryptedPackage")) {
            utf16.append(c);
            utf16.append('\0');
        }
        return utf16;
    }();
    // Once the leading signature matches, the name is searched anywhere in the file, not only in
    // the directory.
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") && bytes.contains(name);
}

StatementRead read(const QString& path, const QByteArray& bytes)
{
    if (isEncryptedWorkbook(bytes))
        return {{}, StatementRefusals::passwordProtected()};
    QByteArray stream;
    if (!CompoundFileCheck::workbookStream(bytes, &stream))
        return {{}, StatementRefusals::damaged()};
    switch (CompoundFileCheck::checkRecords(stream)) {
    case CompoundFileCheck::Records::Damaged:
        return {{}, StatementRefusals::damaged()};
    case CompoundFileCheck::Records::TooLarge:
        return {{}, StatementRefusals::tooLarge()};
    case CompoundFileCheck::Records::HoldTogether:
        break;
    }
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // The handle is owned before the result is checked, so one freexl returned alongside an error
    // is still closed; a null one is left alone.
    FreexlHandle handle(raw);
    if (opened != FREEXL_OK)
        return refusedFor(opened);

    unsigned int password = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        return {{}, StatementRefusals::passwordProtected()};
    unsigned int sheets = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return {{}, StatementRefusals::damaged()};
    if (const int selected = freexl_select_active_worksheet(handle.get(), 0); selected != FREEXL_OK)
        return refusedFor(selected);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int measured = freexl_worksheet_dimensions(handle.get(), &rows, &columns);
        measured != FREEXL_OK)
        return refusedFor(measured);
    // The product is taken in qint64 so a tall, wide sheet cannot wrap around before it meets
    // MaxCells.
    if (rows > SheetBuilder::MaxRows || columns > SheetBuilder::MaxColumns ||
        qint64(rows) * columns > SheetBuilder::MaxCells)
        return {{}, StatementRefusals::tooLarge()};

    SheetBuilder builder;
    // Blank cells are put too, row by row; the first cell error or builder refusal ends the read.
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (const int got = freexl_get_cell_value(handle.get(), r, c, &cell); got != FREEXL_OK)
                return refusedFor(got);
            if (!builder.put(r, c, cellText(cell)))
                return {{}, StatementRefusals::tooLarge()};
        }
    }
    return {builder.take(), {}};
}

} // namespace XlsSheet
