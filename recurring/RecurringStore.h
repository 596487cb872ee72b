#pragma once

#include "ledger/EntryPosting.h"
#include "recurring/Schedule.h"

#include <optional>
#include <QDate>
#include <QString>
#include <vector>

class TdmData;

// One recurring entry: what every occurrence posts, when it falls due, whether it is entered
// by itself or after a question, and how far it has been dealt with.
struct RecurringEntry {
    qint64 id = 0;
    int type = -1; // EntryTypes code
    QString group; // categories of the types that carry them
    QString item;
    QString account;   // bank account; the source of a transfer
    QString toAccount; // the target of a transfer
    QString card;
    int instalmentMonths = 1; // card expense: 1..36
    QString amount;           // as a money field shows it ("12,345.50")
    QString content;
    Schedule schedule;
    bool ask = false;  // entered only when the user ticks it
    QDate doneThrough; // the latest occurrence entered or skipped; invalid: none yet

    // What the occurrence of date posts.
    EntryInput input(const QDate& date) const;

    // The names a type uses: only these are kept, and the window offers only these.
    static bool usesAccount(int type);
    static bool usesCard(int type);
    static bool carriesCategory(int type);
};

// The recurring entries of the ledger (Recurring_Table): listed, added, changed and deleted,
// each in one transaction.
class RecurringStore {
public:
    explicit RecurringStore(TdmData& dm) : m_dm(dm) {}

    // The first thing wrong with the entry, in the order the window shows its fields, with the
    // ledger's own messages for the entry part; empty when it may be kept.
    static Refusal check(const RecurringEntry& entry);

    std::vector<RecurringEntry> entries(); // in the order they were added
    std::optional<RecurringEntry> entry(qint64 id);

    // Keeps a new entry (its id is set) or the changes to one (what was done of it stays).
    Refusal add(RecurringEntry& entry);
    Refusal change(const RecurringEntry& entry);
    void remove(qint64 id);

    // Inside the caller's transaction: the latest occurrence dealt with.
    void setDoneThrough(qint64 id, const QDate& date);

private:
    void bind(Query& q, const RecurringEntry& entry);

    TdmData& m_dm;
};

// The accounts, cards and categories of the ledger, read once, for telling which recurring
// entries name one that is no longer there. Names are compared exactly, letter case included.
class RecurringNames {
public:
    explicit RecurringNames(TdmData& dm);
    // Why the entry cannot be entered ("'국민 은행' 통장을 찾을 수 없습니다"); empty when it can.
    QString missing(const RecurringEntry& entry) const;

private:
    QStringList m_accounts;
    QStringList m_cards;
    QStringList m_categories; // "major\nminor"
};
