#pragma once

#include "ledger/EntryPosting.h"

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

// The names a postable entry carries; the posting tests add these accounts and card.
inline const QString PostingAccountA = QStringLiteral("국민 은행"); // a blank inside on purpose
inline const QString PostingAccountB = QStringLiteral("신한");
inline const QString PostingCard = QStringLiteral("삼성카드");

// A ready-to-post input of the type dated 2007-02-19, with categories that fit its kind and the
// accounts and card above (transfers from A to B).
EntryInput postableEntry(int type, const QString& amount, int instalmentMonths);
