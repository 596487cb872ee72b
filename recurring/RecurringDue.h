#pragma once

#include "recurring/RecurringStore.h"
#include "store/UndoStep.h"

#include <memory>
#include <QDate>
#include <QList>
#include <QStringList>
#include <vector>

class TdmData;

// One occurrence of a recurring entry that has fallen due and was neither entered nor skipped.
struct DueOccurrence {
    RecurringEntry entry;
    QDate date;      // the day it falls due
    QString problem; // why it cannot be entered (a name gone); empty when it can
};

// What to do with one due occurrence: enter it (on a date and with an amount the user may have
// changed) or skip it for good.
struct DueChoice {
    enum class Action { Enter, Skip };

    qint64 recurringId = 0;
    QDate due;
    Action action = Action::Enter;
    QDate date;     // entered on; the due date when invalid
    QString amount; // entered with; the entry's amount when empty

    static DueChoice enter(const DueOccurrence& occurrence);
    static DueChoice skip(const DueOccurrence& occurrence);
};

// How a batch of choices ended. Nothing was written when it threw; otherwise every occurrence
// either went in with its mark or is listed in notEntered with the reason.
struct DueOutcome {
    QList<LedgerRow> posted;
    QStringList enteredLines; // "2007-03-25 월세 500,000" for every occurrence posted
    QStringList notEntered;   // "2007-03-25 월세: <reason>"
    int skipped = 0;
    std::unique_ptr<UndoStep> step; // the batch as one undo step; none when nothing was posted

    bool changed() const { return !posted.isEmpty() || skipped > 0; }
};

// Gathers the occurrences due up to a day and enters or skips them. Each occurrence's posting
// goes through the ledger's posting rules and its mark (the latest occurrence dealt with) is
// written in the same transaction as the posting, so none is entered twice or lost.
class RecurringDue {
public:
    explicit RecurringDue(TdmData& dm) : m_dm(dm) {}

    // Every occurrence due on or before today not yet dealt with, oldest first (entries of one
    // day in the order they were added).
    std::vector<DueOccurrence> gather(const QDate& today);

    // The choices in one transaction. An occurrence whose account, card or category is gone,
    // or that the posting rules refuse, is listed with the reason and the later ones of its
    // entry wait with it; the rest go on. An occurrence already dealt with is passed over.
    DueOutcome apply(std::vector<DueChoice> choices);

    // Enters every due occurrence of the entries that go in without a question.
    DueOutcome enterAutomatic(const QDate& today);
    // The same for occurrences already gathered, for a caller that also looks at the others.
    DueOutcome enterAutomatic(const std::vector<DueOccurrence>& due);

private:
    TdmData& m_dm;
};
