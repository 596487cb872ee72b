/*
 * Exercises EntryPosting, which checks a ledger entry of one of nine types, 0 to 8, and posts,
 * edits or removes it in Main_Table while moving the cash, bank-account and card balances it
 * touches. Each test gets a fresh TestAppFolder from init holding a cash row, two bank accounts
 * and one card, read back through balances and column. Posting applies the type's effect, removal
 * reverses it from the stored row, and edit reverses the old entry and posts the new one under a
 * new Id; every refusal must leave entries and balances as they were.
 */
#include "ledger/EntryPosting.h"
#include "store/Cp949.h"
#include "store/ParseError.h"
#include "store/Presentation.h"
#include "support/Fixtures.h"
#include "support/LedgerEntries.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QtTest>

namespace {

// balances() queries the same account and card names literally, so these fixture names and those
// queries must stay equal.
const QString AccountA = PostingAccountA;
const QString AccountB = PostingAccountB;
const QString CardName = PostingCard;

// The amounts the fixture rows start with; every balance assertion is written relative to them,
// and the card starts negative.
constexpr double StartCash = 100000;
constexpr double StartA = 500000;
constexpr double StartB = 200000;
constexpr double StartCard = -10000;

// Refusal texts are compared whole, including the CRLF pairs that split them into lines.
const QString CashMissing =
    QStringLiteral("현금잔액 자료가 없습니다\r\n\r\n계정관리에서 현금잔액을 먼저 저장해 주십시오");
const QString PaymentsExist =
    QStringLiteral("삭제하려는 부분에 대한 카드결제내역이 존재합니다\r\n\r\n카드결제에서 "
                   "결제내역을 먼저 삭제한 후 다시 시도해 주십시오");

// One snapshot of the four tracked balances: cash, account A, account B and the card.
struct Balances {
    double cash = 0;
    double a = 0;
    double b = 0;
    double card = 0;
};

// A ready-to-post input of the type, naming the fixture's accounts and card.
EntryInput entry(int type, const QString& amount = QStringLiteral("12,000"))
{
    // Only type and amount vary between calls; the default 12,000 is what effect expects to find
    // stored as 12000.
    return postableEntry(type, amount, 3);
}

} // namespace

class TestPosting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checks_data();
    void checks();
    void refusedInputWritesNothing();
    void nothingSelectedDoesNothing();

    void effect_data();
    void effect();
    void deleteReversesEachType_data();
    void deleteReversesEachType();
    void editReversesOldTypeAndPostsNew_data();
    void editReversesOldTypeAndPostsNew();
    void editCardExpenseIntoCashExpense();
    void editRefusedByCheckKeepsEntry();

    void transferToSameAccountLeavesIt();
    void transferNamesWithBlanksAndArrowsReverse();
    void ambiguousTransferRefusedAndBalancesKept();
    void decimalsStayExact();
    void reversalUsesStoredAmount();

    void missingRowRefusesAndWritesNothing_data();
    void missingRowRefusesAndWritesNothing();
    void deleteWithRenamedAccountRefused();
    void editIntoMissingCardKeepsOldEntry();

    void cardExpenseWithPaymentsRefused();
    void remarkLimitedTo40Bytes_data();
    void remarkLimitedTo40Bytes();
    void quotesAndPercentStoredVerbatim();
    void malformedDateRaises();
    void deleteQuestionText();

private:
    Balances balances();
    // Counts all rows of Main_Table, used to prove that a refusal wrote nothing.
    int entryCount()
    {
        return m_app->scalar(QStringLiteral("Select count(*) as v From Main_Table")).toInt();
    }
    QString column(qint64 id, const QString& name);

    // Made in init and destroyed in cleanup, so each test starts from the fixture's data alone.
    std::unique_ptr<TestAppFolder> m_app;
};

void TestPosting::init()
{
    // The money format is process-wide, so it is fixed at whole units before each test to keep a
    // format set earlier from leaking in.
    SetMoneyFormat(0);
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    // Creates the cash, account and card rows that balances() reads.
    addCashAccountsAndCard(*m_app, AccountB);
}

void TestPosting::cleanup()
{
    m_app.reset();
}

// Each field comes from its own scalar query; a row that is missing reads as 0.
Balances TestPosting::balances()
{
    Balances b;
    b.cash = m_app->scalar(QStringLiteral("Select Hyun as v From Hyun_Table")).toDouble();
    b.a = m_app->scalar(QStringLiteral("Select Won as v From Tong_Table Where Tong='국민 은행'"))
              .toDouble();
    b.b = m_app->scalar(QStringLiteral("Select Won as v From Tong_Table Where Tong='신한'"))
              .toDouble();
    b.card = m_app->scalar(QStringLiteral("Select Won as v From Card_Table Where Card='삼성카드'"))
                 .toDouble();
    return b;
}

// Returns one column of the entry with that Id as text; with no matching row the result is empty,
// which the edit test uses to show an old Id is gone.
QString TestPosting::column(qint64 id, const QString& name)
{
    Query q(m_app->dm().cnData);
    q.setSql(QStringLiteral("Select * From Main_Table Where Id=:id"));
    q.setInt(QStringLiteral("id"), id);
    q.open();
    return q.text(name);
}

// Compares all four balances at once; got is evaluated once so every comparison sees the same
// snapshot, and do/while keeps the macro a single statement.
#define QCOMPARE_BALANCES(actual, cash_, a_, b_, card_)                                            \
    do {                                                                                           \
        const Balances got = (actual);                                                             \
        QCOMPARE(got.cash, double(cash_));                                                         \
        QCOMPARE(got.a, double(a_));                                                               \
        QCOMPARE(got.b, double(b_));                                                               \
        QCOMPARE(got.card, double(card_));                                                         \
    } while (false)

// ---------------------------------------------------------------------------------------------

void TestPosting::checks_data()
{
    // Each row sets type, group, item, picked kind and amount, and names the one refusal check
    // must give, or empty text when the input passes.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");

    const QString g = QStringLiteral("식비"), i = QStringLiteral("외식");
    const QString in = QStringLiteral("수입"), out = QStringLiteral("지출"),
                  ex = QStringLiteral("제외");
    const QString one = QStringLiteral("1,000");
    const QString noGroup = QStringLiteral("대분류를 선택해 주십시오");
    const QString noItem = QStringLiteral("소분류를 선택해 주십시오");
    const QString wantIncome = QStringLiteral("수입에서 항목을 선택해 주십시오");
    const QString wantExpense = QStringLiteral("지출에서 항목을 선택해 주십시오");
    const QString noAmount = QStringLiteral("금액을 입력해 주십시오");
    const QString cardOnlyExpense = QStringLiteral("카드는 지출로만 사용가능 합니다");
    const QString noCardAmount = QStringLiteral("금액을 입력해 주세요");

    // Several fields are wrong here; only the first check in order, the group, is reported.
    QTest::newRow("0 all missing: group first") << 0 << ""
                                                << "" << out << "0" << noGroup;
    QTest::newRow("0 no item") << 0 << g << "" << out << "0" << noItem;
    // A type is refused only for the opposite kind: type 0 passes with an empty kind and type 1
    // passes with the excluded kind.
    QTest::newRow("0 expense kind") << 0 << g << i << out << "0" << wantIncome;
    // "0" and "0.00" count as no amount just as empty text does.
    QTest::newRow("0 zero") << 0 << g << i << in << "0" << noAmount;
    QTest::newRow("0 zero two decimals") << 0 << g << i << in << "0.00" << noAmount;
    QTest::newRow("0 empty amount") << 0 << g << i << in << "" << noAmount;
    QTest::newRow("0 ok") << 0 << g << i << in << one << "";
    QTest::newRow("0 ok, kind empty") << 0 << g << i << "" << one << "";
    QTest::newRow("1 no group") << 1 << "" << i << in << one << noGroup;
    QTest::newRow("1 income kind") << 1 << g << i << in << "0" << wantExpense;
    QTest::newRow("1 zero") << 1 << g << i << out << "0" << noAmount;
    QTest::newRow("1 ok, kind excluded") << 1 << g << i << ex << one << "";
    QTest::newRow("2 expense kind") << 2 << g << i << out << one << wantIncome;
    QTest::newRow("2 empty amount") << 2 << g << i << in << "" << noAmount;
    QTest::newRow("3 no item") << 3 << g << "" << in << one << noItem;
    QTest::newRow("3 income kind") << 3 << g << i << in << one << wantExpense;
    QTest::newRow("3 ok") << 3 << g << i << out << "12,345.50"
                          << "";
    // Types 4, 5 and 6 need no group or item, so only the amount is checked.
    QTest::newRow("4 zero") << 4 << ""
                            << "" << ex << "0" << noAmount;
    QTest::newRow("4 ok without category") << 4 << ""
                                           << "" << in << one << "";
    QTest::newRow("5 empty amount") << 5 << ""
                                    << "" << ex << "" << noAmount;
    QTest::newRow("6 zero two decimals") << 6 << ""
                                         << "" << ex << "0.00" << noAmount;
    QTest::newRow("6 ok") << 6 << ""
                          << "" << ex << one << "";
    // For card types 7 and 8 the income kind is refused before the amount is looked at, and their
    // missing-amount text uses a different ending than the other types.
    QTest::newRow("7 income kind before amount") << 7 << g << i << in << "0" << cardOnlyExpense;
    QTest::newRow("7 zero") << 7 << g << i << out << "0" << noCardAmount;
    QTest::newRow("7 empty amount") << 7 << g << i << out << "" << noCardAmount;
    QTest::newRow("7 excluded, no category") << 7 << ""
                                             << "" << ex << one << "";
    QTest::newRow("8 income kind") << 8 << ""
                                   << "" << in << one << cardOnlyExpense;
    QTest::newRow("8 zero") << 8 << ""
                            << "" << ex << "0.00" << noCardAmount;
    QTest::newRow("8 ok") << 8 << ""
                          << "" << ex << "999,999,999"
                          << "";
}

void TestPosting::checks()
{
    QFETCH(int, type);
    QFETCH(QString, group);
    QFETCH(QString, item);
    QFETCH(QString, kind);
    QFETCH(QString, amount);
    QFETCH(QString, message);

    EntryInput in = entry(type, amount);
    in.group = group;
    in.item = item;
    in.pickedKind = kind;
    // Only the message is compared; which box shows it is not pinned here.
    QCOMPARE(EntryPosting::check(in).message, message);
}

void TestPosting::refusedInputWritesNothing()
{
    EntryPosting posting(m_app->dm());
    // A zero amount is refused by the check before any write, so no row is added and no balance
    // moves.
    EntryInput in = entry(EntryTypes::CashDeposit, QStringLiteral("0"));
    const EntryOutcome outcome = posting.post(in);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, QStringLiteral("금액을 입력해 주십시오"));
    QCOMPARE(entryCount(), 0);
    QCOMPARE_BALANCES(balances(), StartCash, StartA, StartB, StartCard);
}

void TestPosting::nothingSelectedDoesNothing()
{
    EntryPosting posting(m_app->dm());
    const qint64 id = posting.post(entry(EntryTypes::CashExpense)).newId;
    const Balances before = balances();

    // -1 and 9 lie outside types 0 to 8: the result is not done and carries no message at all.
    for (int type : {-1, 9}) {
        const EntryOutcome outcome = posting.post(entry(type));
        QVERIFY(!outcome.done);
        QVERIFY(outcome.refusal.message.isEmpty());
    }
    // An empty key for edit or remove, and an edit into type -1, are likewise silent no-ops.
    EntryOutcome outcome = posting.edit(QString(), entry(EntryTypes::CashIncome));
    QVERIFY(!outcome.done && outcome.refusal.message.isEmpty());
    outcome = posting.edit(QString::number(id), entry(-1));
    QVERIFY(!outcome.done && outcome.refusal.message.isEmpty());
    outcome = posting.remove(QString());
    QVERIFY(!outcome.done && outcome.refusal.message.isEmpty());

    // Only the expense posted first remains, and the balances match the snapshot taken after it.
    QCOMPARE(entryCount(), 1);
    QCOMPARE_BALANCES(balances(), before.cash, before.a, before.b, before.card);
}

// ---------------------------------------------------------------------------------------------

void TestPosting::effect_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("card");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tong");
    QTest::addColumn<QString>("card_");
    QTest::addColumn<QString>("hal");
    QTest::addColumn<QString>("settle");

    // A is the default amount; each row gives the signed change to cash, account A, account B and
    // card, then the expected Kind, Group_Main, Item_Main, Tong, Card, Hal and Settle columns.
    const double A = 12000;
    const QString in = QStringLiteral("수입"), pay = QStringLiteral("급여");
    const QString food = QStringLiteral("식비"), out = QStringLiteral("외식");
    QTest::newRow("0 cash income") << 0 << A << 0. << 0. << 0. << "0" << in << pay << ""
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("1 cash expense") << 1 << -A << 0. << 0. << 0. << "1" << food << out << ""
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("2 bank income") << 2 << 0. << A << 0. << 0. << "0" << in << pay << AccountA << ""
                                   << ""
                                   << "";
    QTest::newRow("3 bank expense")
        << 3 << 0. << -A << 0. << 0. << "1" << food << out << AccountA << ""
        << ""
        << "";
    // A deposit moves the amount from cash into account A, and both Item_Main and Tong name the
    // account.
    QTest::newRow("4 cash deposit") << 4 << -A << A << 0. << 0. << "2" << QStringLiteral("현금입금")
                                    << AccountA << AccountA << ""
                                    << ""
                                    << "";
    QTest::newRow("5 cash withdrawal") << 5 << A << -A << 0. << 0. << "2"
                                       << QStringLiteral("현금인출") << AccountA << AccountA << ""
                                       << ""
                                       << "";
    // A transfer stores "from > to" with blanks in Item_Main but "from>to" without them in Tong;
    // the Tong form is the one the transfer tests below split back into accounts.
    QTest::newRow("6 transfer") << 6 << 0. << -A << A << 0. << "2"
                                << QStringLiteral("본인 통장간 이체")
                                << QStringLiteral("국민 은행 > 신한")
                                << QStringLiteral("국민 은행>신한") << ""
                                << ""
                                << "";
    // Only the card expense fills Hal and Settle, here with "3" and "X".
    QTest::newRow("7 card expense")
        << 7 << 0. << 0. << 0. << -A << "1" << food << out << "" << CardName << "3"
        << "X";
    // A cash advance adds to cash and takes the same amount from the card; the card's name goes in
    // Item_Main and Card.
    QTest::newRow("8 cash advance")
        << 8 << A << 0. << 0. << -A << "2" << QStringLiteral("현금서비스") << CardName << ""
        << CardName << ""
        << "";
}

void TestPosting::effect()
{
    QFETCH(int, type);
    QFETCH(double, cash);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, card);

    EntryPosting posting(m_app->dm());
    const EntryOutcome outcome = posting.post(entry(type));
    QVERIFY(outcome.done);
    QVERIFY(outcome.refusal.message.isEmpty());
    QVERIFY(outcome.newId > 0);
    // Each change is added to its start value, so a balance the type does not touch must stay
    // exactly at its start.
    QCOMPARE_BALANCES(balances(), StartCash + cash, StartA + a, StartB + b, StartCard + card);

    const qint64 id = outcome.newId;
    QCOMPARE(column(id, QStringLiteral("Date_M")), QStringLiteral("2007-02-19"));
    QTEST(column(id, QStringLiteral("Kind")), "kind");
    QTEST(column(id, QStringLiteral("Group_Main")), "group");
    QTEST(column(id, QStringLiteral("Item_Main")), "item");
    QCOMPARE(column(id, QStringLiteral("Gubun")), QString::number(type));
    QTEST(column(id, QStringLiteral("Tong")), "tong");
    QTEST(column(id, QStringLiteral("Card")), "card_");
    QTEST(column(id, QStringLiteral("Hal")), "hal");
    QTEST(column(id, QStringLiteral("Settle")), "settle");
    // The amount is stored as the plain number without separators, whatever the typed text.
    QCOMPARE(column(id, QStringLiteral("Won")), QStringLiteral("12000"));
    QCOMPARE(column(id, QStringLiteral("Content")), QStringLiteral("메모"));
    // Every valid type has a non-empty notice text.
    QCOMPARE(EntryPosting::noticeText(type).isEmpty(), false);
}

void TestPosting::deleteReversesEachType_data()
{
    QTest::addColumn<int>("type");
    // All nine types, 0 through 8; the edit test reuses this table.
    for (int type = 0; type <= 8; ++type)
        QTest::addRow("type %d", type) << type;
}

void TestPosting::deleteReversesEachType()
{
    QFETCH(int, type);
    EntryPosting posting(m_app->dm());
    // An unrelated entry of 7 must survive, showing removal deletes only the given Id.
    const qint64 keep = posting.post(entry(EntryTypes::CashIncome, QStringLiteral("7"))).newId;
    const Balances start = balances();
    // The snapshot is taken after the first post, so removing the second entry must bring the
    // balances back to it exactly.
    const qint64 id = posting.post(entry(type, QStringLiteral("5,000"))).newId;
    QVERIFY(id > 0);

    const EntryOutcome outcome = posting.remove(QString::number(id));
    QVERIFY(outcome.done);
    QVERIFY(outcome.refusal.message.isEmpty());
    QCOMPARE(entryCount(), 1);
    QCOMPARE(column(keep, QStringLiteral("Won")), QStringLiteral("7"));
    QCOMPARE_BALANCES(balances(), start.cash, start.a, start.b, start.card);
}

void TestPosting::editReversesOldTypeAndPostsNew_data()
{
    deleteReversesEachType_data();
}

// Every type edited into a cash expense of 500: only the new effect remains.
void TestPosting::editReversesOldTypeAndPostsNew()
{
    QFETCH(int, type);
    EntryPosting posting(m_app->dm());
    const qint64 id = posting.post(entry(type, QStringLiteral("5,000"))).newId;

    EntryInput now = entry(EntryTypes::CashExpense, QStringLiteral("500"));
    now.date = QStringLiteral("2007-03-01");
    const EntryOutcome outcome = posting.edit(QString::number(id), now);
    QVERIFY(outcome.done);
    // The edited entry gets a new, larger Id; the old Id no longer exists and its column reads as
    // empty text.
    QVERIFY(outcome.newId > id);
    QCOMPARE(entryCount(), 1);
    QCOMPARE(column(id, QStringLiteral("Id")), QString());
    QCOMPARE(column(outcome.newId, QStringLiteral("Date_M")), QStringLiteral("2007-03-01"));
    QCOMPARE(column(outcome.newId, QStringLiteral("Gubun")), QStringLiteral("1"));
    // Whatever the old type moved is undone; only the 500 cash expense remains: 100000 − 500 in
    // cash and every other balance at its start.
    QCOMPARE_BALANCES(balances(), StartCash - 500, StartA, StartB, StartCard);
}

void TestPosting::editCardExpenseIntoCashExpense()
{
    EntryPosting posting(m_app->dm());
    // The card expense took 30,000 off the card; editing it into a cash expense must give that
    // back and clear the card-only columns.
    const qint64 id = posting.post(entry(EntryTypes::CardExpense, QStringLiteral("30,000"))).newId;
    QCOMPARE_BALANCES(balances(), StartCash, StartA, StartB, StartCard - 30000);

    const EntryOutcome outcome =
        posting.edit(QString::number(id), entry(EntryTypes::CashExpense, QStringLiteral("4,000")));
    QVERIFY(outcome.done);
    QCOMPARE_BALANCES(balances(), StartCash - 4000, StartA, StartB, StartCard);
    QCOMPARE(column(outcome.newId, QStringLiteral("Hal")), QString());
    QCOMPARE(column(outcome.newId, QStringLiteral("Settle")), QString());
    QCOMPARE(column(outcome.newId, QStringLiteral("Card")), QString());
}

void TestPosting::editRefusedByCheckKeepsEntry()
{
    EntryPosting posting(m_app->dm());
    const qint64 id = posting.post(entry(EntryTypes::CashExpense)).newId;
    const Balances before = balances();

    // The check refuses zero, and the old row keeps its amount 12000 with no balance moved.
    const EntryOutcome outcome =
        posting.edit(QString::number(id), entry(EntryTypes::CashExpense, QStringLiteral("0")));
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, QStringLiteral("금액을 입력해 주십시오"));
    QCOMPARE(column(id, QStringLiteral("Won")), QStringLiteral("12000"));
    QCOMPARE_BALANCES(balances(), before.cash, before.a, before.b, before.card);
}

// ---------------------------------------------------------------------------------------------

void TestPosting::transferToSameAccountLeavesIt()
{
    EntryPosting posting(m_app->dm());
    EntryInput in = entry(EntryTypes::Transfer);
    // From and to are both account A, so the two moves cancel and the balance stays the same on
    // posting and on removal, while Tong still records the pair.
    in.toAccount = AccountA;
    const EntryOutcome outcome = posting.post(in);
    QVERIFY(outcome.done);
    QCOMPARE(column(outcome.newId, QStringLiteral("Tong")), QStringLiteral("국민 은행>국민 은행"));
    QCOMPARE_BALANCES(balances(), StartCash, StartA, StartB, StartCard);
    QVERIFY(posting.remove(QString::number(outcome.newId)).done);
    QCOMPARE_BALANCES(balances(), StartCash, StartA, StartB, StartCard);
}

void TestPosting::transferNamesWithBlanksAndArrowsReverse()
{
    // One name holds a blank and one holds '>', to show the stored "from>to" text is split back
    // into the right two accounts.
    m_app->exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('적금>정기', 1000)"));
    m_app->exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('급여 통장', 2000)"));
    // Reads one account's balance by name, binding the name rather than pasting it into the SQL.
    const auto won = [&](const QString& name) {
        Query q(m_app->dm().cnData);
        q.setSql(QStringLiteral("Select Won From Tong_Table Where Tong=:n"));
        q.setText(QStringLiteral("n"), name);
        q.open();
        return q.number(QStringLiteral("Won"));
    };

    EntryPosting posting(m_app->dm());
    EntryInput in = entry(EntryTypes::Transfer, QStringLiteral("300"));
    in.fromAccount = QStringLiteral("급여 통장");
    in.toAccount = QStringLiteral("적금>정기");
    const qint64 id = posting.post(in).newId;
    // 300 moves out of 2000 and into 1000, giving 1700 and 1300; removal restores both.
    QCOMPARE(won(QStringLiteral("급여 통장")), 1700.);
    QCOMPARE(won(QStringLiteral("적금>정기")), 1300.);

    QVERIFY(posting.remove(QString::number(id)).done);
    QCOMPARE(won(QStringLiteral("급여 통장")), 2000.);
    QCOMPARE(won(QStringLiteral("적금>정기")), 1000.);

    // A transfer out of the account whose name holds '>' is then edited into a cash income of 1:
    // that account must return to 1000, account A to its start, and cash gain 1.
    in.fromAccount = QStringLiteral("적금>정기");
    in.toAccount = AccountA;
    const qint64 back = posting.post(in).newId;
    QVERIFY(posting.edit(QString::number(back), entry(EntryTypes::CashIncome, QStringLiteral("1")))
                .done);
    QCOMPARE(won(QStringLiteral("적금>정기")), 1000.);
    QCOMPARE_BALANCES(balances(), StartCash + 1, StartA, StartB, StartCard);
}

// Accounts "A", "A>B", "B>C" and "C": "A>B>C" reads as A to B>C and as A>B to C.
void TestPosting::ambiguousTransferRefusedAndBalancesKept()
{
    // Four accounts at 1000 each, so that the text "A>B>C" splits two ways into existing names.
    for (const char* name : {"A", "A>B", "B>C", "C"})
        m_app->exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('%1', 1000)")
                        .arg(QLatin1String(name)));
    // Lists the four balances as Name=amount in Id order; this text must not change while refusals
    // happen.
    const QString sums = QStringLiteral(
        "Select group_concat(Tong || '=' || cast(Won as integer), ',') as v From "
        "(Select Tong, Won From Tong_Table Where Tong In ('A', 'A>B', 'B>C', 'C') Order By Id)");
    const QString before = m_app->scalar(sums);

    EntryPosting posting(m_app->dm());
    EntryInput in = entry(EntryTypes::Transfer, QStringLiteral("100"));
    in.fromAccount = QStringLiteral("A>B");
    in.toAccount = QStringLiteral("C");
    const EntryOutcome refused = posting.post(in);
    QVERIFY(!refused.done);
    // The refusal names the ambiguous pair as it would be stored.
    QVERIFY(refused.refusal.message.contains(QStringLiteral("A>B>C")));
    QCOMPARE(m_app->scalar(sums), before);

    // One stored earlier (before the rule) cannot be deleted or edited either.
    m_app->exec(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                               "Gubun, Tong, Won) values ('2007-02-19', '2', 'x', 'y', 6, "
                               "'A>B>C', 100)"));
    // The newest Id is the row just inserted; its Tong has two readings, so both removal and edit
    // refuse without moving money.
    const QString id = m_app->scalar(QStringLiteral("Select max(Id) as v From Main_Table"));
    QVERIFY(!posting.remove(id).done);
    QVERIFY(!posting.edit(id, entry(EntryTypes::CashIncome)).done);
    QCOMPARE(m_app->scalar(sums), before);

    // A pair with one reading is kept apart from the names holding ">": A to B>C.
    m_app->exec(QStringLiteral("delete from Tong_Table where Tong = 'A>B'"));
    // With A>B gone only A to B>C remains, so removal reverses a 100 transfer: A goes 1000 + 100 =
    // 1100, B>C 1000 − 100 = 900, and C stays 1000.
    QVERIFY(posting.remove(id).done);
    QCOMPARE(m_app->scalar(sums), QStringLiteral("A=1100,B>C=900,C=1000"));
}

void TestPosting::decimalsStayExact()
{
    // Two-decimal format, and cash starts at 10000.25 so cents show in every cash balance.
    SetMoneyFormat(1);
    m_app->exec(QStringLiteral("update Hyun_Table set Hyun = 10000.25"));
    EntryPosting posting(m_app->dm());
    const qint64 expense =
        posting.post(entry(EntryTypes::CashExpense, QStringLiteral("100.00"))).newId;
    // 10000.25 − 100.00 = 9900.25, and removal brings back 10000.25.
    QCOMPARE(balances().cash, 9900.25);
    QVERIFY(posting.remove(QString::number(expense)).done);
    QCOMPARE(balances().cash, 10000.25);

    // A deposit keeps the cents on both sides, and so does its reversal.
    const qint64 deposit =
        posting.post(entry(EntryTypes::CashDeposit, QStringLiteral("0.10"))).newId;
    posting.post(entry(EntryTypes::CashDeposit, QStringLiteral("0.20")));
    // Deposits of 0.10 and 0.20 give cash 10000.25 − 0.30 = 9999.95 and account A 500000 + 0.30 =
    // 500000.3.
    QCOMPARE(balances().cash, 9999.95);
    QCOMPARE(balances().a, 500000.3);
    QVERIFY(posting.remove(QString::number(deposit)).done);
    // Removing the 0.10 deposit gives cash 9999.95 + 0.10 = 10000.05 and account A 500000.3 − 0.10
    // = 500000.2.
    QCOMPARE(balances().cash, 10000.05);
    QCOMPARE(balances().a, 500000.2);
}

// Under whole-unit display 1,234.56 is listed as 1,235; the reversal still takes 1234.56.
void TestPosting::reversalUsesStoredAmount()
{
    SetMoneyFormat(0);
    EntryPosting posting(m_app->dm());
    const qint64 id =
        posting.post(entry(EntryTypes::BankExpense, QStringLiteral("1,234.56"))).newId;
    QCOMPARE(column(id, QStringLiteral("Won")), QStringLiteral("1234.56"));
    QCOMPARE(balances().a, StartA - 1234.56);
    // Edit reverses the stored 1234.56, not a displayed rounded amount, so account A returns
    // exactly to its start and only the cash income of 1 remains.
    QVERIFY(
        posting.edit(QString::number(id), entry(EntryTypes::CashIncome, QStringLiteral("1"))).done);
    QCOMPARE_BALANCES(balances(), StartCash + 1, StartA, StartB, StartCard);
}

// ---------------------------------------------------------------------------------------------

void TestPosting::missingRowRefusesAndWritesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");

    // arrange is SQL run before posting to take away a needed row; an empty one runs nothing.
    const QString noCash = QStringLiteral("delete from Hyun_Table");
    const QString none;
    const QString gone = QStringLiteral("없는 통장");
    QTest::newRow("cash income, no cash row")
        << 0 << noCash << AccountA << AccountB << CardName << CashMissing;
    QTest::newRow("deposit, no cash row")
        << 4 << noCash << AccountA << AccountB << CardName << CashMissing;
    // Per the row names, one side may be moved before the missing row is found; the balance check
    // in the test shows nothing stays moved.
    QTest::newRow("cash advance, no cash row (card moved first)")
        << 8 << noCash << AccountA << AccountB << CardName << CashMissing;
    QTest::newRow("bank income, unknown account")
        << 2 << none << gone << AccountB << CardName
        << QStringLiteral("'없는 통장' 통장을 찾을 수 없습니다");
    QTest::newRow("withdrawal, no account chosen (cash moved first)")
        << 5 << none << QString() << AccountB << CardName
        << QStringLiteral("통장을 선택해 주십시오");
    QTest::newRow("deposit, account deleted meanwhile")
        << 4 << QStringLiteral("delete from Tong_Table where Tong='국민 은행'") << AccountA
        << AccountB << CardName << QStringLiteral("'국민 은행' 통장을 찾을 수 없습니다");
    QTest::newRow("transfer, target unknown (source moved first)")
        << 6 << none << AccountA << gone << CardName
        << QStringLiteral("'없는 통장' 통장을 찾을 수 없습니다");
    // Account lookup matches letter case exactly, so "HANA" does not find "Hana".
    QTest::newRow("account name differs in letter case")
        << 3 << QStringLiteral("insert into Tong_Table (Tong, Won) values ('Hana', 5)")
        << QStringLiteral("HANA") << AccountB << CardName
        << QStringLiteral("'HANA' 통장을 찾을 수 없습니다");
    QTest::newRow("card expense, card renamed meanwhile")
        << 7 << QStringLiteral("update Card_Table set Card='삼성 카드'") << AccountA << AccountB
        << CardName << QStringLiteral("'삼성카드' 카드를 찾을 수 없습니다");
    QTest::newRow("cash advance, no card chosen") << 8 << none << AccountA << AccountB << QString()
                                                  << QStringLiteral("카드를 선택해 주십시오");
}

void TestPosting::missingRowRefusesAndWritesNothing()
{
    QFETCH(int, type);
    QFETCH(QString, arrange);
    QFETCH(QString, account);
    QFETCH(QString, to);
    QFETCH(QString, card);
    QFETCH(QString, message);

    // Balances are taken after arranging, so a deleted row reads as 0 in both snapshots.
    if (!arrange.isEmpty())
        m_app->exec(arrange);
    const Balances before = balances();
    EntryInput in = entry(type);
    in.account = account;
    in.toAccount = to;
    in.card = card;

    EntryPosting posting(m_app->dm());
    const EntryOutcome outcome = posting.post(in);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, message);
    QCOMPARE(entryCount(), 0);
    // Even where one side moved before the missing row was found, no balance differs in the end.
    QCOMPARE_BALANCES(balances(), before.cash, before.a, before.b, before.card);
}

void TestPosting::deleteWithRenamedAccountRefused()
{
    EntryPosting posting(m_app->dm());
    const qint64 id = posting.post(entry(EntryTypes::CashWithdrawal)).newId;
    // The entry still stores the old account name, so after the rename removal cannot find the
    // account, refuses, and the withdrawal's cash stays.
    m_app->exec(QStringLiteral("update Tong_Table set Tong='국민' where Tong='국민 은행'"));
    const Balances before = balances();

    const EntryOutcome outcome = posting.remove(QString::number(id));
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, QStringLiteral("'국민 은행' 통장을 찾을 수 없습니다"));
    QCOMPARE(entryCount(), 1);
    QCOMPARE(balances().cash, before.cash);

    // An Id with no row gets its own refusal.
    QCOMPARE(posting.remove(QStringLiteral("999999")).refusal.message,
             QStringLiteral("선택한 자료를 찾을 수 없습니다"));
}

void TestPosting::editIntoMissingCardKeepsOldEntry()
{
    EntryPosting posting(m_app->dm());
    const qint64 id = posting.post(entry(EntryTypes::CashExpense)).newId;
    const Balances before = balances();
    EntryInput in = entry(EntryTypes::CardExpense);
    in.card = QStringLiteral("없는카드");

    // The new card does not exist, so the edit is refused; the old cash expense stays type 1 and
    // no balance moves.
    const EntryOutcome outcome = posting.edit(QString::number(id), in);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, QStringLiteral("'없는카드' 카드를 찾을 수 없습니다"));
    QCOMPARE(column(id, QStringLiteral("Gubun")), QStringLiteral("1"));
    QCOMPARE(entryCount(), 1);
    QCOMPARE_BALANCES(balances(), before.cash, before.a, before.b, before.card);
}

// ---------------------------------------------------------------------------------------------

void TestPosting::cardExpenseWithPaymentsRefused()
{
    EntryPosting posting(m_app->dm());
    const qint64 id = posting.post(entry(EntryTypes::CardExpense)).newId;
    const QString key = QString::number(id);
    // A payment row in CardK_Table whose Uniq is the entry's Id ties it to this card expense.
    m_app->exec(QStringLiteral("insert into CardK_Table (Uniq, Card, Date_K, Won) values ('%1', "
                               "'삼성카드', '2007-03-01', 4000)")
                    .arg(id));
    const Balances before = balances();

    // deleteRefusal reports the refusal without changing anything, and remove and edit return the
    // same message.
    QCOMPARE(posting.deleteRefusal(key).message, PaymentsExist);
    EntryOutcome outcome = posting.remove(key);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, PaymentsExist);
    outcome = posting.edit(key, entry(EntryTypes::CardExpense, QStringLiteral("1,000")));
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal.message, PaymentsExist);
    QCOMPARE(column(id, QStringLiteral("Won")), QStringLiteral("12000"));
    QCOMPARE_BALANCES(balances(), before.cash, before.a, before.b, before.card);

    // Other entries are not held by another entry's payments.
    const qint64 other = posting.post(entry(EntryTypes::CashAdvance)).newId;
    // The cash advance has no payments of its own, so nothing blocks it.
    QCOMPARE(posting.deleteRefusal(QString::number(other)).message, QString());

    m_app->exec(QStringLiteral("delete from CardK_Table"));
    QCOMPARE(posting.deleteRefusal(key).message, QString());
    QVERIFY(posting.remove(key).done);
    // Removing the card expense gives its 12000 back; the cash advance's 12000 stays on the card:
    // -10000 − 12000.
    QCOMPARE(balances().card, StartCard - 12000); // only the cash advance remains
}

void TestPosting::remarkLimitedTo40Bytes_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("stored");

    // The limit counts CP949 bytes: an ASCII letter takes one byte, a Hangul syllable two.
    const QString ascii40(40, u'a');
    const QString hangul20 = QString(20, QChar(u'가'));
    QTest::newRow("ascii 40") << ascii40 << ascii40;
    QTest::newRow("ascii 41") << ascii40 + u'b' << ascii40;
    QTest::newRow("hangul 40 bytes") << hangul20 << hangul20;
    QTest::newRow("hangul 40 + ascii") << hangul20 + u'x' << hangul20;
    // "x" plus 20 syllables is 1 + 40 = 41 bytes; the last syllable cannot fit whole, so it is
    // dropped, leaving 39 bytes.
    QTest::newRow("ascii + hangul 41 bytes") << u'x' + hangul20 << u'x' + QString(19, QChar(u'가'));
    // 39 + 2 = 41 bytes, so the syllable is dropped rather than split, leaving 39 bytes.
    QTest::newRow("mixed 39 + hangul") << QString(39, u'a') + u'나' << QString(39, u'a');
}

void TestPosting::remarkLimitedTo40Bytes()
{
    QFETCH(QString, remark);
    QFETCH(QString, stored);
    EntryPosting posting(m_app->dm());
    EntryInput in = entry(EntryTypes::Transfer);
    in.remark = remark;
    const qint64 id = posting.post(in).newId;
    QCOMPARE(column(id, QStringLiteral("Content")), stored);
    // Whatever was cut, the stored remark must fit in 40 bytes.
    QVERIFY(Cp949::byteLength(stored) <= 40);
}

void TestPosting::quotesAndPercentStoredVerbatim()
{
    // The doubled single quote stores O'Neil in SQL; the name also holds double quotes and a
    // percent sign.
    m_app->exec(
        QStringLiteral("insert into Tong_Table (Tong, Won) values ('O''Neil \"%\" 통장', 0)"));
    EntryPosting posting(m_app->dm());
    EntryInput in = entry(EntryTypes::BankIncome, QStringLiteral("50"));
    in.account = QStringLiteral("O'Neil \"%\" 통장");
    in.group = QStringLiteral("수'입");
    in.item = QStringLiteral("50% 할인");
    // The remark holds a quote, double quotes, a percent sign and "--", and must come back exactly
    // as typed.
    in.remark = QStringLiteral("it's \"100%\"; --");
    const qint64 id = posting.post(in).newId;
    QVERIFY(id > 0);
    QCOMPARE(column(id, QStringLiteral("Content")), in.remark);
    QCOMPARE(column(id, QStringLiteral("Group_Main")), in.group);
    QCOMPARE(column(id, QStringLiteral("Item_Main")), in.item);
    // The account went from 0 to 50 on posting and must return to 0 on removal.
    QCOMPARE(
        m_app->scalar(QStringLiteral("Select Won as v From Tong_Table Where Tong like 'O''Neil%'")),
        QStringLiteral("50"));
    QVERIFY(posting.remove(QString::number(id)).done);
    QCOMPARE(
        m_app->scalar(QStringLiteral("Select Won as v From Tong_Table Where Tong like 'O''Neil%'")),
        QStringLiteral("0"));
    QCOMPARE_BALANCES(balances(), StartCash, StartA, StartB, StartCard);
}

void TestPosting::malformedDateRaises()
{
    EntryPosting posting(m_app->dm());
    EntryInput in = entry(EntryTypes::CashIncome);
    // A month without its leading zero is not in yyyy-MM-dd form; post throws ParseError instead
    // of returning a refusal, and no row is written.
    in.date = QStringLiteral("2007-2-19");
    QVERIFY_THROWS_EXCEPTION(ParseError, posting.post(in));
    QCOMPARE(entryCount(), 0);
}

void TestPosting::deleteQuestionText()
{
    // The question puts date, group, item, account and amount each on a labelled line, separated
    // by blank CRLF lines, and ends with the confirmation.
    QCOMPARE(EntryPosting::deleteQuestion(QStringLiteral("2007-02-19 (월)"), QStringLiteral("식비"),
                                          QStringLiteral("외식"), QStringLiteral("현금지출"),
                                          QStringLiteral("-5,000")),
             QStringLiteral("날  짜 : 2007-02-19 (월)\r\n\r\n대분류 : 식비\r\n\r\n소분류 : 외식"
                            "\r\n\r\n계  정 : 현금지출\r\n\r\n금  액 : -5,000\r\n\r\n"
                            "내용을 정말 삭제하겠습니까?"));
}

QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
