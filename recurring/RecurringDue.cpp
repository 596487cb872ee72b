/*
 * Finds the occurrences of recurring entries that have fallen due, and enters or skips them.
 * gather asks each stored entry's schedule for the open dates from its doneThrough up to today,
 * then sorts the results by date. apply works through the choices in due-date-then-Id order inside
 * one outer transaction. It keeps a copy of each entry whose mark advances as its occurrences are
 * handled, and posts each occurrence in a nested transaction together with its new mark. The marks
 * before and after the batch become one undo step when anything was posted.
 */
#include "recurring/RecurringDue.h"

#include "recurring/RecurringSteps.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

#include <algorithm>
#include <map>

namespace {

// How an occurrence is named in notices: its date and content (or categories).
QString occurrenceName(const RecurringEntry& entry, const QDate& date)
{
    // The name is the content; when there is none, the item; when the item is also empty, the
    // group.
    QString name = entry.content;
    if (name.isEmpty())
        name = entry.item.isEmpty() ? entry.group : entry.item;
    return DateText(date) + u' ' + name;
}

QString reasonLine(const RecurringEntry& entry, const QDate& date, const QString& reason)
{
    return occurrenceName(entry, date) + QStringLiteral(": ") + reason;
}

} // namespace

DueChoice DueChoice::enter(const DueOccurrence& o)
{
    return {o.entry.id, o.date, Action::Enter, o.date, o.entry.amount};
}

DueChoice DueChoice::skip(const DueOccurrence& o)
{
    return {o.entry.id, o.date, Action::Skip, {}, {}};
}

std::vector<DueOccurrence> RecurringDue::gather(const QDate& today)
{
    const RecurringNames names(m_dm);
    std::vector<DueOccurrence> due;
    for (RecurringEntry& entry : RecurringStore(m_dm).entries()) {
        // An entry with nothing open adds nothing; each open date becomes its own occurrence, all
        // carrying the entry's missing-name problem.
        const QList<QDate> dates = entry.schedule.occurrences(entry.doneThrough, today);
        if (dates.isEmpty())
            continue;
        const QString problem = names.missing(entry);
        for (const QDate& date : dates)
            due.push_back({entry, date, problem});
    }
    // Entries come by Id, so a stable sort keeps the entries of one day in that order.
    std::stable_sort(due.begin(), due.end(), [](const DueOccurrence& a, const DueOccurrence& b) {
        return a.date < b.date;
    });
    return due;
}

DueOutcome RecurringDue::apply(std::vector<DueChoice> choices)
{
    // Oldest first, so each entry's occurrences are met in schedule order; on the same day,
    // ordered by Id.
    std::stable_sort(choices.begin(), choices.end(), [](const DueChoice& a, const DueChoice& b) {
        return a.due < b.due || (a.due == b.due && a.recurringId < b.recurringId);
    });
    DueOutcome outcome;
    RecurringSteps::Marks before;
    RecurringSteps::Marks after;
    std::map<qint64, RecurringEntry> entries;
    // Entries with an occurrence left behind, and why: their later occurrences wait too.
    std::map<qint64, QString> waiting;

    Transaction transaction(m_dm.cnData);
    RecurringStore store(m_dm);
    const RecurringNames names(m_dm);
    EntryPosting posting(m_dm);
    for (const DueChoice& choice : choices) {
        auto found = entries.find(choice.recurringId);
        if (found == entries.end()) {
            std::optional<RecurringEntry> stored = store.entry(choice.recurringId);
            if (!stored)
                continue; // deleted since it was listed
            found = entries.emplace(choice.recurringId, std::move(*stored)).first;
            // Records the mark as first read, so the undo step can restore it even after several
            // occurrences in this batch have moved it.
            before[choice.recurringId] = found->second.doneThrough;
        }
        RecurringEntry& entry = found->second;
        const QList<QDate> open = entry.schedule.occurrences(entry.doneThrough, choice.due);
        // A choice counts only when its due date is the last open date of the entry as it stands
        // now in this batch.
        if (open.isEmpty() || open.last() != choice.due)
            continue; // dealt with already, or not an occurrence of the entry as it stands
        const auto leaveBehind = [&](const QString& reason) {
            outcome.notEntered.append(reasonLine(entry, choice.due, reason));
            waiting.emplace(entry.id, reason);
        };
        // Once an entry has left one occurrence behind, every later choice for that entry is
        // listed with the same reason, so its mark never moves past an occurrence that was not
        // dealt with.
        if (const auto left = waiting.find(entry.id); left != waiting.end()) {
            leaveBehind(left->second);
            continue;
        }
        // Two or more open dates mean an earlier occurrence of this entry was neither entered nor
        // skipped in this batch, so this one waits and names the earliest open date.
        if (open.size() > 1) {
            leaveBehind(QStringLiteral("앞선 날짜(%1)의 정기 항목을 먼저 입력하거나 건너뛰어 "
                                       "주십시오")
                            .arg(DateText(open.first())));
            continue;
        }
        // A skip moves the mark without posting, and it works even when names are missing.
        if (choice.action == DueChoice::Action::Skip) {
            store.setDoneThrough(entry.id, choice.due);
            entry.doneThrough = choice.due;
            after[entry.id] = choice.due;
            ++outcome.skipped;
            continue;
        }
        if (const QString missing = names.missing(entry); !missing.isEmpty()) {
            leaveBehind(missing);
            continue;
        }
        // The user's date and amount override the due date and the entry's amount when they were
        // given.
        EntryInput input = entry.input(choice.date.isValid() ? choice.date : choice.due);
        if (!choice.amount.isEmpty())
            input.amount = choice.amount;
        // A Refusal from postWithin, setDoneThrough or storedRow leaves the inner transaction
        // uncommitted and the entry waiting; any other exception leaves the loop with the outer
        // transaction uncommitted.
        try {
            Transaction one(m_dm.cnData);
            const qint64 id = posting.postWithin(input);
            store.setDoneThrough(entry.id, choice.due);
            const std::optional<LedgerRow> row = posting.storedRow(id);
            one.commit();
            outcome.posted.append(*row);
            outcome.enteredLines.append(occurrenceName(entry, choice.due) + u' ' +
                                        FormatMoney(row->won));
            // The in-memory mark moves only after the commit, so a refused posting leaves later
            // choices for this entry checked against the old mark.
            entry.doneThrough = choice.due;
            after[entry.id] = choice.due;
        } catch (const Refusal& refusal) {
            leaveBehind(refusal.message);
        }
    }
    transaction.commit();

    if (!outcome.posted.isEmpty()) {
        RecurringSteps::Marks undone;
        // For each entry handled in the batch, undone holds its mark before the batch and after
        // holds its last handled due date.
        for (const auto& [id, date] : after)
            undone[id] = before[id];
        outcome.step = RecurringSteps::entered(m_dm, outcome.posted, undone, after);
    }
    return outcome;
}

DueOutcome RecurringDue::enterAutomatic(const QDate& today)
{
    return enterAutomatic(gather(today));
}

DueOutcome RecurringDue::enterAutomatic(const std::vector<DueOccurrence>& due)
{
    std::vector<DueChoice> choices;
    for (const DueOccurrence& occurrence : due)
        if (!occurrence.entry.ask)
            choices.push_back(DueChoice::enter(occurrence));
    return apply(std::move(choices));
}
