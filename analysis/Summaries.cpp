/*
 * Computes the summary window's summaries with grouped SQL over entries of kind 0 and 1 and turns
 * each result into display rows. There are three: day by day, one day's entries, and a month or
 * year by category. Each method reuses the shared qrMain query: it closes it, rebuilds the SQL
 * line by line, binds parameters, reads the rows and closes it again. Amounts stay integer cents
 * from the SQL until they are formatted per cell. The sectioned results list income rows, an
 * income totals row, expense rows and an expense totals row.
 */
#include "analysis/Summaries.h"

#include "store/Presentation.h"
#include "store/Schema.h"
#include "store/TdmData.h"

#include <array>
#include <map>

namespace {

using Tag = TextTableModel::RowTag;

// Amounts are summed as whole cents in SQL, so a month of thousands of entries adds up exactly
// and is rounded only once, for display.
const QString kCents = Schema::centsOf();

bool allDigits(const QString& text, qsizetype length)
{
    // The length must match exactly, so "202" and "20245" both fail, and only the ASCII digits 0
    // to 9 count.
    if (text.size() != length)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString money(qint64 cents)
{
    return FormatMoney(RoundTotal(static_cast<double>(cents) / 100.0));
}

// A daily cell that would read "0" stays empty, as a day without that kind does.
QString dailyCell(qint64 count, qint64 cents)
{
    const QString text = count > 0 ? money(cents) : QString();
    // A day whose entries of one kind sum to zero would read "0"; it is blanked just like a day
    // with no such entries, and the count check blanks an empty day whatever money(0) reads.
    return text == u"0" ? QString() : text;
}

TextRow totalsRow(int kind, int columns)
{
    TextRow row;
    // Every cell except the label starts empty; the caller fills in the amount cells.
    row.cells.fill(QString(), columns);
    row.cells[0] = kind == 0 ? Summaries::IncomeTotalLabel : Summaries::ExpenseTotalLabel;
    row.tag = kind == 0 ? Tag::IncomeTotal : Tag::ExpenseTotal;
    return row;
}

// Category names compare exactly: two names differing in letter case are two categories.
const QString kGroupByCategory =
    QStringLiteral("Group_Main Collate Binary, Item_Main Collate Binary");
// The plain comparisons use the columns' own collation, and the binary ones then order names it
// counts as equal, so each binary group from kGroupByCategory has a fixed place.
const QString kOrderByCategory =
    QStringLiteral("Group_Main, Item_Main, Group_Main Collate Binary, Item_Main Collate Binary");

} // namespace

const QString Summaries::IncomeTotalLabel = QStringLiteral("수 입 합 계");
const QString Summaries::ExpenseTotalLabel = QStringLiteral("지 출 합 계");

QString Summaries::monthPattern(const QString& yearText, const QString& monthText)
{
    // Only the leading characters count: a year "2024년" and a month "02월" give "2024-02%".
    const QString year = yearText.left(4);
    const QString month = monthText.left(2);
    if (!allDigits(year, 4) || !allDigits(month, 2))
        return {};
    // The trailing % makes the pattern a Like prefix over Date_M.
    return year + u'-' + month + u'%';
}

QString Summaries::yearPattern(const QString& yearText)
{
    const QString year = yearText.left(4);
    return allDigits(year, 4) ? year + u'%' : QString();
}

QString Summaries::typeLabel(qint64 gubun)
{
    // Codes 4, 5, 6 and 8 get no label here, unlike in Search::typeLabel.
    switch (gubun) {
    case 0:
        return QStringLiteral("현금수입");
    case 1:
        return QStringLiteral("현금지출");
    case 2:
        return QStringLiteral("통장수입");
    case 3:
        return QStringLiteral("통장지출");
    case 7:
        return QStringLiteral("카드지출");
    default:
        return {};
    }
}

Summaries::Daily Summaries::daily(const QString& yearText, const QString& monthText)
{
    Daily result;
    const QString pattern = monthPattern(yearText, monthText);
    // An invalid period returns an empty Daily with zero totals and never touches the database.
    if (pattern.isEmpty())
        return result;
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    // Kind = 0 is 1 or 0 for each row, so its sum counts the day's income entries; dailyCell uses
    // this count to leave a kind's cell empty on a day without it.
    q.addLine(QStringLiteral("Select Date_M, Sum(Kind = 0) As nIn, Sum(Kind = 1) As nOut, "));
    q.addLine(QStringLiteral("Sum(Case When Kind = 0 Then %1 Else 0 End) As cIn, ").arg(kCents));
    q.addLine(QStringLiteral("Sum(Case When Kind = 1 Then %1 Else 0 End) As cOut ").arg(kCents));
    // Kind 2 entries are dropped before grouping, so a day with only such entries has no row.
    q.addLine(QStringLiteral("From Main_Table Where Date_M like :tDate And Kind In (0, 1) "));
    q.addLine(QStringLiteral("Group By Date_M Order By Date_M"));
    q.setText(QStringLiteral("tDate"), pattern);
    q.open();
    qint64 income = 0;
    qint64 expense = 0;
    result.rows.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        const qint64 cIn = q.integer(QStringLiteral("cIn"));
        const qint64 cOut = q.integer(QStringLiteral("cOut"));
        // The month totals add the exact cent sums of each day before any rounding.
        income += cIn;
        expense += cOut;
        result.rows.push_back(
            {{q.text(QStringLiteral("Date_M")), dailyCell(q.integer(QStringLiteral("nIn")), cIn),
              dailyCell(q.integer(QStringLiteral("nOut")), cOut)}});
    }
    q.close();
    // Dividing the exact cent totals once means the month total can differ from the sum of the
    // rounded daily texts only by display rounding.
    result.income = RoundTotal(static_cast<double>(income) / 100.0);
    result.expense = RoundTotal(static_cast<double>(expense) / 100.0);
    return result;
}

std::vector<TextRow> Summaries::day(const QString& date, bool withIncome, bool withExpense)
{
    std::vector<TextRow> rows;
    Query& q = m_dm.qrMain;
    // Each kind has its own query on the same object, so the query is closed and its SQL rebuilt
    // on every pass.
    for (int kind : {0, 1}) {
        if ((kind == 0 && !withIncome) || (kind == 1 && !withExpense))
            continue;
        q.close();
        q.clearSql();
        q.addLine(
            QStringLiteral("Select Group_Main, Item_Main, Gubun, Won, %1 As Cents ").arg(kCents));
        q.addLine(QStringLiteral("From Main_Table Where Kind = :tKind And Date_M = :tDate "));
        q.addLine(QStringLiteral("Order By Id"));
        q.setInt(QStringLiteral("tKind"), kind);
        q.setText(QStringLiteral("tDate"), date);
        q.open();
        qint64 total = 0;
        for (q.first(); !q.eof(); q.next()) {
            // The totals row adds the SQL cents column, while each entry row shows FormatMoney of
            // its stored Won.
            total += q.integer(QStringLiteral("Cents"));
            rows.push_back(
                {{q.text(QStringLiteral("Group_Main")), q.text(QStringLiteral("Item_Main")),
                  typeLabel(q.integer(QStringLiteral("Gubun"))),
                  FormatMoney(q.number(QStringLiteral("Won")))}});
        }
        // A totals row is added for every requested kind, even when the day has none of its
        // entries, and then reads money(0).
        TextRow totals = totalsRow(kind, 4);
        totals.cells[3] = money(total);
        rows.push_back(std::move(totals));
    }
    q.close();
    return rows;
}

std::vector<TextRow> Summaries::monthByItem(const QString& yearText, const QString& monthText)
{
    std::vector<TextRow> rows;
    const QString pattern = monthPattern(yearText, monthText);
    if (pattern.isEmpty())
        return rows;
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    // Gubun is read from the row of Max(Id): the type of the category's last entry.
    q.addLine(QStringLiteral("Select Kind, Group_Main, Item_Main, Gubun, Max(Id) As LastId, "));
    q.addLine(QStringLiteral("Sum(%1) As Cents From Main_Table ").arg(kCents));
    q.addLine(QStringLiteral("Where Date_M like :tDate And Kind In (0, 1) "));
    // Binary grouping makes "Food" and "food" two rows, and ordering by Kind first puts every
    // income group before the expense groups.
    q.addLine(QStringLiteral("Group By Kind, %1 ").arg(kGroupByCategory));
    q.addLine(QStringLiteral("Order By Kind, %1").arg(kOrderByCategory));
    q.setText(QStringLiteral("tDate"), pattern);
    q.open();
    // Index 0 is income and index 1 is expense; present records whether a section had any row, so
    // an empty section gets no totals row.
    std::array<qint64, 2> totals{};
    std::array<bool, 2> present{};
    auto closeSection = [&](int kind) {
        if (!present[static_cast<size_t>(kind)])
            return;
        TextRow row = totalsRow(kind, 4);
        row.cells[3] = money(totals[static_cast<size_t>(kind)]);
        rows.push_back(std::move(row));
    };
    for (q.first(); !q.eof(); q.next()) {
        const int kind = static_cast<int>(q.integer(QStringLiteral("Kind")));
        // The first expense row closes the income section, so the income totals row comes between
        // the two sections.
        if (kind == 1 && !present[1])
            closeSection(0);
        present[static_cast<size_t>(kind)] = true;
        const qint64 cents = q.integer(QStringLiteral("Cents"));
        totals[static_cast<size_t>(kind)] += cents;
        rows.push_back({{q.text(QStringLiteral("Group_Main")), q.text(QStringLiteral("Item_Main")),
                         typeLabel(q.integer(QStringLiteral("Gubun"))), money(cents)}});
    }
    q.close();
    // If no expense row came, the income section is closed here instead; since closeSection skips
    // empty sections, a month without entries gives no rows at all.
    if (!present[1])
        closeSection(0);
    closeSection(1);
    return rows;
}

std::vector<TextRow> Summaries::yearByItem(const QString& yearText)
{
    std::vector<TextRow> rows;
    const QString pattern = yearPattern(yearText);
    if (pattern.isEmpty())
        return rows;
    // Cells: major, minor, months 1 to 12 in cells 2 to 13, and the year total in cell 14.
    constexpr int columns = 15;
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    // The month sums kept beside the ledger: a year reads its months, not its entries. Their
    // names are kept exactly (binary), so the order first compares them as the ledger does.
    q.addLine(QStringLiteral("Select Kind, Group_Main, Item_Main, Substr(Ym, 6, 2) As M, "));
    q.addLine(QStringLiteral("Sum(Cents) As Cents From Month_Table "));
    q.addLine(QStringLiteral("Where Ym like :tDate And Kind In (0, 1) "));
    q.addLine(QStringLiteral("Group By Kind, Group_Main, Item_Main, M "));
    q.addLine(QStringLiteral("Order By Kind, Group_Main Collate Nocase, Item_Main Collate Nocase, "
                             "Group_Main, Item_Main, M"));
    q.setText(QStringLiteral("tDate"), pattern);
    q.open();

    // Per row: the months that have entries and their sums; a month without keeps its cell empty.
    struct Sums {
        std::array<qint64, 12> cents{};
        std::array<bool, 12> used{};
        void add(int month, qint64 value)
        {
            cents[static_cast<size_t>(month)] += value;
            used[static_cast<size_t>(month)] = true;
        }
    };
    // Months with no sum keep their cell empty, while the year cell is always written and reads
    // money(0) when nothing was added.
    auto fill = [](TextRow& row, const Sums& sums) {
        qint64 year = 0;
        for (size_t m = 0; m < 12; ++m) {
            if (sums.used[m])
                row.cells[static_cast<int>(m) + 2] = money(sums.cents[m]);
            year += sums.cents[m];
        }
        row.cells[14] = money(year);
    };

    std::array<Sums, 2> sectionSums{};
    std::array<bool, 2> present{};
    auto closeSection = [&](int kind) {
        if (!present[static_cast<size_t>(kind)])
            return;
        TextRow row = totalsRow(kind, columns);
        fill(row, sectionSums[static_cast<size_t>(kind)]);
        rows.push_back(std::move(row));
    };
    Sums current;
    int currentKind = -1;
    QString group;
    QString item;
    // Writes the row built up for the current kind, major and minor, then resets the sums; before
    // the first database row currentKind is -1 and nothing is written.
    auto flushRow = [&] {
        if (currentKind < 0)
            return;
        TextRow row;
        row.cells.fill(QString(), columns);
        row.cells[0] = group;
        row.cells[1] = item;
        fill(row, current);
        rows.push_back(std::move(row));
        current = Sums{};
    };
    for (q.first(); !q.eof(); q.next()) {
        const int kind = static_cast<int>(q.integer(QStringLiteral("Kind")));
        const QString g = q.text(QStringLiteral("Group_Main"));
        const QString i = q.text(QStringLiteral("Item_Main"));
        const int month = q.text(QStringLiteral("M")).toInt() - 1;
        // The query's order keeps each exact kind, major and minor together, so a change in any of
        // them means the previous category's months are complete.
        if (kind != currentKind || g != group || i != item) {
            flushRow();
            if (kind == 1 && !present[1])
                closeSection(0);
            currentKind = kind;
            group = g;
            item = i;
        }
        present[static_cast<size_t>(kind)] = true;
        // toInt gives 0 for a text that is no number, making month -1; such a row still marks its
        // section present and gets a row with only a year cell of 0.
        if (month < 0 || month >= 12)
            continue; // not a stored date form; no month column to put it in
        const qint64 cents = q.integer(QStringLiteral("Cents"));
        current.add(month, cents);
        // The section sums are built from the same month values, so each totals cell is the sum of
        // the column above it.
        sectionSums[static_cast<size_t>(kind)].add(month, cents);
    }
    q.close();
    flushRow();
    // The income section is closed here only when the loop met no expense row, which would
    // otherwise have closed it.
    if (!present[1])
        closeSection(0);
    closeSection(1);
    return rows;
}
