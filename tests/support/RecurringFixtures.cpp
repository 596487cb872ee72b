/*
 * Builds a monthly RecurringEntry with fixed names for its type and adds it through
 * RecurringStore. The add returns the entry's Id, or 0 with a warning when the entry is refused.
 */
#include "support/RecurringFixtures.h"

#include "store/EntryTypes.h"

#include <QtTest>

RecurringEntry monthlyEntry(int type, const QString& amount, int day, const QDate& first,
                            const QString& content)
{
    RecurringEntry e;
    e.type = type;
    // Only CashIncome and BankIncome get the income categories; every other type gets the bill
    // categories.
    const bool income = type == EntryTypes::CashIncome || type == EntryTypes::BankIncome;
    e.group = income ? QStringLiteral("수입") : QStringLiteral("주거/통신");
    e.item = income ? QStringLiteral("급여") : QStringLiteral("관리비");
    e.account = QStringLiteral("국민 은행");
    e.toAccount = QStringLiteral("신한");
    e.card = QStringLiteral("삼성카드");
    e.instalmentMonths = 1;
    e.amount = amount;
    e.content = content;
    e.schedule.rule = Schedule::Rule::Monthly;
    e.schedule.day = day;
    e.schedule.first = first;
    return e;
}

qint64 addRecurring(TdmData& dm, RecurringEntry entry)
{
    // entry is a local copy taken by value, and its id is read after add.
    const Refusal refusal = RecurringStore(dm).add(entry);
    if (refusal)
        qWarning("recurring entry refused: %s", qPrintable(refusal.message));
    // A refusal returns 0 and a warning is logged.
    return refusal ? 0 : entry.id;
}
