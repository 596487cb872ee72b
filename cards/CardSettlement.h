#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TdmData;

// A card expense (entry type 7) as the settlement window lists it.
struct CardUse {
    QString id;
    QString date; // YYYY-MM-DD
    QString card;
    QString hal; // instalment months as stored ("1" ... "36")
    double won = 0;
    QString settle; // "X", "O" or "?"

    int months() const { return hal.trimmed().toInt(); }
};

// One payment recorded against a card expense.
struct CardPayment {
    QString id;
    QString uniq; // Id of the card expense paid
    QString card;
    QString date;    // YYYY-MM-DD
    QString wonText; // amount as stored, plain decimal text
    double won = 0;  // the same, as stored
};

// What a payment or a payment deletion did: whether anything was written (so balances need a
// refresh) and the plain messages to show, in order.
struct SettlementOutcome {
    bool written = false;
    QStringList messages;
    CardPayment payment; // the payment row written or removed, when written
};

// Settlement of card expenses: the use and payment lists, the settlement marks and the balance
// moves of a payment. Each action runs in one transaction on the ledger connection.
class CardSettlement {
public:
    explicit CardSettlement(TdmData& dm);

    // "X" fewer payments than instalment months, "O" as many, "?" more.
    static QString settleMark(int payments, int months);

    std::vector<CardUse> uses();                             // newest first
    std::vector<CardPayment> payments(const QString& useId); // oldest first
    int paymentCount(const QString& useId);

    // Rewrites the mark of every card expense from its payment count. Returns the expenses
    // that have more payments than instalment months, in list order.
    std::vector<CardUse> recountMarks();

    // Records a payment of amountText (as shown in the money field) against the expense.
    SettlementOutcome pay(const QString& useId, const QDate& date, const QString& amountText);
    // Removes one payment of the expense and takes its amount back.
    SettlementOutcome deletePayment(const QString& useId, const QString& paymentId);

    // For taking actions back, each in one transaction with the balance moves and the mark of
    // the expense as a payment or a deletion makes them: takePaymentOut removes payment
    // paymentId (returned in taken as it was stored), putPaymentBack records payment again
    // under its own Id. Refused, writing nothing, when the expense, the card or its paying
    // account is gone.
    QString takePaymentOut(const QString& paymentId, CardPayment* taken);
    QString putPaymentBack(const CardPayment& payment);

private:
    struct BalanceRows {
        QString tongId;
        double tongWon = 0;
        QString cardId;
        double cardWon = 0;
        QString refusal; // non-empty when the card or its paying account is missing
    };

    bool readUse(const QString& useId, CardUse& use);
    bool readPayment(const QString& paymentId, CardPayment& payment);
    void writeMark(const QString& useId, const QString& mark);
    BalanceRows findBalanceRows(const QString& card, const QString& action);
    void moveBalances(const BalanceRows& rows, double tongWon, double cardWon);
    // Inside the caller's transaction: removes the payment, gives its amount back to the paying
    // account and takes it off the card, and rewrites the expense's mark, which it returns.
    QString dropPayment(const BalanceRows& rows, const CardUse& use, const QString& paymentId,
                        double amount);

    TdmData& m_dm;
};
