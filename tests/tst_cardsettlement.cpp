/*
 * Tests the card settlement logic against a throwaway database: the marks it derives from payment
 * and month counts, how it lists expenses and payments, and how paying or deleting a payment moves
 * the paying account, the card balance and the expense's mark together. CardLedger sets up one
 * account paying one card and gives each test a fresh ledger. Some tests write payments straight
 * into CardK_Table, leaving balances and marks untouched, to set up states that pay() would
 * refuse. Balances are compared to the cent, or as stored text, so floating-point drift counts as
 * a failure.
 */
#include "cards/CardSettlement.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "support/TestAppFolder.h"

#include <cmath>
#include <QtTest>

namespace {

const QString card = QStringLiteral("신한카드");
const QString bank = QStringLiteral("국민통장");
const QString paidInFull = QStringLiteral("결제가 완료되었습니다");
const QString alreadyPaid = QStringLiteral("이미 결제가 완료되었습니다");
const QString enterAmount = QStringLiteral("결제금액을 입력해 주십시오");

// Converts an amount to whole hundredths, rounded, so two doubles that differ only by binary error
// compare equal; e.g. 100000.33 gives 10000033.
qint64 cents(double amount)
{
    return std::llround(amount * 100.0);
}

// A ledger with one bank account paying one card, and helpers to arrange and read it.
class CardLedger {
public:
    // Starts every ledger with one account holding 1,000,000.00 and one card owing 300,000 (stored
    // as -300,000), with the account set as the card's paying account through CardT.
    CardLedger()
    {
        run(QStringLiteral("Insert Into Tong_Table (Tong, Won) Values (:n, :w)"),
            {{QStringLiteral("n"), bank}, {QStringLiteral("w"), QStringLiteral("1,000,000.00")}});
        run(QStringLiteral("Insert Into Card_Table (Card, CardT, Won) Values (:n, :t, :w)"),
            {{QStringLiteral("n"), card},
             {QStringLiteral("t"), bank},
             {QStringLiteral("w"), QStringLiteral("-300,000")}});
    }

    // Inserts a card expense for useCard and returns its new row id as text; that id is the Uniq
    // key that payments point to. hal is the number of months the expense is split over, and
    // settle is its initial mark, "X" by default.
    QString addUse(const QString& date, const QString& hal,
                   const QString& won = QStringLiteral("300,000"),
                   const QString& settle = QStringLiteral("X"), const QString& useCard = card)
    {
        Query q(app.dm().cnData);
        q.setSql(
            QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                           "Card, Hal, Settle, Won) Values (:d, 1, :g, :i, 7, :c, :h, :s, :w)"));
        q.setText(QStringLiteral("d"), date);
        q.setText(QStringLiteral("g"), QStringLiteral("생활용품"));
        q.setText(QStringLiteral("i"), QStringLiteral("가전제품"));
        q.setText(QStringLiteral("c"), useCard);
        q.setText(QStringLiteral("h"), hal);
        q.setText(QStringLiteral("s"), settle);
        // The amount goes through setAmount, not setText, so text like "300,000" with separators
        // is bound as an amount.
        q.setAmount(QStringLiteral("w"), won);
        q.exec();
        return QString::number(q.lastInsertId());
    }

    // Writes a payment row directly, without touching the account, the card balance or the
    // expense's mark; use it only to set up a state, never to stand in for pay().
    void addPayment(const QString& useId, const QString& date, const QString& won)
    {
        run(QStringLiteral(
                "Insert Into CardK_Table (Uniq, Card, Date_K, Won) Values (:u, :c, :d, :w)"),
            {{QStringLiteral("u"), useId},
             {QStringLiteral("c"), card},
             {QStringLiteral("d"), date},
             {QStringLiteral("w"), won}});
    }

    // Binds every parameter as text, except the one named "w", which is bound as an amount; any
    // SQL given here must name its amount parameter "w".
    void run(const QString& sql, const std::vector<std::pair<QString, QString>>& values)
    {
        Query q(app.dm().cnData);
        q.setSql(sql);
        for (const auto& [name, value] : values) {
            if (name == QStringLiteral("w"))
                q.setAmount(name, value);
            else
                q.setText(name, value);
        }
        q.exec();
    }

    // Both readers take the single value the query returns, so they only make sense while each
    // table holds the one row the constructor wrote.
    double bankWon() { return read(QStringLiteral("Select Won as v From Tong_Table")).toDouble(); }
    double cardWon() { return read(QStringLiteral("Select Won as v From Card_Table")).toDouble(); }
    // Returns the Settle mark of the expense whose row id is useId.
    QString mark(const QString& useId)
    {
        Query q(app.dm().cnData);
        q.setSql(QStringLiteral("Select Settle From Main_Table Where Id = :id"));
        q.setText(QStringLiteral("id"), useId);
        q.open();
        return q.text(QStringLiteral("Settle"));
    }
    int paymentRows()
    {
        return read(QStringLiteral("Select count(*) as v From CardK_Table")).toInt();
    }
    QString read(const QString& sql) { return app.scalar(sql); }

    TestAppFolder app;
    // Declared after app on purpose: members are built in declaration order, so app.dm() already
    // exists when the settlement is built.
    CardSettlement settlement{app.dm()};
};

// The payment date the tests pass to pay(); threePaymentsSettleAndFourthIsRefused expects the
// first payment row to carry it as "2007-03-25".
const QDate payDay(2007, 3, 25);

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without the suffix,
// and QtTest runs that slot once per row.
class TestCardSettlement : public QObject {
    Q_OBJECT

private slots:
    void settleMark_data();
    void settleMark();
    void listsAreOrdered();
    void threePaymentsSettleAndFourthIsRefused();
    void deletingAPaymentRestoresBalancesToTheCent();
    void deletingTheExtraPaymentSettlesAgain();
    void zeroOrEmptyAmountIsRefused_data();
    void zeroOrEmptyAmountIsRefused();
    void missingCardOrAccountWritesNothing_data();
    void missingCardOrAccountWritesNothing();
    void deleteWithMissingCardWritesNothing();
    void recountRewritesEveryMark();
    void namesDifferingInLetterCaseAreOtherCards_data();
    void namesDifferingInLetterCaseAreOtherCards();
    void paymentsLeaveBalancesToTheCent();
};

// The rows show the rule: "X" while payments are fewer than the months, "O" when they are equal,
// "?" when there are more.
void TestCardSettlement::settleMark_data()
{
    QTest::addColumn<int>("payments");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("mark");
    QTest::newRow("none of one") << 0 << 1 << QStringLiteral("X");
    QTest::newRow("two of three") << 2 << 3 << QStringLiteral("X");
    QTest::newRow("three of three") << 3 << 3 << QStringLiteral("O");
    QTest::newRow("three of two") << 3 << 2 << QStringLiteral("?");
    QTest::newRow("thirty-six") << 36 << 36 << QStringLiteral("O");
}

void TestCardSettlement::settleMark()
{
    QFETCH(int, payments);
    QFETCH(int, months);
    QFETCH(QString, mark);
    QCOMPARE(CardSettlement::settleMark(payments, months), mark);
}

// Expenses are listed newest date first, and an expense's payments oldest date first, whatever
// order the rows were inserted in.
void TestCardSettlement::listsAreOrdered()
{
    CardLedger l;
    QVERIFY(l.app.isValid());
    const QString older = l.addUse(QStringLiteral("2007-01-05"), QStringLiteral("2"));
    const QString newer =
        l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("3"), QStringLiteral("123,456.78"));
    // Inserts a row of another Gubun on the same card; uses() must skip it, so only the two
    // expenses are listed.
    l.run(QStringLiteral("Insert Into Main_Table (Date_M, Gubun, Won, Card) Values (:d, 8, 5, :c)"),
          {{QStringLiteral("d"), QStringLiteral("2007-03-01")}, {QStringLiteral("c"), card}});
    l.addPayment(older, QStringLiteral("2007-03-10"), QStringLiteral("10,000.5"));
    // Inserted after the 2007-03-10 payment but dated earlier, so payments() has to sort by date
    // to put it first.
    l.addPayment(older, QStringLiteral("2007-02-10"), QStringLiteral("20,000"));

    const std::vector<CardUse> uses = l.settlement.uses();
    QCOMPARE(uses.size(), size_t(2)); // the cash advance is no card expense
    QCOMPARE(uses[0].id, newer);
    QCOMPARE(uses[0].date, QStringLiteral("2007-02-19"));
    QCOMPARE(uses[0].card, card);
    QCOMPARE(uses[0].months(), 3);
    QCOMPARE(uses[0].won, 123456.78);
    QCOMPARE(uses[1].id, older);

    const std::vector<CardPayment> payments = l.settlement.payments(older);
    QCOMPARE(payments.size(), size_t(2));
    QCOMPARE(payments[0].date, QStringLiteral("2007-02-10"));
    // The amount was stored from "20,000", yet the listed text has no thousands separator.
    QCOMPARE(payments[0].wonText, QStringLiteral("20000"));
    QCOMPARE(payments[1].wonText, QStringLiteral("10000.5"));
    QCOMPARE(payments[1].uniq, older);
    // An expense with no payments gives an empty list, not an error.
    QVERIFY(l.settlement.payments(newer).empty());
}

// Three payments add up to exactly 300,000 over three months; each one takes its amount from the
// account and adds it to the card, and only the third sets the mark to "O" and reports paidInFull.
void TestCardSettlement::threePaymentsSettleAndFourthIsRefused()
{
    CardLedger l;
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("3"));
    const QStringList amounts{QStringLiteral("100,000.33"), QStringLiteral("99,999.67"),
                              QStringLiteral("100,000")};
    const QStringList marks{QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("O")};
    double paid = 0;
    for (int i = 0; i < 3; ++i) {
        const SettlementOutcome out = l.settlement.pay(use, payDay.addMonths(i), amounts[i]);
        // Keeps a running total to check the balances after each step, e.g. after the second
        // payment 200,000.00 has been paid, so the account should hold 800,000.00 and the card
        // -100,000.00.
        paid += QString(amounts[i]).remove(u',').toDouble();
        QVERIFY(out.written);
        QCOMPARE(out.messages, i == 2 ? QStringList{paidInFull} : QStringList{});
        QCOMPARE(l.mark(use), marks[i]);
        QCOMPARE(cents(l.bankWon()), cents(1000000.0 - paid));
        QCOMPARE(cents(l.cardWon()), cents(-300000.0 + paid));
    }
    QCOMPARE(cents(l.cardWon()), 0);
    // Checks that the oldest payment row records the date, the card name and the expense id in the
    // right columns.
    QCOMPARE(l.read(QStringLiteral("Select Date_K || '|' || Card || '|' || Uniq as v From "
                                   "CardK_Table Order By Id Limit 1")),
             QStringLiteral("2007-03-25|") + card + u'|' + use);

    // Once an expense is marked "O", a further payment is refused, with no row written and no
    // money moved.
    const SettlementOutcome fourth = l.settlement.pay(use, payDay, QStringLiteral("1,000"));
    QVERIFY(!fourth.written);
    QCOMPARE(fourth.messages, QStringList{alreadyPaid});
    QCOMPARE(l.paymentRows(), 3);
    QCOMPARE(cents(l.bankWon()), cents(700000.0));
}

// Deleting a payment gives its exact amount back to the account, takes it off the card again, and
// recomputes the mark from the payments that remain.
void TestCardSettlement::deletingAPaymentRestoresBalancesToTheCent()
{
    CardLedger l;
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("3"));
    for (const QString& amount :
         {QStringLiteral("100,000.33"), QStringLiteral("99,999.67"), QStringLiteral("100,000")})
        QVERIFY(l.settlement.pay(use, payDay, amount).written);
    const double bankBefore = l.bankWon();
    const double cardBefore = l.cardWon();
    // The payments are listed oldest first, but all three share payDay, so this is simply one of
    // the three payments.
    const QString first = l.settlement.payments(use).front().id;

    const SettlementOutcome out = l.settlement.deletePayment(use, first);
    QVERIFY(out.written);
    QVERIFY(out.messages.isEmpty());
    QCOMPARE(l.mark(use), QStringLiteral("X"));
    QCOMPARE(l.paymentRows(), 2);
    QCOMPARE(cents(l.bankWon()), cents(bankBefore + 100000.33));
    QCOMPARE(cents(l.cardWon()), cents(cardBefore - 100000.33)); // not rounded to whole units
    QCOMPARE(cents(l.cardWon()), cents(-100000.33));

    // A payment of another expense, or one already gone, is left alone.
    QVERIFY(!l.settlement.deletePayment(use, first).written);
}

// Three payments on a two-month expense are set up directly, so the mark is still "X"; deleting
// one leaves 2 of 2, and deletePayment then sets "O" and reports paidInFull.
void TestCardSettlement::deletingTheExtraPaymentSettlesAgain()
{
    CardLedger l;
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("2"));
    for (int i = 0; i < 3; ++i)
        l.addPayment(use, QStringLiteral("2007-03-0%1").arg(i + 1), QStringLiteral("1,000"));
    const SettlementOutcome out =
        l.settlement.deletePayment(use, l.settlement.payments(use).back().id);
    QCOMPARE(out.messages, QStringList{paidInFull});
    QCOMPARE(l.mark(use), QStringLiteral("O"));
}

// Empty, blank and zero amounts all count as no amount.
void TestCardSettlement::zeroOrEmptyAmountIsRefused_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("zero with decimals") << QStringLiteral("0.00");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral(" ");
}

void TestCardSettlement::zeroOrEmptyAmountIsRefused()
{
    QFETCH(QString, amount);
    CardLedger l;
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("3"));
    const SettlementOutcome out = l.settlement.pay(use, payDay, amount);
    QVERIFY(!out.written);
    QCOMPARE(out.messages, QStringList{enterAmount});
    QCOMPARE(l.paymentRows(), 0);
    // Nothing moved, so the exact starting values still hold without any rounding.
    QCOMPARE(l.bankWon(), 1000000.0);
    QCOMPARE(l.cardWon(), -300000.0);
}

// Each row breaks one link pay() needs: the card row, the paying account, or the card's CardT
// field. "named" is text the single refusal message must contain to show which link failed.
void TestCardSettlement::missingCardOrAccountWritesNothing_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("named");
    QTest::newRow("card renamed") << QStringLiteral("Update Card_Table Set Card = 'X카드'")
                                  << QStringLiteral("'신한카드' 카드");
    QTest::newRow("account renamed")
        << QStringLiteral("Update Tong_Table Set Tong = '농협'") << QStringLiteral("'국민통장'");
    QTest::newRow("no paying account") << QStringLiteral("Update Card_Table Set CardT = ''")
                                       << QStringLiteral("결제통장이 정해져 있지 않아");
}

void TestCardSettlement::missingCardOrAccountWritesNothing()
{
    QFETCH(QString, arrange);
    QFETCH(QString, named);
    CardLedger l;
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("1"));
    // The break is applied after the expense is created, so the expense still names the original
    // card.
    l.app.exec(arrange);
    const SettlementOutcome out = l.settlement.pay(use, payDay, QStringLiteral("300,000"));
    QVERIFY(!out.written);
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages[0].contains(named), qPrintable(out.messages[0]));
    QVERIFY(out.messages[0].contains(QStringLiteral("결제하지 않았습니다")));
    QCOMPARE(l.paymentRows(), 0);
    QCOMPARE(l.mark(use), QStringLiteral("X"));
    QCOMPARE(l.bankWon(), 1000000.0);
    QCOMPARE(l.cardWon(), -300000.0);
}

// Pays in full first, then renames the account; deletePayment must refuse as a whole, leaving the
// row, the "O" mark and both balances as they were after payment.
void TestCardSettlement::deleteWithMissingCardWritesNothing()
{
    CardLedger l;
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("1"));
    QVERIFY(l.settlement.pay(use, payDay, QStringLiteral("300,000")).written);
    l.app.exec(QStringLiteral("Update Tong_Table Set Tong = '농협'"));
    const SettlementOutcome out =
        l.settlement.deletePayment(use, l.settlement.payments(use).front().id);
    QVERIFY(!out.written);
    QCOMPARE(out.messages.size(), 1);
    QVERIFY(out.messages[0].contains(QStringLiteral("'국민통장'")));
    QVERIFY(out.messages[0].contains(QStringLiteral("삭제하지 않았습니다")));
    QCOMPARE(l.paymentRows(), 1);
    QCOMPARE(l.mark(use), QStringLiteral("O"));
    QCOMPARE(l.bankWon(), 700000.0);
    QCOMPARE(l.cardWon(), 0.0);
}

// Four expenses cover every case: more payments than months, a stale "O" with no payments, exactly
// enough payments, and a one-month expense paid twice. recountMarks rewrites each mark from its
// counts and returns only the overpaid expenses.
void TestCardSettlement::recountRewritesEveryMark()
{
    CardLedger l;
    const QString over = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("2"));
    const QString stale = l.addUse(QStringLiteral("2007-02-10"), QStringLiteral("3"),
                                   QStringLiteral("90,000"), QStringLiteral("O"));
    const QString done = l.addUse(QStringLiteral("2007-01-31"), QStringLiteral("1"),
                                  QStringLiteral("5,000"), QStringLiteral("X"));
    const QString alsoOver = l.addUse(QStringLiteral("2006-12-24"), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        l.addPayment(over, QStringLiteral("2007-03-0%1").arg(i + 1), QStringLiteral("1,000"));
    l.addPayment(done, QStringLiteral("2007-02-25"), QStringLiteral("5,000"));
    l.addPayment(alsoOver, QStringLiteral("2007-01-25"), QStringLiteral("5,000"));
    l.addPayment(alsoOver, QStringLiteral("2007-02-25"), QStringLiteral("5,000"));

    const std::vector<CardUse> overpaid = l.settlement.recountMarks();
    QCOMPARE(overpaid.size(), size_t(2)); // one report per expense, in list order
    QCOMPARE(overpaid[0].id, over);
    QCOMPARE(overpaid[0].date, QStringLiteral("2007-02-19"));
    QCOMPARE(overpaid[1].id, alsoOver);
    QCOMPARE(l.mark(over), QStringLiteral("?"));
    QCOMPARE(l.mark(stale), QStringLiteral("X"));
    QCOMPARE(l.mark(done), QStringLiteral("O"));
    QCOMPARE(l.mark(alsoOver), QStringLiteral("?"));
    // Recounting touches only marks; balances are unchanged even though the direct payments never
    // moved any money.
    QCOMPARE(l.bankWon(), 1000000.0);

    // An expense already over its months still takes a payment and stays marked "?".
    const SettlementOutcome out = l.settlement.pay(over, payDay, QStringLiteral("1,000"));
    QVERIFY(out.written);
    QVERIFY(out.messages.isEmpty());
    QCOMPARE(l.mark(over), QStringLiteral("?"));
}

// The rows swap which name is inserted first, so a look-up that ignored letter case would pick the
// wrong card in one of the two runs.
void TestCardSettlement::namesDifferingInLetterCaseAreOtherCards_data()
{
    QTest::addColumn<QString>("paid");  // the card of the expense
    QTest::addColumn<QString>("other"); // the card whose name differs only in letter case
    // Either card first in the table: a look-up ignoring letter case would take the first.
    QTest::newRow("upper case, lower listed first")
        << QStringLiteral("VISA") << QStringLiteral("visa");
    QTest::newRow("lower case, upper listed first")
        << QStringLiteral("visa") << QStringLiteral("VISA");
}

// Each card is paid from its own account, "kb" and "KB"; only the expense's card and its
// account move.
void TestCardSettlement::namesDifferingInLetterCaseAreOtherCards()
{
    QFETCH(QString, paid);
    QFETCH(QString, other);
    CardLedger l;
    // Gives the all-upper-case card the account "KB" and the other card "kb", so the two cards
    // also have accounts that differ only in letter case.
    const auto payingAccount = [](const QString& cardName) {
        return cardName == cardName.toUpper() ? QStringLiteral("KB") : QStringLiteral("kb");
    };
    // Inserts other before paid, so the table order follows the data row.
    for (const QString& name : {other, paid}) {
        l.run(QStringLiteral("Insert Into Tong_Table (Tong, Won) Values (:n, :w)"),
              {{QStringLiteral("n"), payingAccount(name)},
               {QStringLiteral("w"), QStringLiteral("1000")}});
        l.run(QStringLiteral("Insert Into Card_Table (Card, CardT, Won) Values (:n, :t, :w)"),
              {{QStringLiteral("n"), name},
               {QStringLiteral("t"), payingAccount(name)},
               {QStringLiteral("w"), QStringLiteral("-500")}});
    }
    // Reads one balance by exact name; Collate Binary keeps this check itself from matching the
    // other card or account.
    const auto won = [&l](const QString& table, const QString& column, const QString& name) {
        return value(l.app,
                     QStringLiteral("Select Won as v From %1 Where %2 = :p Collate Binary")
                         .arg(table, column),
                     name);
    };
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("2"),
                                 QStringLiteral("500"), QStringLiteral("X"), paid);

    // Paying 200 takes the expense's card from -500 to -300 and its account from 1000 to 800; the
    // other pair must stay at -500 and 1000.
    QVERIFY(l.settlement.pay(use, payDay, QStringLiteral("200")).written);
    QCOMPARE(won(QStringLiteral("Card_Table"), QStringLiteral("Card"), paid),
             QStringLiteral("-300"));
    QCOMPARE(won(QStringLiteral("Tong_Table"), QStringLiteral("Tong"), payingAccount(paid)),
             QStringLiteral("800"));
    QCOMPARE(won(QStringLiteral("Card_Table"), QStringLiteral("Card"), other),
             QStringLiteral("-500"));
    QCOMPARE(won(QStringLiteral("Tong_Table"), QStringLiteral("Tong"), payingAccount(other)),
             QStringLiteral("1000"));

    // Deleting the only payment must put the same pair back to -500 and 1000 and leave the other
    // pair untouched.
    QVERIFY(l.settlement.deletePayment(use, l.settlement.payments(use).front().id).written);
    QCOMPARE(won(QStringLiteral("Card_Table"), QStringLiteral("Card"), paid),
             QStringLiteral("-500"));
    QCOMPARE(won(QStringLiteral("Tong_Table"), QStringLiteral("Tong"), payingAccount(paid)),
             QStringLiteral("1000"));
    QCOMPARE(won(QStringLiteral("Card_Table"), QStringLiteral("Card"), other),
             QStringLiteral("-500"));
    QCOMPARE(won(QStringLiteral("Tong_Table"), QStringLiteral("Tong"), payingAccount(other)),
             QStringLiteral("1000"));
}

// Five payments of exactly 300,000 in all settle the card at 0, not at -1.455e-11, and taking
// them back leaves the account where it was, not at 0.6999999999388819.
void TestCardSettlement::paymentsLeaveBalancesToTheCent()
{
    CardLedger l;
    // A fractional starting balance makes any float error in the running sums show up in the
    // stored text.
    l.app.exec(QStringLiteral("Update Tong_Table Set Won = 0.7"));
    const QString use = l.addUse(QStringLiteral("2007-02-19"), QStringLiteral("5"));
    // The five amounts sum to exactly 300,000.00 (60,758.05 + 76,490.86 = 137,248.91, then
    // 192,667.85, then 221,305.09, then 300,000.00), so the card should reach 0 and the account
    // 0.7 - 300,000 = -299,999.3.
    for (const QString& amount :
         {QStringLiteral("60,758.05"), QStringLiteral("76,490.86"), QStringLiteral("55,418.94"),
          QStringLiteral("28,637.24"), QStringLiteral("78,694.91")})
        QVERIFY(l.settlement.pay(use, payDay, amount).written);
    // Compares the stored text, not cents, so even a tiny leftover fraction in the stored value
    // fails the test.
    QCOMPARE(l.read(QStringLiteral("Select Won as v From Card_Table")), QStringLiteral("0"));
    QCOMPARE(l.read(QStringLiteral("Select Won as v From Tong_Table")),
             QStringLiteral("-299999.3"));

    // The list is fetched once before the loop, so deleting rows does not change what the loop
    // walks over.
    for (const CardPayment& payment : l.settlement.payments(use))
        QVERIFY(l.settlement.deletePayment(use, payment.id).written);
    QCOMPARE(l.read(QStringLiteral("Select Won as v From Tong_Table")), QStringLiteral("0.7"));
    QCOMPARE(l.read(QStringLiteral("Select Won as v From Card_Table")), QStringLiteral("-300000"));
}

// Runs the tests without a GUI application object; the moc include is needed because the Q_OBJECT
// test class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCardSettlement)
#include "tst_cardsettlement.moc"
