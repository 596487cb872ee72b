/*
 * Reads one month of Main_Table rows into LedgerEntry values, sums them into income and spending,
 * and turns each entry into the texts of one list row. load runs on the shared qrMain query.
 * overall reads running totals instead of scanning rows. cellText maps columns 0–5 to display text
 * and the Slot values 6–10 to raw fields, which makes rowCells eleven cells long.
 */
#include "ledger/MonthLedger.h"

#include "store/EntryTypes.h"
#include "store/LedgerTotals.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

void MonthTotals::add(const LedgerEntry& entry)
{
    // ParseAmount throws ParseError on bad text before either total is changed.
    const double amount = ParseAmount(entry.won);
    // Kind 0 counts as income and kind 1 as spending; any other code is left out of both totals.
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
    // qrMain is shared, overall reads it as well, so it is closed first in case another reader
    // left it open.
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Date_M, Kind, Group_Main, Item_Main, Gubun, Won, Tong, "
                             "Card, Hal, Content From Main_Table "));
    // A pattern such as "2007-02%" matches every Date_M beginning with that month.
    q.addLine(QStringLiteral("Where Date_M like :tDate "));
    q.addLine(ascending ? QStringLiteral("Order By Date_M Asc")
                        : QStringLiteral("Order By Date_M Desc"));
    q.setText(QStringLiteral("tDate"), monthPattern);

    // The columns in the order the statement selects them.
    enum Column { Id, Date, Kind, Group, Item, Gubun, Won, Tong, Card, Hal, Content };
    std::vector<LedgerEntry> entries;
    // Each row reads its cells by position, so the Column enum must keep the order of the Select
    // list.
    q.each([&](const Query::Row& r) {
        LedgerEntry e;
        e.id = r.text(Id);
        e.date = r.text(Date);
        e.kind = r.integer(Kind);
        e.group = r.text(Group);
        e.item = r.text(Item);
        e.gubun = r.integer(Gubun);
        e.won = r.text(Won);
        e.tong = r.text(Tong);
        e.card = r.text(Card);
        e.hal = r.text(Hal);
        e.content = r.text(Content);
        entries.push_back(std::move(e));
    });
    q.close();
    return entries;
}

MonthLedger::Overall MonthLedger::overall()
{
    const LedgerTotals totals = LedgerTotals::read(m_dm.qrMain);
    // The count and cash figure come from the kept totals, not from the loaded month.
    return {totals.entries, totals.cash()};
}

QString LedgerEntry::kindCode() const
{
    // Any code other than 0 or 1 becomes "2".
    return kind == 0 ? QStringLiteral("0") : kind == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

QStringList MonthLedger::rowCells(const LedgerEntry& entry, bool showWeekday)
{
    QStringList cells;
    // Eleven cells: the six shown columns, then the five slots at indexes 6–10.
    cells.reserve(VisibleColumns + HiddenSlots);
    for (int c = 0; c < VisibleColumns + HiddenSlots; ++c)
        cells << cellText(entry, c, showWeekday);
    return cells;
}

QString MonthLedger::cellText(const LedgerEntry& entry, int col, bool showWeekday)
{
    switch (col) {
    case 0:
        // ParseDate runs only when weekdays are shown, so a bad date only fails in that mode.
        return showWeekday ? entry.date + WeekdaySuffix(ParseDate(entry.date)) : entry.date;
    case 1:
        return entry.group;
    case 2:
        return entry.item;
    case 3:
        return EntryTypes::label(entry.gubun);
    case 4:
        // SignedAmount receives the kind code along with the parsed amount.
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
    // A column outside 0–10 gives an empty text.
    default:
        return {};
    }
}
