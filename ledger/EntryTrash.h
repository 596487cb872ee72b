#pragma once

#include "ledger/EntryPosting.h"

#include <QDate>
#include <QString>
#include <vector>

class TdmData;

// A deleted entry as the trash keeps it.
struct TrashedEntry {
    qint64 trashId = 0;
    LedgerRow row;     // the entry as it was stored, its own Id included
    QString deletedAt; // YYYY-MM-DD HH:MM:SS
};

// Deleted entries kept in Trash_Table: listed, put back into the ledger with their balance
// effect, or removed for good. Each action runs in one transaction.
class EntryTrash {
public:
    static constexpr int KeepDays = 30;

    explicit EntryTrash(TdmData& dm) : m_dm(dm) {}

    // Inside the caller's transaction: keeps row as deleted now (by Today's date).
    void keep(const LedgerRow& row);
    // Inside the caller's transaction: forgets the latest kept copy of entry entryId, if any.
    void forget(qint64 entryId);

    std::vector<TrashedEntry> entries(); // newest first
    int count();

    // Posts the kept entry again with its balance effect (under its own Id while that is free)
    // and takes it out of the trash. Refused, writing nothing, when its account, card or
    // category is gone. The row as posted comes back in posted.
    Refusal restore(qint64 trashId, LedgerRow* posted = nullptr);
    // Removes every kept entry for good; returns how many.
    int empty();
    // Removes the entries deleted more than KeepDays days before today; returns how many.
    int sweep(const QDate& today);

private:
    TdmData& m_dm;
};
