/*
 * Exercises AccountStore against a real data folder: init seeds each test with three accounts, two
 * of whose names differ only in letter case, plus one card paid from "KB", then builds the store
 * on the folder's database. The helpers insert rows with plain SQL, around the store's own checks,
 * so tests can set up states the store would refuse, and results are read back the same way
 * through value(). The tests cover Chung9 period codes, payment days, the cash row, lists and
 * totals, and the refusals, renames and deletes of accounts and cards, with renames checked in
 * every table that repeats a name.
 */
#include "masterdata/AccountStore.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "support/Fixtures.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QtTest>

namespace {

using Field = Refusal::Field;

// Expected Refusal messages; the tests compare them exactly, \r\n line breaks included, so any
// change to the store's wording must be made here too.
const QString kTongEmpty = QStringLiteral("통장명을 입력해 주십시오");
const QString kTongNumEmpty = QStringLiteral("계좌번호를 입력해 주십시오");
const QString kTongDup =
    QStringLiteral("같은 통장이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오");
// Refusal for names holding '>': a transfer's Tong column joins source and target as "from>to", as
// the rename tests below store them.
const QString kTongArrow = QStringLiteral("통장명에는 '>' 문자를 쓸 수 없습니다\r\n이체 자료가 두 "
                                          "통장을 '>'로 구분해 저장하기 때문입니다");
const QString kCardEmpty = QStringLiteral("카드명을 입력해 주십시오");
const QString kCardNumEmpty = QStringLiteral("카드번호를 입력해 주십시오");
const QString kCardDup =
    QStringLiteral("같은 카드가 이미 존재합니다\r\n확인 후 다시 시도해 주십시오");

// 10 Hangul syllables: exactly 20 CP949 bytes; 20 of them make 40.
const QString k20 = QStringLiteral("가나다라마바사아자차");
const QString k40 = k20 + k20;

} // namespace

// Qt runs init before and cleanup after each slot and each data row of a _data table, so every
// case starts from the same freshly seeded folder.
class TestAccountStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chung9RoundTrip_data();
    void chung9RoundTrip();
    void chung9Malformed_data();
    void chung9Malformed();
    void paymentDay_data();
    void paymentDay();

    void cashInsertThenUpdate();
    void cashAmounts_data();
    void cashAmounts();

    void listsAndTotals();

    void addAccount_data();
    void addAccount();
    void addAccountFieldsAtTheirLimits();
    void editAccount_data();
    void editAccount();
    void renameAccountReachesEveryUse();
    void renameAccountIsAllOrNothing();
    void renameKeepsTransfersOfNamesWithArrows();
    void deleteAccount_data();
    void deleteAccount();

    void addCard_data();
    void addCard();
    void editCard_data();
    void editCard();
    void renameCardReachesEveryUse();
    void deleteCard_data();
    void deleteCard();

private:
    // Raw inserts that return the new row's Id; the account and card helpers give it as text, the
    // form the store's edit and delete calls and value() take.
    QString addAccountRow(const QString& name, const QString& number, double won = 0);
    QString addCardRow(const QString& name, const QString& number, const QString& tong);
    qint64 addEntry(int gubun, const QString& date, const QString& group, const QString& item,
                    const QString& tong, const QString& card = {});

    std::unique_ptr<TestAppFolder> m_folder;
    // Built on m_folder's dm(), so it must be destroyed before the folder.
    std::unique_ptr<AccountStore> m_store;
    // Ids, as text, of the rows init seeds: accounts "KB", "kb" and "신한 월급", and card "비자".
    QString m_kb, m_kbLower, m_shinhan;
    QString m_visa;
};

void TestAccountStore::init()
{
    // Money format 0 is set first, before any amount is stored or parsed, so each test runs under
    // the same setting.
    SetMoneyFormat(0);
    m_folder = std::make_unique<TestAppFolder>();
    QVERIFY(m_folder->isValid());
    // Seeded with raw SQL: the balances 1000, 500 and -250.5 sum to the bankTotal of 1249.5
    // checked later, and "KB" and "kb" differ only in case.
    m_kb = addAccountRow(QStringLiteral("KB"), QStringLiteral("123-45"), 1000);
    m_kbLower = addAccountRow(QStringLiteral("kb"), QStringLiteral("999-01"), 500);
    m_shinhan = addAccountRow(QStringLiteral("신한 월급"), QStringLiteral("110-22-333"), -250.5);
    // The card stores its paying account by name, "KB", which is why account renames must reach
    // Card_Table.CardT.
    m_visa = addCardRow(QStringLiteral("비자"), QStringLiteral("4000-1234"), QStringLiteral("KB"));
    // The store is made last, once the seed rows exist.
    m_store = std::make_unique<AccountStore>(m_folder->dm());
}

void TestAccountStore::cleanup()
{
    // The store was given the folder's dm(), so it goes before the folder.
    m_store.reset();
    m_folder.reset();
}

QString TestAccountStore::addAccountRow(const QString& name, const QString& number, double won)
{
    // Bound parameters keep quotes and other characters in names as written; Bigo is left empty
    // and the balance defaults to 0.
    Query q(m_folder->dm().cnData);
    q.setSql(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) "
                            "Values (:n, :num, :w, '')"));
    q.setText(QStringLiteral("n"), name);
    q.setText(QStringLiteral("num"), number);
    q.setFloat(QStringLiteral("w"), won);
    q.exec();
    return QString::number(q.lastInsertId());
}

QString TestAccountStore::addCardRow(const QString& name, const QString& number,
                                     const QString& tong)
{
    Query q(m_folder->dm().cnData);
    // Every helper card gets the same period code '10-130', payment day '25' and balance -3000, so
    // two of them total -6000.
    q.setSql(QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, Won, "
                            "Bigo) Values (:n, :num, :t, '10-130', '25', -3000, '')"));
    q.setText(QStringLiteral("n"), name);
    q.setText(QStringLiteral("num"), number);
    q.setText(QStringLiteral("t"), tong);
    q.exec();
    return QString::number(q.lastInsertId());
}

qint64 TestAccountStore::addEntry(int gubun, const QString& date, const QString& group,
                                  const QString& item, const QString& tong, const QString& card)
{
    Query q(m_folder->dm().cnData);
    // Each entry has Kind 2 and 1000 won; only date, group, item, Gubun, account and card vary,
    // and card is an empty string unless given.
    q.setSql(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                            "Won, Tong, Card) Values (:d, 2, :g, :i, :gubun, 1000, :t, :c)"));
    q.setText(QStringLiteral("d"), date);
    q.setText(QStringLiteral("g"), group);
    q.setText(QStringLiteral("i"), item);
    q.setInt(QStringLiteral("gubun"), gubun);
    q.setText(QStringLiteral("t"), tong);
    q.setText(QStringLiteral("c"), card);
    q.exec();
    return q.lastInsertId();
}

// ---------------------------------------------------------------------------------------------

void TestAccountStore::chung9RoundTrip_data()
{
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("toDay");
    QTest::addColumn<QString>("code");

    // A code is the start month digit and start day index, a dash, then the end month digit and
    // end day index; days are 0-based and unpadded, so {1, 0, 1, 30} gives "10-130".
    QTest::newRow("first items") << 0 << 0 << 0 << 0 << QStringLiteral("00-00");
    QTest::newRow("last month 1st to 31st") << 1 << 0 << 1 << 30 << QStringLiteral("10-130");
    QTest::newRow("15th to 14th") << 0 << 14 << 1 << 13 << QStringLiteral("014-113");
    QTest::newRow("last items") << 2 << 30 << 2 << 30 << QStringLiteral("230-230");
    // The end part "05" is month 0 and day 5; a one-digit day is written without padding.
    QTest::newRow("one-digit end day") << 2 << 9 << 0 << 5 << QStringLiteral("29-05");
}

void TestAccountStore::chung9RoundTrip()
{
    QFETCH(int, fromMonth);
    QFETCH(int, fromDay);
    QFETCH(int, toMonth);
    QFETCH(int, toDay);
    QFETCH(QString, code);

    const BillingPeriod period{fromMonth, fromDay, toMonth, toDay};
    QCOMPARE(Chung9::encode(period), code);
    const auto back = Chung9::decode(code);
    QVERIFY(back.has_value());
    // decode must give back the same four numbers encode was given.
    QVERIFY(*back == period);
}

void TestAccountStore::chung9Malformed_data()
{
    QTest::addColumn<QString>("code");
    // Each of these decodes to nullopt: a part needs a month digit plus at least one day digit,
    // months run 0 to 2 and days 0 to 30, as "30-00" and "10-131" show.
    QTest::newRow("empty") << QString();
    QTest::newRow("no dash") << QStringLiteral("10130");
    QTest::newRow("dash only") << QStringLiteral("-");
    QTest::newRow("start missing its day") << QStringLiteral("1-130");
    QTest::newRow("end missing its day") << QStringLiteral("10-1");
    QTest::newRow("month out of range") << QStringLiteral("30-00");
    QTest::newRow("day out of range") << QStringLiteral("10-131");
    QTest::newRow("letters") << QStringLiteral("1a-10");
    QTest::newRow("two dashes") << QStringLiteral("10-1-0");
    // A blank inside a part is refused rather than trimmed.
    QTest::newRow("blank") << QStringLiteral("1 -10");
}

void TestAccountStore::chung9Malformed()
{
    QFETCH(QString, code);
    QVERIFY(!Chung9::decode(code).has_value());
}

void TestAccountStore::paymentDay_data()
{
    QTest::addColumn<QString>("cardD");
    QTest::addColumn<int>("index"); // -1: malformed
    // CardD holds the day of the month as text and the index is that day minus one, so "25" gives
    // 24; empty, 0, 32 and non-numeric text give nullopt.
    QTest::newRow("1") << QStringLiteral("1") << 0;
    QTest::newRow("25") << QStringLiteral("25") << 24;
    QTest::newRow("31") << QStringLiteral("31") << 30;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("0") << QStringLiteral("0") << -1;
    QTest::newRow("32") << QStringLiteral("32") << -1;
    QTest::newRow("text") << QStringLiteral("말일") << -1;
}

void TestAccountStore::paymentDay()
{
    QFETCH(QString, cardD);
    QFETCH(int, index);
    // value_or(-1) folds nullopt into the -1 the data table uses for malformed input.
    QCOMPARE(paymentDayIndex(cardD).value_or(-1), index);
}

// ---------------------------------------------------------------------------------------------

void TestAccountStore::cashInsertThenUpdate()
{
    // With Hyun_Table emptied, cash() reports nothing, so the first saveCash has to insert the
    // row.
    m_folder->exec(QStringLiteral("Delete From Hyun_Table"));
    QVERIFY(!m_store->cash().has_value());
    m_store->saveCash(QStringLiteral("50,000"));
    // After the first save exactly one row exists and cash() reads 50000 back without separators.
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Hyun_Table")),
             QStringLiteral("1"));
    QCOMPARE(m_store->cash().value_or(-1), 50000.0);
    m_store->saveCash(QStringLiteral("1,250,000"));
    // A second save updates that row in place: the count stays 1 and Hyun holds 1250000.
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Hyun_Table")),
             QStringLiteral("1"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Hyun as v From Hyun_Table")),
             QStringLiteral("1250000"));
}

void TestAccountStore::cashAmounts_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("separators") << QStringLiteral("1,234,567") << QStringLiteral("1234567");
    QTest::newRow("two decimals at 15 characters")
        << QStringLiteral("999,999,999.99") << QStringLiteral("999999999.99");
    // An empty text or a lone minus sign holds no number and is stored as 0.
    QTest::newRow("empty is nothing") << QString() << QStringLiteral("0");
    QTest::newRow("a lone sign is nothing") << QStringLiteral("-") << QStringLiteral("0");
}

void TestAccountStore::cashAmounts()
{
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    m_store->saveCash(shown);
    QCOMPARE(value(*m_folder, QStringLiteral("Select Hyun as v From Hyun_Table")), stored);
}

void TestAccountStore::listsAndTotals()
{
    // Accounts come back in the order init inserted them, so index 2 is the third seed row.
    const auto accounts = m_store->accounts();
    QCOMPARE(accounts.size(), size_t(3));
    QCOMPARE(accounts[2].name, QStringLiteral("신한 월급"));
    QCOMPARE(accounts[2].number, QStringLiteral("110-22-333"));
    QCOMPARE(accounts[2].balance, -250.5);
    // Both "KB" and "kb" are listed: names that differ in letter case are separate accounts.
    QCOMPARE(m_store->accountNames(), (QStringList{QStringLiteral("KB"), QStringLiteral("kb"),
                                                   QStringLiteral("신한 월급")}));
    // 1000 + 500 - 250.5 = 1249.5.
    QCOMPARE(m_store->bankTotal(), 1249.5);

    // A second card, also at -3000, paid from "kb".
    addCardRow(QStringLiteral("마스터"), QStringLiteral("5000"), QStringLiteral("kb"));
    const auto cards = m_store->cards();
    QCOMPARE(cards.size(), size_t(2));
    // cards[0] is the seeded "비자"; its paying account, period code and payment day come back as
    // the stored text.
    QCOMPARE(cards[0].payingAccount, QStringLiteral("KB"));
    QCOMPARE(cards[0].period, QStringLiteral("10-130"));
    QCOMPARE(cards[0].paymentDay, QStringLiteral("25"));
    // Two cards at -3000 each give -6000.
    QCOMPARE(m_store->cardTotal(), -6000.0);
}

// ---------------------------------------------------------------------------------------------

void TestAccountStore::addAccount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");

    // A duplicate refusal carries Field::None; empty or invalid names point at Field::Name and an
    // empty number at Field::Number.
    const int none = int(Field::None);
    QTest::newRow("no name") << QString() << QStringLiteral("1") << kTongEmpty << int(Field::Name);
    QTest::newRow("no number") << QStringLiteral("우리") << QString() << kTongNumEmpty
                               << int(Field::Number);
    QTest::newRow("same name and number")
        << QStringLiteral("KB") << QStringLiteral("123-45") << kTongDup << none;
    // "신한" and "110" each begin the seeded "신한 월급" and "110-22-333", and together they are refused
    // as a duplicate.
    QTest::newRow("beginnings of both")
        << QStringLiteral("신한") << QStringLiteral("110") << kTongDup << none;
    // A name of blanks counts as empty, so the refusal is the empty-name one.
    QTest::newRow("blank name") << QStringLiteral("  ") << QStringLiteral("1") << kTongEmpty
                                << int(Field::Name);
    // The name is the key entries and cards refer to: taken is taken, whatever the number.
    QTest::newRow("same name, number differs at the start")
        << QStringLiteral("KB") << QStringLiteral("223-45") << kTongDup << none;
    QTest::newRow("same name, no number in common")
        << QStringLiteral("신한 월급") << QStringLiteral("999") << kTongDup << none;
    // "KB2" is accepted though it begins with "KB" and reuses its number.
    QTest::newRow("longer name") << QStringLiteral("KB2") << QStringLiteral("123-45") << QString()
                                 << none;
    // "Kb" matches neither "KB" nor "kb" exactly and is accepted.
    QTest::newRow("other letter case")
        << QStringLiteral("Kb") << QStringLiteral("123-45") << QString() << none;
    // Quotes, a percent sign and blanks are stored unchanged, as the Tong check below shows.
    QTest::newRow("quotes, percent, blanks")
        << QStringLiteral("'적금' 3.5%") << QStringLiteral("77 88") << QString() << none;
    // '>' is refused because a transfer's Tong column uses it to join two account names.
    QTest::newRow("holds the transfer separator")
        << QStringLiteral("적금>정기") << QStringLiteral("1") << kTongArrow << int(Field::Name);
}

void TestAccountStore::addAccount()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(int, field);

    // Every case uses the same balance text; when accepted it is stored as -1500.25.
    const Refusal r = m_store->addAccount({name, number, QStringLiteral("-1,500.25"), {}});
    QCOMPARE(r.message, message);
    QCOMPARE(int(r.field), field);
    // init seeded three accounts, so the count is 4 only after an accepted add; a refusal writes
    // nothing.
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Tong_Table")),
             message.isEmpty() ? QStringLiteral("4") : QStringLiteral("3"));
    if (message.isEmpty()) {
        // Order By Id Desc with value() reads the newest row, the one just added.
        QCOMPARE(
            value(*m_folder, QStringLiteral("Select Tong as v From Tong_Table Order By Id Desc")),
            name);
        QCOMPARE(
            value(*m_folder, QStringLiteral("Select Won as v From Tong_Table Order By Id Desc")),
            QStringLiteral("-1500.25"));
    }
}

void TestAccountStore::addAccountFieldsAtTheirLimits()
{
    // At the limits everything is kept; one over, each text is cut to its limit.
    QVERIFY(!m_store->addAccount(
        {k20, QStringLiteral("123456789012345"), QStringLiteral("-99,999,999,999"), k40}));
    // k20 is 20 bytes, the number 15 characters and k40 40 bytes; all three are kept whole, so
    // those are the limits.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong || '|' || Tong_Num || '|' || Bigo "
                                             "as v From Tong_Table Order By Id Desc")),
             k20 + QStringLiteral("|123456789012345|") + k40);
    // Eleven nines, separators dropped, are kept.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Won as v From Tong_Table Order By Id Desc")),
             QStringLiteral("-99999999999"));

    // Swapping the first syllable keeps the second add from being refused as a duplicate of the
    // first.
    const QString other20 = QStringLiteral("하") + k20.mid(1); // another name of 20 bytes
    // Each text is one over: 21 bytes of name, 16 digits of number, 41 bytes of remark.
    QVERIFY(!m_store->addAccount({other20 + u'1', QStringLiteral("9234567890123456"),
                                  QStringLiteral("-999,999,999.99"), k40 + u'!'}));
    // Each is cut from the end: the trailing '1', the last digit '6' and the '!' are dropped.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong || '|' || Tong_Num || '|' || Bigo "
                                             "as v From Tong_Table Order By Id Desc")),
             other20 + QStringLiteral("|923456789012345|") + k40);
    // The balance keeps its two decimals.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Won as v From Tong_Table Order By Id Desc")),
             QStringLiteral("-999999999.99"));
}

void TestAccountStore::editAccount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // Only the name is varied here, so a refusal always points at Field::Name.
    QTest::newRow("empty name") << QString() << kTongEmpty;
    QTest::newRow("blank name") << QStringLiteral(" \t ") << kTongEmpty;
    // The seeded "신한 월급" is taken.
    QTest::newRow("another account's name") << QStringLiteral("신한 월급") << kTongDup;
    QTest::newRow("exactly the other account's name") << QStringLiteral("kb") << kTongDup;
    // "Kb" differs from both "KB" and "kb" by case and is accepted.
    QTest::newRow("other letter case than another account") << QStringLiteral("Kb") << QString();
    // Keeping the account's own name is not a duplicate of itself.
    QTest::newRow("own name") << QStringLiteral("KB") << QString();
    // A name that only begins "신한 월급", with number "555", is accepted.
    QTest::newRow("beginning of another name") << QStringLiteral("신한") << QString();
    // k20 is exactly the 20-byte limit.
    QTest::newRow("20 bytes") << k20 << QString();
    QTest::newRow("holds the transfer separator") << QStringLiteral("KB>적금") << kTongArrow;
}

void TestAccountStore::editAccount()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    // Every case also changes number and balance, so the Won check shows whether the row was
    // written at all.
    const Refusal r =
        m_store->editAccount(m_kb, {name, QStringLiteral("555"), QStringLiteral("2,000"), {}});
    QCOMPARE(r.message, message);
    QCOMPARE(r.field, message.isEmpty() ? Field::None : Field::Name);
    // On refusal the row keeps "KB" and its seeded 1000; on acceptance it has the new name and
    // 2000.
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select Tong as v From Tong_Table Where Id = :p"), m_kb),
        message.isEmpty() ? name : QStringLiteral("KB"));
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select Won as v From Tong_Table Where Id = :p"), m_kb),
        message.isEmpty() ? QStringLiteral("2000") : QStringLiteral("1000"));
}

void TestAccountStore::renameAccountReachesEveryUse()
{
    // Gubun 2 names the account in Tong only; Gubun 4 and 5 also name it in Item_Main.
    addEntry(2, QStringLiteral("2024-01-02"), QStringLiteral("수입"), QStringLiteral("급여"),
             QStringLiteral("KB"));
    addEntry(4, QStringLiteral("2024-01-03"), QStringLiteral("현금입금"), QStringLiteral("KB"),
             QStringLiteral("KB"));
    addEntry(5, QStringLiteral("2024-01-04"), QStringLiteral("현금인출"), QStringLiteral("KB"),
             QStringLiteral("KB"));
    // Transfers (Gubun 6) hold "from>to" in Tong and "from > to" in Item_Main; here "KB" is the
    // source of one and the target of the other.
    const qint64 out = addEntry(6, QStringLiteral("2024-01-05"), QStringLiteral("본인 통장간 이체"),
                                QStringLiteral("KB > 신한 월급"), QStringLiteral("KB>신한 월급"));
    const qint64 in = addEntry(6, QStringLiteral("2024-01-06"), QStringLiteral("본인 통장간 이체"),
                               QStringLiteral("신한 월급 > KB"), QStringLiteral("신한 월급>KB"));
    // The account whose name differs only in letter case keeps its own uses.
    addEntry(3, QStringLiteral("2024-01-07"), QStringLiteral("식비"), QStringLiteral("외식"),
             QStringLiteral("kb"));
    // A transfer from "kb" to "KBX", which is no account: neither side is "KB", so the rename must
    // leave it.
    addEntry(6, QStringLiteral("2024-01-08"), QStringLiteral("본인 통장간 이체"),
             QStringLiteral("kb > KBX"), QStringLiteral("kb>KBX"));
    // A card paid from "kb", which must keep its paying account.
    addCardRow(QStringLiteral("마스터"), QStringLiteral("5000"), QStringLiteral("kb"));

    // The new name holds a quote and a blank, which must reach each table as written.
    QVERIFY(!m_store->editAccount(
        m_kb,
        {QStringLiteral("국민 '주'"), QStringLiteral("123-45"), QStringLiteral("1,000"), {}}));

    const QString renamed = QStringLiteral("국민 '주'");
    // Collate Binary makes '=' case-sensitive so "kb" rows are not counted; the 3 are the Gubun 2,
    // 4 and 5 entries.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select count(*) as v From Main_Table Where Tong = :p "
                                  "Collate Binary"),
                   renamed),
             QStringLiteral("3"));
    // Item_Main is renamed only in the Gubun 4 and 5 entries, where the account name was.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select count(*) as v From Main_Table Where Gubun In (4, 5) "
                                  "And Item_Main = :p Collate Binary"),
                   renamed),
             QStringLiteral("2"));
    // Both halves of each transfer are rewritten, each column keeping its own separator.
    QCOMPARE(
        value(*m_folder,
              QStringLiteral("Select Tong || '|' || Item_Main as v From Main_Table Where Id = :p"),
              QString::number(out)),
        QStringLiteral("국민 '주'>신한 월급|국민 '주' > 신한 월급"));
    QCOMPARE(
        value(*m_folder,
              QStringLiteral("Select Tong || '|' || Item_Main as v From Main_Table Where Id = :p"),
              QString::number(in)),
        QStringLiteral("신한 월급>국민 '주'|신한 월급 > 국민 '주'"));
    // The seeded card's CardT follows the rename.
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select CardT as v From Card_Table Where Id = :p"), m_visa),
        renamed);
    // Untouched: the other account's entries, transfer and card.
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select count(*) as v From Main_Table Where Tong = 'kb' "
                                        "Collate Binary")),
        QStringLiteral("1"));
    // Matching is on whole names: "kb>KBX" is unchanged though it contains "KB".
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Tong as v From Main_Table Where Date_M = '2024-01-08'")),
             QStringLiteral("kb>KBX"));
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select CardT as v From Card_Table Where Card = '마스터'")),
        QStringLiteral("kb"));
    // No "KB" is left anywhere in Tong or Item_Main.
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select count(*) as v From Main_Table Where Tong = 'KB' "
                                        "Collate Binary Or Item_Main = 'KB' Collate Binary")),
        QStringLiteral("0"));
}

void TestAccountStore::renameAccountIsAllOrNothing()
{
    addEntry(2, QStringLiteral("2024-01-02"), QStringLiteral("수입"), QStringLiteral("급여"),
             QStringLiteral("KB"));
    // The trigger aborts any update of Tong_Table, so the account row itself cannot change.
    m_folder->exec(QStringLiteral("Create Trigger failing Before Update On Tong_Table "
                                  "Begin Select Raise(Abort, 'disk full'); End"));
    // The failure surfaces as a thrown StoreError, not as a Refusal.
    QVERIFY_THROWS_EXCEPTION(
        StoreError,
        m_store->editAccount(m_kb, {QStringLiteral("국민"), QStringLiteral("1"), {}, {}}));
    // Entries and the card still hold "KB": whatever order the store writes the tables in, their
    // updates are undone with the failed one.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong as v From Main_Table")),
             QStringLiteral("KB"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select CardT as v From Card_Table")),
             QStringLiteral("KB"));
}

// Names stored before ">" was refused: "A>B>C" is A>B to C while no account "B>C" exists.
void TestAccountStore::renameKeepsTransfersOfNamesWithArrows()
{
    // "A>B" is inserted directly, past the '>' rule; with "A", "B" and "C" it makes transfer texts
    // that can be split in more than one place.
    const QString arrowName = addAccountRow(QStringLiteral("A>B"), QStringLiteral("1"));
    const QString a = addAccountRow(QStringLiteral("A"), QStringLiteral("2"));
    addAccountRow(QStringLiteral("B"), QStringLiteral("3"));
    addAccountRow(QStringLiteral("C"), QStringLiteral("4"));
    // Adds a transfer whose Item_Main is the Tong text with each '>' widened to " > "; replace
    // changes only the copy, so tong is stored as given.
    const auto transfer = [&](const QString& tong) {
        QString item = tong;
        return addEntry(6, QStringLiteral("2024-01-05"), QStringLiteral("본인 통장간 이체"),
                        item.replace(u'>', QStringLiteral(" > ")), tong);
    };
    const qint64 aToB = transfer(QStringLiteral("A>B"));
    const qint64 arrowToC = transfer(QStringLiteral("A>B>C"));
    const auto stored = [&](qint64 id) {
        return value(*m_folder, QStringLiteral("Select Tong as v From Main_Table Where Id = :p"),
                     QString::number(id));
    };

    // Renaming "A>B" leaves the A-to-B transfer, where "A>B" is no single side, and rewrites
    // "A>B>C", whose source is that account.
    QVERIFY(!m_store->editAccount(arrowName, {QStringLiteral("Q"), QStringLiteral("1"), {}, {}}));
    QCOMPARE(stored(aToB), QStringLiteral("A>B"));
    QCOMPARE(stored(arrowToC), QStringLiteral("Q>C"));
    // Renaming "A" rewrites only the transfer where "A" is a whole side; "Q>C" has no "A" left to
    // match.
    QVERIFY(!m_store->editAccount(a, {QStringLiteral("Z"), QStringLiteral("2"), {}, {}}));
    QCOMPARE(stored(aToB), QStringLiteral("Z>B"));
    QCOMPARE(stored(arrowToC), QStringLiteral("Q>C"));

    // With "X", "X>Y", "Y>Z" and "Z", "X>Y>Z" reads two ways: renaming "X" is refused.
    const QString x = addAccountRow(QStringLiteral("X"), QStringLiteral("5"));
    // These three plus "X" let "X>Y>Z" split as X to "Y>Z" or as "X>Y" to Z.
    for (const char* name : {"X>Y", "Y>Z", "Z"})
        addAccountRow(QLatin1String(name), QStringLiteral("6"));
    const qint64 twoWays = transfer(QStringLiteral("X>Y>Z"));
    // The refusal names the ambiguous transfer, and neither that row nor the account changes.
    const Refusal r = m_store->editAccount(x, {QStringLiteral("W"), QStringLiteral("5"), {}, {}});
    QVERIFY(r.message.contains(QStringLiteral("X>Y>Z")));
    QCOMPARE(stored(twoWays), QStringLiteral("X>Y>Z"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong as v From Tong_Table Where Id = :p"), x),
             QStringLiteral("X"));
}

void TestAccountStore::deleteAccount_data()
{
    QTest::addColumn<QString>("account"); // "KB" or "신한 월급"
    QTest::addColumn<int>("gubun");       // entry to add first; -1 for none
    QTest::addColumn<QString>("tong");
    QTest::addColumn<QString>("message");

    // The date quoted is the one addEntry gives the blocking entry below.
    const QString usedOn =
        QStringLiteral("삭제하려는 통장은 2023-12-31에 사용되었기 때문에 삭제할 수 없습니다");
    // KB is CardT of the seeded "비자", so its delete is refused naming that card; no entry is added
    // for this row.
    QTest::newRow("pays a card") << QStringLiteral("KB") << -1 << QString()
                                 << QStringLiteral("삭제하려는 통장은 [비자] 카드에서 결제통장으로 "
                                                   "사용중이므로 삭제할 수 없습니다");
    QTest::newRow("free") << QStringLiteral("신한 월급") << -1 << QString() << QString();
    // An expense names the account in Tong; transfers name it as either side of "from>to".
    QTest::newRow("bank expense") << QStringLiteral("신한 월급") << 3 << QStringLiteral("신한 월급")
                                  << usedOn;
    QTest::newRow("transfer source")
        << QStringLiteral("신한 월급") << 6 << QStringLiteral("신한 월급>KB") << usedOn;
    QTest::newRow("transfer target")
        << QStringLiteral("신한 월급") << 6 << QStringLiteral("KB>신한 월급") << usedOn;
    // An entry whose Tong only begins with the name does not block the delete.
    QTest::newRow("a longer name is another account")
        << QStringLiteral("신한 월급") << 3 << QStringLiteral("신한 월급X") << QString();
}

void TestAccountStore::deleteAccount()
{
    QFETCH(QString, account);
    QFETCH(int, gubun);
    QFETCH(QString, tong);
    QFETCH(QString, message);

    if (gubun >= 0)
        addEntry(gubun, QStringLiteral("2023-12-31"), QStringLiteral("식비"),
                 QStringLiteral("외식"), tong);
    const QString id = account == QStringLiteral("KB") ? m_kb : m_shinhan;
    // The refusal is asked for first; deleteAccount is called only when there is none.
    QCOMPARE(m_store->accountDeleteRefusal(id).message, message);
    if (message.isEmpty()) {
        m_store->deleteAccount(id);
        QCOMPARE(value(*m_folder,
                       QStringLiteral("Select count(*) as v From Tong_Table Where Id = :p"), id),
                 QStringLiteral("0"));
    }
}

// ---------------------------------------------------------------------------------------------

void TestAccountStore::addCard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");

    // As for accounts: duplicates carry Field::None, and an empty name or number its own field.
    const int none = int(Field::None);
    QTest::newRow("no name") << QString() << QStringLiteral("1") << kCardEmpty << int(Field::Name);
    QTest::newRow("no number") << QStringLiteral("마스터") << QString() << kCardNumEmpty
                               << int(Field::Number);
    // "비" and "4000" begin the seeded "비자" and "4000-1234", and together count as a duplicate.
    QTest::newRow("beginnings of both")
        << QStringLiteral("비") << QStringLiteral("4000") << kCardDup << none;
    QTest::newRow("blank name") << QStringLiteral(" ") << QStringLiteral("1") << kCardEmpty
                                << int(Field::Name);
    // A card is taken by name, whatever its number.
    QTest::newRow("same name, number differs at the start")
        << QStringLiteral("비자") << QStringLiteral("5000-1234") << kCardDup << none;
    // "VISA" differs only in case from the "visa" card added in the test and is accepted.
    QTest::newRow("other letter case")
        << QStringLiteral("VISA") << QStringLiteral("1") << QString() << none;
    // A 20-byte name with a 20-digit number is accepted.
    QTest::newRow("20 bytes, 20 digits")
        << k20 << QStringLiteral("12345678901234567890") << QString() << none;
}

void TestAccountStore::addCard()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(int, field);

    // A lower-case "visa" beside the seeded "비자", so two cards exist before the add.
    addCardRow(QStringLiteral("visa"), QStringLiteral("1"), QStringLiteral("KB"));
    CardInput in;
    in.name = name;
    in.number = number;
    in.payingAccount = QStringLiteral("신한 월급");
    // Period {0, 14, 1, 13} is stored as Chung9 "014-113", and paymentDay 25 as CardD "25".
    in.period = {0, 14, 1, 13};
    in.paymentDay = 25;
    in.balance = QStringLiteral("-35,000.50");
    in.remark = QStringLiteral("연회비 10%");
    const Refusal r = m_store->addCard(in);
    QCOMPARE(r.message, message);
    QCOMPARE(int(r.field), field);
    // A refused add leaves the count at two.
    if (!message.isEmpty()) {
        QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Card_Table")),
                 QStringLiteral("2"));
        return;
    }
    // The newest row's fields, joined by '|', show the paying account by name and the balance
    // without separators.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Card || '|' || CardNum || '|' || CardT || '|' || Chung9 "
                                  "|| '|' || CardD || '|' || Won || '|' || Bigo as v "
                                  "From Card_Table Order By Id Desc")),
             name + u'|' + number + QStringLiteral("|신한 월급|014-113|25|-35000.5|연회비 10%"));
}

void TestAccountStore::editCard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty name") << QString() << kCardEmpty;
    QTest::newRow("blank name") << QStringLiteral("  ") << kCardEmpty;
    // The "마스터" card the test adds makes this name taken.
    QTest::newRow("another card's name") << QStringLiteral("마스터") << kCardDup;
    // The card's own name is accepted while paying account, period and payment day change.
    QTest::newRow("own name, other fields change") << QStringLiteral("비자") << QString();
    QTest::newRow("new name") << QStringLiteral("비자 플래티넘") << QString();
}

void TestAccountStore::editCard()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    addCardRow(QStringLiteral("마스터"), QStringLiteral("5000"), QStringLiteral("kb"));
    CardInput in;
    in.name = name;
    in.number = QStringLiteral("4000-9999");
    in.payingAccount = QStringLiteral("kb");
    // {2, 0, 2, 30} is stored as "20-230", and paymentDay 1 as CardD "1".
    in.period = {2, 0, 2, 30};
    in.paymentDay = 1;
    in.balance = QStringLiteral("0");
    const Refusal r = m_store->editCard(m_visa, in);
    QCOMPARE(r.message, message);
    // A refusal leaves every checked field as seeded; acceptance writes the name, "kb", the new
    // code and day.
    QCOMPARE(
        value(*m_folder,
              QStringLiteral("Select Card || '|' || CardT || '|' || Chung9 || '|' || CardD as v "
                             "From Card_Table Where Id = :p"),
              m_visa),
        message.isEmpty() ? name + QStringLiteral("|kb|20-230|1")
                          : QStringLiteral("비자|KB|10-130|25"));
}

void TestAccountStore::renameCardReachesEveryUse()
{
    // Gubun 7 names the card in Card, Gubun 8 also in Item_Main; "비자2" only begins with the name.
    const qint64 spent = addEntry(7, QStringLiteral("2024-02-01"), QStringLiteral("식비"),
                                  QStringLiteral("외식"), {}, QStringLiteral("비자"));
    addEntry(8, QStringLiteral("2024-02-02"), QStringLiteral("현금서비스"), QStringLiteral("비자"),
             {}, QStringLiteral("비자"));
    addEntry(7, QStringLiteral("2024-02-03"), QStringLiteral("식비"), QStringLiteral("외식"), {},
             QStringLiteral("비자2"));
    // A CardK_Table row whose Uniq is the first entry's Id also carries the card name.
    m_folder->exec(QStringLiteral("Insert Into CardK_Table (Uniq, Card, Date_K, Won) Values ('%1', "
                                  "'비자', '2024-03-10', 500)")
                       .arg(spent));

    CardInput in;
    // The new name holds a blank and a percent sign; only name, number and paying account are set
    // here.
    in.name = QStringLiteral("VISA 100%");
    in.number = QStringLiteral("4000-1234");
    in.payingAccount = QStringLiteral("KB");
    QVERIFY(!m_store->editCard(m_visa, in));

    // Both "비자" entries carry the new name; the "비자2" entry is not counted.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select count(*) as v From Main_Table Where Card = :p"), in.name),
             QStringLiteral("2"));
    // Item_Main of the Gubun 8 entry follows too.
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select Item_Main as v From Main_Table Where Gubun = 8")),
        in.name);
    QCOMPARE(value(*m_folder, QStringLiteral("Select Card as v From CardK_Table")), in.name);
    // Whole-name match: "비자2" stays.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Card as v From Main_Table Where Date_M = '2024-02-03'")),
             QStringLiteral("비자2"));
}

void TestAccountStore::deleteCard_data()
{
    QTest::addColumn<QString>("usedBy"); // Card of an entry; empty for none
    QTest::addColumn<QString>("message");
    QTest::newRow("unused") << QString() << QString();
    // The date quoted is the blocking entry's date.
    QTest::newRow("used") << QStringLiteral("비자")
                          << QStringLiteral("삭제하려는 카드는 2024-05-06에 사용되었기 때문에 "
                                            "삭제할 수 없습니다");
    // An entry of "비자2" does not block, as the match is on the whole name.
    QTest::newRow("other card used") << QStringLiteral("비자2") << QString();
}

void TestAccountStore::deleteCard()
{
    QFETCH(QString, usedBy);
    QFETCH(QString, message);

    if (!usedBy.isEmpty())
        addEntry(7, QStringLiteral("2024-05-06"), QStringLiteral("식비"), QStringLiteral("외식"),
                 {}, usedBy);
    QCOMPARE(m_store->cardDeleteRefusal(m_visa).message, message);
    if (message.isEmpty()) {
        m_store->deleteCard(m_visa);
        // The seeded card was the only one, so the table is empty after the delete.
        QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Card_Table")),
                 QStringLiteral("0"));
    }
}

QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_accountstore.moc"
