#include "memo/MemoText.h"

#include "store/Cp949.h"

namespace {

// Length in code units of the character starting at i (a CR LF pair is one line break).
qsizetype characterWidth(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (i + 1 < text.size()) {
        const QChar next = text.at(i + 1);
        if ((c.isHighSurrogate() && next.isLowSurrogate()) || (c == u'\r' && next == u'\n'))
            return 2;
    }
    return 1;
}

bool isLineBreak(QStringView character)
{
    const QChar c = character.at(0);
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

int characterBytes(QStringView character)
{
    if (isLineBreak(character))
        return 2;
    if (character.at(0).unicode() < 0x80)
        return 1;
    return Cp949::byteLength(character.toString());
}

} // namespace

namespace MemoText {

int byteCount(const QString& text)
{
    // One conversion of the whole text, then each line break topped up to 2 bytes.
    int bytes = Cp949::byteLength(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i; // CR LF: already 2 bytes
        else if (isLineBreak(QStringView(text).mid(i, 1)))
            ++bytes;
    }
    return bytes;
}

QString counterText(const QString& content)
{
    return QStringLiteral("(%1/%2)").arg(byteCount(content)).arg(ContentLimit);
}

QString cut(const QString& text, int maxBytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = characterWidth(text, end);
        const int bytes = characterBytes(QStringView(text).mid(end, width));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        end += width;
    }
    return text.left(end);
}

} // namespace MemoText
