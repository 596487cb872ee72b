#pragma once

#include "store/Refusal.h"
#include "store/TransferPair.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

class TdmData;

// The billing period of a card: a start and an end, each a month (0 the month before last,
// 1 last month, 2 this month) and a day (0 for the 1st ... 30 for the 31st).
struct BillingPeriod {
    int fromMonth = 0;
    int fromDay = 0;
    int toMonth = 0;
    int toDay = 0;

    bool operator==(const BillingPeriod&) const = default;
};

// Card_Table.Chung9: from-month, from-day, "-", to-month, to-day as plain decimals
// (전전월 15일 ~ 전월 14일 is "014-113").
namespace Chung9 {
QString encode(const BillingPeriod& period);
// Empty when the text is not a period this encoding produces.
std::optional<BillingPeriod> decode(const QString& code);
} // namespace Chung9

// Card_Table.CardD "1" ... "31" as a list position 0 ... 30; empty when malformed.
std::optional<int> paymentDayIndex(const QString& cardD);

struct BankAccount {
    QString id;
    QString name;
    QString number;
    double balance = 0;
    QString remark;
};

struct CardAccount {
    QString id;
    QString name;
    QString number;
    QString payingAccount; // CardT
    QString period;        // Chung9
    QString paymentDay;    // CardD
    double balance = 0;
    QString remark;
};

// What the bank tab's fields hold; the balance as the money field shows it ("1,250,000").
struct BankInput {
    QString name;
    QString number;
    QString balance;
    QString remark;
};

struct CardInput {
    QString name;
    QString number;
    QString payingAccount;
    BillingPeriod period;
    int paymentDay = 1; // 1 ... 31
    QString balance;
    QString remark;
};

// The cash purse (Hyun_Table), bank accounts (Tong_Table) and cards (Card_Table). Entries,
// cards and card payments refer to accounts and cards by name, so a rename carries the new name
// to every one of them in the same transaction, and a delete is refused while the name is used.
class AccountStore {
public:
    static constexpr int NameBytes = 20;
    static constexpr int AccountNumberBytes = 15;
    static constexpr int CardNumberBytes = 20;
    static constexpr int RemarkBytes = 40;

    explicit AccountStore(TdmData& dm);

    // Cash on hand from the first Hyun_Table row; empty when there is none.
    std::optional<double> cash();
    // Updates the first row, or inserts one when the table is empty.
    void saveCash(const QString& amountText);

    // The stored balance of one account or card; empty when the row is gone.
    std::optional<double> accountBalance(const QString& id);
    std::optional<double> cardBalance(const QString& id);

    std::vector<BankAccount> accounts();
    QStringList accountNames();
    std::vector<CardAccount> cards();
    double bankTotal();
    double cardTotal();

    Refusal addAccount(const BankInput& input);
    // Checked before an edit asks for confirmation, and again by the edit itself.
    Refusal accountEditRefusal(const QString& id, const BankInput& input);
    Refusal editAccount(const QString& id, const BankInput& input);
    // The refusal for deleting an account still paying a card or used by an entry ("" if free).
    Refusal accountDeleteRefusal(const QString& id);
    void deleteAccount(const QString& id);

    Refusal addCard(const CardInput& input);
    Refusal cardEditRefusal(const QString& id, const CardInput& input);
    Refusal editCard(const QString& id, const CardInput& input);
    Refusal cardDeleteRefusal(const QString& id);
    void deleteCard(const QString& id);

private:
    struct TransferRow {
        QString id;
        QString date;
        QString tong;
        QString item;
        TransferPair::Split split;
    };

    QString accountName(const QString& id);
    std::vector<TransferRow> transfersNaming(const QString& name);
    QString cardName(const QString& id);
    void renameAccountEverywhere(const QString& oldName, const QString& newName);
    void renameCardEverywhere(const QString& oldName, const QString& newName);

    TdmData& m_dm;
};
