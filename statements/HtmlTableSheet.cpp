/*
 * Reads an HTML page as a statement sheet. The bytes are converted to UTF-8, parsed with libxml2's
 * forgiving HTML parser, and every table in the document is walked without recursion. The table
 * with the most direct rows wins, and the first one wins a tie. Each of its td/th cells is put
 * into a SheetBuilder at its row, with the column advanced by the cell's colspan. The parsed
 * document is freed through HtmlDoc when read returns.
 */
#include "statements/HtmlTableSheet.h"

#include "statements/SheetBuilder.h"
#include "statements/StatementRefusals.h"
#include "statements/TextEncoding.h"

#include <algorithm>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Deleter so that the libxml document is freed with xmlFreeDoc on every return path.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using HtmlDoc = std::unique_ptr<xmlDoc, DocFree>;

// A colspan beyond this is taken as this; no statement spans more.
constexpr int MaxColumnSpan = 64;

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The next node in document order below top, skipping what lies below node when descend is
// false. Iterative, so deeply nested pages cannot exhaust the stack.
const xmlNode* nextNode(const xmlNode* node, const xmlNode* top, bool descend)
{
    // Climbs through the parents until one has a next sibling; stopping at top keeps the walk
    // inside the subtree and yields null once it is done.
    if (descend && node->children)
        return node->children;
    while (node && node != top) {
        if (node->next)
            return node->next;
        node = node->parent;
    }
    return nullptr;
}

// The rows of a table itself, not of tables nested in its cells.
std::vector<const xmlNode*> rowsOf(const xmlNode* table)
{
    std::vector<const xmlNode*> rows;
    // Does not descend into a tr or a nested table, so cells and inner rows are skipped, while
    // wrappers such as thead or tbody are still entered.
    for (const xmlNode* n = table->children; n;) {
        const bool nested = isElement(n, "table");
        const bool row = isElement(n, "tr");
        if (row)
            rows.push_back(n);
        n = nextNode(n, table, !nested && !row);
    }
    return rows;
}

std::vector<const xmlNode*> tablesOf(const xmlNode* root)
{
    std::vector<const xmlNode*> tables;
    // Nested tables are collected too, each as a candidate of its own.
    for (const xmlNode* n = root; n; n = nextNode(n, root, true)) {
        if (isElement(n, "table"))
            tables.push_back(n);
    }
    return tables;
}

// The text of a cell without the tables nested in it; a line break or a block in the cell
// separates words.
QString cellText(const xmlNode* cell)
{
    QByteArray text;
    for (const xmlNode* n = cell->children; n;) {
        const bool nested = isElement(n, "table");
        if (n->type == XML_TEXT_NODE && n->content)
            text.append(reinterpret_cast<const char*>(n->content));
        else if (isElement(n, "br") || isElement(n, "p") || isElement(n, "div"))
            text.append(' ');
        // Nested tables are stepped over, so their text stays out of the outer cell.
        n = nextNode(n, cell, !nested);
    }
    // simplified collapses runs of whitespace, including the spaces added for br, p and div, and
    // trims both ends.
    return QString::fromUtf8(text).simplified();
}

int columnSpan(const xmlNode* cell)
{
    xmlChar* span = xmlGetProp(cell, reinterpret_cast<const xmlChar*>("colspan"));
    // A missing colspan counts as 1. A non-numeric one converts to 0 and the clamp raises it to 1,
    // so "abc" gives 1 and "500" gives 64.
    const int value = span ? QString::fromUtf8(reinterpret_cast<const char*>(span)).toInt() : 1;
    xmlFree(span);
    return std::clamp(value, 1, MaxColumnSpan);
}

} // namespace

namespace HtmlTableSheet {

StatementRead read(const QByteArray& bytes)
{
    bool ok = false;
    const QByteArray utf8 = TextEncoding::toUtf8(bytes, &ok);
    if (!ok)
        return {{}, StatementRefusals::unknownEncoding()};
    // htmlReadMemory takes an int length, so larger input is refused here rather than cut short.
    if (utf8.size() > std::numeric_limits<int>::max())
        return {{}, StatementRefusals::tooLarge()};
    HtmlDoc doc(htmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                               HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                   HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return {{}, StatementRefusals::damaged()};

    std::vector<const xmlNode*> rows;
    for (const xmlNode* table : tablesOf(root)) {
        std::vector<const xmlNode*> found = rowsOf(table);
        // Strictly greater, so of tables with equal row counts the first in document order is
        // kept.
        if (found.size() > rows.size())
            rows = std::move(found);
    }
    if (rows.empty())
        return {{}, StatementRefusals::notStatement()};
    if (rows.size() > SheetBuilder::MaxRows)
        return {{}, StatementRefusals::tooLarge()};

    SheetBuilder builder;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Every chosen row is touched, including a row that has no td or th cells.
        builder.touchRow(static_cast<qint64>(r));
        qint64 column = 0;
        // Only direct children of the tr are taken as cells; a cell wrapped in another element is
        // skipped.
        for (const xmlNode* cell = rows[r]->children; cell; cell = cell->next) {
            if (!isElement(cell, "td") && !isElement(cell, "th"))
                continue;
            if (!builder.put(static_cast<qint64>(r), column, cellText(cell)))
                return {{}, StatementRefusals::tooLarge()};
            // Columns covered by the span are left unset; for example, colspan=3 at column 0 puts
            // the next cell at column 3.
            column += columnSpan(cell);
        }
    }
    return {builder.take(), {}};
}

} // namespace HtmlTableSheet
