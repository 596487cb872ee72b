/*
 * Keeps card expenses (Main_Table rows with Gubun 7) and their payments (CardK_Table rows whose
 * Uniq holds the expense Id) in step with the balances. Recording a payment lowers the paying
 * account's Tong_Table balance and raises the card's Card_Table balance; removing one does the
 * reverse. Each expense's Settle mark is rewritten from its payment count against its instalment
 * months. Most methods reuse TdmData's shared queries (qrMain, qrSettleDn, qrAcc), closing and
 * re-preparing them first, so a caller must read a result out before the next call that uses the
 * same query. The writing actions open a Transaction on cnData and commit only after their last
 * write.
 */
#include "cards/CardSettlement.h"

#include "store/Money.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

namespace {

// Shown by pay and deletePayment: paidInFull when the mark becomes O, alreadyPaid when the count
// already equals the months, and enterAmount when the amount is zero.
const QString paidInFull = QStringLiteral("결제가 완료되었습니다");
const QString alreadyPaid = QStringLiteral("이미 결제가 완료되었습니다");
const QString enterAmount = QStringLiteral("결제금액을 입력해 주십시오");

// An emptied amount field counts as zero, like a field showing "0".
double amountOf(const QString& amountText)
{
    return amountText.trimmed().isEmpty() ? 0.0 : ParseAmount(amountText);
}

// Copies the current row of q, which must have selected these columns. Gubun is selected by the
// callers but not kept.
CardUse useFrom(const Query& q)
{
    CardUse use;
    use.id = q.text(QStringLiteral("Id"));
    use.date = q.text(QStringLiteral("Date_M"));
    use.card = q.text(QStringLiteral("Card"));
    use.hal = q.text(QStringLiteral("Hal"));
    use.won = q.number(QStringLiteral("Won"));
    use.settle = q.text(QStringLiteral("Settle"));
    return use;
}

} // namespace

CardSettlement::CardSettlement(TdmData& dm) : m_dm(dm) {}

// With months = 3: two payments give X, three give O and four give ?. When Hal is empty or not a
// number, months is 0, so no payments give O and any payment gives ?.
QString CardSettlement::settleMark(int payments, int months)
{
    if (payments < months)
        return QStringLiteral("X");
    if (payments == months)
        return QStringLiteral("O");
    return QStringLiteral("?");
}

std::vector<CardUse> CardSettlement::uses()
{
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Date_M, Gubun, Won, Card, Hal, Settle From Main_Table "));
    q.addLine(QStringLiteral("Where Gubun = 7 Order By Date_M Desc"));
    q.open();
    std::vector<CardUse> result;
    // recordCount only sizes the reserve; the loop still walks the rows until eof.
    result.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        result.push_back(useFrom(q));
    return result;
}

std::vector<CardPayment> CardSettlement::payments(const QString& useId)
{
    Query& q = m_dm.qrSettleDn;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Uniq, Card, Date_K, Won From CardK_Table "));
    q.addLine(QStringLiteral("Where Uniq = :tCN Order By Date_K "));
    q.setText(QStringLiteral("tCN"), useId);
    q.open();
    std::vector<CardPayment> result;
    result.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        // The amount is kept twice: wonText is the stored text the payment list shows, and won is
        // the number the balance moves use.
        result.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("Uniq")),
                          q.text(QStringLiteral("Card")), q.text(QStringLiteral("Date_K")),
                          q.text(QStringLiteral("Won")), q.number(QStringLiteral("Won"))});
    }
    return result;
}

int CardSettlement::paymentCount(const QString& useId)
{
    Query& q = m_dm.qrSettleDn;
    q.close();
    // Replaces whatever qrSettleDn held and counts rows for one expense Id; an unknown Id counts
    // 0.
    q.setSql(QStringLiteral("Select Uniq From CardK_Table Where Uniq = :tCN  "));
    q.setText(QStringLiteral("tCN"), useId);
    q.open();
    return q.recordCount();
}

std::vector<CardUse> CardSettlement::recountMarks()
{
    Transaction transaction(m_dm.cnData);
    std::vector<CardUse> overpaid;
    // The loop walks the vector returned by uses(), not qrMain, so writeMark can reuse qrMain
    // without breaking the iteration. All marks are rewritten in one transaction.
    for (CardUse& use : uses()) {
        use.settle = settleMark(paymentCount(use.id), use.months());
        writeMark(use.id, use.settle);
        if (use.settle == QStringLiteral("?"))
            overpaid.push_back(use);
    }
    transaction.commit();
    return overpaid;
}

SettlementOutcome CardSettlement::pay(const QString& useId, const QDate& date,
                                      const QString& amountText)
{
    SettlementOutcome outcome;
    CardUse use;
    // An unknown Id, or a row that is not a card expense, gives an outcome with nothing written
    // and no message.
    if (!readUse(useId, use))
        return outcome;
    const int months = use.months();
    // Only an exact match with the months is refused, so an expense already over its months still
    // takes more payments.
    if (paymentCount(useId) == months) {
        outcome.messages << alreadyPaid;
        return outcome;
    }
    // The checks run before the Transaction opens, so a refusal writes nothing.
    const double amount = amountOf(amountText);
    if (amount == 0.0) {
        outcome.messages << enterAmount;
        return outcome;
    }

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrSettleDn;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Insert Into CardK_Table (Uniq, Card, Date_K, Won) "));
    q.addLine(QStringLiteral("Values(:tUniq, :tCard, :tDate, :tWon) "));
    q.setText(QStringLiteral("tUniq"), use.id);
    q.setText(QStringLiteral("tCard"), use.card);
    q.setText(QStringLiteral("tDate"), DateText(date));
    // The row stores the amount text through setAmount, while the balances below use the parsed
    // amount.
    q.setAmount(QStringLiteral("tWon"), amountText);
    q.exec();
    // Taken right after the insert, before any other statement on the connection, and used below
    // to read the new row into outcome.payment for the undo step.
    const QString paymentId = QString::number(q.lastInsertId());

    // The mark follows the count rule, so an expense already over its months stays "?" rather
    // than flipping to "X" until the next opening recounts it.
    const QString mark = settleMark(paymentCount(useId), months);
    writeMark(useId, mark);

    // Looked up after the insert, so a missing card or account ends the method before commit and
    // nothing stays written.
    const BalanceRows rows = findBalanceRows(use.card, QStringLiteral("결제하지"));
    if (!rows.refusal.isEmpty()) {
        outcome.messages << rows.refusal;
        return outcome; // the transaction rolls the payment and the mark back
    }
    // The paying account gets its balance with -amount and the card its balance with +amount, both
    // through MovedBalance.
    moveBalances(rows, MovedBalance(rows.tongWon, -amount), MovedBalance(rows.cardWon, amount));
    readPayment(paymentId, outcome.payment);
    transaction.commit();

    outcome.written = true;
    if (mark == QStringLiteral("O"))
        outcome.messages << paidInFull;
    return outcome;
}

SettlementOutcome CardSettlement::deletePayment(const QString& useId, const QString& paymentId)
{
    SettlementOutcome outcome;
    CardUse use;
    if (!readUse(useId, use))
        return outcome;

    Query& q = m_dm.qrSettleDn;
    q.close();
    // The payment must belong to this expense: an Id under another Uniq is treated as absent, and
    // nothing is done.
    q.setSql(QStringLiteral("Select Id, Won From CardK_Table Where Id = :tId And Uniq = :tUniq"));
    q.setText(QStringLiteral("tId"), paymentId);
    q.setText(QStringLiteral("tUniq"), useId);
    q.open();
    if (q.eof())
        return outcome;
    const double amount = q.number(QStringLiteral("Won"));
    // Read before the delete, so outcome.payment holds the row as stored for the undo step.
    readPayment(paymentId, outcome.payment);

    Transaction transaction(m_dm.cnData);
    const BalanceRows rows = findBalanceRows(use.card, QStringLiteral("삭제하지"));
    if (!rows.refusal.isEmpty()) {
        outcome.messages << rows.refusal;
        return outcome;
    }
    // Still over its months after the deletion: "?" again, and not reported as paid.
    const QString mark = dropPayment(rows, use, paymentId, amount);
    transaction.commit();

    outcome.written = true;
    if (mark == QStringLiteral("O"))
        outcome.messages << paidInFull;
    return outcome;
}

// Returns an empty string on success and the refusal text otherwise. Everything, including the
// reads, runs inside the one transaction, and taken, when given, is filled only after commit.
QString CardSettlement::takePaymentOut(const QString& paymentId, CardPayment* taken)
{
    const QString action = QStringLiteral("되돌리지");
    Transaction transaction(m_dm.cnData);
    CardPayment payment;
    if (!readPayment(paymentId, payment))
        return QStringLiteral("결제내역을 찾을 수 없어 되돌리지 않았습니다.");
    CardUse use;
    if (!readUse(payment.uniq, use))
        return QStringLiteral("결제한 카드 사용내역을 찾을 수 없어 되돌리지 않았습니다.");
    const BalanceRows rows = findBalanceRows(use.card, action);
    if (!rows.refusal.isEmpty())
        return rows.refusal;
    dropPayment(rows, use, paymentId, payment.won);
    transaction.commit();
    if (taken)
        *taken = payment;
    return {};
}

QString CardSettlement::putPaymentBack(const CardPayment& payment)
{
    const QString action = QStringLiteral("되돌리지");
    Transaction transaction(m_dm.cnData);
    CardPayment existing;
    // An existing row with the same Id refuses the step, so putting a payment back twice cannot
    // insert it twice.
    if (readPayment(payment.id, existing))
        return QStringLiteral("같은 번호의 결제내역이 이미 있어 되돌리지 않았습니다.");
    CardUse use;
    if (!readUse(payment.uniq, use))
        return QStringLiteral("결제한 카드 사용내역을 찾을 수 없어 되돌리지 않았습니다.");
    const BalanceRows rows = findBalanceRows(use.card, action);
    if (!rows.refusal.isEmpty())
        return rows.refusal;
    Query& q = m_dm.qrSettleDn;
    q.close();
    q.clearSql();
    // The payment goes back under its own Id, so later undo steps that name this Id still find it.
    // It is written from the number won, not from wonText.
    q.addLine(QStringLiteral("Insert Into CardK_Table (Id, Uniq, Card, Date_K, Won) "));
    q.addLine(QStringLiteral("Values(:tId, :tUniq, :tCard, :tDate, :tWon) "));
    q.setText(QStringLiteral("tId"), payment.id);
    q.setText(QStringLiteral("tUniq"), payment.uniq);
    q.setText(QStringLiteral("tCard"), payment.card);
    q.setText(QStringLiteral("tDate"), payment.date);
    q.setFloat(QStringLiteral("tWon"), payment.won);
    q.exec();
    moveBalances(rows, MovedBalance(rows.tongWon, -payment.won),
                 MovedBalance(rows.cardWon, payment.won));
    writeMark(use.id, settleMark(paymentCount(use.id), use.months()));
    transaction.commit();
    return {};
}

QString CardSettlement::dropPayment(const BalanceRows& rows, const CardUse& use,
                                    const QString& paymentId, double amount)
{
    // The card balance keeps its cents, not rounded to whole units.
    moveBalances(rows, MovedBalance(rows.tongWon, amount), MovedBalance(rows.cardWon, -amount));
    Query& q = m_dm.qrSettleDn;
    q.close();
    q.setSql(QStringLiteral("Delete from CardK_Table Where Id=:tId "));
    q.setText(QStringLiteral("tId"), paymentId);
    q.exec();
    const QString mark = settleMark(paymentCount(use.id), use.months());
    writeMark(use.id, mark);
    return mark;
}

bool CardSettlement::readPayment(const QString& paymentId, CardPayment& payment)
{
    // Uses a Query of its own, so reading a payment leaves the shared queries untouched.
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Select Id, Uniq, Card, Date_K, Won From CardK_Table Where Id = :tId"));
    q.setText(QStringLiteral("tId"), paymentId);
    q.open();
    if (q.eof())
        return false;
    payment = {q.text(QStringLiteral("Id")),   q.text(QStringLiteral("Uniq")),
               q.text(QStringLiteral("Card")), q.text(QStringLiteral("Date_K")),
               q.text(QStringLiteral("Won")),  q.number(QStringLiteral("Won"))};
    return true;
}

bool CardSettlement::readUse(const QString& useId, CardUse& use)
{
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Date_M, Gubun, Won, Card, Hal, Settle From Main_Table "));
    // The Gubun = 7 condition makes readUse fail for any entry that is not a card expense.
    q.addLine(QStringLiteral("Where Id = :tId And Gubun = 7"));
    q.setText(QStringLiteral("tId"), useId);
    q.open();
    if (q.eof())
        return false;
    use = useFrom(q);
    return true;
}

void CardSettlement::writeMark(const QString& useId, const QString& mark)
{
    Query& q = m_dm.qrMain;
    q.close();
    q.clearSql();
    // Writes by Id with no count check; a missing Id changes no row.
    q.addLine(QStringLiteral("Update Main_Table Set Settle=:tCard_K "));
    q.addLine(QStringLiteral("Where Id=:tId"));
    q.setText(QStringLiteral("tCard_K"), mark);
    q.setText(QStringLiteral("tId"), useId);
    q.exec();
}

// The card's row and the row of the bank account that pays it, both by name, first row each.
CardSettlement::BalanceRows CardSettlement::findBalanceRows(const QString& card,
                                                            const QString& action)
{
    // Both lookups reuse qrAcc and take the lowest Id when names repeat. The action word is put
    // into each refusal, so the messages fit paying, deleting and taking back alike.
    BalanceRows rows;
    Query& q = m_dm.qrAcc;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Card, CardT, Won from Card_Table "));
    // Names are keys: "visa" and "VISA" are two cards, whatever the column's collation says.
    q.addLine(QStringLiteral("Where Card=:tCard Collate Binary Order By Id"));
    q.setText(QStringLiteral("tCard"), card);
    q.open();
    if (q.eof()) {
        rows.refusal = QStringLiteral("'%1' 카드를 찾을 수 없어 %2 않았습니다.").arg(card, action);
        return rows;
    }
    rows.cardId = q.text(QStringLiteral("Id"));
    rows.cardWon = q.number(QStringLiteral("Won"));
    const QString tong = q.text(QStringLiteral("CardT"));

    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Select Id, Tong, Won from Tong_Table "));
    q.addLine(QStringLiteral("Where Tong=:tTong Collate Binary Order By Id"));
    q.setText(QStringLiteral("tTong"), tong);
    q.open();
    if (q.eof()) {
        // An empty CardT gets its own message, distinct from an account name that is set but no
        // longer found.
        rows.refusal =
            tong.isEmpty()
                ? QStringLiteral("'%1' 카드의 결제통장이 정해져 있지 않아 %2 않았습니다.")
                      .arg(card, action)
                : QStringLiteral("'%1' 카드의 결제통장 '%2'을(를) 찾을 수 없어 %3 않았습니다.")
                      .arg(card, tong, action);
        return rows;
    }
    rows.tongId = q.text(QStringLiteral("Id"));
    rows.tongWon = q.number(QStringLiteral("Won"));
    return rows;
}

// Writes the given values as the new balances rather than adding to them, so callers pass the
// already moved totals.
void CardSettlement::moveBalances(const BalanceRows& rows, double tongWon, double cardWon)
{
    Query& q = m_dm.qrAcc;
    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Update Tong_Table Set Won=:tWon "));
    q.addLine(QStringLiteral("Where Id=:tId"));
    q.setFloat(QStringLiteral("tWon"), tongWon);
    q.setText(QStringLiteral("tId"), rows.tongId);
    q.exec();

    q.close();
    q.clearSql();
    q.addLine(QStringLiteral("Update Card_Table Set Won=:tWon "));
    q.addLine(QStringLiteral("Where Id=:tId"));
    q.setFloat(QStringLiteral("tWon"), cardWon);
    q.setText(QStringLiteral("tId"), rows.cardId);
    q.exec();
}
