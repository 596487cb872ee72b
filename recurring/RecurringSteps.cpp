/*
 * Builds the undo step for one batch of entered recurring occurrences by wrapping the ledger rows'
 * own step from EntrySteps::postedBatch and pairing it with two sets of done-through marks. Undo
 * and redo both go through swap, which replays the rows' step and then writes the matching marks.
 */
#include "recurring/RecurringSteps.h"

#include "ledger/EntrySteps.h"
#include "recurring/RecurringStore.h"
#include "store/TdmData.h"

namespace {

class EnteredBatch final : public UndoStep {
public:
    EnteredBatch(TdmData& dm, QList<LedgerRow> rows, RecurringSteps::Marks before,
                 RecurringSteps::Marks after)
        : m_dm(dm),
          m_rows(EntrySteps::postedBatch(dm, QStringLiteral("정기 항목"), std::move(rows))),
          m_before(std::move(before)), m_after(std::move(after))
    {
    }

    // Undo writes the before marks and redo the after marks, both through the same member-pointer
    // path in swap.
    Refusal undo() override { return swap(&UndoStep::undo, m_before); }
    Refusal redo() override { return swap(&UndoStep::redo, m_after); }
    QString text() const override { return m_rows->text(); }

private:
    // The rows' own step runs as a savepoint inside this transaction, so rows and marks move
    // together or not at all.
    Refusal swap(Refusal (UndoStep::*move)(), const RecurringSteps::Marks& marks)
    {
        Transaction transaction(m_dm.cnData);
        // A refusal from the rows' step returns before any mark is written or the transaction
        // committed.
        if (Refusal refusal = (m_rows.get()->*move)())
            return refusal;
        RecurringStore store(m_dm);
        for (const auto& [id, date] : marks)
            store.setDoneThrough(id, date);
        transaction.commit();
        return {};
    }

    TdmData& m_dm;
    std::unique_ptr<UndoStep> m_rows;
    RecurringSteps::Marks m_before;
    RecurringSteps::Marks m_after;
};

} // namespace

namespace RecurringSteps {

std::unique_ptr<UndoStep> entered(TdmData& dm, QList<LedgerRow> rows, Marks before, Marks after)
{
    return std::make_unique<EnteredBatch>(dm, std::move(rows), std::move(before), std::move(after));
}

} // namespace RecurringSteps
