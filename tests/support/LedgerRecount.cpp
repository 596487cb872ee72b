/*
 * Recounts the cash, account and card balances from the entries and card payments, working in
 * whole cents from fixed starting balances. The entries are summed first and the payments second.
 * The sums are then compared with the kept values in Hyun_Table, Tong_Table and Card_Table, and
 * each card use's settle mark is checked against its payment count. LedgerTotals and MonthSums are
 * each asked for kept values and a recount. dump writes every table as text lines.
 */
#include "support/LedgerRecount.h"

#include "cards/CardSettlement.h"
#include "store/Database.h"
#include "store/LedgerTotals.h"
#include "store/MonthSums.h"

#include <cmath>
#include <map>

namespace {

// Rounds to the nearest cent, so 1333.33 becomes 133333 and sums carry no floating-point drift.
qint64 cents(double value)
{
    return std::llround(value * 100);
}

// Turns cents back into text, so 133333 becomes "1333.33".
QString money(qint64 c)
{
    return QString::number(double(c) / 100, 'f', 2);
}

} // namespace

namespace LedgerRecount {

QStringList mismatches(Connection& ledger)
{
    // The starting balances are in cents: 500,000 won is 50000000.
    std::map<QString, qint64> tong{{QStringLiteral("국민 은행"), 50000000},
                                   {QStringLiteral("신한"), 20000000}};
    qint64 cash = 10000000;
    qint64 card = -1000000;
    QStringList found;

    Query q(ledger);
    q.setSql(QStringLiteral("Select Id, Gubun, Won, Tong, Hal, Settle From Main_Table"));
    q.open();
    // Each card use (gubun 7) is kept by its Id text, with its instalment months (Hal) and its
    // stored Settle mark.
    std::map<QString, std::pair<int, QString>> uses; // Id -> months, mark
    for (q.first(); !q.eof(); q.next()) {
        const qint64 a = cents(q.number(QStringLiteral("Won")));
        const QString account = q.text(QStringLiteral("Tong"));
        // Gubun 0 and 1 add to or take from cash, 2 and 3 do the same to the entry's account, and
        // 4 and 5 move money between cash and that account. Gubun 6 moves money between two
        // accounts, 7 is a card use, and 8 takes from the card into cash. Any other code is
        // ignored.
        switch (q.integer(QStringLiteral("Gubun"))) {
        case 0:
            cash += a;
            break;
        case 1:
            cash -= a;
            break;
        case 2:
            tong[account] += a;
            break;
        case 3:
            tong[account] -= a;
            break;
        case 4:
            cash -= a;
            tong[account] += a;
            break;
        case 5:
            cash += a;
            tong[account] -= a;
            break;
        case 6:
            // For gubun 6, Tong holds "from>to": with "A>B" the amount is taken from A and added
            // to B.
            tong[account.section(u'>', 0, 0)] -= a;
            tong[account.section(u'>', 1)] += a;
            break;
        case 7:
            card -= a;
            uses[q.text(QStringLiteral("Id"))] = {int(q.text(QStringLiteral("Hal")).toInt()),
                                                  q.text(QStringLiteral("Settle"))};
            break;
        case 8:
            card -= a;
            cash += a;
            break;
        default:
            break;
        }
    }
    // Each payment in CardK_Table is taken from the second account and added back to the card, and
    // the payments are counted per card use (Uniq).
    std::map<QString, int> payments;
    q.setSql(QStringLiteral("Select Uniq, Won From CardK_Table"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const qint64 a = cents(q.number(QStringLiteral("Won")));
        tong[QStringLiteral("신한")] -= a;
        card += a;
        ++payments[q.text(QStringLiteral("Uniq"))];
    }
    for (const auto& [id, use] : uses) {
        // payments[id] yields 0 for a use with no payment, so an unpaid use is expected to carry
        // settleMark(0, months).
        const QString mark = CardSettlement::settleMark(payments[id], use.first);
        if (mark != use.second)
            found << QStringLiteral("mark of %1: %2, counted %3").arg(id, use.second, mark);
    }

    q.setSql(QStringLiteral("Select Hyun From Hyun_Table"));
    q.open();
    // Only the first row of Hyun_Table is compared.
    if (cents(q.number(QStringLiteral("Hyun"))) != cash)
        found << QStringLiteral("cash %1, counted %2")
                     .arg(money(cents(q.number(QStringLiteral("Hyun")))), money(cash));
    q.setSql(QStringLiteral("Select Tong, Won From Tong_Table"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("Tong"));
        const qint64 kept = cents(q.number(QStringLiteral("Won")));
        // An account in Tong_Table that no entry touched is compared with 0 beyond its start. An
        // account that appears only in entries is never reported.
        if (kept != tong[name])
            found << QStringLiteral("%1 %2, counted %3").arg(name, money(kept), money(tong[name]));
    }
    q.setSql(QStringLiteral("Select Won From Card_Table"));
    q.open();
    // Only the first row of Card_Table is compared with the single counted card balance.
    if (cents(q.number(QStringLiteral("Won"))) != card)
        found << QStringLiteral("card %1, counted %2")
                     .arg(money(cents(q.number(QStringLiteral("Won")))), money(card));

    // The same query object is handed to both readers, so they reuse it after the balance checks.
    const LedgerTotals kept = LedgerTotals::read(q);
    const LedgerTotals counted = LedgerTotals::recount(q);
    if (kept.entries != counted.entries || kept.cashInCents != counted.cashInCents ||
        kept.cashOutCents != counted.cashOutCents)
        found << QStringLiteral("kept totals differ from a recount");
    if (MonthSums::kept(q) != MonthSums::recount(q))
        found << QStringLiteral("month sums differ from a recount");
    return found;
}

QStringList dump(Connection& ledger)
{
    QStringList lines;
    Query tables(ledger);
    // sqlite_sequence is left out because it holds only the autoincrement counters.
    tables.setSql(QStringLiteral("Select name From sqlite_master Where type = 'table' And name "
                                 "<> 'sqlite_sequence' Order By name"));
    tables.open();
    for (tables.first(); !tables.eof(); tables.next()) {
        const QString table = tables.text(QStringLiteral("name"));
        Query columns(ledger);
        columns.setSql(QStringLiteral("pragma table_info(%1)").arg(table));
        columns.open();
        QStringList quoted;
        for (columns.first(); !columns.eof(); columns.next())
            quoted << QStringLiteral("quote(%1)").arg(columns.text(QStringLiteral("name")));
        Query rows(ledger);
        rows.setSql(QStringLiteral("Select '%1|' || %2 as line From %1 Order By 1")
                        .arg(table, quoted.join(QStringLiteral(" || '|' || "))));
        rows.open();
        for (rows.first(); !rows.eof(); rows.next())
            lines << rows.text(QStringLiteral("line"));
    }
    return lines;
}

} // namespace LedgerRecount
