#pragma once

#include <QString>

class Connection;
class TestAppFolder;

// One Main_Table row written straight into a test ledger.
struct EntryRow {
    QString date;
    int kind = 1;
    int gubun = 1;
    QString group;
    QString item;
    double won = 0;
    QString content;
};

void addEntry(Connection& ledger, const EntryRow& row);
void addEntry(TestAppFolder& app, const EntryRow& row);

// A realistic household year: salary and bonus, rent and bills, groceries and eating out, a
// bank account and a card with their own entries, cash deposits and withdrawals. The same year
// and seed give the same ledger. Adds the account "국민은행" and the card "신한카드".
void addHouseholdYear(Connection& ledger, int year, unsigned seed = 1);
