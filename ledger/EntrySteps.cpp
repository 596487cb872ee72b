#include "ledger/EntrySteps.h"

#include "ledger/EntryTrash.h"
#include "store/TdmData.h"

#include <optional>

namespace {

// The ledger holds either `in` (the action done) or `out` (taken back): undo swaps the first
// for the second, redo the second for the first. Either may be absent (a posting has no row
// before it). The trash follows for deletes: a row taken out by the action is kept there.
class RowSwap final : public UndoStep {
public:
    // Which row the trash holds while it is out of the ledger.
    enum class Trash { Untouched, KeepsOut, KeepsIn };

    RowSwap(TdmData& dm, QString text, std::optional<LedgerRow> out, std::optional<LedgerRow> in,
            Trash trash)
        : m_dm(dm), m_text(std::move(text)), m_out(std::move(out)), m_in(std::move(in)),
          m_trash(trash)
    {
    }

    Refusal undo() override
    {
        return swap(m_in, m_out, m_trash == Trash::KeepsIn, m_trash == Trash::KeepsOut);
    }
    Refusal redo() override
    {
        return swap(m_out, m_in, m_trash == Trash::KeepsOut, m_trash == Trash::KeepsIn);
    }
    QString text() const override { return m_text; }

private:
    // Takes `from` out of the ledger and puts `to` back, in one transaction. The row taken out
    // is read as it stands now, so what comes back later is exactly what was there.
    Refusal swap(std::optional<LedgerRow>& from, const std::optional<LedgerRow>& to,
                 bool trashTaken, bool untrashPut)
    {
        try {
            Transaction transaction(m_dm.cnData);
            EntryPosting posting(m_dm);
            EntryTrash trash(m_dm);
            std::optional<LedgerRow> taken;
            if (from) {
                taken = posting.takeOut(from->id);
                if (trashTaken)
                    trash.keep(*taken);
            }
            if (to) {
                posting.putBack(*to);
                if (untrashPut)
                    trash.forget(to->id);
            }
            transaction.commit();
            if (taken)
                from = taken;
            return {};
        } catch (const Refusal& refusal) {
            return refusal;
        }
    }

    TdmData& m_dm;
    QString m_text;
    std::optional<LedgerRow> m_out;
    std::optional<LedgerRow> m_in;
    Trash m_trash;
};

} // namespace

namespace EntrySteps {

std::unique_ptr<UndoStep> posted(TdmData& dm, const LedgerRow& row)
{
    return std::make_unique<RowSwap>(dm, QStringLiteral("입력"), std::nullopt, row,
                                     RowSwap::Trash::Untouched);
}

std::unique_ptr<UndoStep> edited(TdmData& dm, const LedgerRow& before, const LedgerRow& after)
{
    return std::make_unique<RowSwap>(dm, QStringLiteral("수정"), before, after,
                                     RowSwap::Trash::Untouched);
}

std::unique_ptr<UndoStep> deleted(TdmData& dm, const LedgerRow& row)
{
    return std::make_unique<RowSwap>(dm, QStringLiteral("삭제"), row, std::nullopt,
                                     RowSwap::Trash::KeepsOut);
}

std::unique_ptr<UndoStep> restored(TdmData& dm, const LedgerRow& row)
{
    return std::make_unique<RowSwap>(dm, QStringLiteral("복원"), std::nullopt, row,
                                     RowSwap::Trash::KeepsIn);
}

} // namespace EntrySteps
