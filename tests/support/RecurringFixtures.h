#pragma once

#include "recurring/RecurringStore.h"

#include <QDate>
#include <QString>

class TdmData;

// A monthly recurring entry on day `day` from `first`, entered without a question; the names
// are those of addCashAccountsAndCard and the starter categories ("국민 은행" for the bank
// types, transfers to "신한", "삼성카드" for the card types).
RecurringEntry monthlyEntry(int type, const QString& amount, int day, const QDate& first,
                            const QString& content);

// Adds the entry (the test fails on a refusal) and returns its Id.
qint64 addRecurring(TdmData& dm, RecurringEntry entry);
