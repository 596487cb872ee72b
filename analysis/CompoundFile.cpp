/*
 * Writes a compound file that holds one stream, laid out as the header sector, the stream's
 * sectors, one directory sector, the FAT sectors, then any DIFAT sectors. layoutFor works out the
 * sector counts first, because the FAT must map every sector, including its own and the DIFAT's.
 * write then emits each part in file order, using those counts for the header, the FAT chains and
 * the DIFAT lists. Each device write is checked, and the first short one stops the file and
 * returns false.
 */
#include "analysis/CompoundFile.h"

#include <algorithm>
#include <QIODevice>
#include <QtEndian>
#include <vector>

namespace {

constexpr quint32 kSectorSize = 512;
// Each sector holds 128 four-byte sector ids.
constexpr quint32 kIdsPerSector = kSectorSize / 4;
// The header itself lists the first 109 FAT sectors; any more need DIFAT sectors.
constexpr quint32 kHeaderDifat = 109;
constexpr quint32 kMiniStreamCutoff = 4096;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void put16(QByteArray& b, qsizetype at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray& b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

quint32 sectorsFor(quint64 bytes)
{
    // Rounds up: 4,097 bytes take 9 sectors.
    return static_cast<quint32>((bytes + kSectorSize - 1) / kSectorSize);
}

// Layout: the stream's sectors first, then the directory, the FAT and the DIFAT sectors.
struct Layout {
    quint32 stream = 0;
    quint32 fat = 0;
    quint32 difat = 0;
    quint32 directory() const { return stream; }
    // Sector numbers count from the first sector after the header, so the stream starts at 0 and
    // the directory sits right after it.
    quint32 firstFat() const { return stream + 1; }
    quint32 firstDifat() const { return stream + 1 + fat; }
    quint32 total() const { return stream + 1 + fat + difat; }
};

Layout layoutFor(quint32 streamSectors)
{
    Layout l;
    l.stream = streamSectors;
    // The FAT maps every sector, its own included; grow until it covers them all.
    for (;;) {
        // Each pass recounts the FAT and DIFAT sectors for the current total and stops once
        // neither changes; the counts only grow, so the loop settles. For a 4,096-byte stream, 8
        // stream sectors plus the directory make 9, which needs 1 FAT sector; with it the total is
        // 10, still 1, so the layout is 8, 1, 0. The DIFAT count is the FAT sectors beyond 109
        // divided by 127 and rounded up: 110 needs 1, 237 needs 2.
        const quint32 fat = (l.total() + kIdsPerSector - 1) / kIdsPerSector;
        const quint32 difat =
            fat > kHeaderDifat ? (fat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        if (fat == l.fat && difat == l.difat)
            return l;
        l.fat = fat;
        l.difat = difat;
    }
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray e(128, '\0');
    // Names are stored as UTF-16 of at most 31 characters, and the length field counts bytes
    // including the terminating zero: "Book" gives 10.
    const QString shown = name.left(31);
    for (qsizetype i = 0; i < shown.size(); ++i)
        put16(e, i * 2, shown[i].unicode());
    put16(e, 64, static_cast<quint16>((shown.size() + 1) * 2));
    // Offset 66 is the entry type, 68 and 72 the left and right siblings, 76 the child, 116 the
    // starting sector and 120 the stream size.
    e[66] = static_cast<char>(type);
    e[67] = 1; // black
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

QByteArray emptyDirectoryEntry()
{
    QByteArray e(128, '\0');
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, kNoStream);
    return e;
}

} // namespace

namespace CompoundFile {

bool write(QIODevice& out, const QString& streamName, const QByteArray& stream)
{
    const quint32 streamSize =
        static_cast<quint32>(std::max<qsizetype>(stream.size(), kMiniStreamCutoff));
    const Layout l = layoutFor(sectorsFor(streamSize));

    std::vector<quint32> fatSectors(l.fat);
    for (quint32 i = 0; i < l.fat; ++i)
        fatSectors[i] = l.firstFat() + i;

    QByteArray header(kSectorSize, '\0');
    static const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[i] = static_cast<char>(signature[i]);
    put16(header, 24, 0x003E); // minor version
    put16(header, 26, 0x0003); // major version 3: 512-byte sectors
    put16(header, 28, 0xFFFE); // little-endian
    put16(header, 30, 9);      // sector size 2^9
    put16(header, 32, 6);      // mini sector size 2^6
    put32(header, 44, l.fat);
    put32(header, 48, l.directory());
    put32(header, 56, kMiniStreamCutoff);
    put32(header, 60, kEndOfChain); // no mini FAT
    // No mini FAT sectors.
    put32(header, 64, 0);
    put32(header, 68, l.difat > 0 ? l.firstDifat() : kEndOfChain);
    put32(header, 72, l.difat);
    // The header's DIFAT holds the first 109 FAT sector numbers; unused slots are marked free.
    for (quint32 i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < l.fat ? fatSectors[i] : kFreeSect);
    if (out.write(header) != header.size())
        return false;

    // The stream, zero-padded to whole sectors (and to the mini-stream cutoff).
    if (out.write(stream) != stream.size())
        return false;
    // Pads the stream to its whole sectors: a 100-byte stream takes 8 sectors and gets 3,996 zero
    // bytes.
    const QByteArray padding(static_cast<qsizetype>(l.stream) * kSectorSize - stream.size(), '\0');
    if (out.write(padding) != padding.size())
        return false;

    QByteArray directory;
    // The root entry's child is entry 1, the stream; the root has no mini stream, so it has no
    // start sector and a size of 0.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, streamSize);
    // Two empty entries fill the 512-byte directory sector, which holds four 128-byte entries.
    directory += emptyDirectoryEntry();
    directory += emptyDirectoryEntry();
    if (out.write(directory) != directory.size())
        return false;

    // By layoutFor, the l.fat sectors hold at least l.total() ids, so every put32 below stays
    // inside the buffer; entries left at all ones mark free sectors.
    QByteArray fat(static_cast<qsizetype>(l.fat) * kSectorSize, '\xFF');
    // The stream's sectors chain one to the next, and the last one ends the chain.
    for (quint32 s = 0; s < l.stream; ++s)
        put32(fat, s * 4, s + 1 < l.stream ? s + 1 : kEndOfChain);
    put32(fat, l.directory() * 4, kEndOfChain);
    for (quint32 i = 0; i < l.fat; ++i)
        put32(fat, (l.firstFat() + i) * 4, kFatSect);
    for (quint32 i = 0; i < l.difat; ++i)
        put32(fat, (l.firstDifat() + i) * 4, kDifSect);
    if (out.write(fat) != fat.size())
        return false;

    // FAT sectors beyond the header's 109, 127 to a DIFAT sector, each chained to the next.
    for (quint32 d = 0; d < l.difat; ++d) {
        QByteArray sector(kSectorSize, '\xFF');
        for (quint32 i = 0; i < kIdsPerSector - 1; ++i) {
            // DIFAT sector d lists FAT sectors from index 109 + 127d on, so the first one holds
            // indices 109 to 235.
            const quint32 index = kHeaderDifat + d * (kIdsPerSector - 1) + i;
            if (index < l.fat)
                put32(sector, i * 4, fatSectors[index]);
        }
        // The last slot links to the next DIFAT sector or ends the chain.
        put32(sector, (kIdsPerSector - 1) * 4,
              d + 1 < l.difat ? l.firstDifat() + d + 1 : kEndOfChain);
        if (out.write(sector) != sector.size())
            return false;
    }
    return true;
}

} // namespace CompoundFile
