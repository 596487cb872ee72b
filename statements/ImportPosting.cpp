/*
 * Writes the ticked rows of an import preview into the ledger. input turns one row into an
 * EntryInput for EntryPosting. post runs all ticked rows inside one Transaction and collects them
 * as stored. summary builds the message that counts what was entered and what was left out. A
 * failure on any row ends the import before commit, and the message names that row's line.
 */
#include "statements/ImportPosting.h"

#include "masterdata/CategoryLists.h"
#include "store/Database.h"
#include "store/ParseError.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

namespace ImportPosting {

EntryInput input(const ImportTarget& target, const ImportRow& row)
{
    EntryInput in;
    in.date = DateText(row.line.date);
    in.type = row.type;
    in.group = row.category.group;
    in.item = row.category.item;
    // Rows in the income group are picked as 수입, every other row as 지출.
    in.pickedKind = row.category.group == CategoryLists::IncomeGroup ? QStringLiteral("수입")
                                                                     : QStringLiteral("지출");
    const qint64 cents = row.postedCents();
    // Amount text is built from whole cents, so 123405 gives "1234.05"; postedCents is never
    // negative, so the remainder carries no sign.
    in.amount = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    in.remark = row.line.content.simplified();
    if (target.kind == ImportTarget::Kind::Card) {
        in.card = target.name;
        in.instalmentMonths = row.line.instalmentMonths;
    } else if (target.kind == ImportTarget::Kind::Account) {
        in.account = target.name;
    }
    return in;
}

ImportOutcome post(TdmData& dm, const ImportTarget& target, const QList<ImportRow>& rows)
{
    // Checked before the transaction opens, so a missing category stops the import before anything
    // is written.
    if (const QString missing = ImportRows::missingCategoryMessage(rows); !missing.isEmpty())
        return {false, missing, {}};
    // Points at the row being posted so that a failure can name its line; it is cleared after the
    // loop so that a later failure names no row.
    const ImportRow* current = nullptr;
    auto failed = [&](const QString& why) {
        const QString where =
            current ? QStringLiteral("%1번째 줄을 입력할 수 없어 아무것도 입력하지 않았습니다.")
                          .arg(ImportRows::lineNumber(*current))
                    : QStringLiteral("아무것도 입력하지 않았습니다.");
        return ImportOutcome{false, where + QStringLiteral("\r\n\r\n") + why, {}};
    };
    try {
        Transaction transaction(dm.cnData);
        EntryPosting posting(dm);
        QList<LedgerRow> posted;
        for (const ImportRow& row : rows) {
            if (!row.ticked)
                continue;
            current = &row;
            // A ticked row without a type is refused through the same path as a store failure,
            // carrying its own reason.
            if (!row.canTick())
                throw Refusal{row.reason};
            const qint64 id = posting.postWithin(input(target, row));
            // Each row is read back after posting, so the outcome holds the rows as stored, in
            // posting order.
            posted.append(*posting.storedRow(id));
        }
        current = nullptr;
        // Returns before commit when no row was ticked, so nothing is kept.
        if (posted.isEmpty())
            return {false, QStringLiteral("입력할 줄을 골라 주십시오."), {}};
        transaction.commit();
        return {true, summary(rows), posted};
    } catch (const Refusal& refusal) {
        return failed(refusal.message);
    } catch (const StoreError& error) {
        return failed(error.message());
    } catch (const ParseError& error) {
        return failed(error.message());
    }
}

QString summary(const QList<ImportRow>& rows)
{
    // Ticked rows count as entered whatever their state; the others are counted by state, and
    // unticked New rows count as left.
    int entered = 0, already = 0, excluded = 0, unreadable = 0, left = 0;
    for (const ImportRow& row : rows) {
        if (row.ticked)
            ++entered;
        else if (row.state == LineState::AlreadyEntered)
            ++already;
        else if (row.state == LineState::Excluded)
            ++excluded;
        else if (row.state == LineState::Unreadable)
            ++unreadable;
        else
            ++left;
    }
    QStringList skipped;
    if (already > 0)
        skipped.append(QStringLiteral("이미 입력된 %1건").arg(already));
    if (excluded > 0)
        skipped.append(QStringLiteral("제외된 %1건").arg(excluded));
    if (unreadable > 0)
        skipped.append(QStringLiteral("읽을 수 없는 %1건").arg(unreadable));
    if (left > 0)
        skipped.append(QStringLiteral("선택하지 않은 %1건").arg(left));
    QString text = QStringLiteral("%1건을 입력했습니다.").arg(entered);
    if (!skipped.isEmpty()) {
        // The last group follows 과 and the rest are joined by commas; already 3 and excluded 1
        // give "이미 입력된 3건과 제외된 1건은 입력하지 않았습니다."
        const QString last = skipped.takeLast();
        const QString list =
            skipped.isEmpty() ? last
                              : skipped.join(QStringLiteral(", ")) + QStringLiteral("과 ") + last;
        text += QStringLiteral(" %1은 입력하지 않았습니다.").arg(list);
    }
    return text;
}

} // namespace ImportPosting
