#include "ledger/MonthLedger.h"

#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

void MonthTotals::add(const LedgerEntry& entry)
{
    const double amount = ParseAmount(entry.won);
    if (entry.kind == 0)
        income = RoundTotal(income + amount);
    else if (entry.kind == 1)
        spending = RoundTotal(spending + amount);
}

double MonthTotals::difference() const
{
    return RoundTotal(income - spending);
}

std::vector<LedgerEntry> MonthLedger::load(const QString& monthPattern, bool ascending)
{
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Date_M, Kind, Group_Main, Item_Main, Gubun, Won, Tong, "
                             "Card, Hal, Content From Main_Table "));
    q.addLine(QStringLiteral("Where Date_M like :tDate "));
    q.addLine(ascending ? QStringLiteral("Order By Date_M Asc")
                        : QStringLiteral("Order By Date_M Desc"));
    q.setText(QStringLiteral("tDate"), monthPattern);
    q.open();

    std::vector<LedgerEntry> entries;
    entries.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        LedgerEntry e;
        e.id = q.text(QStringLiteral("Id"));
        e.date = q.text(QStringLiteral("Date_M"));
        e.kind = q.integer(QStringLiteral("Kind"));
        e.group = q.text(QStringLiteral("Group_Main"));
        e.item = q.text(QStringLiteral("Item_Main"));
        e.gubun = q.integer(QStringLiteral("Gubun"));
        e.won = q.text(QStringLiteral("Won"));
        e.tong = q.text(QStringLiteral("Tong"));
        e.card = q.text(QStringLiteral("Card"));
        e.hal = q.text(QStringLiteral("Hal"));
        e.content = q.text(QStringLiteral("Content"));
        entries.push_back(std::move(e));
    }
    q.close();
    return entries;
}

MonthLedger::Overall MonthLedger::overall()
{
    Query& q = m_dm.qrMain;
    q.close();
    // Two aggregates, so each reads an index (the smallest one for the count, the one on
    // Gubun, Kind, Won for the cash entries) instead of every row of the table.
    q.setSql(QStringLiteral("Select count(*) as Entries From Main_Table"));
    q.open();
    Overall overall;
    overall.entries = q.integer(QStringLiteral("Entries"));
    q.setSql(QStringLiteral("Select total(case when Kind = 0 then Won else 0 end) as CashIn, "
                            "total(case when Kind = 1 then Won else 0 end) as CashOut "
                            "From Main_Table Where Gubun = 0"));
    q.open();
    overall.cash = RoundTotal(RoundTotal(q.number(QStringLiteral("CashIn"))) -
                              RoundTotal(q.number(QStringLiteral("CashOut"))));
    q.close();
    return overall;
}

QStringList MonthLedger::rowCells(const LedgerEntry& entry, bool showWeekday)
{
    QString dateCell = entry.date;
    if (showWeekday)
        dateCell += WeekdaySuffix(ParseDate(entry.date));
    const QString kindCode = entry.kind == 0   ? QStringLiteral("0")
                             : entry.kind == 1 ? QStringLiteral("1")
                                               : QStringLiteral("2");
    return {dateCell,
            entry.group,
            entry.item,
            EntryTypes::label(entry.gubun),
            SignedAmount(static_cast<int>(entry.kind), ParseAmount(entry.won)),
            entry.content,
            kindCode,
            entry.id,
            entry.tong,
            entry.card,
            entry.hal};
}
