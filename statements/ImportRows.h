#pragma once

#include "statements/CategoryGuess.h"
#include "statements/StatementSheet.h"

#include <QList>
#include <QString>

class TdmData;

// Where the money of a statement moved: a card, a bank account (by name) or the cash purse.
struct ImportTarget {
    enum class Kind { Card, Account, Cash };
    Kind kind = Kind::Cash;
    QString name; // card or account name, exactly as stored; empty for cash
};

enum class LineState {
    New,            // not in the ledger: ticked for posting
    AlreadyEntered, // the ledger or an earlier line of the file has it
    Excluded,       // a refund, a cancelled payment or money in on a card
    Unreadable,     // the line's date or amount cannot be read
};

// One statement line as the preview shows it and the import posts it.
struct ImportRow {
    StatementLine line;
    LineState state = LineState::New;
    QString reason; // why excluded, unreadable or already entered
    int type = -1;  // entry type it posts as; -1 when it cannot be posted at all
    CategoryPair category;
    bool ticked = false;

    bool income() const;
    bool canTick() const { return type >= 0; }
    qint64 postedCents() const { return line.cents < 0 ? -line.cents : line.cents; }
};

namespace ImportRows {

// The preview of lines for the target: states by the ledger (entries of the same date, amount,
// entry type and card or account with similar content, PlaceNames::similar) and by the lines
// before each in the file; categories guessed from the history. Only new lines are ticked.
QList<ImportRow> check(TdmData& dm, const ImportTarget& target, const QList<StatementLine>& lines,
                       const CategoryGuess& guess);

// The history span the guesses read, ending with the newest line.
QDate historySince(const QList<StatementLine>& lines);

QString stateText(LineState state);

// The spreadsheet row number a line is shown under ("3번째 줄").
int lineNumber(const ImportRow& row);

// Ticked rows that have no category yet.
QList<int> missingCategory(const QList<ImportRow>& rows);
// The message that names them; empty when every ticked row has a category.
QString missingCategoryMessage(const QList<ImportRow>& rows);

} // namespace ImportRows
