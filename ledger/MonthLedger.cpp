#include "ledger/MonthLedger.h"

#include "store/EntryTypes.h"
#include "store/LedgerTotals.h"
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
    const LedgerTotals totals = LedgerTotals::read(m_dm.qrMain);
    return {totals.entries, totals.cash()};
}

QString LedgerEntry::kindCode() const
{
    return kind == 0 ? QStringLiteral("0") : kind == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

QStringList MonthLedger::rowCells(const LedgerEntry& entry, bool showWeekday)
{
    QStringList cells;
    cells.reserve(VisibleColumns + HiddenSlots);
    for (int c = 0; c < VisibleColumns + HiddenSlots; ++c)
        cells << cellText(entry, c, showWeekday);
    return cells;
}

QString MonthLedger::cellText(const LedgerEntry& entry, int col, bool showWeekday)
{
    switch (col) {
    case 0:
        return showWeekday ? entry.date + WeekdaySuffix(ParseDate(entry.date)) : entry.date;
    case 1:
        return entry.group;
    case 2:
        return entry.item;
    case 3:
        return EntryTypes::label(entry.gubun);
    case 4:
        return SignedAmount(static_cast<int>(entry.kind), ParseAmount(entry.won));
    case 5:
        return entry.content;
    case KindSlot:
        return entry.kindCode();
    case IdSlot:
        return entry.id;
    case TongSlot:
        return entry.tong;
    case CardSlot:
        return entry.card;
    case HalSlot:
        return entry.hal;
    default:
        return {};
    }
}
