#pragma once

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

class TdmData;

// What the main window lists beside the month: balances, account and card names, the number
// of accounts and cards, and the latest memos.
class ViewLists {
public:
    struct Balance {
        QString name;
        double amount = 0;
    };

    explicit ViewLists(TdmData& dm) : m_dm(dm) {}

    std::optional<double> storedCash(); // the cash purse; none while Hyun_Table is empty
    std::vector<Balance> accountBalances();
    std::vector<Balance> cardBalances();
    QStringList accountNames();
    QStringList cardNames();
    int accountCount();
    int cardCount();
    // Up to three lines "date - title", newest first (of one date, the newest written first, as
    // the memo viewer and the memo book count them).
    QStringList recentMemos();

private:
    std::vector<Balance> balances(const QString& sql, const QString& nameColumn);
    QStringList names(const QString& sql, const QString& column);
    int count(const QString& sql);

    TdmData& m_dm;
};
