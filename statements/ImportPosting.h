#pragma once

#include "ledger/EntryPosting.h"
#include "statements/ImportRows.h"

#include <QList>
#include <QString>

class TdmData;

// How posting an import ended: the rows written (for the undo step) and the message to show.
struct ImportOutcome {
    bool done = false;
    QString message;       // the summary when done, else why nothing was written
    QList<LedgerRow> rows; // as stored, in posting order
};

namespace ImportPosting {

// The entry a row posts as: the statement's content as its remark (cut to the remark's length
// by the posting), a card's instalment months.
EntryInput input(const ImportTarget& target, const ImportRow& row);

// Posts every ticked row in one transaction through the posting rules: all of them, or none
// when one is refused or the store fails.
ImportOutcome post(TdmData& dm, const ImportTarget& target, const QList<ImportRow>& rows);

// "12건을 입력했습니다. 이미 입력된 3건과 제외된 1건은 입력하지 않았습니다."
QString summary(const QList<ImportRow>& rows);

} // namespace ImportPosting
