#pragma once

#include "store/EntryTypes.h"
#include "store/Refusal.h"
#include "store/TransferPair.h"

#include <optional>
#include <QString>

class Query;
class TdmData;

// What the entry panel holds for one entry, as plain values. The window picks the amount and
// remark of the panel the type uses.
struct EntryInput {
    QString date;             // YYYY-MM-DD
    int type = -1;            // EntryTypes code (position in the type list); else none
    QString group;            // major category
    QString item;             // minor category
    QString amount;           // the type's money field as shown ("12,345.50")
    QString remark;           // the type's remark field
    QString account;          // bank account of types 2-5
    QString fromAccount;      // transfer source
    QString toAccount;        // transfer target
    QString card;             // card of types 7 and 8
    int instalmentMonths = 1; // card expense: 1..36
    QString pickedKind;       // "수입", "지출", "제외" or empty
};

// One Main_Table row as stored, every column: what an undo step or the trash keeps of an entry
// so that it can be put back exactly.
struct LedgerRow {
    qint64 id = 0;
    QString date;
    int kind = 0;
    QString group;
    QString item;
    int type = -1;
    double won = 0;
    QString tong;
    QString card;
    QString hal;
    QString settle;
    QString content;

    bool operator==(const LedgerRow&) const = default;

    // The columns after Id, as the ledger and the trash both list them, and their parameters.
    static const QString columns;    // "Date_M, Kind, ..., Content"
    static const QString parameters; // ":tDate, :tKind, ..., :tContent"
    void bindColumns(Query& q) const;
    // The row q is on; its Id is read from idColumn ("Id" in the ledger, "Entry_Id" in the trash).
    static LedgerRow read(const Query& q, const QString& idColumn);
};

// How one posting, edit or delete ended.
struct EntryOutcome {
    bool done = false; // written and committed
    Refusal refusal;   // why it was refused; empty when done or nothing to do
    qint64 newId = 0;  // Id of the row a posting or an edit inserted
    LedgerRow removed; // the row an edit or a delete took out, when done
};

// Posting, editing and deleting ledger entries with their effect on the cash, account and card
// balances. Each action runs in one transaction: on a refusal or an error nothing is written.
class EntryPosting {
public:
    static constexpr int RemarkMaxBytes = 40;

    explicit EntryPosting(TdmData& dm) : m_dm(dm) {}

    static bool isEntryType(int type) { return type >= 0 && type <= 8; }

    // The first failing input check of the type, in the order the user meets them; empty when
    // the input may be posted (or the type is none at all).
    static Refusal check(const EntryInput& input);

    // Notice shown after a posting of the type.
    static QString noticeText(int type);

    // The delete confirmation for a listed entry: its cells as the list shows them.
    static QString deleteQuestion(const QString& date, const QString& group, const QString& item,
                                  const QString& typeLabel, const QString& amount);

    // Refusal for deleting or editing a card expense that has payment records.
    static QString paymentsExistMessage();

    // Inserts the entry and moves its balances. Nothing happens for a type outside 0..8.
    EntryOutcome post(const EntryInput& input);
    // post() inside the caller's transaction, for postings made as one batch (an import, the
    // due recurring entries): throws the Refusal instead of returning it, so the caller writes
    // the whole batch or none of it. Returns the new row's Id.
    qint64 postWithin(const EntryInput& input);

    // Replaces the entry id by the input: removes it, reverses its balance effect, posts anew.
    EntryOutcome edit(const QString& id, const EntryInput& input);

    // Removes the entry id and reverses its balance effect; the row is kept in the trash.
    EntryOutcome remove(const QString& id);

    // The refusal a delete of id meets before it is confirmed (payments on a card expense).
    Refusal deleteRefusal(const QString& id);

    // The stored amount of entry id, cents included; empty when there is no such entry.
    std::optional<double> storedAmount(const QString& id);

    // The whole stored row id; empty when there is no such entry.
    std::optional<LedgerRow> storedRow(qint64 id);

    // Inside the caller's transaction, for taking actions back: takeOut removes the stored row
    // id with its balance reversal and returns it as it was; putBack inserts row (under its own
    // Id, or a new one when keepId is false) with its balance effect, the exact opposite of
    // takeOut. Both throw Refusal and write nothing of their own when they cannot: a missing
    // row, payments on a card expense, a taken Id, or an account, card or category that no
    // longer exists under the row's name.
    LedgerRow takeOut(qint64 id);
    qint64 putBack(const LedgerRow& row, bool keepId = true);

private:
    bool readEntry(const QString& id, LedgerRow& entry);
    bool hasPayments(const QString& id);
    qint64 apply(const EntryInput& input);
    // The balance effect of a stored row: direction 1 posts it, -1 reverses it.
    void moveBalances(const LedgerRow& entry, int direction);
    void reverse(const LedgerRow& entry) { moveBalances(entry, -1); }
    Refusal missingName(const LedgerRow& row);
    bool cardExists(const QString& name);
    bool categoryExists(const QString& group, const QString& item);
    qint64 insertEntry(const EntryInput& input);
    void deleteEntry(const QString& id);
    // Inside the caller's transaction: removes the stored entry id and reverses its balance
    // effect; refuses a missing entry or a card expense with payments. Returns the row removed.
    LedgerRow removeStored(const QString& id);
    void changeCash(double delta);
    void changeAccount(const QString& name, double delta);
    void changeCard(const QString& name, double delta);
    bool accountExists(const QString& name);
    TransferPair::Split readTransfer(const QString& pair);
    QString findAccountId(const QString& name, double* balance);

    TdmData& m_dm;
};
