/*
 * Catches up on the recurring entries due by today inside one guarded block. A single gathering of
 * due occurrences feeds both the automatic posting and the later test for occurrences that ask.
 * The posting's undo step goes onto the main window's history. The change signals are sent only
 * when something was posted. One notice sums up what went in and what did not, and the window for
 * the asking occurrences opens last.
 */
#include "frame/RecurringCatchUp.h"

#include "frame/OpenOnDemand.h"
#include "ledger/TfmMain.h"
#include "recurring/RecurringDue.h"
#include "recurring/TfmRecurringDue.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/UndoHistory.h"

#include <algorithm>

namespace {

// A box of a few months' worth of lines would not fit the screen.
constexpr int ShownLines = 15;

// Caps the list at ShownLines lines and adds a count of the rest. For example, 20 lines show the
// first 15, then '... 외 5건'. The lines are joined with CR LF.
QString listed(const QStringList& lines)
{
    QStringList shown = lines.mid(0, ShownLines);
    if (lines.size() > ShownLines)
        shown.append(QStringLiteral("... 외 %1건").arg(lines.size() - ShownLines));
    return shown.join(QStringLiteral("\r\n"));
}

// Gives up to two paragraphs, posted first and then not entered, separated by a blank line. When
// both lists are empty it returns empty text, and the caller then shows no notice.
QString noticeText(const DueOutcome& outcome)
{
    QStringList parts;
    if (!outcome.posted.isEmpty())
        parts << QStringLiteral("정기 항목 %1건을 입력했습니다.").arg(outcome.posted.size())
              << listed(outcome.enteredLines);
    if (!outcome.notEntered.isEmpty())
        parts << QStringLiteral("입력하지 못한 정기 항목이 있습니다.")
              << listed(outcome.notEntered);
    return parts.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

void CatchUpRecurring(TfmMain& main, const QDate& today)
{
    TdmData& dm = main.dm();
    guarded(&main, QStringLiteral("정기 항목을 입력하지 못했습니다."), [&] {
        RecurringDue recurring(dm);
        // Entering the automatic ones leaves those that ask as they were: one gathering does.
        const std::vector<DueOccurrence> due = recurring.gather(today);
        DueOutcome outcome = recurring.enterAutomatic(due);
        // A step is pushed only when the posting produced one; it is moved out of the outcome into
        // the history.
        if (outcome.step)
            main.undoHistory().push(std::move(outcome.step));
        if (!outcome.posted.isEmpty()) {
            emit dm.changes.entriesChanged();
            emit dm.changes.accountsChanged();
        }
        if (const QString text = noticeText(outcome); !text.isEmpty())
            Dialogs::notice(&main, text);
        // The test runs on the same gathered list, so occurrences that ask are still found after
        // the automatic ones went in.
        if (std::any_of(due.begin(), due.end(), [](const DueOccurrence& o) { return o.entry.ask; }))
            OpenOnDemand<TfmRecurringDue>(main, QStringLiteral("fmRecurringDue"));
    });
}
