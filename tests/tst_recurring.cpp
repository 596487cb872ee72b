// Recurring entries: the schedule arithmetic, the catch-up of every occurrence missed, never
// twice, a gone account that holds back only its own entry, one undo step per batch, and the
// schema step that brings the table.
#include "recurring/RecurringDue.h"
#include "recurring/Schedule.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/Schema.h"
#include "support/Fixtures.h"
#include "support/LedgerRecount.h"
#include "support/RecurringFixtures.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers both types with Qt's meta-type system, which QTest::addColumn and QFETCH need in order
// to carry them as data-table columns.
Q_DECLARE_METATYPE(Schedule)
Q_DECLARE_METATYPE(RecurringEntry)

namespace {

// Parses a yyyy-MM-dd text with Qt::ISODate; a text that is not such a date yields an invalid
// QDate, which the helpers below store as it is.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Builds a month-style schedule by setting only day, everyMonths, first and last, so the rule
// stays at Schedule's default; weekly and yearly below replace that rule.
Schedule monthly(int dayOfMonth, const char* first, int everyMonths = 1, const char* last = "")
{
    Schedule s;
    s.day = dayOfMonth;
    s.everyMonths = everyMonths;
    s.first = day(first);
    s.last = day(last);
    return s;
}

// weekday counts as QDate::dayOfWeek does, 1 for Monday to 7 for Sunday: the rows use 1 for
// Mondays and 7 with a first date of 2007-02-04, a Sunday.
Schedule weekly(int weekday, const char* first)
{
    Schedule s;
    s.rule = Schedule::Rule::Weekly;
    s.weekday = weekday;
    s.first = day(first);
    return s;
}

Schedule yearly(int month, int dayOfMonth, const char* first)
{
    Schedule s;
    s.rule = Schedule::Rule::Yearly;
    s.month = month;
    s.day = dayOfMonth;
    s.first = day(first);
    return s;
}

// Turns dates into DateText strings so a failing QCOMPARE prints readable lists; the expected rows
// show DateText as yyyy-MM-dd.
QStringList texts(const QList<QDate>& dates)
{
    QStringList out;
    for (const QDate& d : dates)
        out << DateText(d);
    return out;
}

} // namespace

class TestRecurring : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void occurrences_data();
    void occurrences();
    void refusals_data();
    void refusals();

    void catchUpEntersEveryMissedOccurrenceInOrder();
    void neverEntersTwice();
    void goneAccountIsToldAndTheRestGoIn();
    void renamedNamesCarryIntoTheEntries();
    void oneUndoStepTakesTheBatchBack();
    void manualChoicesChangeAmountDateAndSkip();

    void freshLedgerHasTheTable();
    void olderLedgerUpgradesOnce();

private:
    // Made by init and dropped by cleanup, so each test starts from a new app folder holding the
    // accounts and card that addCashAccountsAndCard puts in.
    std::unique_ptr<TestAppFolder> m_app;

    QStringList ledgerRows();
    QString doneThrough(qint64 id);
};

void TestRecurring::init()
{
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, QStringLiteral("신한"));
}

void TestRecurring::cleanup()
{
    m_app.reset();
}

// "date type amount content" of every ledger row in the order they were posted.
QStringList TestRecurring::ledgerRows()
{
    QStringList rows;
    Query q(m_app->dm().cnData);
    // Ordering by Id gives the order of insertion, not of date, so a test sees the order in which
    // occurrences were posted; Won is printed with two decimals, so 30000.5 reads 30000.50.
    q.setSql(QStringLiteral("Select Date_M, Gubun, Won, Content From Main_Table Order By Id"));
    q.open();
    for (; !q.eof(); q.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.text(QStringLiteral("Date_M")))
                    .arg(q.integer(QStringLiteral("Gubun")))
                    .arg(q.number(QStringLiteral("Won")), 0, 'f', 2)
                    .arg(q.text(QStringLiteral("Content")));
    return rows;
}

// Done_Through of one recurring row as text; the tests expect QString() for an entry none of whose
// occurrences has gone in yet.
QString TestRecurring::doneThrough(qint64 id)
{
    return m_app->scalar(
        QStringLiteral("Select Done_Through as v From Recurring_Table Where Id = %1").arg(id));
}

// Each row gives the schedule, after (the latest occurrence already done, invalid when there is
// none), upTo and the expected dates: those strictly after after and on or before upTo. The row
// "every 2 months after the latest one done" leaves out 2007-03-05, and the "day 31" row keeps
// 2007-05-31.
void TestRecurring::occurrences_data()
{
    QTest::addColumn<Schedule>("schedule");
    QTest::addColumn<QDate>("after");
    QTest::addColumn<QDate>("upTo");
    QTest::addColumn<QStringList>("expected");

    // Day 31 clamps to the month's last day: February 2007 gives the 28th, April the 30th.
    QTest::newRow("day 31 falls on each month's end")
        << monthly(31, "2007-01-01") << QDate() << day("2007-05-31")
        << QStringList{u"2007-01-31"_s, u"2007-02-28"_s, u"2007-03-31"_s, u"2007-04-30"_s,
                       u"2007-05-31"_s};
    // LastDay follows the calendar, so February 2008 ends on the 29th; an upTo of 2008-04-29 stops
    // before April's end.
    QTest::newRow("말일 in a leap year")
        << monthly(Schedule::LastDay, "2008-01-15") << QDate() << day("2008-04-29")
        << QStringList{u"2008-01-31"_s, u"2008-02-29"_s, u"2008-03-31"_s};
    // With everyMonths 12 from February 2007, the 29th clamps to 2007-02-28 and then lands on
    // 2008-02-29 in the leap year.
    QTest::newRow("day 29 in a common and a leap February")
        << monthly(29, "2007-02-01", 12) << QDate() << day("2008-12-31")
        << QStringList{u"2007-02-28"_s, u"2008-02-29"_s};
    // A clamp holds for its own month only: March goes back to the 30th, not the 28th.
    QTest::newRow("day 30 in February, then back to the 30th")
        << monthly(30, "2007-02-01") << QDate() << day("2007-03-31")
        << QStringList{u"2007-02-28"_s, u"2007-03-30"_s};
    // January 10 comes before the first date of January 15, so January yields nothing and counting
    // resumes in February.
    QTest::newRow("the first's own month is passed when its day is before the first")
        << monthly(10, "2007-01-15") << QDate() << day("2007-03-10")
        << QStringList{u"2007-02-10"_s, u"2007-03-10"_s};
    // The three-month step stays anchored to the first date's month, January, even though January
    // itself is passed: April, July and October, not February, May, August and November.
    QTest::newRow("every 3 months from the first's month")
        << monthly(10, "2007-01-15", 3) << QDate() << day("2007-12-31")
        << QStringList{u"2007-04-10"_s, u"2007-07-10"_s, u"2007-10-10"_s};
    // After 2007-03-05 the next occurrence falls two months on, 2007-05-05, and so on through
    // September.
    QTest::newRow("every 2 months after the latest one done")
        << monthly(5, "2007-01-01", 2) << day("2007-03-05") << day("2007-09-30")
        << QStringList{u"2007-05-05"_s, u"2007-07-05"_s, u"2007-09-05"_s};
    // The next occurrence after 2007-02-25 is 2007-03-25, one day past upTo, so the list is empty.
    QTest::newRow("nothing new up to the day before the next")
        << monthly(25, "2007-01-01") << day("2007-02-25") << day("2007-03-24") << QStringList{};
    // A last date of 2007-03-15 keeps March 1 and cuts April 1.
    QTest::newRow("the last date ends it")
        << monthly(1, "2007-01-01", 1, "2007-03-15") << QDate() << day("2007-12-31")
        << QStringList{u"2007-01-01"_s, u"2007-02-01"_s, u"2007-03-01"_s};
    // A first date later than upTo gives nothing.
    QTest::newRow("a first date in the future")
        << monthly(1, "2007-06-01") << QDate() << day("2007-03-01") << QStringList{};
    // 2007-02-01 is a Thursday, so the first Monday after it, 2007-02-05, starts the run.
    QTest::newRow("weekly on Mondays from a Thursday")
        << weekly(1, "2007-02-01") << QDate() << day("2007-02-28")
        << QStringList{u"2007-02-05"_s, u"2007-02-12"_s, u"2007-02-19"_s, u"2007-02-26"_s};
    // The first date is itself a Sunday and is already done, so the list starts a week later.
    QTest::newRow("weekly from its own weekday, after one done")
        << weekly(7, "2007-02-04") << day("2007-02-04") << day("2007-02-18")
        << QStringList{u"2007-02-11"_s, u"2007-02-18"_s};
    // February 29 clamps to the 28th in each common year and stays the 29th in 2008 and 2012.
    QTest::newRow("yearly on February 29")
        << yearly(2, 29, "2007-01-01") << QDate() << day("2012-12-31")
        << QStringList{u"2007-02-28"_s, u"2008-02-29"_s, u"2009-02-28"_s,
                       u"2010-02-28"_s, u"2011-02-28"_s, u"2012-02-29"_s};
    // 2007-05-08 falls before the first date of June 1, so 2007 is passed and 2008 has the first
    // occurrence.
    QTest::newRow("yearly, first date after this year's day")
        << yearly(5, 8, "2007-06-01") << QDate() << day("2009-05-08")
        << QStringList{u"2008-05-08"_s, u"2009-05-08"_s};
}

void TestRecurring::occurrences()
{
    QFETCH(Schedule, schedule);
    QFETCH(QDate, after);
    QFETCH(QDate, upTo);
    QFETCH(QStringList, expected);
    QCOMPARE(texts(schedule.occurrences(after, upTo)), expected);
}

// Each row pairs an entry with the message RecurringStore must refuse it with; an empty message
// means the entry is accepted. Each row starts from the valid monthly rent and changes what the
// row's name says.
void TestRecurring::refusals_data()
{
    QTest::addColumn<RecurringEntry>("entry");
    QTest::addColumn<QString>("message");

    const RecurringEntry rent = monthlyEntry(EntryTypes::BankExpense, QStringLiteral("500,000"), 31,
                                             day("2007-01-01"), QStringLiteral("월세"));
    QTest::newRow("acceptable") << rent << QString();
    RecurringEntry e = rent;
    e.schedule.last = day("2006-12-31");
    QTest::newRow("last date before the first")
        << e << QStringLiteral("마지막 날짜가 첫 날짜보다 앞설 수 없습니다");
    e = rent;
    // A last date equal to the first is accepted; only an earlier one is refused.
    e.schedule.last = e.schedule.first;
    QTest::newRow("last date on the first") << e << QString();
    e = rent;
    e.amount = QStringLiteral("0");
    QTest::newRow("amount of 0") << e << QStringLiteral("금액을 입력해 주십시오");
    // e is not reset here, so this row keeps the zero amount and only switches to a card expense,
    // which is refused with a different message.
    e.type = EntryTypes::CardExpense;
    QTest::newRow("card amount of 0") << e << QStringLiteral("금액을 입력해 주세요");
    e = rent;
    // A text that does not read as an amount gets the same message as zero.
    e.amount = QStringLiteral("12,3a");
    QTest::newRow("not an amount") << e << QStringLiteral("금액을 입력해 주십시오");
    e = rent;
    e.account.clear();
    QTest::newRow("no account") << e << QStringLiteral("통장을 선택해 주십시오");
    e = rent;
    // A transfer whose destination is its own source account.
    e.type = EntryTypes::Transfer;
    e.toAccount = e.account;
    QTest::newRow("transfer to itself")
        << e << QStringLiteral("출금 통장과 입금 통장을 다르게 선택해 주십시오");
    e = rent;
    e.item.clear();
    QTest::newRow("no minor category") << e << QStringLiteral("소분류를 선택해 주십시오");
    e = rent;
    // An income group and item on an expense entry.
    e.group = QStringLiteral("수입");
    e.item = QStringLiteral("급여");
    QTest::newRow("income category for an expense")
        << e << QStringLiteral("지출에서 항목을 선택해 주십시오");
    e = rent;
    // The reverse case: the rent's expense category is kept while the type becomes a cash income.
    e.type = EntryTypes::CashIncome;
    QTest::newRow("expense category for an income")
        << e << QStringLiteral("수입에서 항목을 선택해 주십시오");
    e = rent;
    // An interval of zero months is refused.
    e.schedule.everyMonths = 0;
    QTest::newRow("every 0 months")
        << e << QStringLiteral("몇 개월마다인지 1에서 12 사이로 입력해 주십시오");
    e = rent;
    e.schedule.first = QDate();
    QTest::newRow("no first date") << e << QStringLiteral("첫 날짜를 입력해 주십시오");
}

void TestRecurring::refusals()
{
    QFETCH(RecurringEntry, entry);
    QFETCH(QString, message);
    // The static check and add must give the same verdict, and add stores the entry only when it
    // passes: one stored entry for an empty message, none otherwise.
    QCOMPARE(RecurringStore::check(entry).message, message);
    RecurringStore store(m_app->dm());
    QCOMPARE(store.add(entry).message, message);
    QCOMPARE(store.entries().size(), size_t(message.isEmpty() ? 1 : 0));
}

void TestRecurring::catchUpEntersEveryMissedOccurrenceInOrder()
{
    // Three entries fall due on different days: rent on the 31st with clamping, a Friday lesson
    // ending 2007-02-28, and a salary on the 25th every two months.
    TdmData& dm = m_app->dm();
    const qint64 rent =
        addRecurring(dm, monthlyEntry(EntryTypes::BankExpense, QStringLiteral("500,000"), 31,
                                      day("2007-01-01"), QStringLiteral("월세")));
    RecurringEntry lesson = monthlyEntry(EntryTypes::CashExpense, QStringLiteral("30,000.50"), 0,
                                         day("2007-01-01"), QStringLiteral("레슨"));
    lesson.schedule.rule = Schedule::Rule::Weekly;
    lesson.schedule.weekday = 5; // Fridays
    lesson.schedule.last = day("2007-02-28");
    addRecurring(dm, lesson);
    RecurringEntry salary = monthlyEntry(EntryTypes::BankIncome, QStringLiteral("2,500,000"), 25,
                                         day("2007-01-01"), QStringLiteral("급여"));
    salary.schedule.everyMonths = 2;
    addRecurring(dm, salary);

    // On 2007-01-10 only the lesson of Friday 2007-01-05 is due; the rent's first occurrence,
    // 2007-01-31, is not, so its mark stays empty.
    QCOMPARE(RecurringDue(dm).enterAutomatic(day("2007-01-10")).posted.size(), 1);
    QCOMPARE(doneThrough(rent), QString());
    // Away until the end of April: every occurrence since, oldest first.
    const DueOutcome outcome = RecurringDue(dm).enterAutomatic(day("2007-04-30"));
    QVERIFY(outcome.notEntered.isEmpty());
    // The count through April 30 is fourteen occurrences: eight Fridays up to the lesson's last
    // date, four month ends, and salaries in January and March. Less the one posted on the first
    // run, that makes 13.
    QCOMPARE(outcome.posted.size(), 13);
    // The rows interleave by date across the three entries, so the catch-up posts the whole batch
    // in date order rather than one entry at a time. Gubun reads 1 for the cash expense, 2 for the
    // bank income and 3 for the bank expense.
    QCOMPARE(ledgerRows(), (QStringList{
                               u"2007-01-05 1 30000.50 레슨"_s,
                               u"2007-01-12 1 30000.50 레슨"_s,
                               u"2007-01-19 1 30000.50 레슨"_s,
                               u"2007-01-25 2 2500000.00 급여"_s,
                               u"2007-01-26 1 30000.50 레슨"_s,
                               u"2007-01-31 3 500000.00 월세"_s,
                               u"2007-02-02 1 30000.50 레슨"_s,
                               u"2007-02-09 1 30000.50 레슨"_s,
                               u"2007-02-16 1 30000.50 레슨"_s,
                               u"2007-02-23 1 30000.50 레슨"_s,
                               u"2007-02-28 3 500000.00 월세"_s,
                               u"2007-03-25 2 2500000.00 급여"_s,
                               u"2007-03-31 3 500000.00 월세"_s,
                               u"2007-04-30 3 500000.00 월세"_s,
                           }));
    // The rent's mark sits on its last posted date, the April month end.
    QCOMPARE(doneThrough(rent), QStringLiteral("2007-04-30"));
    // Any disagreement LedgerRecount finds is listed, and the list is joined into the failure
    // text.
    const QStringList wrong = LedgerRecount::mismatches(dm.cnData);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // 500,000 + 2 x 2,500,000 - 4 x 500,000; 100,000 - 8 x 30,000.50
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Tong_Table Where Tong='국민 은행'"))
                 .toDouble(),
             3500000.);
    // Eight lessons of 30,000.50 come to 240,004, more than the 100,000 of cash, so the cash
    // balance goes below zero and the postings still go in.
    QCOMPARE(m_app->scalar(QStringLiteral("Select Hyun as v From Hyun_Table")).toDouble(),
             -140004.);
}

void TestRecurring::neverEntersTwice()
{
    TdmData& dm = m_app->dm();
    addRecurring(dm, monthlyEntry(EntryTypes::CashExpense, QStringLiteral("10,000"), 1,
                                  day("2007-01-01"), QStringLiteral("용돈")));
    // The entry falls on day 1 monthly from 2007-01-01; through 2007-03-01 inclusive that gives
    // January 1, February 1 and March 1.
    const std::vector<DueOccurrence> due = RecurringDue(dm).gather(day("2007-03-01"));
    QCOMPARE(due.size(), size_t(3));
    std::vector<DueChoice> choices;
    for (const DueOccurrence& o : due)
        choices.push_back(DueChoice::enter(o));
    QCOMPARE(RecurringDue(dm).apply(choices).posted.size(), 3);

    // After posting, the same day gathers nothing, and March 31 brings nothing new because the
    // next occurrence is April 1.
    QVERIFY(RecurringDue(dm).gather(day("2007-03-01")).empty());
    QVERIFY(RecurringDue(dm).enterAutomatic(day("2007-03-31")).posted.isEmpty());
    const DueOutcome again = RecurringDue(dm).apply(choices); // a list shown before the posting
    // Applying the stale choices again changes nothing and reports none of them as not entered, so
    // occurrences already done are dropped without being posted again or refused.
    QVERIFY(!again.changed());
    QVERIFY(again.notEntered.isEmpty());
    QCOMPARE(ledgerRows().size(), 3);
}

void TestRecurring::goneAccountIsToldAndTheRestGoIn()
{
    TdmData& dm = m_app->dm();
    RecurringEntry transfer = monthlyEntry(EntryTypes::Transfer, QStringLiteral("50,000"), 10,
                                           day("2007-01-01"), QStringLiteral("적금"));
    const qint64 gone = addRecurring(dm, transfer);
    const qint64 kept =
        addRecurring(dm, monthlyEntry(EntryTypes::CardExpense, QStringLiteral("45,000"), 15,
                                      day("2007-01-01"), QStringLiteral("통신비")));
    // Deleting this account after both entries are stored leaves the transfer unable to post,
    // while the card entry is not affected.
    m_app->exec(QStringLiteral("Delete From Tong_Table Where Tong = '신한'"));

    const DueOutcome outcome = RecurringDue(dm).enterAutomatic(day("2007-02-20"));
    // Each held-back occurrence is reported as its date and content ahead of the reason, one line
    // per occurrence.
    QCOMPARE(outcome.notEntered,
             (QStringList{u"2007-01-10 적금: '신한' 통장을 찾을 수 없습니다"_s,
                          u"2007-02-10 적금: '신한' 통장을 찾을 수 없습니다"_s}));
    QCOMPARE(ledgerRows(),
             (QStringList{u"2007-01-15 7 45000.00 통신비"_s, u"2007-02-15 7 45000.00 통신비"_s}));
    // Nothing of the transfer went in, so its mark stays empty and both of its occurrences remain
    // due.
    QCOMPARE(doneThrough(gone), QString());
    QCOMPARE(doneThrough(kept), QStringLiteral("2007-02-15"));
    const std::vector<DueOccurrence> left = RecurringDue(dm).gather(day("2007-02-20"));
    QCOMPARE(left.size(), size_t(2)); // still due, with the reason
    // gather carries only the reason, without the date and content prefix that notEntered adds.
    QCOMPARE(left.front().problem, QStringLiteral("'신한' 통장을 찾을 수 없습니다"));
}

void TestRecurring::renamedNamesCarryIntoTheEntries()
{
    TdmData& dm = m_app->dm();
    addRecurring(dm, monthlyEntry(EntryTypes::Transfer, QStringLiteral("50,000"), 10,
                                  day("2007-01-01"), QStringLiteral("적금")));
    addRecurring(dm, monthlyEntry(EntryTypes::CardExpense, QStringLiteral("45,000"), 15,
                                  day("2007-01-01"), QStringLiteral("통신비")));
    // The account, card, group and item that the two entries use are renamed directly in their
    // tables; the catch-up that follows must still post both entries.
    m_app->exec(QStringLiteral("Update Tong_Table Set Tong = '신한 적금' Where Tong = '신한'"));
    m_app->exec(QStringLiteral("Update Card_Table Set Card = '삼성 카드' Where Card = '삼성카드'"));
    m_app->exec(QStringLiteral("Update Group_Table Set Group_Name = '주거' "
                               "Where Group_Name = '주거/통신'"));
    m_app->exec(QStringLiteral("Update Item_Table Set Item_Name = '아파트 관리비' "
                               "Where Item_Name = '관리비'"));

    const DueOutcome outcome = RecurringDue(dm).enterAutomatic(day("2007-01-31"));
    QVERIFY2(outcome.notEntered.isEmpty(),
             qPrintable(outcome.notEntered.join(QStringLiteral("; "))));
    QCOMPARE(ledgerRows().size(), 2);
    // In SQLite a NULL operand makes the whole || concatenation NULL, so the expected text also
    // shows that names an entry type leaves unused are stored as empty text. The ordered subquery
    // puts the transfer first.
    QCOMPARE(
        m_app->scalar(QStringLiteral(
            "Select group_concat(Tong || '/' || Tong_To || '/' || Card || '/' || Group_Main "
            "|| '/' || Item_Main, ', ') as v From (Select * From Recurring_Table Order By Id)")),
        u"국민 은행/신한 적금///, //삼성 카드/주거/아파트 관리비"_s);
}

void TestRecurring::oneUndoStepTakesTheBatchBack()
{
    TdmData& dm = m_app->dm();
    const qint64 rent =
        addRecurring(dm, monthlyEntry(EntryTypes::BankExpense, QStringLiteral("500,000"), 31,
                                      day("2007-01-01"), QStringLiteral("월세")));
    addRecurring(dm, monthlyEntry(EntryTypes::CardExpense, QStringLiteral("45,000"), 15,
                                  day("2007-01-01"), QStringLiteral("통신비")));
    // The ledger is captured before the batch so it can be compared after undo.
    const QStringList before = LedgerRecount::dump(dm.cnData);

    DueOutcome outcome = RecurringDue(dm).enterAutomatic(day("2007-03-31"));
    // Rent on Jan 31, Feb 28 and Mar 31 plus the card bill on each 15th make six postings, all in
    // one undo step.
    QCOMPARE(outcome.posted.size(), 6);
    QVERIFY(outcome.step);
    QCOMPARE(outcome.step->text(), QStringLiteral("정기 항목"));
    const QStringList entered = LedgerRecount::dump(dm.cnData);

    // Both undo and redo must return false for the test to pass.
    QVERIFY(!outcome.step->undo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), before); // rows, balances and marks
    // With the marks undone, all six occurrences are due again.
    QCOMPARE(RecurringDue(dm).gather(day("2007-03-31")).size(), size_t(6));
    QVERIFY(!outcome.step->redo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), entered);
    QCOMPARE(doneThrough(rent), QStringLiteral("2007-03-31"));
    QVERIFY(RecurringDue(dm).gather(day("2007-03-31")).empty());
    const QStringList wrong = LedgerRecount::mismatches(dm.cnData);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestRecurring::manualChoicesChangeAmountDateAndSkip()
{
    TdmData& dm = m_app->dm();
    RecurringEntry bill = monthlyEntry(EntryTypes::BankExpense, QStringLiteral("40,000"), 20,
                                       day("2007-01-01"), QStringLiteral("전기요금"));
    // With ask set, the automatic run posts nothing and the occurrences wait for a choice from
    // gather: the 20th of January through April, four in all.
    bill.ask = true;
    const qint64 id = addRecurring(dm, bill);
    QVERIFY(RecurringDue(dm).enterAutomatic(day("2007-04-30")).posted.isEmpty());
    const std::vector<DueOccurrence> due = RecurringDue(dm).gather(day("2007-04-30"));
    QCOMPARE(due.size(), size_t(4));

    // The third without the second waits; the first is entered as changed.
    DueChoice first = DueChoice::enter(due[0]);
    first.amount = QStringLiteral("43,210");
    first.date = day("2007-01-22");
    DueOutcome outcome = RecurringDue(dm).apply({first, DueChoice::enter(due[2])});
    QCOMPARE(outcome.posted.size(), 1);
    // The refusal names the earlier occurrence that is still open, 2007-02-20.
    QCOMPARE(
        outcome.notEntered,
        QStringList{u"2007-03-20 전기요금: 앞선 날짜(2007-02-20)의 정기 항목을 먼저 입력하거나 "_s
                    u"건너뛰어 주십시오"_s});
    QCOMPARE(ledgerRows(), QStringList{u"2007-01-22 3 43210.00 전기요금"_s});
    // The mark follows the scheduled date 2007-01-20, not the changed date 2007-01-22 the row was
    // posted on.
    QCOMPARE(doneThrough(id), QStringLiteral("2007-01-20"));

    // Skipping the second lets the third go in; a skip alone is no undo step.
    outcome = RecurringDue(dm).apply({DueChoice::skip(due[1]), DueChoice::enter(due[2])});
    // A skip is counted in skipped and posts no row, yet the mark still passes beyond it to
    // 2007-03-20.
    QCOMPARE(outcome.skipped, 1);
    QCOMPARE(outcome.posted.size(), 1);
    QCOMPARE(doneThrough(id), QStringLiteral("2007-03-20"));
    outcome = RecurringDue(dm).apply({DueChoice::skip(due[3])});
    QVERIFY(!outcome.step);
    // Every occurrence is now done or skipped: nothing is left to gather, and only the two entered
    // occurrences are on the ledger.
    QVERIFY(RecurringDue(dm).gather(day("2007-04-30")).empty());
    QCOMPARE(ledgerRows().size(), 2);
}

void TestRecurring::freshLedgerHasTheTable()
{
    // A new ledger is created at the current schema version, with the table present and empty.
    QCOMPARE(Schema::version(m_app->dm().cnData), Schema::LedgerVersion);
    QCOMPARE(m_app->scalar(QStringLiteral(
                 "Select count(*) as v From sqlite_master Where name = 'Recurring_Table'")),
             QStringLiteral("1"));
    QVERIFY(RecurringStore(m_app->dm()).entries().empty());
}

void TestRecurring::olderLedgerUpgradesOnce()
{
    TdmData& dm = m_app->dm();
    // Removing the table and lowering user_version makes the file look like one from before this
    // step, so the next openAll must run the step.
    m_app->exec(QStringLiteral("Drop Table Recurring_Table"));
    // The version before the recurring entries' step (3 as this step was written).
    m_app->exec(QStringLiteral("pragma user_version = %1").arg(Schema::LedgerVersion - 1));
    dm.closeAll();
    // Reopening applies the step and raises the version back to LedgerVersion.
    dm.openAll(m_app->path());
    QCOMPARE(Schema::version(dm.cnData), Schema::LedgerVersion);
    // Adding an entry shows that the recreated table works.
    const qint64 id =
        addRecurring(dm, monthlyEntry(EntryTypes::CashExpense, QStringLiteral("1,000"), 1,
                                      day("2007-01-01"), QStringLiteral("신문")));
    QVERIFY(id > 0);
    const QStringList upgraded = LedgerRecount::dump(dm.cnData);
    dm.closeAll();
    dm.openAll(m_app->path()); // a current file is left as it is
    QCOMPARE(LedgerRecount::dump(dm.cnData), upgraded);
    QCOMPARE(RecurringStore(dm).entries().size(), size_t(1));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRecurring)
#include "tst_recurring.moc"
