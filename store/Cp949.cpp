#include "store/Cp949.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>

namespace {

// One open iconv conversion. iconv_t carries shift state, so each thread keeps its own.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == invalid())
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of [*in, *in + *inLeft) as possible into out; returns 0 when all input
    // was used, else errno (EILSEQ for a sequence that cannot be converted, EINVAL for an
    // incomplete one at the end). The state is reset before returning.
    int convert(const char** in, size_t* inLeft, QByteArray& out)
    {
        int result = 0;
        char* src = const_cast<char*>(*in);
        while (*inLeft > 0) {
            char buffer[1024];
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &src, inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                result = errno;
                break;
            }
        }
        *in = src;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return result;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd;
};

Converter& encoder()
{
    thread_local Converter converter("CP949", "UTF-8");
    return converter;
}

Converter& decoder()
{
    thread_local Converter converter("UTF-8", "CP949");
    return converter;
}

// Length of the UTF-8 sequence that starts with lead (1 for a stray byte, so we always advance).
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

} // namespace

namespace Cp949 {

QByteArray encode(const QString& text, bool* ok)
{
    if (ok)
        *ok = !hasLoneSurrogate(text);
    // Qt writes an unpaired surrogate as '?' already.
    const QByteArray utf8 = text.toUtf8();
    const char* in = utf8.constData();
    size_t left = static_cast<size_t>(utf8.size());
    QByteArray out;
    out.reserve(utf8.size());
    while (left > 0) {
        if (encoder().convert(&in, &left, out) == 0)
            break;
        // A character CP949 has no code for: one '?' in its place, then go on after it.
        out.append('?');
        if (ok)
            *ok = false;
        const size_t skip = std::min(utf8SequenceLength(static_cast<unsigned char>(*in)), left);
        in += skip;
        left -= skip;
    }
    return out;
}

QString decode(const QByteArray& bytes, bool* ok)
{
    if (ok)
        *ok = true;
    const char* in = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    QByteArray out;
    out.reserve(bytes.size() * 3 / 2);
    while (left > 0) {
        if (decoder().convert(&in, &left, out) == 0)
            break;
        // An invalid or truncated sequence: one replacement character per bad byte.
        out.append("\xEF\xBF\xBD");
        if (ok)
            *ok = false;
        ++in;
        --left;
    }
    return QString::fromUtf8(out);
}

int byteLength(const QString& text)
{
    return static_cast<int>(encode(text).size());
}

QString truncated(const QString& text, int maxBytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = (text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                                 text.at(end + 1).isLowSurrogate())
                                    ? 2
                                    : 1;
        const QStringView character = QStringView(text).mid(end, width);
        const int bytes = character.at(0).unicode() < 0x80 ? 1 : byteLength(character.toString());
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        end += width;
    }
    return text.left(end);
}

} // namespace Cp949
