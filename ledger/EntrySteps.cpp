#include "ledger/EntrySteps.h"

#include "ledger/EntryTrash.h"
#include "store/TdmData.h"

#include <optional>

namespace {

// Runs change in one transaction: either all of it is written, or on a refusal nothing is and
// the refusal is returned.
template <class Change> Refusal inOneTransaction(TdmData& dm, Change&& change)
{
    try {
        Transaction transaction(dm.cnData);
        change();
        transaction.commit();
        return {};
    } catch (const Refusal& refusal) {
        return refusal;
    }
}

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
        std::optional<LedgerRow> taken;
        const Refusal refusal = inOneTransaction(m_dm, [&] {
            EntryPosting posting(m_dm);
            EntryTrash trash(m_dm);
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
        });
        if (!refusal && taken)
            from = taken;
        return refusal;
    }

    TdmData& m_dm;
    QString m_text;
    std::optional<LedgerRow> m_out;
    std::optional<LedgerRow> m_in;
    Trash m_trash;
};

// Rows posted together: undo takes every one out, redo puts every one back under its own Id,
// each in one transaction. Rows are taken out newest first, the reverse of their posting.
class BatchPosted final : public UndoStep {
public:
    BatchPosted(TdmData& dm, QString text, QList<LedgerRow> rows)
        : m_dm(dm), m_text(std::move(text)), m_rows(std::move(rows))
    {
    }

    Refusal undo() override
    {
        QList<LedgerRow> taken;
        const Refusal refusal = inOneTransaction(m_dm, [&] {
            EntryPosting posting(m_dm);
            for (auto row = m_rows.crbegin(); row != m_rows.crend(); ++row)
                taken.prepend(posting.takeOut(row->id));
        });
        if (!refusal)
            m_rows = taken;
        return refusal;
    }
    Refusal redo() override
    {
        return inOneTransaction(m_dm, [&] {
            EntryPosting posting(m_dm);
            for (const LedgerRow& row : std::as_const(m_rows))
                posting.putBack(row);
        });
    }
    QString text() const override { return m_text; }

private:
    TdmData& m_dm;
    QString m_text;
    QList<LedgerRow> m_rows;
};

} // namespace

namespace EntrySteps {

std::unique_ptr<UndoStep> postedBatch(TdmData& dm, const QString& text, QList<LedgerRow> rows)
{
    return std::make_unique<BatchPosted>(dm, text, std::move(rows));
}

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
