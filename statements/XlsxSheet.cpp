/*
 * Reads the first worksheet of an .xlsx held in memory. workbook.xml gives the first sheet's
 * relationship id and the 1904 date flag, the relationships part turns that id into the sheet's
 * part name, and the optional shared strings and styles are read before SheetReader streams the
 * sheet's cells into a SheetBuilder. Each step reports a Failure that refused turns into the
 * refusal shown; a missing workbook.xml means the file is no workbook, while a missing
 * relationships or sheet part means a damaged one.
 */
#include "statements/XlsxSheet.h"

#include "maintenance/Handles.h"
#include "statements/SheetBuilder.h"
#include "statements/SheetNumbers.h"
#include "statements/StatementRefusals.h"
#include "statements/XlsxStyles.h"

#include <QXmlStreamReader>
#include <vector>

namespace {

// Why a step stopped; None lets the read go on.
enum class Failure { None, NotWorkbook, Damaged, TooLarge };

struct Part {
    Failure failure = Failure::None;
    QByteArray bytes;
};

// Reads one zip entry, found by name without regard to case. A missing entry is NotWorkbook, left
// for the caller to judge; the data is read in 64 KiB chunks and refused as TooLarge as soon as
// the total would pass MaxPartBytes, so an entry's stated size is never relied on. A read error, n
// < 0, is Damaged.
Part readPart(zip_t* zip, const QString& name)
{
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return {Failure::NotWorkbook, {}};
    ZipEntry entry(zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
    if (!entry)
        return {Failure::Damaged, {}};
    Part part;
    std::vector<char> buffer(1 << 16);
    zip_int64_t n = 0;
    while ((n = zip_fread(entry.get(), buffer.data(), buffer.size())) > 0) {
        if (part.bytes.size() + n > XlsxSheet::MaxPartBytes)
            return {Failure::TooLarge, {}};
        part.bytes.append(buffer.data(), static_cast<qsizetype>(n));
    }
    if (n < 0)
        return {Failure::Damaged, {}};
    return part;
}

// An attribute by its local name, whatever prefix the file gives its namespace.
QStringView attribute(const QXmlStreamReader& xml, QStringView name)
{
    // QXmlStreamAttribute::name is the local name, so r matches r and x:r alike; an absent
    // attribute gives an empty view, which callers treat as missing.
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() == name)
            return a.value();
    }
    return {};
}

bool isStart(const QXmlStreamReader& xml, QStringView name)
{
    return xml.isStartElement() && xml.name() == name;
}

bool isEnd(const QXmlStreamReader& xml, QStringView name)
{
    return xml.isEndElement() && xml.name() == name;
}

// The text of a string item (<si> or <is>): its <t> parts, without phonetic runs (<rPh>).
QString stringItem(QXmlStreamReader& xml, QStringView itemName)
{
    // Reads up to the end of the item; several <t> runs are joined, so rich text split as 12 and 월
    // reads 12월, and phonetic runs are skipped whole so their readings never join the text.
    QString text;
    while (!xml.atEnd() && !isEnd(xml, itemName)) {
        xml.readNext();
        if (isStart(xml, u"rPh"))
            xml.skipCurrentElement();
        else if (isStart(xml, u"t"))
            text += xml.readElementText();
    }
    return text;
}

// Each <si> is appended, empty ones too, so a list index is the index a t="s" cell names.
bool sharedStrings(const QByteArray& part, QStringList* strings)
{
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, u"si"))
            strings->append(stringItem(xml, u"si"));
    }
    return !xml.hasError();
}

struct Workbook {
    QString firstSheetId;
    bool date1904 = false;
};

// Only the first sheet element counts; date1904 is taken as set for 1 or true. Without a sheet id
// the workbook is unusable.
bool workbook(const QByteArray& part, Workbook* book)
{
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, u"workbookPr")) {
            const QStringView flag = attribute(xml, u"date1904");
            book->date1904 = flag == u"1" || flag == u"true";
        } else if (isStart(xml, u"sheet") && book->firstSheetId.isEmpty()) {
            book->firstSheetId = attribute(xml, u"id").toString();
        }
    }
    return !xml.hasError() && !book->firstSheetId.isEmpty();
}

// The part a relationship of the workbook points at, as a name inside the zip.
QString relationshipTarget(const QByteArray& part, const QString& id)
{
    // An absolute target drops its leading slash, and a relative one is taken from the xl folder
    // holding workbook.xml: worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml. An unknown id
    // gives an empty name.
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, u"Relationship") && attribute(xml, u"Id") == id) {
            const QString target = attribute(xml, u"Target").toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return {};
}

// "BC12" -> column 54, row 11 (both from 0); false when it is no cell reference. Overlong
// references give positions past the sheet limits rather than overflowing.
bool cellReference(QStringView ref, qint64* row, qint64* column)
{
    // Letters give the column in base 26 with A as 1: B is 2 and C is 3, so BC is 2 * 26 + 3 = 55,
    // column 54 from 0, and 12 is row 11. Lowercase letters, a missing part, trailing characters
    // or row 0 make it no reference; both parts stop growing at one past the sheet limit.
    qsizetype i = 0;
    qint64 c = 0;
    for (; i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z'; ++i)
        c = std::min<qint64>(c * 26 + (ref[i].unicode() - u'A' + 1), SheetBuilder::MaxColumns + 1);
    qint64 r = 0;
    const qsizetype digitsFrom = i;
    for (; i < ref.size() && ref[i].isDigit(); ++i)
        r = std::min<qint64>(r * 10 + ref[i].digitValue(), SheetBuilder::MaxRows + 1);
    if (c == 0 || i == digitsFrom || i != ref.size() || r == 0)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

// Reads the sheet's cells into the builder.
class SheetReader {
public:
    // Holds strings and styles by reference, so both must outlive the reader, as they do in read
    // below.
    SheetReader(const QStringList& strings, const XlsxStyles& styles, bool date1904)
        : m_strings(strings), m_styles(styles), m_date1904(date1904)
    {
    }

    Failure read(const QByteArray& part)
    {
        QXmlStreamReader xml(part);
        // The loop stops at the first failure a cell records.
        while (!xml.atEnd() && m_failure == Failure::None) {
            xml.readNext();
            if (isStart(xml, u"row")) {
                const QStringView ref = attribute(xml, u"r");
                // The r attribute counts rows from 1; a row without it follows the previous one,
                // and m_row starts at -1 so the first such row is 0. An r that is no number parses
                // as 0 and gives row -1.
                m_row = ref.isEmpty() ? m_row + 1 : ref.toLongLong() - 1;
                m_nextColumn = 0;
            } else if (isStart(xml, u"c")) {
                cell(xml);
            }
        }
        if (m_failure == Failure::None && xml.hasError())
            return Failure::Damaged;
        return m_failure;
    }

    StatementSheet take() { return m_builder.take(); }

private:
    // A cell without r takes the current row and the column after the previous cell, so cells
    // following C5 without references land in D5, E5 and so on.
    void cell(QXmlStreamReader& xml)
    {
        qint64 row = m_row;
        qint64 column = m_nextColumn;
        const QStringView ref = attribute(xml, u"r");
        if (!ref.isEmpty() && !cellReference(ref, &row, &column)) {
            m_failure = Failure::Damaged;
            return;
        }
        // A negative row comes from a cell before any row element or from an unreadable row
        // number.
        if (row < 0) {
            m_failure = Failure::Damaged;
            return;
        }
        m_nextColumn = column + 1;
        const QString type = attribute(xml, u"t").toString();
        // A missing or unreadable style reads as 0.
        const qint64 style = attribute(xml, u"s").toLongLong();
        QString value;
        QString inlineText;
        // Reads the cell's children up to </c>, taking its <v> value and any inline string.
        while (!xml.atEnd() && !isEnd(xml, u"c")) {
            xml.readNext();
            if (isStart(xml, u"v"))
                value = xml.readElementText();
            else if (isStart(xml, u"is"))
                inlineText = stringItem(xml, u"is");
        }
        const QString text = cellText(type, value, inlineText, style);
        // cellText may already have recorded a failure, such as a bad shared-string index; then
        // nothing is put.
        if (m_failure == Failure::None && !m_builder.put(row, column, text))
            m_failure = Failure::TooLarge;
    }

    QString cellText(const QString& type, const QString& value, const QString& inlineText,
                     qint64 style)
    {
        // A shared-string cell must name an index inside the list, else the sheet counts as
        // damaged; with no shared strings part every such cell fails.
        if (type == u"s") {
            bool ok = false;
            const qint64 index = value.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_strings.size()) {
                m_failure = Failure::Damaged;
                return {};
            }
            return m_strings.at(index);
        }
        if (type == u"inlineStr")
            return inlineText;
        // Kept to date and time to the second, with T as a space: YYYY-MM-DDThh:mm:ss.fff gives
        // YYYY-MM-DD hh:mm:ss.
        if (type == u"d")
            return value.left(19).replace(u'T', u' ');
        if (type == u"b")
            return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (!type.isEmpty() && type != u"n")
            return value; // "str" (a formula's text) and "e" (an error like #N/A)
        bool ok = false;
        // Plain numbers and untyped cells: text that is no number stays as it is.
        const double number = value.trimmed().toDouble(&ok);
        if (!ok)
            return value;
        if (m_styles.isDate(style)) {
            // A 1904-based serial is moved by 1462 days before conversion; a serial that gives no
            // date falls back to the number.
            const QString date = SheetNumbers::dateFromSerial(number + (m_date1904 ? 1462 : 0));
            if (!date.isEmpty())
                return date;
        }
        return SheetNumbers::plain(number);
    }

    const QStringList& m_strings;
    const XlsxStyles& m_styles;
    const bool m_date1904;
    SheetBuilder m_builder;
    qint64 m_row = -1;
    qint64 m_nextColumn = 0;
    Failure m_failure = Failure::None;
};

// Every failure other than NotWorkbook and TooLarge reads as damaged.
StatementRead refused(Failure failure)
{
    switch (failure) {
    case Failure::NotWorkbook:
        return {{}, StatementRefusals::notStatement()};
    case Failure::TooLarge:
        return {{}, StatementRefusals::tooLarge()};
    default:
        return {{}, StatementRefusals::damaged()};
    }
}

} // namespace

namespace XlsxSheet {

StatementRead read(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source reads bytes in place and, with freep 0, does not free them, so bytes must outlive
    // the archive.
    ZipSource source(zip_source_buffer_create(bytes.constData(),
                                              static_cast<zip_uint64_t>(bytes.size()), 0, &error));
    zip_error_fini(&error);
    if (!source)
        return refused(Failure::Damaged);
    zip_error_init(&error);
    ZipArchive zip(zip_open_from_source(source.get(), ZIP_RDONLY, &error));
    zip_error_fini(&error);
    // If opening fails, source still owns the zip source and frees it.
    if (!zip)
        return refused(Failure::Damaged);
    source.release(); // the archive owns it now

    const Part book = readPart(zip.get(), QStringLiteral("xl/workbook.xml"));
    if (book.failure != Failure::None)
        return refused(book.failure);
    Workbook workbookInfo;
    if (!workbook(book.bytes, &workbookInfo))
        return refused(Failure::Damaged);
    const Part rels = readPart(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (rels.failure != Failure::None)
        return refused(rels.failure == Failure::NotWorkbook ? Failure::Damaged : rels.failure);
    const QString sheetName = relationshipTarget(rels.bytes, workbookInfo.firstSheetId);
    if (sheetName.isEmpty())
        return refused(Failure::Damaged);

    QStringList strings;
    const Part stringsPart = readPart(zip.get(), QStringLiteral("xl/sharedStrings.xml"));
    // Shared strings and styles may be absent; only a damaged or oversized part stops the read.
    if (stringsPart.failure == Failure::None) {
        if (!sharedStrings(stringsPart.bytes, &strings))
            return refused(Failure::Damaged);
    } else if (stringsPart.failure != Failure::NotWorkbook) {
        return refused(stringsPart.failure);
    }
    XlsxStyles styles;
    const Part stylesPart = readPart(zip.get(), QStringLiteral("xl/styles.xml"));
    if (stylesPart.failure == Failure::None) {
        if (!styles.read(stylesPart.bytes))
            return refused(Failure::Damaged);
    } else if (stylesPart.failure != Failure::NotWorkbook) {
        return refused(stylesPart.failure);
    }

    const Part sheet = readPart(zip.get(), sheetName);
    if (sheet.failure != Failure::None)
        return refused(sheet.failure == Failure::NotWorkbook ? Failure::Damaged : sheet.failure);
    SheetReader reader(strings, styles, workbookInfo.date1904);
    const Failure failure = reader.read(sheet.bytes);
    if (failure != Failure::None)
        return refused(failure);
    return {reader.take(), {}};
}

} // namespace XlsxSheet
