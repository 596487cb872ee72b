// A program killed while it enters due recurring entries leaves every occurrence either posted
// with its mark or neither: a restart enters exactly what is missing, and the balances agree.
#include "recurring/RecurringDue.h"
#include "store/EntryTypes.h"
#include "support/Fixtures.h"
#include "support/LedgerRecount.h"
#include "support/RecurringFixtures.h"
#include "support/TestAppFolder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

class TestRecurringCrash : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void killedAtCommitLeavesNeither();
    void killedAnywhereLeavesPostingsAndMarksTogether();

private:
    std::unique_ptr<TestAppFolder> m_app;

    // Each entry's postings are the occurrences up to its mark, no more and no fewer.
    void verifyPostingsMatchMarks();
    void verifyBalancesCounted();
};

void TestRecurringCrash::init()
{
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, QStringLiteral("신한"));
    TdmData& dm = m_app->dm();
    // Three entries start on this date: a cash lesson every Friday, a bank rent on the 31st and a
    // card bill on the 15th.
    const QDate first(2007, 1, 1);
    RecurringEntry lesson = monthlyEntry(EntryTypes::CashExpense, QStringLiteral("30,000.50"), 1,
                                         first, QStringLiteral("레슨"));
    lesson.schedule.rule = Schedule::Rule::Weekly;
    lesson.schedule.weekday = 5;
    QVERIFY(addRecurring(dm, lesson));
    QVERIFY(addRecurring(dm, monthlyEntry(EntryTypes::BankExpense, QStringLiteral("500,000"), 31,
                                          first, QStringLiteral("월세"))));
    QVERIFY(addRecurring(dm, monthlyEntry(EntryTypes::CardExpense, QStringLiteral("45,000"), 15,
                                          first, QStringLiteral("통신비"))));
    // The files are closed so the helper process starts on them alone; each test reopens them
    // itself.
    dm.closeAll();
}

void TestRecurringCrash::cleanup()
{
    m_app.reset();
}

void TestRecurringCrash::verifyPostingsMatchMarks()
{
    for (const RecurringEntry& e : RecurringStore(m_app->dm()).entries()) {
        // Occurrences are counted from the schedule's start through the mark, and none when no
        // mark is set. Postings are counted by Content, so each entry's content must differ from
        // the others'.
        const qsizetype expected =
            e.doneThrough.isValid() ? e.schedule.occurrences({}, e.doneThrough).size() : 0;
        const QString posted = value(*m_app,
                                     QStringLiteral("Select count(*) as v From Main_Table "
                                                    "Where Content = :p"),
                                     e.content);
        QCOMPARE(posted.toLongLong(), qint64(expected));
    }
}

void TestRecurringCrash::verifyBalancesCounted()
{
    Query check(m_app->dm().cnData);
    // SQLite's integrity_check returns the single row "ok" when the file is undamaged.
    check.setSql(QStringLiteral("pragma integrity_check"));
    check.open();
    QCOMPARE(check.text(QStringLiteral("integrity_check")), QStringLiteral("ok"));
    const QStringList wrong = LedgerRecount::mismatches(m_app->dm().cnData);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestRecurringCrash::killedAtCommitLeavesNeither()
{
    QProcess helper;
    // The helper, built at SODAM_RECURRING_KILL, works on the same folder and must end by crashing
    // when given "commit".
    helper.start(QStringLiteral(SODAM_RECURRING_KILL), {m_app->path(), QStringLiteral("commit")});
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

    m_app->dm().openAll(m_app->path());
    QCOMPARE(m_app->scalar(QStringLiteral("Select count(*) as v From Main_Table")),
             QStringLiteral("0"));
    // group_concat over marks that are all NULL yields NULL, which is read as QString(), so no
    // entry carries a mark.
    QCOMPARE(m_app->scalar(QStringLiteral("Select group_concat(Done_Through, '') as v "
                                          "From Recurring_Table")),
             QString());
    verifyBalancesCounted();

    // The restart enters every occurrence once.
    const DueOutcome outcome = RecurringDue(m_app->dm()).enterAutomatic(QDate(2007, 3, 31));
    QCOMPARE(outcome.posted.size(), 13 + 3 + 3); // Fridays, month ends, the 15ths
    verifyPostingsMatchMarks();
    verifyBalancesCounted();
}

void TestRecurringCrash::killedAnywhereLeavesPostingsAndMarksTogether()
{
    // A fixed seed makes the eight kill delays, 5 to 149 ms, the same on every run.
    QRandomGenerator random(11);
    for (int round = 0; round < 8; ++round) {
        QProcess helper;
        helper.start(QStringLiteral(SODAM_RECURRING_KILL), {m_app->path(), QStringLiteral("loop")});
        QVERIFY(helper.waitForStarted());
        QVERIFY2(helper.waitForReadyRead(30000), "the helper never said it was ready");
        // The helper prints "ready" first; the kill then comes at a random point while it is
        // entering.
        QCOMPARE(helper.readLine().trimmed(), QByteArray("ready"));
        QThread::msleep(random.bounded(5, 150));
        QCOMPARE(helper.state(), QProcess::Running); // still entering, not ended by a refusal
        helper.kill();
        QVERIFY(helper.waitForFinished());

        m_app->dm().openAll(m_app->path());
        verifyPostingsMatchMarks();
        verifyBalancesCounted();
        // The files are closed again so the next round's helper opens them alone.
        m_app->dm().closeAll();
    }
    m_app->dm().openAll(m_app->path());
    // Across all rounds at least one posting survived, so some kills landed after a commit.
    QVERIFY(m_app->scalar(QStringLiteral("Select count(*) as v From Main_Table")).toInt() > 0);
}

QTEST_GUILESS_MAIN(TestRecurringCrash)
#include "tst_recurringcrash.moc"
