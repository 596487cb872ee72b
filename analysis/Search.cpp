/*
 * Builds and runs the search window's query over the ledger entries and presents its result as a
 * sortable list. Search::statement turns SearchConditions into SQL in which every value is a named
 * bound parameter. run binds these on the shared qrSearch query, copies each row into a SearchRow
 * and sums income (kind 0) and spending (kind 1) in whole cents. majorNames and minorNames fill
 * the name choosers from the same query object and close it when done. SearchResultModel holds the
 * rows given to setRows and supplies TextTableModel with their display texts and sort order.
 */
#include "analysis/Search.h"

#include "store/Presentation.h"
#include "store/TdmData.h"

#include <cmath>

namespace {

using Category = SearchConditions::Category;

// The stored amount in whole cents, so the totals of many rows add up exactly.
qint64 cents(double won)
{
    // Rounding to the nearest whole cent turns a stored 0.1, which a double holds only
    // approximately, into exactly 10, so adding thousands of them gains no drift.
    return std::llround(won * 100.0);
}

double fromCents(qint64 value)
{
    // The integer cent sum is divided back only once, here, and then passed through RoundTotal.
    return RoundTotal(static_cast<double>(value) / 100.0);
}

} // namespace

double SearchResult::difference() const
{
    // Works on the already summed totals and rounds again, e.g. income 1500.5 and spending 200.25
    // give 1300.25.
    return RoundTotal(income - spending);
}

QStringList Search::typeItems()
{
    return {QStringLiteral("모두검색"),  QStringLiteral("현금수입"), QStringLiteral("현금지출"),
            QStringLiteral("통장수입"),  QStringLiteral("통장지출"), QStringLiteral("통장입금"),
            QStringLiteral("통장인출"),  QStringLiteral("계좌이체"), QStringLiteral("카드지출"),
            QStringLiteral("현금서비스")};
}

QString Search::typeLabel(qint64 gubun)
{
    static const QStringList labels = {
        QStringLiteral("현금수입"),         QStringLiteral("현금지출"),
        QStringLiteral("통장수입"),         QStringLiteral("통장지출"),
        QStringLiteral("통장입금"),         QStringLiteral("통장인출"),
        QStringLiteral("본인 통장간 이체"), QStringLiteral("카드지출"),
        QStringLiteral("현금서비스")};
    // Codes outside 0 to 8 give an empty label, so an unknown code shows an empty type cell and
    // sorts as empty text.
    return gubun >= 0 && gubun < labels.size() ? labels[static_cast<int>(gubun)] : QString();
}

SearchStatement Search::statement(const SearchConditions& c)
{
    SearchStatement s;
    QStringList where;
    if (c.usePeriod) {
        where << QStringLiteral("(Date_M >= :CN1) And (Date_M <= :CN2)");
        // Both ends are inclusive, so a period from a date to the same date finds that day's
        // entries.
        s.params.emplace_back(QStringLiteral("CN1"), DateText(c.from));
        s.params.emplace_back(QStringLiteral("CN2"), DateText(c.to));
    }
    // A name is a bound value compared exactly: the first comparison lets the index on the
    // column find the candidates (the column ignores letter case), the second keeps only the
    // name as written. Quotes, "%" and "_" in a name are plain characters.
    switch (c.category) {
    case Category::All:
        break;
    case Category::Income:
        where << QStringLiteral("Kind = 0");
        break;
    case Category::Expense:
        where << QStringLiteral("Kind = 1");
        break;
    case Category::Major:
        where << QStringLiteral("Group_Main = :tName And Group_Main = :tName Collate Binary");
        s.params.emplace_back(QStringLiteral("tName"), c.name);
        break;
    case Category::Minor:
        where << QStringLiteral("Item_Main = :tName And Item_Main = :tName Collate Binary");
        s.params.emplace_back(QStringLiteral("tName"), c.name);
        break;
    }
    // Item 0 and any value outside 1 to 9 add no type filter; item i selects code i - 1, e.g. item
    // 8 (카드지출) gives Gubun 7.
    if (c.typeItem >= 1 && c.typeItem <= 9) {
        where << QStringLiteral("Gubun = :tGubun");
        // Stored as a qint64 so that run binds it with setInt; every other parameter is a QString
        // and is bound with setText.
        s.params.emplace_back(QStringLiteral("tGubun"), qint64{c.typeItem - 1});
    }
    QStringList lines{QStringLiteral(
        "Select Date_M, Kind, Group_Main, Item_Main, Gubun, Won, Content From Main_Table")};
    // With no condition at all the statement has no Where clause and returns every entry.
    if (!where.isEmpty())
        lines << QStringLiteral("Where ") + where.join(QStringLiteral(" And "));
    // Entries of one date in the order they were entered.
    lines << QStringLiteral("Order By Date_M, Id");
    s.sql = lines.join(u'\n');
    return s;
}

SearchResult Search::run(const SearchConditions& conditions)
{
    const SearchStatement s = statement(conditions);
    Query& q = m_dm.qrSearch;
    q.close();
    q.setSql(s.sql);
    for (const auto& [name, value] : s.params) {
        // Only LongLong variants are bound as integers; anything else is bound through its text.
        if (value.typeId() == QMetaType::LongLong)
            q.setInt(name, value.toLongLong());
        else
            q.setText(name, value.toString());
    }

    // The columns in the order the statement selects them.
    enum Column { Date, Kind, Group, Item, Gubun, Won, Content };
    SearchResult result;
    qint64 income = 0;
    qint64 spending = 0;
    q.each([&](const Query::Row& r) {
        SearchRow row;
        row.date = r.text(Date);
        row.group = r.text(Group);
        row.item = r.text(Item);
        row.content = r.text(Content);
        row.won = r.number(Won);
        row.kind = static_cast<qint8>(r.integer(Kind));
        row.gubun = static_cast<qint8>(r.integer(Gubun));
        // Entries of kind 2 are listed but counted in neither total, so difference() ignores them.
        if (row.kind == 0)
            income += cents(row.won);
        else if (row.kind == 1)
            spending += cents(row.won);
        result.rows.push_back(std::move(row));
    });
    q.close();
    result.income = fromCents(income);
    result.spending = fromCents(spending);
    return result;
}

QStringList Search::majorNames()
{
    Query& q = m_dm.qrSearch;
    // Shares qrSearch with run; the query is closed before returning, so the two methods may be
    // called in either order.
    q.setSql(QStringLiteral("Select Distinct Group_Name From Group_Table Order By Group_Name"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.text(QStringLiteral("Group_Name"));
    q.close();
    return names;
}

QStringList Search::minorNames()
{
    Query& q = m_dm.qrSearch;
    q.setSql(QStringLiteral("Select Distinct Item_Name From Item_Table Order By Item_Name"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.text(QStringLiteral("Item_Name"));
    q.close();
    return names;
}

// ---------------------------------------------------------------------------------------------

SearchResultModel::SearchResultModel(QObject* parent)
    : TextTableModel({{QStringLiteral("날 짜"), Qt::AlignCenter},
                      {QStringLiteral("대 분 류"), Qt::AlignLeft},
                      {QStringLiteral("소 분 류"), Qt::AlignLeft},
                      {QStringLiteral("유  형"), Qt::AlignCenter},
                      {QStringLiteral("금  액"), Qt::AlignRight},
                      {QStringLiteral("내  용"), Qt::AlignLeft}},
                     parent)
{
}

void SearchResultModel::setRows(std::vector<SearchRow> rows)
{
    beginRows();
    m_rows = std::move(rows);
    endRows();
}

QString SearchResultModel::sourceText(int sourceRow, int col) const
{
    // sourceRow indexes m_rows without a check, so it must be below sourceRows().
    const SearchRow& r = m_rows[static_cast<size_t>(sourceRow)];
    switch (col) {
    case DateCol:
        return r.date;
    case GroupCol:
        return r.group;
    case ItemCol:
        return r.item;
    case TypeCol:
        return Search::typeLabel(r.gubun);
    case AmountCol:
        // Kind 0 gets "+" and every other kind "-", e.g. an expense of 5000 shows as "-" followed
        // by FormatMoney(5000).
        return (r.kind == 0 ? QStringLiteral("+") : QStringLiteral("-")) + FormatMoney(r.won);
    case ContentCol:
        return r.content;
    default:
        return {};
    }
}

bool SearchResultModel::sourceLess(int a, int b, int col) const
{
    const SearchRow& ra = m_rows[static_cast<size_t>(a)];
    const SearchRow& rb = m_rows[static_cast<size_t>(b)];
    switch (col) {
    case DateCol:
        // Dates, names and contents compare as plain text.
        return ra.date < rb.date;
    case GroupCol:
        return ra.group < rb.group;
    case ItemCol:
        return ra.item < rb.item;
    case TypeCol:
        // Types compare by their label text, not by their code.
        return Search::typeLabel(ra.gubun) < Search::typeLabel(rb.gubun);
    case AmountCol:
        // The sort uses the signed value: an income of 300 (+300) sorts after an expense of 1000
        // (-1000), and larger expenses sort first.
        return (ra.kind == 0 ? ra.won : -ra.won) < (rb.kind == 0 ? rb.won : -rb.won);
    case ContentCol:
        return ra.content < rb.content;
    default:
        return false;
    }
}
