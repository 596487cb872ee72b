#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The OLE2 compound file that holds a legacy Office document: one stream in the root storage,
// 512-byte sectors, as many FAT sectors (and DIFAT sectors) as the stream needs. A stream is
// padded with zeros to 4096 bytes so it never goes to the mini stream.
namespace CompoundFile {
// Writes the whole file; false when the device refuses a write.
bool write(QIODevice& out, const QString& streamName, const QByteArray& stream);
} // namespace CompoundFile
