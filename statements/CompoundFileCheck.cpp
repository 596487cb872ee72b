#include "statements/CompoundFileCheck.h"

#include "statements/SheetBuilder.h"

#include <QSet>
#include <QString>
#include <QtEndian>
#include <vector>

using Records = CompoundFileCheck::Records;

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr qsizetype HeaderBytes = 512;
constexpr qsizetype HeaderFatEntries = 109;
constexpr qsizetype DirectoryEntryBytes = 128;
constexpr qsizetype MiniSectorBytes = 64;
constexpr quint16 MaxNameBytes = 64;
constexpr quint8 MaxEntryType = 5;
constexpr quint8 StreamEntry = 2;
constexpr quint8 RootEntry = 5;

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

struct Entry {
    quint32 start = EndOfChain;
    quint32 size = 0;
};

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& bytes) : m_bytes(bytes) {}

    bool workbook(QByteArray* stream)
    {
        if (m_bytes.size() < HeaderBytes || !m_bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return false;
        const quint16 shift = u16(m_bytes, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorBytes = qsizetype(1) << shift;
        m_sectors = (m_bytes.size() - HeaderBytes + m_sectorBytes - 1) / m_sectorBytes;
        if (!readFat() || !readDirectory(u32(m_bytes, 0x30)) || m_workbook.start == EndOfChain)
            return false;
        if (m_workbook.size > m_bytes.size())
            return false;
        if (m_workbook.size >= u32(m_bytes, 0x38))
            return chain(m_bytes, m_workbook.start, m_workbook.size, stream);
        QByteArray miniStream;
        QByteArray miniFatBytes;
        if (!chain(m_bytes, m_root.start, m_root.size, &miniStream) ||
            !chain(m_bytes, u32(m_bytes, 0x3C), qsizetype(u32(m_bytes, 0x40)) * m_sectorBytes,
                   &miniFatBytes))
            return false;
        std::vector<quint32> miniFat;
        for (qsizetype p = 0; p + 4 <= miniFatBytes.size(); p += 4)
            miniFat.push_back(u32(miniFatBytes, p));
        return follow(miniStream, miniFat, MiniSectorBytes, 0, m_workbook.start, m_workbook.size,
                      stream);
    }

private:
    // The bytes of a chain of sectors of size sectorBytes in data (after a header of skip
    // bytes), up to size bytes; false when the chain leaves the data, loops or ends early.
    static bool follow(const QByteArray& data, const std::vector<quint32>& table,
                       qsizetype sectorBytes, qsizetype skip, quint32 sector, qsizetype size,
                       QByteArray* out)
    {
        out->clear();
        for (size_t steps = 0; out->size() < size; ++steps) {
            if (sector >= table.size() || steps > table.size())
                return false;
            const qsizetype at = skip + qsizetype(sector) * sectorBytes;
            if (at + std::min(sectorBytes, size - out->size()) > data.size())
                return false;
            out->append(data.constData() + at, std::min(sectorBytes, size - out->size()));
            sector = table[sector];
        }
        return true;
    }

    bool chain(const QByteArray& data, quint32 sector, qsizetype size, QByteArray* out) const
    {
        return follow(data, m_fat, m_sectorBytes, HeaderBytes, sector, size, out);
    }

    // The sector's 32-bit entries that lie inside the file.
    bool appendEntries(quint32 sector, std::vector<quint32>& out, qsizetype skipLast = 0) const
    {
        if (sector >= m_sectors)
            return false;
        const qsizetype at = HeaderBytes + qsizetype(sector) * m_sectorBytes;
        const qsizetype end = std::min(at + m_sectorBytes - skipLast, m_bytes.size());
        for (qsizetype p = at; p + 4 <= end; p += 4)
            out.push_back(u32(m_bytes, p));
        return true;
    }

    bool readFat()
    {
        std::vector<quint32> fatSectors;
        for (qsizetype i = 0; i < HeaderFatEntries; ++i)
            fatSectors.push_back(u32(m_bytes, 0x4C + 4 * i));
        // Further FAT sector numbers in the DIFAT chain, each sector's last entry the next one.
        quint32 difat = u32(m_bytes, 0x44);
        for (qsizetype steps = 0; difat != EndOfChain && difat != FreeSector; ++steps) {
            if (steps > m_sectors || !appendEntries(difat, fatSectors, 4))
                return false;
            const qsizetype last = HeaderBytes + qsizetype(difat + 1) * m_sectorBytes - 4;
            difat = last + 4 <= m_bytes.size() ? u32(m_bytes, last) : EndOfChain;
        }
        const quint32 declared = u32(m_bytes, 0x2C);
        if (declared > m_sectors || declared > fatSectors.size())
            return false;
        for (quint32 i = 0; i < declared; ++i) {
            if (!appendEntries(fatSectors[i], m_fat))
                return false;
        }
        return true;
    }

    bool readDirectory(quint32 first)
    {
        QByteArray directory;
        // The directory has no size of its own: follow its chain to the end.
        quint32 sector = first;
        for (size_t steps = 0; sector != EndOfChain; ++steps) {
            if (sector >= m_fat.size() || sector >= m_sectors || steps > m_fat.size())
                return false;
            const qsizetype at = HeaderBytes + qsizetype(sector) * m_sectorBytes;
            directory.append(m_bytes.mid(at, m_sectorBytes));
            sector = m_fat[sector];
        }
        for (qsizetype e = 0; e + DirectoryEntryBytes <= directory.size();
             e += DirectoryEntryBytes) {
            const quint16 nameBytes = u16(directory, e + 64);
            const quint8 type = quint8(directory.at(e + 66));
            if (nameBytes > MaxNameBytes || nameBytes % 2 != 0 || type > MaxEntryType)
                return false;
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + e),
                                   std::max(0, nameBytes / 2 - 1));
            const Entry entry{u32(directory, e + 116), u32(directory, e + 120)};
            if (type == RootEntry && m_root.start == EndOfChain)
                m_root = entry;
            else if (type == StreamEntry && m_workbook.start == EndOfChain &&
                     (name.compare(u"Workbook", Qt::CaseInsensitive) == 0 ||
                      name.compare(u"Book", Qt::CaseInsensitive) == 0))
                m_workbook = entry;
        }
        return true;
    }

    const QByteArray& m_bytes;
    qsizetype m_sectorBytes = 512;
    qsizetype m_sectors = 0;
    std::vector<quint32> m_fat;
    Entry m_root;
    Entry m_workbook;
};

// Bytes a record of this kind must hold for what freexl reads of it; 0 for kinds it skips.
qsizetype leastBytes(quint16 type)
{
    switch (type) {
    case 0x0809: // BOF
        return 4;
    case 0x0042: // CODEPAGE
    case 0x0022: // DATEMODE
    case 0x002F: // FILEPASS
        return 2;
    case 0x0200: // DIMENSION
        return 10;
    case 0x0203: // NUMBER
        return 14;
    case 0x027E: // RK
        return 10;
    case 0x00BD: // MULRK
        return 6;
    case 0x00FD: // LABELSST
        return 10;
    case 0x0204: // LABEL
    case 0x00D6: // RSTRING
        return 8;
    case 0x0006: // FORMULA
        return 20;
    case 0x0205: // BOOLERR
        return 8;
    case 0x0085: // BOUNDSHEET
        return 7;
    case 0x041E: // FORMAT
        return 3;
    case 0x00E0: // XF
        return 4;
    case 0x00FC: // SST
        return 8;
    default:
        return 0;
    }
}

// Whether a string of chars characters whose option byte (if any) is at optionAt fits the
// record: 16-bit characters when bit 0 of the option byte is set.
bool stringFits(const QByteArray& record, qsizetype optionAt, qsizetype chars, bool hasOption)
{
    if (!hasOption)
        return optionAt + chars <= record.size();
    if (optionAt >= record.size())
        return chars == 0;
    const bool wide = (quint8(record.at(optionAt)) & 0x01) != 0;
    return optionAt + 1 + chars * (wide ? 2 : 1) <= record.size();
}

bool recordHoldsTogether(quint16 type, const QByteArray& record, bool biff8)
{
    if (record.size() < leastBytes(type))
        return false;
    switch (type) {
    case 0x0200: // DIMENSION: 32-bit rows in BIFF8
        return !biff8 || record.size() >= 14;
    case 0x00BD: // MULRK: column pairs of 6 bytes and a last column
        return (record.size() - 6) % 6 == 0;
    case 0x0204: // LABEL
    case 0x00D6: // RSTRING
        return stringFits(record, 8, u16(record, 6), biff8);
    case 0x0085: // BOUNDSHEET
        return stringFits(record, 7, quint8(record.at(6)), biff8);
    case 0x041E: // FORMAT
        return biff8 ? record.size() >= 5 && stringFits(record, 4, u16(record, 2), true)
                     : stringFits(record, 3, quint8(record.at(2)), false);
    default:
        return true;
    }
}

// A DIMENSION record's rows and columns (one past the last of each) within the limits of a
// sheet we read.
bool dimensionFits(const QByteArray& record, bool biff8)
{
    const qint64 rows = biff8 ? u32(record, 4) : u16(record, 2);
    const qint64 columns = biff8 ? u16(record, 10) : u16(record, 6);
    return rows <= SheetBuilder::MaxRows && columns <= SheetBuilder::MaxColumns &&
           rows * columns <= SheetBuilder::MaxCells;
}

// Notes the cells a value record fills; false when one is filled twice (freexl loses the
// text it kept for the first value).
bool newCells(quint16 type, const QByteArray& record, QSet<quint32>& cells)
{
    const auto fill = [&](quint32 row, quint32 column) {
        const quint32 key = row << 16 | column;
        if (cells.contains(key))
            return false;
        cells.insert(key);
        return true;
    };
    switch (type) {
    case 0x0203: // NUMBER
    case 0x027E: // RK
    case 0x00FD: // LABELSST
    case 0x0204: // LABEL
    case 0x00D6: // RSTRING
    case 0x0205: // BOOLERR
    case 0x0006: // FORMULA
        return fill(u16(record, 0), u16(record, 2));
    case 0x00BD: // MULRK: one cell per 6 bytes between the first column and the last
        for (qsizetype i = 0; i < (record.size() - 6) / 6; ++i) {
            if (!fill(u16(record, 0), u16(record, 2) + quint32(i)))
                return false;
        }
        return true;
    default:
        return true;
    }
}

} // namespace

namespace CompoundFileCheck {

bool workbookStream(const QByteArray& file, QByteArray* stream)
{
    return CompoundFile(file).workbook(stream);
}

Records checkRecords(const QByteArray& stream)
{
    bool biff8 = false;
    int dimensions = 0;  // in the current substream (from its BOF record)
    QSet<quint32> cells; // row and column of every cell value of the current substream
    qsizetype p = 0;
    while (p + 4 <= stream.size()) {
        const quint16 type = u16(stream, p);
        const quint16 length = u16(stream, p + 2);
        if (p + 4 + length > stream.size()) // zero padding may end the stream
            return type == 0 && length == 0 ? Records::HoldTogether : Records::Damaged;
        const QByteArray record = stream.mid(p + 4, length);
        if (type == 0x0809) {
            biff8 = length >= 2 && u16(record, 0) == 0x0600;
            dimensions = 0;
            cells.clear();
        }
        // freexl allocates a sheet's cells at its DIMENSION record; a second one is lost.
        if (type == 0x0200 && ++dimensions > 1)
            return Records::Damaged;
        if (!recordHoldsTogether(type, record, biff8) || !newCells(type, record, cells))
            return Records::Damaged;
        if (type == 0x0200 && !dimensionFits(record, biff8))
            return Records::TooLarge;
        p += 4 + length;
    }
    return Records::HoldTogether;
}

} // namespace CompoundFileCheck
