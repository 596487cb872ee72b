#pragma once

#include <QString>

class TestAppFolder;

// Rows written straight into a test ledger to arrange a case, past the program's own checks.
// Each returns the new row's Id.
QString addGroup(TestAppFolder& app, const QString& name, int seq);
QString addItem(TestAppFolder& app, const QString& groupId, const QString& name, int seq);

// Cash of 100,000, the accounts "국민 은행" (500,000) and "신한" (200,000), and the card "삼성카드"
// (-10,000) paid from cardAccount.
void addCashAccountsAndCard(TestAppFolder& app, const QString& cardAccount);

// Column "v" of the first row of a ledger query, with :p bound to param unless it is null.
QString value(TestAppFolder& app, const QString& sql, const QString& param = {});
