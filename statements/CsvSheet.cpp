/*
 * Turns CSV or tab-separated statement bytes into a sheet. The bytes are first checked for stray
 * NUL bytes, then decoded by TextEncoding, and the separator is picked from the first lines. A
 * single pass of a quote-aware state machine then hands each field to a SheetBuilder by row and
 * column. A refusal from the builder ends the read as too large, and a quote left open at the end
 * ends it as damaged.
 */
#include "statements/CsvSheet.h"

#include "statements/SheetBuilder.h"
#include "statements/StatementRefusals.h"
#include "statements/TextEncoding.h"

namespace {

constexpr int SampledLines = 30;

// Tab when a tab stands outside quotes in the first lines: comma-separated statements hold no
// tabs, while tab-separated ones often hold commas in their amounts.
QChar separatorOf(const QString& text)
{
    // Only line breaks outside quotes count towards the sample, so a quoted field holding line
    // breaks does not use it up.
    bool quoted = false;
    int lines = 0;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\t')
            return u'\t';
        else if (!quoted && c == u'\n' && ++lines >= SampledLines)
            break;
    }
    return u',';
}

} // namespace

namespace CsvSheet {

StatementRead read(const QByteArray& bytes)
{
    // Empty input is refused before decoding, so no empty sheet is ever returned.
    if (bytes.isEmpty())
        return {{}, StatementRefusals::empty()};
    // Text holds no NUL bytes, except in UTF-16, which starts with its byte-order mark.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16 && bytes.contains('\0'))
        return {{}, StatementRefusals::notStatement()};
    bool ok = false;
    const QString text = TextEncoding::decode(bytes, &ok);
    if (!ok)
        return {{}, StatementRefusals::unknownEncoding()};
    // Checked again after decoding, because UTF-16 text passes the byte check and may still decode
    // to NUL characters.
    if (text.contains(QChar(u'\0')))
        return {{}, StatementRefusals::notStatement()};

    const QChar separator = separatorOf(text);
    SheetBuilder builder;
    qint64 row = 0;
    qint64 column = 0;
    QString field;
    bool quoted = false;    // inside a quoted field
    bool fieldOpen = false; // the record has a field in progress
    // Stores the current field at (row, column) and moves to the next column even when the builder
    // refuses; false tells the caller to stop.
    const auto endField = [&] {
        const bool put = builder.put(row, column, field);
        field.clear();
        ++column;
        return put;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else
                quoted = false;
            continue;
        }
        // A quote opens a quoted field only at the start of a field; a quote after other
        // characters, as in 5"x, is kept as text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            fieldOpen = true;
        } else if (c == separator) {
            if (!endField())
                return {{}, StatementRefusals::tooLarge()};
            fieldOpen = true;
        } else if (c == u'\r' || c == u'\n') {
            // A CRLF pair counts as one break, and a lone CR also ends a record.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            if (!endField() || !builder.touchRow(row))
                return {{}, StatementRefusals::tooLarge()};
            ++row;
            column = 0;
            fieldOpen = false;
        } else {
            field += c;
            fieldOpen = true;
        }
    }
    if (quoted)
        return {{}, StatementRefusals::damaged()};
    // A last record with no final line break is still stored. fieldOpen catches a trailing empty
    // field, so "a," gives an empty column 1, while text ending in a line break adds nothing.
    if ((fieldOpen || !field.isEmpty()) && !endField())
        return {{}, StatementRefusals::tooLarge()};
    return {builder.take(), {}};
}

} // namespace CsvSheet
