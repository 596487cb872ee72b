#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TdmData;

// One entry of Main_Table as stored; every value as text except the two codes.
struct LedgerEntry {
    QString id;
    QString date;
    QString group;
    QString item;
    QString tong;
    QString card;
    QString hal;
    QString content;
    QString won; // the stored amount
    qint64 kind = 0;
    qint64 gubun = 0;

    // The kind as the list's hidden slot holds it: "0", "1", or "2" for any other code.
    QString kindCode() const;
};

// Income and spending of a month, summed the way the totals show them.
struct MonthTotals {
    double income = 0;
    double spending = 0;
    // Raises ParseError for a stored amount that is not one.
    void add(const LedgerEntry& entry);
    double difference() const;
};

// The month's entries for the ledger list, and the counts the status bar and the cash row
// show. The list's rows carry six shown columns and five hidden slots.
class MonthLedger {
public:
    static constexpr int VisibleColumns = 6;
    static constexpr int HiddenSlots = 5;
    enum Slot { KindSlot = 6, IdSlot = 7, TongSlot = 8, CardSlot = 9, HalSlot = 10 };

    explicit MonthLedger(TdmData& dm) : m_dm(dm) {}

    // The entries whose date matches the month pattern ("2007-02%"), by date.
    std::vector<LedgerEntry> load(const QString& monthPattern, bool ascending);

    // All entries of every month: their number and the cash they add up to (cash income less
    // cash entries of the expense kind), read from the kept totals (LedgerTotals), so the cost
    // does not grow with the ledger.
    struct Overall {
        qint64 entries = 0;
        double cash = 0;
    };
    Overall overall();

    // The cells of one list row, shown columns then slots. Raises ParseError for a stored
    // amount that is not one, and for a date that is not one when weekdays are shown.
    static QStringList rowCells(const LedgerEntry& entry, bool showWeekday);
    // One cell of rowCells.
    static QString cellText(const LedgerEntry& entry, int col, bool showWeekday);

private:
    TdmData& m_dm;
};
