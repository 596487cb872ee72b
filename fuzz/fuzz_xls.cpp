#include "statements/XlsSheet.h"

#include <cstddef>
#include <cstdint>
#include <QDir>
#include <QFile>

// freexl opens files only by path: each input goes through a file of this process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("sodam-fuzz-xls-%1.xls").arg(getpid()));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    XlsSheet::read(path, bytes);
    return 0;
}
