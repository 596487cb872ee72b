/*
 * Turns statement text bytes into text by checking a byte-order mark first, then strict UTF-8,
 * then CP949 as the last resort; toUtf8 hands valid UTF-8 back as the original bytes instead of
 * encoding them again.
 */
#include "statements/TextEncoding.h"

#include "store/Cp949.h"

#include <QStringDecoder>

namespace {

QString decodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* ok)
{
    // Stateless decoding checked with hasError makes any invalid sequence count as failure, so
    // CP949 bytes are never accepted as UTF-8 text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    *ok = !decoder.hasError();
    return text;
}

} // namespace

namespace TextEncoding {

QString decode(const QByteArray& bytes, bool* ok)
{
    const QByteArrayView view(bytes);
    // After a mark the named encoding is final: its failure is returned with ok false and never
    // falls through to CP949.
    if (view.startsWith("\xEF\xBB\xBF"))
        return decodeStrictly(QStringConverter::Utf8, view.sliced(3), ok);
    if (view.startsWith("\xFF\xFE"))
        return decodeStrictly(QStringConverter::Utf16LE, view.sliced(2), ok);
    if (view.startsWith("\xFE\xFF"))
        return decodeStrictly(QStringConverter::Utf16BE, view.sliced(2), ok);
    QString text = decodeStrictly(QStringConverter::Utf8, view, ok);
    if (*ok)
        return text;
    return Cp949::decode(bytes, ok);
}

QByteArray toUtf8(const QByteArray& bytes, bool* ok)
{
    if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
        const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        bool utf8 = false;
        decodeStrictly(QStringConverter::Utf8, QByteArrayView(bytes).sliced(skip), &utf8);
        if (utf8) {
            *ok = true;
            return bytes.sliced(skip);
        }
    }
    return decode(bytes, ok).toUtf8();
}

} // namespace TextEncoding
