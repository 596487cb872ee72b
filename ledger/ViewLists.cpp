/*
 * Reads the lists the main window shows from the data module's shared queries. Each method closes
 * the query, sets its SQL, opens it, reads it and closes it again, so no method leaves a query
 * open for the next caller. Most methods share qrAcc through the private balances, names and count
 * helpers; recentMemos uses qrMemo.
 */
#include "ledger/ViewLists.h"

#include "store/TdmData.h"

std::optional<double> ViewLists::storedCash()
{
    Query& q = m_dm.qrAcc;
    q.close();
    q.setSql(QStringLiteral("Select Hyun from Hyun_Table"));
    q.open();
    std::optional<double> cash;
    // Only the first row of Hyun_Table is read; an empty table leaves the optional empty.
    if (!q.eof())
        cash = q.number(QStringLiteral("Hyun"));
    q.close();
    return cash;
}

std::vector<ViewLists::Balance> ViewLists::accountBalances()
{
    return balances(QStringLiteral("Select Tong, Won from Tong_Table"), QStringLiteral("Tong"));
}

std::vector<ViewLists::Balance> ViewLists::cardBalances()
{
    return balances(QStringLiteral("Select Card, Won from Card_Table"), QStringLiteral("Card"));
}

QStringList ViewLists::accountNames()
{
    return names(QStringLiteral("Select Tong From Tong_Table "), QStringLiteral("Tong"));
}

QStringList ViewLists::cardNames()
{
    return names(QStringLiteral("Select Card From Card_Table "), QStringLiteral("Card"));
}

int ViewLists::accountCount()
{
    return count(QStringLiteral("Select count(*) as N From Tong_Table"));
}

int ViewLists::cardCount()
{
    return count(QStringLiteral("Select count(*) as N From Card_Table"));
}

QStringList ViewLists::recentMemos()
{
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(
        QStringLiteral("Select ilja, title from Memo_Table Order By ilja Desc, Id Desc Limit 3"));
    q.open();
    QStringList lines;
    // The loop moves to the first row and walks until eof, so an empty table gives an empty list.
    for (q.first(); !q.eof(); q.next())
        lines.append(q.text(QStringLiteral("ilja")) + QStringLiteral(" - ") +
                     q.text(QStringLiteral("title")));
    q.close();
    return lines;
}

std::vector<ViewLists::Balance> ViewLists::balances(const QString& sql, const QString& nameColumn)
{
    Query& q = m_dm.qrAcc;
    q.close();
    q.setSql(sql);
    q.open();
    std::vector<Balance> rows;
    for (q.first(); !q.eof(); q.next())
        rows.push_back({q.text(nameColumn), q.number(QStringLiteral("Won"))});
    q.close();
    return rows;
}

QStringList ViewLists::names(const QString& sql, const QString& column)
{
    Query& q = m_dm.qrAcc;
    q.close();
    q.setSql(sql);
    q.open();
    QStringList list;
    for (q.first(); !q.eof(); q.next())
        list.append(q.text(column));
    q.close();
    return list;
}

int ViewLists::count(const QString& sql)
{
    Query& q = m_dm.qrAcc;
    q.close();
    q.setSql(sql);
    q.open();
    // A count(*) query always yields exactly one row, read through its alias N; an empty table
    // gives 0.
    const auto n = static_cast<int>(q.integer(QStringLiteral("N")));
    q.close();
    return n;
}
