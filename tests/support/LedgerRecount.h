#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Every balance of a ledger counted afresh from its entries and card payments, for the checks
// that compare it with the kept balances. Starting balances are those of addCashAccountsAndCard
// (cash 100,000, "국민 은행" 500,000, "신한" 200,000, "삼성카드" -10,000 paid from "신한").
namespace LedgerRecount {

// The differences between the kept balances, marks and totals and a recount, one line each;
// empty when they agree.
QStringList mismatches(Connection& ledger);

// Every row of the ledger's tables but the Id counters, in one order: two ledgers with the
// same dump hold the same rows, Ids included.
QStringList dump(Connection& ledger);

} // namespace LedgerRecount
