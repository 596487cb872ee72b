#include "statements/CompoundFileCheck.h"

#include <QtEndian>
#include <vector>

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr qsizetype HeaderBytes = 512;
constexpr qsizetype HeaderFatEntries = 109;
constexpr qsizetype DirectoryEntryBytes = 128;
constexpr quint16 MaxNameBytes = 64;
constexpr quint8 MaxEntryType = 5;

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& bytes) : m_bytes(bytes) {}

    bool check()
    {
        if (m_bytes.size() < HeaderBytes || !m_bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return false;
        const quint16 shift = u16(0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorBytes = qsizetype(1) << shift;
        m_sectors = (m_bytes.size() - HeaderBytes + m_sectorBytes - 1) / m_sectorBytes;
        return readFat() && checkDirectory(u32(0x30));
    }

private:
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_bytes.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_bytes.constData() + at); }

    // Where a sector starts; -1 when it lies outside the file.
    qsizetype sectorAt(quint32 sector) const
    {
        if (sector >= m_sectors)
            return -1;
        return HeaderBytes + qsizetype(sector) * m_sectorBytes;
    }

    // The sector's 32-bit entries that lie inside the file.
    bool appendEntries(quint32 sector, std::vector<quint32>& out, qsizetype skipLast = 0) const
    {
        const qsizetype at = sectorAt(sector);
        if (at < 0)
            return false;
        const qsizetype end = std::min(at + m_sectorBytes - skipLast, m_bytes.size());
        for (qsizetype p = at; p + 4 <= end; p += 4)
            out.push_back(u32(p));
        return true;
    }

    bool readFat()
    {
        std::vector<quint32> fatSectors;
        for (qsizetype i = 0; i < HeaderFatEntries; ++i)
            fatSectors.push_back(u32(0x4C + 4 * i));
        // Further FAT sector numbers in the DIFAT chain, each sector's last entry the next one.
        quint32 difat = u32(0x44);
        for (quint32 steps = 0; difat != EndOfChain && difat != FreeSector; ++steps) {
            const qsizetype at = sectorAt(difat);
            if (at < 0 || steps > m_sectors)
                return false;
            appendEntries(difat, fatSectors, 4);
            difat = at + m_sectorBytes <= m_bytes.size() ? u32(at + m_sectorBytes - 4) : EndOfChain;
        }
        const quint32 declared = u32(0x2C);
        if (declared > m_sectors || declared > fatSectors.size())
            return false;
        for (quint32 i = 0; i < declared; ++i) {
            if (!appendEntries(fatSectors[i], m_fat))
                return false;
        }
        return true;
    }

    bool checkDirectory(quint32 sector) const
    {
        for (quint32 steps = 0; sector != EndOfChain; ++steps) {
            const qsizetype at = sectorAt(sector);
            if (at < 0 || steps > m_sectors || sector >= m_fat.size())
                return false;
            const qsizetype end = std::min(at + m_sectorBytes, m_bytes.size());
            for (qsizetype e = at; e + DirectoryEntryBytes <= end; e += DirectoryEntryBytes) {
                const quint16 nameBytes = u16(e + 64);
                if (nameBytes > MaxNameBytes || nameBytes % 2 != 0 ||
                    quint8(m_bytes.at(e + 66)) > MaxEntryType)
                    return false;
            }
            sector = m_fat[sector];
        }
        return true;
    }

    const QByteArray& m_bytes;
    qsizetype m_sectorBytes = 512;
    qsizetype m_sectors = 0;
    std::vector<quint32> m_fat;
};

} // namespace

namespace CompoundFileCheck {

bool holdsTogether(const QByteArray& bytes)
{
    return CompoundFile(bytes).check();
}

} // namespace CompoundFileCheck
