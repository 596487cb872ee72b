/*
 * Builds ledger test data by writing Main_Table rows directly. It offers single rows, a whole
 * household year drawn from a seeded generator, and a ready-to-post EntryInput. addHouseholdYear
 * first adds one account and one card, then month by month adds fixed income, bills and a cash
 * withdrawal. It follows these with a varying number of spends from kSpending and two seasonal
 * entries, all in one transaction committed at the end. No Id is given in the inserts, so the
 * table assigns them.
 */
#include "support/LedgerEntries.h"

#include "store/Database.h"
#include "support/TestAppFolder.h"

#include <algorithm>
#include <QDate>
#include <random>

// Every field of the row is bound: kind and gubun as integers, won as a float and the rest as
// text.
void addEntry(Connection& ledger, const EntryRow& row)
{
    Query q(ledger);
    q.setSql(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                            "Won, Content) Values (:d, :k, :g, :i, :gb, :w, :c)"));
    q.setText(QStringLiteral("d"), row.date);
    q.setInt(QStringLiteral("k"), row.kind);
    q.setText(QStringLiteral("g"), row.group);
    q.setText(QStringLiteral("i"), row.item);
    q.setInt(QStringLiteral("gb"), row.gubun);
    q.setFloat(QStringLiteral("w"), row.won);
    q.setText(QStringLiteral("c"), row.content);
    q.exec();
}

void addEntry(TestAppFolder& app, const EntryRow& row)
{
    addEntry(app.dm().cnData, row);
}

namespace {

// One spending category with its remark, how often it occurs and its amount range.
struct Spend {
    const char16_t* group;
    const char16_t* item;
    const char16_t* remark;
    // The monthly count actually drawn is this plus -1, 0 or 1, never below 0.
    int perMonth;  // how many times a month, on average
    int low, high; // amount range in won, rounded to 100
};

// What a family of four spends in a month, by the starter categories of a new ledger.
const Spend kSpending[] = {
    {u"식비", u"주식", u"마트 장보기", 4, 30000, 120000},
    {u"식비", u"부식", u"시장 반찬거리", 5, 5000, 30000},
    {u"식비", u"외식", u"가족 외식", 3, 25000, 90000},
    {u"식비", u"간식", u"빵집", 4, 3000, 15000},
    {u"교통", u"대중교통", u"교통카드 충전", 2, 20000, 50000},
    {u"교통", u"주유비", u"주유소", 2, 50000, 80000},
    {u"생활용품", u"생필품", u"세제, 휴지", 1, 10000, 40000},
    {u"의료/건강", u"약값", u"약국", 1, 3000, 20000},
    {u"교육", u"학원비", u"영어학원", 1, 250000, 250000},
    {u"기타지출", u"용돈", u"아이들 용돈", 1, 50000, 50000},
    {u"문화/여가", u"영화/공연", u"주말 영화", 1, 12000, 40000},
};

} // namespace

void addHouseholdYear(Connection& ledger, int year, unsigned seed)
{
    std::mt19937 random(seed);
    // Draws whole hundreds: a uniform integer from low/100 to high/100, times 100. For example,
    // between(8000, 15000) gives 8000 to 15000 in steps of 100, and between(-100, 100) gives -100,
    // 0 or 100.
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low / 100, high / 100)(random) * 100;
    };
    // The account and card rows and every entry of the year are written inside this transaction
    // and committed together at the end.
    Transaction transaction(ledger);
    ledger.execute(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won) "
                                  "Values ('국민은행', '123-45-6789', 3500000)"));
    ledger.execute(QStringLiteral("Insert Into Card_Table (Card, CardT, CardD, Won) "
                                  "Values ('신한카드', '국민은행', '25', 0)"));
    auto add = [&](const QDate& date, int kind, int gubun, const QString& group,
                   const QString& item, double won, const QString& remark) {
        EntryRow row{
            date.toString(QStringLiteral("yyyy-MM-dd")), kind, gubun, group, item, won, remark};
        addEntry(ledger, row);
    };
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        const int days = first.daysInMonth();
        // Clamps a day number to the month's last day, so day(31) in April gives the 30th.
        auto day = [&](int d) { return QDate(year, month, std::min(d, days)); };
        // Income uses kind 0 and gubun 2, bills use kind 1 and gubun 3, and the withdrawal uses
        // kind 2 and gubun 5. In the recount's scheme these codes add to an account, take from an
        // account, and move money from an account to cash.
        add(day(25), 0, 2, QStringLiteral("수입"), QStringLiteral("급여"), 3850000,
            QStringLiteral("회사 급여"));
        if (month == 1 || month == 7)
            add(day(25), 0, 2, QStringLiteral("수입"), QStringLiteral("상여금"), 1500000,
                QStringLiteral("정기 상여"));
        if (month % 3 == 0)
            add(day(21), 0, 2, QStringLiteral("수입"), QStringLiteral("이자수입"),
                between(8000, 15000), QStringLiteral("예금 이자"));
        add(day(10), 1, 3, QStringLiteral("주거/통신"), QStringLiteral("관리비"),
            between(180000, 260000), QStringLiteral("아파트 관리비"));
        add(day(15), 1, 3, QStringLiteral("주거/통신"), QStringLiteral("통신비"), 89000,
            QStringLiteral("휴대폰 두 대"));
        add(day(20), 1, 3, QStringLiteral("주거/통신"), QStringLiteral("전기요금"),
            between(40000, month >= 7 && month <= 8 ? 120000 : 70000), QStringLiteral("한전"));
        add(day(3), 2, 5, QStringLiteral("현금인출"), QStringLiteral("국민은행"), 300000,
            QStringLiteral("생활비 인출"));
        for (const Spend& s : kSpending) {
            // between(-100, 100) / 100 is -1, 0 or 1, so a category with perMonth 1 can occur 0, 1
            // or 2 times.
            const int times = std::max(0, s.perMonth + between(-100, 100) / 100);
            for (int t = 0; t < times; ++t) {
                // between(0, 300) is 0, 100, 200 or 300, so a spend is paid by card (gubun 7) when
                // the draw is 200 or 300 and in cash (gubun 1) otherwise.
                const bool card = between(0, 300) > 100;
                // between(100, 2800) / 100 gives a day from 1 to 28.
                add(day(between(100, 2800) / 100), 1, card ? 7 : 1, QString::fromUtf16(s.group),
                    QString::fromUtf16(s.item), between(s.low, s.high),
                    QString::fromUtf16(s.remark));
            }
        }
        if (month == 5)
            add(day(8), 1, 1, QStringLiteral("경조사"), QStringLiteral("선물"), 100000,
                QStringLiteral("어버이날"));
        if (month == 11)
            add(day(12), 1, 7, QStringLiteral("생활용품"), QStringLiteral("가전제품"), 890000,
                QStringLiteral("김치냉장고 (10개월 할부)"));
    }
    transaction.commit();
}

// Types 0 and 2 take income categories, and types 1, 3 and 7 take spending ones. Every other type
// gets no group or item, only its own kind label.
EntryInput postableEntry(int type, const QString& amount, int instalmentMonths)
{
    EntryInput in;
    in.date = QStringLiteral("2007-02-19");
    in.type = type;
    in.amount = amount;
    in.remark = QStringLiteral("메모");
    if (type == 0 || type == 2) {
        in.group = QStringLiteral("수입");
        in.item = QStringLiteral("급여");
        in.pickedKind = QStringLiteral("수입");
    } else if (type == 1 || type == 3 || type == 7) {
        in.group = QStringLiteral("식비");
        in.item = QStringLiteral("외식");
        in.pickedKind = QStringLiteral("지출");
    } else {
        in.pickedKind = QStringLiteral("제외");
    }
    // The account, both transfer ends and the card are set whatever the type, so any type finds
    // the names it needs.
    in.account = PostingAccountA;
    in.fromAccount = PostingAccountA;
    in.toAccount = PostingAccountB;
    in.card = PostingCard;
    in.instalmentMonths = instalmentMonths;
    return in;
}
