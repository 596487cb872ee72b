/*
 * Writes a table as an .xlsx workbook through libxlsxwriter. The workbook is created in a scratch
 * folder, each sheet gets a bold centred header row and up to MaxSheetRows − 1 table rows, and the
 * finished file is read back and copied to the caller's device. Right-aligned cells that read as
 * amounts become numbers with a matching number format; the rest stay text. Formats adds each
 * combination of alignment, sign and decimal count to the workbook only once. Any failed step
 * returns false.
 */
#include "analysis/XlsxWorkbook.h"

#include "store/TextTableModel.h"

#include <algorithm>
#include <map>
#include <memory>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <tuple>
#include <xlsxwriter.h>

namespace XlsxWorkbook {
namespace {

// workbook_close both writes the file and frees the handle, so it is the handle's deleter; the
// success path closes it explicitly to learn whether the file was written.
struct WorkbookCloser {
    void operator()(lxw_workbook* book) const { workbook_close(book); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookCloser>;

// An amount as the lists show it: optional sign, digits grouped by commas, optional decimals.
struct Amount {
    double value = 0;
    bool plus = false;
    int decimals = 0;
};

bool readAmount(const QString& text, Amount& amount)
{
    // Accepts correctly grouped or ungrouped digits, such as "1,234", "1234", "+12.50" and "-3".
    // Rejects "12,34" and "1,2345".
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:,\\d{3})*|\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    // Commas and a leading plus are removed before conversion. "+1,234.50" gives 1234.5 with plus
    // set and 2 decimals.
    amount.value = QString(text).remove(u',').remove(u'+').toDouble(&ok);
    amount.plus = m.captured(1) == u"+";
    amount.decimals = static_cast<int>(m.capturedLength(3));
    return ok;
}

lxw_format_alignments toXlsx(Qt::Alignment alignment)
{
    // Centre is checked first, so it wins when the right bit is also set.
    if (alignment & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return alignment & Qt::AlignRight ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT;
}

// Excel refuses some characters in sheet names and names over 31 characters.
QString sheetTitle(const QString& name, int sheet)
{
    const QString suffix = sheet == 0 ? QString() : QStringLiteral(" (%1)").arg(sheet + 1);
    QString base = name;
    // Refused characters become underscores. Leading apostrophes go before the cut and trailing
    // ones after it, so the cut cannot leave one at the end.
    static const QRegularExpression refused(QStringLiteral("[\\[\\]:*?/\\\\]"));
    base.replace(refused, QStringLiteral("_"));
    while (base.startsWith(u'\''))
        base.remove(0, 1);
    base = base.left(LXW_SHEETNAME_MAX - suffix.size());
    while (base.endsWith(u'\''))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("Sheet");
    return base + suffix;
}

// The formats of one workbook, made once each.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : m_book(book) {}

    lxw_format* header()
    {
        if (!m_header) {
            m_header = workbook_add_format(m_book);
            format_set_bold(m_header);
            format_set_align(m_header, LXW_ALIGN_CENTER);
        }
        return m_header;
    }

    lxw_format* text(lxw_format_alignments align) { return get(align, false, -1); }
    lxw_format* amount(lxw_format_alignments align, const Amount& a)
    {
        return get(align, a.plus, a.decimals);
    }

private:
    lxw_format* get(lxw_format_alignments align, bool plus, int decimals)
    {
        // A reference into the map, so a new format is stored in place under its key.
        lxw_format*& format = m_made[{align, plus, decimals}];
        if (format)
            return format;
        format = workbook_add_format(m_book);
        format_set_align(format, align);
        // Decimals of −1 mark plain text, which gets alignment only. With plus set and 2 decimals,
        // the format is "+#,##0.00;-#,##0.00;+0.00", so zero also shows a plus.
        if (decimals >= 0) {
            QString number = QStringLiteral("#,##0");
            if (decimals > 0)
                number += u'.' + QString(decimals, u'0');
            if (plus) {
                const QString zero = QString(number).remove(u'#').remove(u',');
                number = QStringLiteral("+%1;-%1;+%2").arg(number, zero);
            }
            format_set_num_format(format, number.toUtf8().constData());
        }
        return format;
    }

    lxw_workbook* m_book;
    lxw_format* m_header = nullptr;
    std::map<std::tuple<int, bool, int>, lxw_format*> m_made;
};

bool writeText(lxw_worksheet* sheet, int row, int col, const QString& text, lxw_format* format)
{
    // Excel keeps at most 32,767 characters in a cell.
    const QByteArray utf8 = text.left(32767).toUtf8();
    return worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                  utf8.constData(), format) == LXW_NO_ERROR;
}

bool fillSheet(lxw_worksheet* sheet, Formats& formats, const TextTableModel& table, int first,
               int count)
{
    const int columns = table.columns();
    for (int c = 0; c < columns; ++c) {
        if (!writeText(sheet, 0, c, table.headerText(c), formats.header()))
            return false;
    }
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString text = table.text(first + r, c);
            if (text.isEmpty())
                continue;
            const Qt::Alignment alignment = table.alignment(c);
            const lxw_format_alignments align = toXlsx(alignment);
            Amount amount;
            bool ok = false;
            // Only right-aligned columns are tried as numbers, so digit strings in other columns
            // stay text.
            if ((alignment & Qt::AlignRight) && readAmount(text, amount))
                ok = worksheet_write_number(sheet, static_cast<lxw_row_t>(r + 1),
                                            static_cast<lxw_col_t>(c), amount.value,
                                            formats.amount(align, amount)) == LXW_NO_ERROR;
            else
                ok = writeText(sheet, r + 1, c, text, formats.text(align));
            if (!ok)
                return false;
        }
    }
    return true;
}

} // namespace

bool write(QIODevice& out, const TextTableModel& table, const QString& sheetName)
{
    // libxlsxwriter writes only to a named file (and its own scratch files): both go into a
    // scratch folder, and the finished workbook is copied to the device.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    QByteArray folder = scratch.path().toUtf8();
    const QByteArray path = scratch.filePath(QStringLiteral("book.xlsx")).toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    options.tmpdir = folder.data();
    Workbook book(workbook_new_opt(path.constData(), &options));
    if (!book)
        return false;

    Formats formats(book.get());
    const int perSheet = MaxSheetRows - 1;
    const int rows = table.rows();
    const int sheets = std::max(1, (rows + perSheet - 1) / perSheet);
    for (int s = 0; s < sheets; ++s) {
        const QByteArray title = sheetTitle(sheetName, s).toUtf8();
        lxw_worksheet* sheet = workbook_add_worksheet(book.get(), title.constData());
        const int first = s * perSheet;
        // On failure the Workbook deleter still closes and frees the handle.
        if (!sheet || !fillSheet(sheet, formats, table, first, std::min(perSheet, rows - first)))
            return false;
    }
    // The handle is released before closing, so the deleter does not close it a second time and
    // this close reports whether the file was written.
    if (workbook_close(book.release()) != LXW_NO_ERROR)
        return false;

    QFile written(QString::fromUtf8(path));
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = written.readAll();
    // An empty file counts as failure, and so does a device that accepts fewer bytes than were
    // read.
    return !bytes.isEmpty() && out.write(bytes) == bytes.size();
}

} // namespace XlsxWorkbook
