#pragma once

#include "ledger/EntryPosting.h"
#include "store/UndoStep.h"

#include <QList>

#include <memory>

class TdmData;

// Undo steps of the entry panel's actions. Each undo and redo runs in one transaction through
// EntryPosting's takeOut and putBack, so every balance moves by the posting rules; a row always
// comes back under its own Id.
namespace EntrySteps {

// A posting that made row: undo takes it out, redo puts it back.
std::unique_ptr<UndoStep> posted(TdmData& dm, const LedgerRow& row);
// An edit that replaced before by after.
std::unique_ptr<UndoStep> edited(TdmData& dm, const LedgerRow& before, const LedgerRow& after);
// A delete that took row out into the trash: undo puts it back and out of the trash.
std::unique_ptr<UndoStep> deleted(TdmData& dm, const LedgerRow& row);
// A batch of postings made in one transaction (an import, the due recurring entries), undone
// and redone whole: text names the batch for the menu.
std::unique_ptr<UndoStep> postedBatch(TdmData& dm, const QString& text, QList<LedgerRow> rows);
// A restore from the trash that posted row again: undo takes it out into the trash again.
std::unique_ptr<UndoStep> restored(TdmData& dm, const LedgerRow& row);

} // namespace EntrySteps
