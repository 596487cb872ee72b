/*
 * Tests the import of statement lines into the ledger. It covers PlaceNames normalising and
 * comparing place names, ImportRows::check giving each line a state, tick and reason, and
 * CategoryGuess choosing a category from past entries. It also covers ImportPosting writing the
 * ticked rows and ColumnMemory keeping column choices per header layout. Each slot gets a fresh
 * TestAppFolder from init, with the cash, accounts and card from the fixtures, and check() builds
 * a new guess from the ledger each time it runs. The posting tests compare balances, ledger dumps
 * and undo steps against what the rows should have written.
 */
#include "app/IniFile.h"
#include "ledger/EntryPosting.h"
#include "ledger/EntrySteps.h"
#include "statements/CategoryGuess.h"
#include "statements/ColumnMemory.h"
#include "statements/ImportPosting.h"
#include "statements/ImportRows.h"
#include "statements/PlaceNames.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "support/Fixtures.h"
#include "support/LedgerEntries.h"
#include "support/LedgerRecount.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The three import targets: a card and an account named by fixture ids, and cash, which has no
// posting id.
const ImportTarget Card{ImportTarget::Kind::Card, PostingCard};
const ImportTarget Account{ImportTarget::Kind::Account, PostingAccountA};
const ImportTarget Cash{ImportTarget::Kind::Cash, {}};

// Builds a line from whole won, with cents = won × 100, so 4500 becomes 450000. An empty date
// string gives an invalid QDate, which the tests use for unreadable lines.
StatementLine line(int row, const QString& date, const QString& content, qint64 won)
{
    StatementLine l;
    l.row = row;
    l.date = QDate::fromString(date, Qt::ISODate);
    l.content = content;
    l.cents = won * 100;
    return l;
}

// An entry the household made earlier, with its content and category.
void addHistory(TestAppFolder& app, const QString& date, const QString& content,
                const QString& group, const QString& item, int kind = 1)
{
    // Every history entry gets the same 10000 and differs only in date, kind, content and
    // category. The field after kind is 0 for kind 0 and 1 otherwise, and the tests pass kind 0
    // with income categories.
    addEntry(app, {date, kind, kind == 0 ? 0 : 1, group, item, 10000, content});
}

QStringList states(const QList<ImportRow>& rows)
{
    // Each row becomes its state text plus + if ticked or - if not, for example "새 항목+", so a
    // whole check can be compared as one list.
    QStringList texts;
    for (const ImportRow& r : rows)
        texts.append(ImportRows::stateText(r.state) + QChar(r.ticked ? u'+' : u'-'));
    return texts;
}

} // namespace

class TestStatementImport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void normalisedNames_data();
    void normalisedNames();
    void similarContent_data();
    void similarContent();

    void statesOfLines();
    void refundsByTarget_data();
    void refundsByTarget();
    void missingCategoryNamesRows();

    void guessesMostFrequentOfKind();
    void guessesClosestNameOrNothing();
    void learnsTheNextMonth();

    void postsAsOneUndoStep();
    void failureWritesNothing_data();
    void failureWritesNothing();
    void remarkCutToItsBytes();
    void summaryCountsWhatWasLeft();

    void columnsRememberedPerLayout();

private:
    // Runs ImportRows::check with a guess built from ledger entries from
    // ImportRows::historySince(lines) onward. The guess is rebuilt on every call, so entries
    // posted between calls are taken into account.
    QList<ImportRow> check(const ImportTarget& target, const QList<StatementLine>& lines)
    {
        TdmData& dm = m_app->dm();
        return ImportRows::check(dm, target, lines,
                                 CategoryGuess::fromLedger(dm, ImportRows::historySince(lines)));
    }
    // Counts every row of Main_Table; used to show that a refused post wrote nothing.
    int entryCount()
    {
        return m_app->scalar(QStringLiteral("Select count(*) as v From Main_Table")).toInt();
    }

    // Held by pointer so that init can build, and cleanup destroy, a fresh app folder around each
    // test.
    std::unique_ptr<TestAppFolder> m_app;
};

void TestStatementImport::init()
{
    // Set before every test so that no slot depends on the money format left by the one before.
    SetMoneyFormat(0);
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, PostingAccountB);
}

void TestStatementImport::cleanup()
{
    m_app.reset();
}

// Each row gives raw content and the name PlaceNames::normalised must return. Branch suffixes,
// company marks, number words, trailing digits, spaces and punctuation are dropped, and letters
// are lowered and narrowed, but a lone word ending in 점 is kept. "CU-편의점/삼성점." shows both: it
// loses the branch 삼성점, keeps 편의점 and gives "cu편의점". Digits alone normalise to empty.
void TestStatementImport::normalisedNames_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("name");
    auto row = [](const char* tag, const char16_t* content, const char16_t* name) {
        QTest::newRow(tag) << QString::fromUtf16(content) << QString::fromUtf16(name);
    };
    row("branch", u"스타벅스 강남역점", u"스타벅스");
    row("branch office", u"우리은행 종로지점", u"우리은행");
    row("head office", u"롯데백화점 본점", u"롯데백화점");
    row("shop kind stays", u"롯데 백화점", u"롯데백화점");
    row("lone word ending in 점 stays", u"편의점", u"편의점");
    row("company mark", u"(주)이마트 성수점", u"이마트");
    row("enclosed company mark", u"㈜카카오", u"카카오");
    row("company word", u"주식회사 쿠팡", u"쿠팡");
    row("mark at the end", u"쿠팡(주)", u"쿠팡");
    row("letter case", u"GS25 역삼점", u"gs25");
    row("full width", u"ＧＳ２５", u"gs25");
    row("spacing", u"파리 바게뜨  신촌점", u"파리바게뜨");
    row("number word", u"쿠팡 1234567", u"쿠팡");
    row("shop number", u"다이소12", u"다이소");
    row("branch in brackets", u"스타벅스(강남역점)", u"스타벅스");
    row("punctuation", u"CU-편의점/삼성점.", u"cu편의점");
    row("numbers only", u"12345", u"");
    row("empty", u"", u"");
}

void TestStatementImport::normalisedNames()
{
    QFETCH(QString, content);
    QFETCH(QString, name);
    QCOMPARE(PlaceNames::normalised(content), name);
}

// Rows for PlaceNames::similar: equal normalised names, containment or a shared word count as
// similar, but one shared or contained letter does not. Two empty names are similar; an empty name
// against a real one is not.
void TestStatementImport::similarContent_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("similar");
    auto row = [](const char* tag, const char16_t* a, const char16_t* b, bool similar) {
        QTest::newRow(tag) << QString::fromUtf16(a) << QString::fromUtf16(b) << similar;
    };
    row("equal after normalising", u"(주)이마트 성수점", u"이마트 왕십리점", true);
    row("one contains the other", u"스타벅스커피코리아", u"스타벅스", true);
    row("shared word", u"이마트 트레이더스", u"이마트24", true);
    row("both empty", u"", u"", true);
    row("different places", u"스타벅스 강남역점", u"이디야커피 강남역점", false);
    row("one letter in common", u"a 마트", u"a 문구", false);
    row("empty against a name", u"", u"스타벅스", false);
    row("one letter contained", u"씨", u"씨유", false);
}

void TestStatementImport::similarContent()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, similar);
    // Both orders are checked, so similar must be symmetric.
    QCOMPARE(PlaceNames::similar(a, b), similar);
    QCOMPARE(PlaceNames::similar(b, a), similar);
}

void TestStatementImport::statesOfLines()
{
    EntryInput earlier = postableEntry(EntryTypes::CardExpense, QStringLiteral("4,500"), 1);
    earlier.date = QStringLiteral("2024-03-02");
    earlier.remark = QStringLiteral("스타벅스 역삼점");
    QVERIFY(EntryPosting(m_app->dm()).post(earlier).done);

    // A negative amount is a refund. Refunds, cancelled payments and deposits cannot go to a card,
    // so they are excluded.
    StatementLine refund = line(6, u"2024-03-05"_s, u"쿠팡"_s, -12000);
    StatementLine cancelled = line(7, u"2024-03-05"_s, u"쿠팡"_s, 12000);
    cancelled.cancelled = true;
    // No date and a problem text, so the row becomes unreadable and its reason is the problem
    // exactly as given.
    StatementLine broken = line(8, {}, u"알 수 없음"_s, 0);
    broken.problem = u"날짜 '3월 쯤'을 읽을 수 없습니다"_s;
    StatementLine deposit = line(9, u"2024-03-06"_s, u"캐시백"_s, 3000);
    deposit.deposit = true;
    // 48 instalment months fall outside the accepted 1 to 36 and make the row unreadable.
    StatementLine tooLong = line(10, u"2024-03-06"_s, u"가구점"_s, 900000);
    tooLong.instalmentMonths = 48;
    const QList<StatementLine> lines = {
        line(1, u"2024-03-02"_s, u"스타벅스 강남역점"_s, 4500), // in the ledger
        line(2, u"2024-03-02"_s, u"스타벅스 강남역점"_s, 5000), // other amount
        line(3, u"2024-03-03"_s, u"GS25 역삼점"_s, 1200),       // new
        line(4, u"2024-03-03"_s, u"gs25 역삼점"_s, 1200),       // twice in the file
        line(5, u"2024-03-03"_s, u"이디야커피"_s, 1200),        // same money, other place
        refund,
        cancelled,
        broken,
        deposit,
        tooLong};
    const QList<ImportRow> rows = check(Card, lines);

    const QStringList expected = {u"이미 입력됨-"_s, u"새 항목+"_s,      u"새 항목+"_s,
                                  u"이미 입력됨-"_s, u"새 항목+"_s,      u"제외-"_s,
                                  u"제외-"_s,        u"읽을 수 없음-"_s, u"제외-"_s,
                                  u"읽을 수 없음-"_s};
    QCOMPARE(states(rows), expected);
    QCOMPARE(rows.at(0).reason, u"장부에 이미 있습니다"_s);
    QCOMPARE(rows.at(3).reason, u"4번째 줄과 같습니다"_s);
    QCOMPARE(rows.at(5).reason, u"환불 - 카드에는 수입으로 넣을 수 없습니다"_s);
    QCOMPARE(rows.at(6).reason, u"취소된 결제 - 카드에는 수입으로 넣을 수 없습니다"_s);
    QCOMPARE(rows.at(7).reason, broken.problem);
    QCOMPARE(rows.at(8).reason, u"입금 - 카드에는 수입으로 넣을 수 없습니다"_s);
    QCOMPARE(rows.at(9).reason, u"할부 개월(48)은 1에서 36까지입니다"_s);
    // None of the excluded or unreadable rows may be ticked.
    for (int i : {5, 6, 7, 8, 9})
        QVERIFY2(!rows.at(i).canTick(), qPrintable(rows.at(i).reason));
    // A new card line gets the card expense type.
    QCOMPARE(rows.at(1).type, int(EntryTypes::CardExpense));

    // The same entry on another card, or as cash, is no duplicate of the card's line.
    const QList<ImportRow> asCash = check(Cash, lines.mid(0, 1));
    QCOMPARE(asCash.at(0).state, LineState::New);
}

void TestStatementImport::refundsByTarget_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("type");
    QTest::newRow("account") << int(ImportTarget::Kind::Account) << int(EntryTypes::BankIncome);
    QTest::newRow("cash") << int(ImportTarget::Kind::Cash) << int(EntryTypes::CashIncome);
    QTest::newRow("card") << int(ImportTarget::Kind::Card) << -1;
}

void TestStatementImport::refundsByTarget()
{
    QFETCH(int, target);
    QFETCH(int, type);
    // Maps the integer column back to one of the three ImportTarget constants.
    const ImportTarget to = target == int(ImportTarget::Kind::Account) ? Account
                            : target == int(ImportTarget::Kind::Cash)  ? Cash
                                                                       : Card;
    // An earlier income entry at a similar place lets the guess give the refund an income
    // category.
    addHistory(*m_app, u"2024-01-10"_s, u"쿠팡 환불"_s, u"수입"_s, u"기타수입"_s, 0);
    // The refund is excluded and unticked whatever the target; only its type differs.
    QList<ImportRow> rows = check(to, {line(1, u"2024-03-05"_s, u"쿠팡"_s, -12000)});
    QCOMPARE(rows.at(0).state, LineState::Excluded);
    QVERIFY(!rows.at(0).ticked);
    QCOMPARE(rows.at(0).type, type);
    // On a card a refund gets no type and cannot be posted, so the test stops here.
    if (type < 0)
        return;
    QCOMPARE(rows.at(0).category, (CategoryPair{u"수입"_s, u"기타수입"_s}));

    // Ticked by the user, the refund comes in as income.
    rows[0].ticked = true;
    const ImportOutcome outcome = ImportPosting::post(m_app->dm(), to, rows);
    QVERIFY2(outcome.done, qPrintable(outcome.message));
    QCOMPARE(outcome.rows.at(0).type, type);
    // The -12000 won line is posted as 12000 won with kind 0.
    QCOMPARE(outcome.rows.at(0).won, 12000.0);
    QCOMPARE(outcome.rows.at(0).kind, 0);
    // The balance must rise by 12000 from its start: 100000 in cash, or 500000 in 국민 은행.
    const QString balance = to.kind == ImportTarget::Kind::Cash
                                ? u"Select Hyun as v From Hyun_Table"_s
                                : u"Select Won as v From Tong_Table Where Tong = '국민 은행'"_s;
    QCOMPARE(m_app->scalar(balance).toDouble(),
             (to.kind == ImportTarget::Kind::Cash ? 100000 : 500000) + 12000.0);
}

void TestStatementImport::missingCategoryNamesRows()
{
    // Two cash lines at places with no history, so neither gets a guessed category.
    QList<ImportRow> rows = check(Cash, {line(1, u"2024-03-02"_s, u"처음 가 본 곳"_s, 8000),
                                         line(4, u"2024-03-03"_s, u"또 다른 곳"_s, 9000)});
    QVERIFY(rows.at(0).category.isEmpty());
    QCOMPARE(ImportRows::missingCategory(rows), (QList<int>{0, 1}));
    // The message names rows 1 and 4 as the 2nd and 5th lines, one more than each row value.
    QVERIFY(ImportRows::missingCategoryMessage(rows).contains(u"2, 5번째 줄"_s));
    // An unticked row needs no category, so once row 0 has one the message is empty.
    rows[1].ticked = false;
    rows[0].category = {u"식비"_s, u"외식"_s};
    QVERIFY(ImportRows::missingCategoryMessage(rows).isEmpty());

    // Ticking row 1 again makes posting refuse with the same message and write no entry.
    rows[1].ticked = true;
    const ImportOutcome refused = ImportPosting::post(m_app->dm(), Cash, rows);
    QVERIFY(!refused.done);
    QCOMPARE(refused.message, ImportRows::missingCategoryMessage(rows));
    QCOMPARE(entryCount(), 0);
}

void TestStatementImport::guessesMostFrequentOfKind()
{
    for (int i = 0; i < 3; ++i)
        addHistory(*m_app, u"2024-01-1%1"_s.arg(i), u"스타벅스 강남역점"_s, u"식비"_s, u"간식"_s);
    addHistory(*m_app, u"2024-01-20"_s, u"STARBUCKS"_s, u"식비"_s, u"외식"_s);
    addHistory(*m_app, u"2024-01-21"_s, u"스타벅스 역삼점"_s, u"식비"_s, u"외식"_s);
    // Income under the same place is kept apart from spending.
    addHistory(*m_app, u"2024-01-22"_s, u"스타벅스"_s, u"수입"_s, u"기타수입"_s, 0);
    addHistory(*m_app, u"2024-01-23"_s, u"스타벅스"_s, u"수입"_s, u"기타수입"_s, 0);
    // A category that no longer exists counts for nothing, however often it was used.
    for (int i = 0; i < 5; ++i)
        addHistory(*m_app, u"2024-02-0%1"_s.arg(i + 1), u"㈜스타벅스 삼성점"_s, u"식비"_s,
                   u"커피"_s);
    // Entries before the span are not read.
    for (int i = 0; i < 5; ++i)
        addHistory(*m_app, u"2019-02-0%1"_s.arg(i + 1), u"스타벅스"_s, u"교통"_s, u"택시"_s);

    // Only entries from the given date on are read, which leaves out the five 택시 entries made
    // earlier.
    const CategoryGuess guess = CategoryGuess::fromLedger(m_app->dm(), QDate(2022, 3, 1));
    // The spending guess for 스타벅스 선릉점 must be 간식, the category its branches got most often; the
    // income entries and the 커피 entries do not change it.
    QCOMPARE(guess.guess(u"스타벅스 선릉점"_s, false), (CategoryPair{u"식비"_s, u"간식"_s}));
    // Asked for income, the same place gets the income category instead.
    QCOMPARE(guess.guess(u"(주)스타벅스"_s, true), (CategoryPair{u"수입"_s, u"기타수입"_s}));

    // A tie goes to the category used last.
    addHistory(*m_app, u"2024-02-20"_s, u"starbucks 2"_s, u"식비"_s, u"외식"_s);
    addHistory(*m_app, u"2024-02-21"_s, u"Starbucks"_s, u"식비"_s, u"간식"_s);
    addHistory(*m_app, u"2024-02-22"_s, u"Starbucks"_s, u"식비"_s, u"외식"_s);
    const CategoryGuess tie = CategoryGuess::fromLedger(m_app->dm(), QDate(2022, 3, 1));
    // STARBUCKS is now answered with 외식, the category of the latest of these entries.
    QCOMPARE(tie.guess(u"STARBUCKS"_s, false), (CategoryPair{u"식비"_s, u"외식"_s}));
}

void TestStatementImport::guessesClosestNameOrNothing()
{
    addHistory(*m_app, u"2024-01-10"_s, u"이마트 트레이더스 월계점"_s, u"식비"_s, u"주식"_s);
    addHistory(*m_app, u"2024-01-11"_s, u"이디야커피"_s, u"식비"_s, u"간식"_s);
    addHistory(*m_app, u"2024-01-12"_s, u"서울 택시"_s, u"교통"_s, u"택시"_s);
    const CategoryGuess guess = CategoryGuess::fromLedger(m_app->dm(), QDate(2023, 1, 1));

    // None of these queries matches a known name exactly, so each guess must come from the closest
    // known name, either by containment or by a shared word such as 택시.
    QCOMPARE(guess.guess(u"이마트 성수점"_s, false), (CategoryPair{u"식비"_s, u"주식"_s}));
    QCOMPARE(guess.guess(u"이디야커피역삼점"_s, false), (CategoryPair{u"식비"_s, u"간식"_s}));
    QCOMPARE(guess.guess(u"카카오T 택시"_s, false), (CategoryPair{u"교통"_s, u"택시"_s}));
    // An unknown place, a place with only spending asked for income, and content that normalises
    // to empty all give no category.
    QVERIFY(guess.guess(u"처음 보는 가게"_s, false).isEmpty());
    QVERIFY(guess.guess(u"이마트"_s, true).isEmpty());
    QVERIFY(guess.guess(u"12345"_s, false).isEmpty());
}

// A household's places as statements spell them, with the category the household gives each.
struct Place {
    // Every spelling of one place, as statement lines may show it.
    QStringList spellings;
    CategoryPair category;
};

// 35 places whose spellings differ by branch names, company marks, spacing, brackets or Latin
// letters. A guess counts as right only when it gives the place's category for whichever spelling
// was drawn.
QList<Place> places()
{
    auto p = [](std::initializer_list<const char16_t*> spellings, const char16_t* group,
                const char16_t* item) {
        Place place;
        for (const char16_t* s : spellings)
            place.spellings.append(QString::fromUtf16(s));
        place.category = {QString::fromUtf16(group), QString::fromUtf16(item)};
        return place;
    };
    return {
        p({u"스타벅스 강남역점", u"스타벅스 역삼점", u"스타벅스(선릉점)"}, u"식비", u"간식"),
        p({u"이디야커피 삼성점", u"이디야 커피 대치점"}, u"식비", u"간식"),
        p({u"(주)이마트 성수점", u"이마트 왕십리점", u"㈜이마트"}, u"식비", u"주식"),
        p({u"홈플러스 잠실점", u"홈플러스(주) 월드컵점"}, u"식비", u"주식"),
        p({u"롯데마트 서울역점", u"롯데 마트 송파점"}, u"식비", u"주식"),
        p({u"GS25 역삼점", u"gs25 강남2호점", u"GS25 선릉역점"}, u"식비", u"간식"),
        p({u"CU 대치점", u"cu 삼성1호점"}, u"식비", u"간식"),
        p({u"세븐일레븐 역삼점", u"세븐 일레븐 강남점"}, u"식비", u"간식"),
        p({u"쿠팡 1234567", u"쿠팡(주) 7654321", u"주식회사 쿠팡"}, u"생활용품", u"생필품"),
        p({u"다이소12", u"다이소 강남점", u"(주)아성다이소"}, u"생활용품", u"생필품"),
        p({u"올리브영 강남점", u"올리브영 역삼역점"}, u"의류/미용", u"미용"),
        p({u"유니클로 코엑스점", u"UNIQLO 강남점"}, u"의류/미용", u"의류"),
        p({u"교보문고 광화문점", u"교보문고(주) 강남점"}, u"문화/여가", u"도서"),
        p({u"CGV 용산점", u"cgv 왕십리점"}, u"문화/여가", u"영화/공연"),
        p({u"메가박스 코엑스점", u"메가박스(주) 성수점"}, u"문화/여가", u"영화/공연"),
        p({u"SK에너지 역삼주유소", u"SK에너지 대치주유소"}, u"교통", u"주유비"),
        p({u"카카오T 택시", u"카카오 T 택시 1234"}, u"교통", u"택시"),
        p({u"서울교통공사", u"서울 교통공사"}, u"교통", u"대중교통"),
        p({u"KT 통신요금", u"kt 통신 요금"}, u"주거/통신", u"통신비"),
        p({u"한국전력공사", u"한국전력공사 서울본부"}, u"주거/통신", u"전기요금"),
        p({u"서울도시가스(주)", u"서울도시가스"}, u"주거/통신", u"가스요금"),
        p({u"연세정형외과의원", u"연세 정형외과 의원"}, u"의료/건강", u"병원비"),
        p({u"온누리약국 역삼점", u"온누리약국"}, u"의료/건강", u"약값"),
        p({u"애니타임피트니스 강남점", u"애니타임 피트니스"}, u"의료/건강", u"운동"),
        p({u"해커스어학원 강남점", u"해커스 어학원"}, u"교육", u"학원비"),
        p({u"맥도날드 강남역점", u"맥도날드(선릉점)", u"McDonald's"}, u"식비", u"외식"),
        p({u"김밥천국 역삼점", u"김밥천국 삼성2호점"}, u"식비", u"외식"),
        p({u"본죽 대치점", u"본죽&비빔밥 역삼점"}, u"식비", u"외식"),
        p({u"배달의민족", u"(주)우아한형제들 배달의민족"}, u"식비", u"외식"),
        p({u"요기요", u"요기요_위대한상상"}, u"식비", u"외식"),
        p({u"파리바게뜨 신촌점", u"파리 바게뜨 홍대점"}, u"식비", u"간식"),
        p({u"아트박스 강남점", u"아트박스(주)"}, u"생활용품", u"생필품"),
        p({u"하이마트 강남점", u"롯데하이마트 성수점"}, u"생활용품", u"가전제품"),
        p({u"이케아 광명점", u"IKEA 고양점"}, u"생활용품", u"가구"),
        p({u"블루클럽 역삼점", u"블루클럽"}, u"의류/미용", u"미용"),
    };
}

// Months of history with some noise, then one month imported and confirmed by the user, then
// the next month guessed: the share of the next month's lines of places seen before that get
// the category the user chose.
void TestStatementImport::learnsTheNextMonth()
{
    const QList<Place> all = places();
    // A fixed seed makes the dates, spellings, noise and amounts, and so the reported share, the
    // same on every run.
    QRandomGenerator random(20240301);
    const CategoryPair noise{u"기타지출"_s, u"잡비"_s};
    // The first two thirds of the places have a history; the rest first appear in the import.
    const int known = int(all.size()) * 2 / 3;
    // The history is written inside one Transaction, committed before the first import.
    Transaction history(m_app->dm().cnData);
    // 12 months × 23 places × 3 entries gives 828 history entries; about one in ten gets the noise
    // category instead of the place's own.
    for (int month = 1; month <= 12; ++month) {
        for (int p = 0; p < known; ++p) {
            const Place& place = all.at(p);
            for (int n = 0; n < 3; ++n) {
                const CategoryPair c = random.bounded(10) == 0 ? noise : place.category;
                // Days are drawn from 1 to 28, so the date exists in every month.
                const QString date = DateText(QDate(2023, month, 1 + int(random.bounded(28))));
                addHistory(*m_app, date,
                           place.spellings.at(random.bounded(int(place.spellings.size()))), c.group,
                           c.item);
            }
        }
    }

    history.commit();

    // Two lines per place gives 70 lines a month, with amounts from 1000 to 50900 won.
    auto monthLines = [&](int month) {
        QList<StatementLine> lines;
        int row = 1;
        for (const Place& place : all)
            for (int n = 0; n < 2; ++n)
                lines.append(line(row++, DateText(QDate(2024, month, 1 + int(random.bounded(28)))),
                                  place.spellings.at(random.bounded(int(place.spellings.size()))),
                                  1000 + 100 * random.bounded(500)));
        return lines;
    };
    // Returns the category the household gives a spelling, or an empty pair for a spelling not in
    // the list.
    auto chosen = [&](const QString& content) {
        for (const Place& place : all)
            if (place.spellings.contains(content))
                return place.category;
        return CategoryPair{};
    };

    // The first month is checked, given the chosen categories as a user would give them, and
    // posted, so its lines become history for the second month.
    QList<ImportRow> first = check(Cash, monthLines(1));
    for (ImportRow& row : first)
        row.category = chosen(row.line.content);
    const ImportOutcome posted = ImportPosting::post(m_app->dm(), Cash, first);
    QVERIFY2(posted.done, qPrintable(posted.message));

    const QList<ImportRow> next = check(Cash, monthLines(2));
    int right = 0;
    for (const ImportRow& row : next)
        if (row.category == chosen(row.line.content))
            ++right;
    // 90% of 70 lines means at least 63 must get the chosen category.
    const double share = 100.0 * right / double(next.size());
    qInfo("Categories guessed as the user chose them the month before: %d of %d lines (%.1f%%)",
          right, int(next.size()), share);
    QVERIFY(share >= 90);
}

void TestStatementImport::postsAsOneUndoStep()
{
    TdmData& dm = m_app->dm();
    // The dump taken before posting lets undo be compared with the exact earlier state.
    const QStringList before = LedgerRecount::dump(dm.cnData);
    StatementLine instalments = line(3, u"2024-03-04"_s, u"하이마트 강남점"_s, 1200000);
    instalments.instalmentMonths = 12;
    StatementLine cents = line(4, u"2024-03-05"_s, u"해외결제 AMAZON"_s, 0);
    // Set directly, because line() can only make whole won.
    cents.cents = 1234567; // 12,345.67
    QList<ImportRow> rows =
        check(Card, {line(1, u"2024-03-02"_s, u"스타벅스"_s, 4500),
                     line(2, u"2024-03-02"_s, u"이마트"_s, 53200), instalments, cents});
    for (ImportRow& row : rows)
        row.category = {u"식비"_s, u"주식"_s};
    const ImportOutcome outcome = ImportPosting::post(dm, Card, rows);
    QVERIFY2(outcome.done, qPrintable(outcome.message));
    QCOMPARE(outcome.rows.size(), 4);
    // Row 2's 12 instalment months become "12", and the posted row carries the card's id.
    QCOMPARE(outcome.rows.at(2).hal, u"12"_s);
    QCOMPARE(outcome.rows.at(2).card, PostingCard);
    QCOMPARE(outcome.rows.at(3).won, 12345.67);
    QCOMPARE(outcome.rows.at(0).content, u"스타벅스"_s);
    QCOMPARE(LedgerRecount::mismatches(dm.cnData), QStringList());
    // The expected balance is the starting -10000 less all four amounts, so each line lowers it by
    // its own amount, cents included.
    QCOMPARE(m_app->scalar(u"Select Won as v From Card_Table"_s).toDouble(),
             -10000 - 4500 - 53200 - 1200000 - 12345.67);

    // The same rows checked again are all in the ledger now.
    const QList<ImportRow> again = check(Card, [&] {
        QList<StatementLine> lines;
        for (const ImportRow& r : rows)
            lines.append(r.line);
        return lines;
    }());
    for (const ImportRow& r : again)
        QCOMPARE(r.state, LineState::AlreadyEntered);

    // The posted batch becomes one undo step named 가져오기.
    const std::unique_ptr<UndoStep> step = EntrySteps::postedBatch(dm, u"가져오기"_s, outcome.rows);
    QCOMPARE(step->text(), u"가져오기"_s);
    const QStringList after = LedgerRecount::dump(dm.cnData);
    // Undo and redo must each return a value that tests false, after which the ledger dump equals
    // the state before and after the post.
    QVERIFY(!step->undo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), before);
    QVERIFY(!step->redo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), after);
    QCOMPARE(LedgerRecount::mismatches(dm.cnData), QStringList());
}

void TestStatementImport::failureWritesNothing_data()
{
    // breakIt holds SQL that breaks the target before posting; an empty one instead ticks the
    // unreadable third line.
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("message");
    QTest::newRow("account gone") << u"delete from Tong_Table where Tong = '국민 은행'"_s
                                  << u"'국민 은행' 통장을 찾을 수 없습니다"_s;
    QTest::newRow("cash row gone") << u"delete from Hyun_Table"_s << u"현금잔액 자료가 없습니다"_s;
    QTest::newRow("unreadable row ticked") << QString() << u"날짜를 읽을 수 없습니다"_s;
}

void TestStatementImport::failureWritesNothing()
{
    QFETCH(QString, breakIt);
    QFETCH(QString, message);
    // Only the account case touches Tong_Table, so it posts to Account; the other cases post to
    // cash.
    const bool byAccount = breakIt.contains(u"Tong_Table"_s);
    const ImportTarget target = byAccount ? Account : Cash;
    // The third line has no date, so it is unreadable and left unticked.
    QList<ImportRow> rows =
        check(target, {line(1, u"2024-03-02"_s, u"스타벅스"_s, 4500),
                       line(2, u"2024-03-03"_s, u"이마트"_s, 53200), line(3, {}, u"??"_s, 100)});
    for (ImportRow& row : rows)
        row.category = {u"식비"_s, u"주식"_s};
    // The unreadable row is ticked here to force the failure.
    if (breakIt.isEmpty())
        rows[2].ticked = true;
    else
        m_app->exec(breakIt);
    // The dump is taken after the break, so only the import's own writes could make it differ.
    const QStringList before = LedgerRecount::dump(m_app->dm().cnData);

    const ImportOutcome outcome = ImportPosting::post(m_app->dm(), target, rows);
    QVERIFY(!outcome.done);
    // A failed post returns no rows and a message giving both the cause and the notice that
    // nothing was entered.
    QVERIFY(outcome.rows.isEmpty());
    QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
    QVERIFY(outcome.message.contains(u"아무것도 입력하지 않았습니다"_s));
    QCOMPARE(LedgerRecount::dump(m_app->dm().cnData), before);
}

void TestStatementImport::remarkCutToItsBytes()
{
    // Every character here is Hangul, and the expected content keeps RemarkMaxBytes / 2
    // characters, as if each takes two bytes of the limit.
    const QString longName = u"아주아주긴이름의가게가있었는데요그이름이스무글자가넘습니다"_s;
    QList<ImportRow> rows = check(Cash, {line(1, u"2024-03-02"_s, longName, 4500)});
    rows[0].category = {u"식비"_s, u"외식"_s};
    const ImportOutcome outcome = ImportPosting::post(m_app->dm(), Cash, rows);
    QVERIFY2(outcome.done, qPrintable(outcome.message));
    QCOMPARE(outcome.rows.at(0).content, longName.left(EntryPosting::RemarkMaxBytes / 2));
}

void TestStatementImport::summaryCountsWhatWasLeft()
{
    // Six default rows. Rows 0, 1 and 5 are ticked, and row 5 was already entered, which gives 3
    // entered, 2 already-entered rows left out and 1 excluded.
    QList<ImportRow> rows(6);
    rows[0].ticked = rows[1].ticked = true;
    rows[2].state = LineState::AlreadyEntered;
    rows[3].state = LineState::AlreadyEntered;
    rows[4].state = LineState::Excluded;
    rows[5].state = LineState::AlreadyEntered;
    rows[5].ticked = true; // the user kept a second coffee of the same day
    QCOMPARE(ImportPosting::summary(rows),
             u"3건을 입력했습니다. 이미 입력된 2건과 제외된 1건은 입력하지 않았습니다."_s);
    // With row 4 unreadable and an extra default row left unticked, the second sentence lists each
    // kind of row left out.
    rows[4].state = LineState::Unreadable;
    rows.append(ImportRow{});
    QCOMPARE(ImportPosting::summary(rows),
             u"3건을 입력했습니다. 이미 입력된 2건, 읽을 수 없는 1건과 선택하지 않은 1건은 "
             u"입력하지 않았습니다."_s);
    // With nothing left out, only the count sentence remains.
    QCOMPARE(ImportPosting::summary(rows.mid(0, 2)), u"2건을 입력했습니다."_s);
}

void TestStatementImport::columnsRememberedPerLayout()
{
    // The app folder's settings file holds the remembered columns.
    IniFile ini(m_app->settingsPath());
    StatementSheet sheet;
    sheet.rows = {{u"카드 이용내역"_s}, {u"이용일"_s, u"가맹점"_s, u"금액"_s, u"할부"_s}};
    StatementColumns columns;
    // Row index 1 is the header, and -1 means there is no status column.
    columns.headerRow = 1;
    columns.date = 0;
    columns.content = 1;
    columns.amount = 2;
    columns.instalment = 3;
    columns.status = -1;
    const QString layout = u"이용일|가맹점|금액|할부"_s;
    QVERIFY(!ColumnMemory::recalled(ini, layout, sheet));
    ColumnMemory::remember(ini, layout, columns);
    // Read through a new IniFile on the same path, so the columns must have reached the file.
    QCOMPARE(ColumnMemory::recalled(IniFile(m_app->settingsPath()), layout, sheet), columns);
    // A different layout key finds nothing.
    QVERIFY(!ColumnMemory::recalled(ini, u"다른 모양"_s, sheet));

    // A damaged value or one that does not fit this sheet is ignored.
    for (const QString& damaged :
         {u"1,0,1"_s, u"1,0,1,2,-1,3"_s, u"1,0,x,2,-1,3,-1"_s, u"1,0,1,9,-1,3,-1"_s,
          u"7,0,1,2,-1,3,-1"_s, u"1,-1,1,2,-1,3,-1"_s, u"1,0,1,2,-5,3,-1"_s, u"1,0,1,-1,-1,3,-1"_s,
          u"1,0,1,2,-1,3,4"_s}) {
        // Each damaged value replaces the stored one under the key ColumnMemory::keyOf gives the
        // layout.
        ini.writeText(u"명세서 열"_s, ColumnMemory::keyOf(layout), damaged);
        QVERIFY2(!ColumnMemory::recalled(ini, layout, sheet), qPrintable(damaged));
    }
}

QTEST_GUILESS_MAIN(TestStatementImport)
#include "tst_statementimport.moc"
