/*
 * Writes a BIFF8 workbook stream by hand. The globals part (BOF, codepage, window, fonts, cell
 * formats, a style, one BOUNDSHEET per worksheet, shared strings, EOF) is followed by the
 * worksheet parts. Bytes collects little-endian fields and records. StringTable gathers every cell
 * text while the worksheets are built, so worksheets are produced before the globals even though
 * they come after them in the stream. BOUNDSHEET offsets are unknown until the globals are
 * complete, so they are written as zero and patched at the end.
 */
#include "analysis/XlsWorkbook.h"

#include "store/TextTableModel.h"

#include <algorithm>
#include <QHash>
#include <QtEndian>
#include <vector>

namespace {

// Record types.
enum : quint16 {
    rBof = 0x0809,
    rEof = 0x000A,
    rCodepage = 0x0042,
    rWindow1 = 0x003D,
    rFont = 0x0031,
    rXf = 0x00E0,
    rStyle = 0x0293,
    rBoundSheet = 0x0085,
    rSst = 0x00FC,
    rExtSst = 0x00FF,
    rContinue = 0x003C,
    rDimensions = 0x0200,
    rColInfo = 0x007D,
    rLabelSst = 0x00FD,
    rWindow2 = 0x023E,
};

// The largest payload one record carries here. StringTable moves into CONTINUE records once this
// is reached.
constexpr int kMaxRecordData = 8224;
// stream drops any columns past this count.
constexpr int kMaxColumns = 256;

// Cell formats written after the 15 style formats: general, left, centred, right, header.
enum CellXf : quint16 { xfGeneral = 15, xfLeft, xfCentre, xfRight, xfHeader };

// A growable byte buffer in which every multi-byte field is little-endian. record() prefixes the
// payload with a 2-byte type and a 2-byte length, so a payload must fit in 16 bits. take() moves
// the buffer out.
class Bytes {
public:
    void u8(quint8 v) { m_data.append(static_cast<char>(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
    }
    // Writes UTF-16 code units, a surrogate pair as two units, so lengths elsewhere count units,
    // not characters.
    void utf16(const QString& text)
    {
        for (const QChar c : text)
            u16(c.unicode());
    }
    void bytes(const QByteArray& b) { m_data.append(b); }
    void record(quint16 type, const QByteArray& payload)
    {
        u16(type);
        u16(static_cast<quint16>(payload.size()));
        m_data.append(payload);
    }
    // Overwrites four bytes already written at offset at. stream uses it for the BOUNDSHEET
    // worksheet offsets.
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }
    qsizetype size() const { return m_data.size(); }
    const QByteArray& data() const { return m_data; }
    QByteArray take() { return std::move(m_data); }

private:
    QByteArray m_data;
};

QByteArray bof(quint16 kind)
{
    Bytes b;
    b.u16(0x0600); // BIFF8
    b.u16(kind);   // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);
    b.u16(0x07CC);
    b.u32(0);
    b.u32(0x06);
    return b.take();
}

QByteArray font(bool bold)
{
    Bytes b;
    b.u16(200);          // 10 pt in twips
    b.u16(bold ? 1 : 0); // the old bold flag, besides the weight
    b.u16(0x7FFF);       // automatic colour
    b.u16(bold ? 700 : 400);
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(129); // Hangul character set
    b.u8(0);
    const QString name = QStringLiteral("굴림");
    // The name length is one byte and counts UTF-16 units.
    b.u8(static_cast<quint8>(name.size()));
    b.u8(1); // UTF-16
    b.utf16(name);
    return b.take();
}

// Horizontal alignment: 0 general, 1 left, 2 centre, 3 right.
QByteArray xf(bool style, quint16 fontIndex, quint8 horizontal)
{
    Bytes b;
    b.u16(fontIndex);
    b.u16(0);                                     // format "General"
    b.u16(style ? 0xFFF5 : 0x0001);               // locked; style XFs have no parent
    b.u8(static_cast<quint8>(horizontal | 0x20)); // vertically at the bottom
    b.u8(0);
    b.u8(0);
    b.u8(style ? 0xF4 : 0xF8);
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0); // default pattern colours
    return b.take();
}

// Right wins over centre when both bits are set. Anything else, including justified, is written
// left-aligned, so xfGeneral is used only in COLINFO. For example, AlignRight | AlignVCenter gives
// xfRight.
quint16 cellXf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return xfRight;
    if (alignment & Qt::AlignHCenter)
        return xfCentre;
    return xfLeft;
}

// Column width in 1/256 of a character: Hangul and other wide characters count two.
quint16 columnWidth(const TextTableModel& table, int col)
{
    auto width = [](const QString& text) {
        int w = 0;
        for (const QChar c : text)
            w += c.unicode() >= 0x1100 ? 2 : 1;
        return w;
    };
    // The header is measured too, so a column is never narrower than its title.
    int widest = width(table.headerText(col));
    // Only the first 2000 rows are measured, to bound the work on long tables.
    const int sample = std::min(table.rows(), 2000);
    for (int r = 0; r < sample; ++r)
        widest = std::max(widest, width(table.text(r, col)));
    // Three characters of padding, then clamped to 8 to 80. A widest text of 10 gives 13 × 256 =
    // 3328. A widest of 2 gives 8 × 256 = 2048. A widest of 100 gives 80 × 256 = 20480.
    return static_cast<quint16>(std::clamp(widest + 3, 8, 80) * 256);
}

// The shared string table: each distinct text once, cells refer to it by index.
class StringTable {
public:
    quint32 index(const QString& whole)
    {
        // m_total counts every reference, duplicates included, for the SST header. The map holds
        // only distinct texts.
        ++m_total;
        // Deduplication uses the truncated text, so two long texts that agree in their first 32767
        // units share one entry.
        const QString text = whole.left(32767); // the most a cell holds
        const auto it = m_index.constFind(text);
        if (it != m_index.cend())
            return *it;
        const auto i = static_cast<quint32>(m_strings.size());
        m_index.insert(text, i);
        m_strings.push_back(text);
        return i;
    }

    // SST with CONTINUE records where it outgrows one record, then EXTSST. A string's header
    // never splits; where its characters split, the CONTINUE record starts with the option
    // byte again. sstOffset is where the SST record starts in the stream.
    void writeTo(Bytes& out) const
    {
        // EXTSST positions are absolute stream positions, so writeTo must run when out already
        // holds everything that precedes the SST and out itself starts the stream.
        const qsizetype sstOffset = out.size();
        std::vector<QByteArray> records(1);
        std::vector<quint16> types{rSst};
        Bytes head;
        head.u32(m_total);
        head.u32(static_cast<quint32>(m_strings.size()));
        records[0] = head.take();

        // At least 8 strings per bucket, and enough per bucket to keep the bucket count near 128.
        // 1000 strings give max(8, 8) = 8 per bucket, 125 buckets. 5000 strings give 40 per
        // bucket, 125 buckets.
        const quint32 perBucket =
            std::max<quint32>(8, static_cast<quint32>((m_strings.size() + 127) / 128));
        struct Bucket {
            quint32 streamPos;
            quint16 recordOffset;
        };
        std::vector<Bucket> buckets;
        qsizetype startOfCurrent = sstOffset;

        for (size_t s = 0; s < m_strings.size(); ++s) {
            const QString& text = m_strings[s];
            // Fewer than five bytes left cannot hold the 3-byte string header plus one character,
            // so a new CONTINUE record starts before the header. The finished record adds its
            // 4-byte header plus payload to startOfCurrent.
            if (kMaxRecordData - records.back().size() < 5) {
                startOfCurrent += 4 + records.back().size();
                records.emplace_back();
                types.push_back(rContinue);
            }
            // A bucket records the stream position of its first string's header and that header's
            // offset within its record, counting the record's own 4-byte header.
            if (s % perBucket == 0) {
                const auto offset = static_cast<quint16>(4 + records.back().size());
                buckets.push_back({static_cast<quint32>(startOfCurrent + offset), offset});
            }
            Bytes h;
            h.u16(static_cast<quint16>(text.size()));
            h.u8(1); // UTF-16
            records.back().append(h.data());
            qsizetype done = 0;
            for (;;) {
                // Room is counted in characters of two bytes each.
                const qsizetype room = (kMaxRecordData - records.back().size()) / 2;
                qsizetype n = std::min(room, text.size() - done);
                // A character of two UTF-16 units stays in one record.
                if (n > 0 && done + n < text.size() && text[done + n - 1].isHighSurrogate())
                    --n;
                Bytes chars;
                chars.utf16(text.mid(done, n));
                records.back().append(chars.data());
                done += n;
                if (done >= text.size())
                    break;
                // Characters that did not fit continue in a fresh CONTINUE record.
                startOfCurrent += 4 + records.back().size();
                records.emplace_back();
                types.push_back(rContinue);
                records.back().append('\x01');
            }
        }
        // Records are emitted only after all splits are known, because each record's length prefix
        // needs its final size.
        for (size_t i = 0; i < records.size(); ++i)
            out.record(types[i], records[i]);

        Bytes ext;
        // EXTSST: the strings per bucket, then 8 bytes per bucket (position, offset, and a zero).
        ext.u16(static_cast<quint16>(perBucket));
        for (const Bucket& b : buckets) {
            ext.u32(b.streamPos);
            ext.u16(b.recordOffset);
            ext.u16(0);
        }
        out.record(rExtSst, ext.data());
    }

private:
    QHash<QString, quint32> m_index;
    std::vector<QString> m_strings;
    quint32 m_total = 0;
};

QString sheetTitle(const QString& name, int sheet)
{
    // Characters a sheet name must not hold, and its 31-character limit.
    QString clean = name;
    // Forbidden characters become spaces. A name left blank becomes "Sheet".
    for (const QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        clean.replace(c, u' ');
    if (clean.trimmed().isEmpty())
        clean = QStringLiteral("Sheet");
    const QString suffix = sheet == 0 ? QString() : QStringLiteral(" (%1)").arg(sheet + 1);
    // The base is cut so the whole title stays within 31 characters. A 40-character name on the
    // second sheet keeps 27 characters plus " (2)".
    return clean.left(31 - suffix.size()) + suffix;
}

QByteArray worksheet(const TextTableModel& table, int firstRow, int rowCount, int columns,
                     StringTable& strings, const std::vector<quint16>& widths, bool selected)
{
    Bytes s;
    // Sheet row 0 holds the header. Table rows firstRow to firstRow + rowCount − 1 go to sheet
    // rows 1 to rowCount.
    s.record(rBof, bof(0x0010));

    Bytes dim;
    dim.u32(0);
    dim.u32(static_cast<quint32>(rowCount + 1));
    dim.u16(0);
    dim.u16(static_cast<quint16>(columns));
    dim.u16(0);
    s.record(rDimensions, dim.data());

    // One COLINFO per column, using the widths stream measured once, so every worksheet has the
    // same widths.
    for (int c = 0; c < columns; ++c) {
        Bytes info;
        info.u16(static_cast<quint16>(c));
        info.u16(static_cast<quint16>(c));
        info.u16(widths[static_cast<size_t>(c)]);
        info.u16(xfGeneral);
        info.u16(0);
        info.u16(0);
        s.record(rColInfo, info.data());
    }

    auto cell = [&](int row, int col, quint16 format, const QString& text) {
        // Empty texts get no cell record and add nothing to the string table. An empty header
        // title is skipped as well.
        if (text.isEmpty())
            return;
        Bytes c;
        c.u16(static_cast<quint16>(row));
        c.u16(static_cast<quint16>(col));
        c.u16(format);
        c.u32(strings.index(text));
        s.record(rLabelSst, c.data());
    };
    for (int c = 0; c < columns; ++c)
        cell(0, c, xfHeader, table.headerText(c));
    // Alignment is read once per column rather than once per cell.
    std::vector<quint16> formats(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        formats[static_cast<size_t>(c)] = cellXf(table.alignment(c));
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columns; ++c)
            cell(r + 1, c, formats[static_cast<size_t>(c)], table.text(firstRow + r, c));

    Bytes w2;
    // Only the worksheet passed selected = true, the first one, gets the selected flag value.
    w2.u16(selected ? 0x06B6 : 0x04B6);
    w2.u16(0);
    w2.u16(0);
    w2.u16(0x40);
    w2.u16(0);
    w2.u16(0);
    w2.u16(0);
    w2.u32(0);
    s.record(rWindow2, w2.data());
    s.record(rEof, {});
    return s.take();
}

} // namespace

namespace XlsWorkbook {

// Every data sheet holds 65535 rows below its header. 0 rows still give one sheet holding only the
// header. 65535 rows give one sheet. 65536 rows give two, the second holding a single data row.
QByteArray stream(const TextTableModel& table, const QString& sheetName)
{
    const int columns = std::min(table.columns(), kMaxColumns);
    constexpr int dataRowsPerSheet = MaxSheetRows - 1;
    const int sheets = std::max(1, (table.rows() + dataRowsPerSheet - 1) / dataRowsPerSheet);

    std::vector<quint16> widths;
    for (int c = 0; c < columns; ++c)
        widths.push_back(columnWidth(table, c));

    StringTable strings;
    std::vector<QByteArray> sheetStreams;
    for (int i = 0; i < sheets; ++i) {
        const int first = i * dataRowsPerSheet;
        const int count = std::min(dataRowsPerSheet, table.rows() - first);
        // All worksheets are built before the globals, because they fill strings, and the SST in
        // the globals needs every text.
        sheetStreams.push_back(
            worksheet(table, first, std::max(count, 0), columns, strings, widths, i == 0));
    }

    Bytes g;
    g.record(rBof, bof(0x0005));
    Bytes codepage;
    codepage.u16(1200); // UTF-16
    g.record(rCodepage, codepage.data());
    Bytes window;
    for (quint16 v : {0, 0, 0x4000, 0x2800, 0x0038, 0, 0, 1, 0x0258})
        window.u16(v);
    g.record(rWindow1, window.data());
    for (int i = 0; i < 4; ++i)
        g.record(rFont, font(false));
    g.record(rFont, font(true)); // index 5: index 4 is never written
    // Fifteen style XFs take indices 0 to 14. The five cell XFs follow as 15 to 19, in the order
    // of CellXf: general, left, centre, right, and then the header with bold font 5, centred. This
    // order must match the enum.
    for (int i = 0; i < 15; ++i)
        g.record(rXf, xf(true, 0, 0));
    g.record(rXf, xf(false, 0, 0));
    g.record(rXf, xf(false, 0, 1));
    g.record(rXf, xf(false, 0, 2));
    g.record(rXf, xf(false, 0, 3));
    g.record(rXf, xf(false, 5, 2));
    Bytes style;
    style.u16(0x8000); // built-in style "Normal" on XF 0
    style.u8(0);
    style.u8(0xFF);
    g.record(rStyle, style.data());

    std::vector<qsizetype> offsetFields;
    for (int i = 0; i < sheets; ++i) {
        const QString title = sheetTitle(sheetName, i);
        Bytes sheet;
        sheet.u32(0); // where the worksheet starts, patched below
        sheet.u16(0); // visible worksheet
        sheet.u8(static_cast<quint8>(title.size()));
        sheet.u8(1);
        sheet.utf16(title);
        // The offset field lies right after this record's 4-byte header, at the current end of g.
        offsetFields.push_back(g.size() + 4);
        g.record(rBoundSheet, sheet.data());
    }
    // The SST comes after every BOUNDSHEET and before the globals EOF.
    strings.writeTo(g);
    g.record(rEof, {});

    // The first worksheet starts right after the globals EOF, and each later one right after the
    // one before. With 3000 bytes of globals and a first sheet of 500000 bytes, sheet 2 starts at
    // 503000.
    qsizetype offset = g.size();
    for (int i = 0; i < sheets; ++i) {
        g.patch32(offsetFields[static_cast<size_t>(i)], static_cast<quint32>(offset));
        offset += sheetStreams[static_cast<size_t>(i)].size();
    }
    QByteArray out = g.take();
    out.reserve(offset);
    for (const QByteArray& s : sheetStreams)
        out.append(s);
    return out;
}

} // namespace XlsWorkbook
