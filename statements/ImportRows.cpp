/*
 * Builds the import preview, turning each statement line into an ImportRow with a state, a reason,
 * an entry type for the target and a guessed category. check first loads the target's ledger
 * entries over the date range of the lines. It then walks the lines in order, so each line is
 * matched against the ledger and against earlier lines of the same file already taken as new. The
 * helpers give the start of the history for category guesses, state labels, 1-based line numbers
 * and the message for ticked rows that lack a category.
 */
#include "statements/ImportRows.h"

#include "statements/PlaceNames.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"

#include <algorithm>
#include <cmath>
#include <QHash>

namespace {

// Long enough for the places a household visits now and then; the guesses read at most a
// fixed number of the newest entries of the span.
constexpr int HistoryYears = 3;

const QString NoIncomeOnCard = QStringLiteral("카드에는 수입으로 넣을 수 없습니다");

int typeFor(const ImportTarget& target, bool income)
{
    switch (target.kind) {
    case ImportTarget::Kind::Card:
        // A card has no income type; -1 marks a row that cannot be posted.
        return income ? -1 : EntryTypes::CardExpense;
    case ImportTarget::Kind::Account:
        return income ? EntryTypes::BankIncome : EntryTypes::BankExpense;
    case ImportTarget::Kind::Cash:
        return income ? EntryTypes::CashIncome : EntryTypes::CashExpense;
    }
    return -1;
}

QString matchKey(const QString& date, qint64 cents, int type)
{
    // Joins the date text, whole cents and type with '|', so an amount of 12000.50 becomes the
    // cents field 1200050.
    return date + u'|' + QString::number(cents) + u'|' + QString::number(type);
}

// Contents of the target's entries in the lines' period, by date, amount and type.
QHash<QString, QStringList> ledgerContents(TdmData& dm, const ImportTarget& target,
                                           const QList<StatementLine>& lines)
{
    // The range runs from the earliest to the latest valid line date; invalid dates are ignored,
    // and when there are none the map stays empty.
    QDate first, last;
    for (const StatementLine& line : lines) {
        if (!line.date.isValid())
            continue;
        if (!first.isValid() || line.date < first)
            first = line.date;
        if (!last.isValid() || line.date > last)
            last = line.date;
    }
    QHash<QString, QStringList> found;
    if (!first.isValid())
        return found;
    const int spend = typeFor(target, false);
    const int earn = typeFor(target, true);
    // The type is checked here rather than in the Where: given a Gubun condition SQLite
    // prefers the type index and walks every entry of that type in the ledger.
    Query q(dm.cnData);
    q.setSql(QStringLiteral("Select Date_M, Won, Gubun, Tong, Card, Content From Main_Table "
                            "Where Date_M Between :tFrom And :tTo"));
    q.setText(QStringLiteral("tFrom"), DateText(first));
    q.setText(QStringLiteral("tTo"), DateText(last));
    q.each([&](const Query::Row& row) {
        const int type = int(row.integer(2));
        if (type != spend && type != earn)
            return;
        // For cash the name is empty, so it matches only a cash target whose name is empty.
        const QString name = target.kind == ImportTarget::Kind::Card      ? row.text(4)
                             : target.kind == ImportTarget::Kind::Account ? row.text(3)
                                                                          : QString();
        if (name != target.name)
            return;
        // Won is read as a floating number and rounded to cents, so 1234.05 gives 123405 even when
        // the stored value lies just below it.
        const qint64 cents = std::llround(row.number(1) * 100);
        // Several entries may share one key, so their contents are kept in a list and compared by
        // similarity.
        found[matchKey(row.text(0), cents, type)].append(row.text(5));
    });
    return found;
}

bool anySimilar(const QStringList& contents, const QString& content)
{
    return std::any_of(contents.begin(), contents.end(),
                       [&](const QString& c) { return PlaceNames::similar(c, content); });
}

} // namespace

bool ImportRow::income() const
{
    return type == EntryTypes::CashIncome || type == EntryTypes::BankIncome;
}

namespace ImportRows {

QDate historySince(const QList<StatementLine>& lines)
{
    QDate newest;
    for (const StatementLine& line : lines)
        if (line.date.isValid() && (!newest.isValid() || line.date > newest))
            newest = line.date;
    // Three years back from the newest valid line date, or from today when no line has a valid
    // date.
    return (newest.isValid() ? newest : Today()).addYears(-HistoryYears);
}

QList<ImportRow> check(TdmData& dm, const ImportTarget& target, const QList<StatementLine>& lines,
                       const CategoryGuess& guess)
{
    const QHash<QString, QStringList> inLedger = ledgerContents(dm, target, lines);
    QHash<QString, QList<int>> accepted; // key -> rows of this file taken as new
    QList<ImportRow> rows;
    rows.reserve(lines.size());
    for (const StatementLine& line : lines) {
        ImportRow r;
        r.line = line;
        // Negative amounts and cancelled payments are both treated as money back.
        const bool moneyBack = line.cents < 0 || line.cancelled;
        // The order of the checks decides the reason: a problem or bad date first, then a zero
        // amount, then the card instalment range, then money back, then a deposit on a card. Only
        // a line that passes all of them reaches the duplicate test.
        if (!line.problem.isEmpty() || !line.date.isValid()) {
            r.state = LineState::Unreadable;
            r.reason =
                line.problem.isEmpty() ? QStringLiteral("날짜를 읽을 수 없습니다") : line.problem;
        } else if (line.cents == 0) {
            r.state = LineState::Unreadable;
            r.reason = QStringLiteral("금액이 없습니다");
        } else if (target.kind == ImportTarget::Kind::Card &&
                   (line.instalmentMonths < 1 || line.instalmentMonths > 36)) {
            r.state = LineState::Unreadable;
            r.reason =
                QStringLiteral("할부 개월(%1)은 1에서 36까지입니다").arg(line.instalmentMonths);
        } else if (moneyBack) {
            r.state = LineState::Excluded;
            // Money back takes the target's income type, which is -1 on a card, so the reason gets
            // the card note and the row cannot be ticked.
            r.type = typeFor(target, true);
            r.reason = line.cancelled ? QStringLiteral("취소된 결제") : QStringLiteral("환불");
            if (r.type < 0)
                r.reason += QStringLiteral(" - ") + NoIncomeOnCard;
        } else if (line.deposit && target.kind == ImportTarget::Kind::Card) {
            r.state = LineState::Excluded;
            r.reason = QStringLiteral("입금 - ") + NoIncomeOnCard;
        } else {
            r.type = typeFor(target, line.deposit);
            const QString key = matchKey(DateText(line.date), r.postedCents(), r.type);
            const QList<int> sameKey = accepted.value(key);
            // Among the rows of this file already accepted under the same key, the first one whose
            // content is similar.
            const auto earlier = std::find_if(sameKey.cbegin(), sameKey.cend(), [&](int i) {
                return PlaceNames::similar(rows.at(i).line.content, line.content);
            });
            // A match in the ledger wins over a match with an earlier line, so the reason names
            // the ledger.
            if (anySimilar(inLedger.value(key), line.content)) {
                r.state = LineState::AlreadyEntered;
                r.reason = QStringLiteral("장부에 이미 있습니다");
            } else if (earlier != sameKey.cend()) {
                r.state = LineState::AlreadyEntered;
                r.reason =
                    QStringLiteral("%1번째 줄과 같습니다").arg(lineNumber(rows.at(*earlier)));
            } else {
                r.ticked = true;
                // The index stored is this row's position in rows, because the row is appended
                // below.
                accepted[key].append(int(rows.size()));
            }
        }
        // Categories are guessed only for rows with a type, which includes excluded refunds on a
        // bank account or cash.
        if (r.type >= 0)
            r.category = guess.guess(line.content, r.income());
        rows.append(r);
    }
    return rows;
}

QString stateText(LineState state)
{
    switch (state) {
    case LineState::New:
        return QStringLiteral("새 항목");
    case LineState::AlreadyEntered:
        return QStringLiteral("이미 입력됨");
    case LineState::Excluded:
        return QStringLiteral("제외");
    case LineState::Unreadable:
        return QStringLiteral("읽을 수 없음");
    }
    return {};
}

int lineNumber(const ImportRow& row)
{
    // line.row is zero-based and is shown 1-based, so row 2 appears as "3번째 줄".
    return row.line.row + 1;
}

QList<int> missingCategory(const QList<ImportRow>& rows)
{
    QList<int> missing;
    // The list holds indices into rows, not line numbers.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).ticked && rows.at(i).category.isEmpty())
            missing.append(i);
    return missing;
}

QString missingCategoryMessage(const QList<ImportRow>& rows)
{
    const QList<int> missing = missingCategory(rows);
    if (missing.isEmpty())
        return {};
    QStringList numbers;
    for (int i : missing)
        numbers.append(QString::number(lineNumber(rows.at(i))));
    return QStringLiteral("분류가 없는 줄이 있어 입력할 수 없습니다.\r\n\r\n%1번째 줄의 "
                          "대분류와 소분류를 먼저 골라 주십시오.")
        .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace ImportRows
