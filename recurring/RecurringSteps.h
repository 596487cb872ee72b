#pragma once

#include "ledger/EntryPosting.h"
#include "store/UndoStep.h"

#include <map>
#include <memory>
#include <QDate>
#include <QList>

class TdmData;

// The undo step of one batch of due recurring entries: the rows posted and the marks of what
// was entered or skipped, before and after. Undo takes the rows out and puts the marks back in
// one transaction, so the occurrences fall due again; redo does both again.
namespace RecurringSteps {

using Marks = std::map<qint64, QDate>; // recurring entry Id -> latest occurrence dealt with

std::unique_ptr<UndoStep> entered(TdmData& dm, QList<LedgerRow> rows, Marks before, Marks after);

} // namespace RecurringSteps
