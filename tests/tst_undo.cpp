// Undo and redo of ledger actions, and the trash of deleted entries: every step moves the
// balances by the posting rules, so they always agree with a recount, and taking everything back
// returns the ledger to its first state row for row.
#include "cards/CardSettlement.h"
#include "cards/PaymentSteps.h"
#include "ledger/EntryPosting.h"
#include "ledger/EntrySteps.h"
#include "ledger/EntryTrash.h"
#include "store/Schema.h"
#include "store/Today.h"
#include "support/Fixtures.h"
#include "support/LedgerEntries.h"
#include "support/LedgerRecount.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QRandomGenerator>
#include <QtTest>
#include <vector>

namespace {

const QString AccountA = PostingAccountA;
const QString AccountB = PostingAccountB;
const QString CardName = PostingCard;

// Wraps postableEntry with 2 as its third argument, so the entries these tests make differ only in
// type and amount.
EntryInput entryOf(int type, const QString& amount)
{
    return postableEntry(type, amount, 2);
}

// The steps of one run and how far they are done, as the windows' history keeps them.
struct History {
    // Owns every recorded step in order; the entries at index done and after it are the ones that
    // can still be redone.
    std::vector<std::unique_ptr<UndoStep>> steps;
    // Count of steps currently applied. Undo takes steps[done-1] and lowers it, and redo takes
    // steps[done] and raises it, so 0 <= done <= steps.size() holds throughout.
    size_t done = 0;

    void push(std::unique_ptr<UndoStep> step)
    {
        // A new action drops every step that was undone but not redone. With 5 steps and done at
        // 3, steps 4 and 5 are discarded, the new step becomes the 4th, and done becomes 4.
        steps.resize(done);
        steps.push_back(std::move(step));
        done = steps.size();
    }
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void randomActionsStayCountedAndUndoToTheStart();
    void editUndoPutsTheOldRowBackUnderItsId();
    void paymentUndoRestoresBalancesAndMark();
    void batchIsWrittenWholeAndUndoneWhole();
    void undoRefusedWhenANameIsGone_data();
    void undoRefusedWhenANameIsGone();
    void refusedStepCanBeTakenAfterTheNameReturns();

    void deleteKeepsTheEntryAcrossARestart();
    void restoreRefusedWhenTheAccountIsGone();
    void restoreUnderANewIdWhenItsIdIsTaken();
    void undoOfDeleteTakesTheEntryOutOfTheTrash();
    void emptyRemovesEverything();
    void sweepLetsGoOfEntriesOlderThanAMonth();
    void olderLedgerGetsTheTrashOnce();

private:
    // Made afresh in init for each test function and dropped in cleanup, so no test sees another
    // test's ledger.
    std::unique_ptr<TestAppFolder> m_app;
    void verifyCounted();
    qint64 post(int type, const QString& amount = QStringLiteral("12,345.67"));
};

void TestUndo::init()
{
    // Each test starts from a new app folder that holds the cash accounts and the card set up by
    // addCashAccountsAndCard, AccountB among them.
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, AccountB);
}

void TestUndo::cleanup()
{
    m_app.reset();
    // Puts a null date back, so a test that fixed today with SetToday does not pass that date on
    // to the next test.
    SetToday(QDate());
}

void TestUndo::verifyCounted()
{
    // Compares every balance with a recount of the entries and fails with the mismatches joined by
    // semicolons. A failure only returns from this helper, so a caller that must stop checks
    // QTest::currentTestFailed().
    const QStringList wrong = LedgerRecount::mismatches(m_app->dm().cnData);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

qint64 TestUndo::post(int type, const QString& amount)
{
    // Posts one entry through a fresh EntryPosting and returns its new Id. A refusal is only
    // logged, so a caller that needs the entry has to check it afterwards.
    const EntryOutcome outcome = EntryPosting(m_app->dm()).post(entryOf(type, amount));
    if (!outcome.done)
        qWarning() << outcome.refusal.message;
    return outcome.newId;
}

void TestUndo::randomActionsStayCountedAndUndoToTheStart()
{
    TdmData& dm = m_app->dm();
    const QStringList first = LedgerRecount::dump(dm.cnData);
    // A fixed seed makes the 400 actions come out the same on every run, so a failure repeats with
    // the same sequence.
    QRandomGenerator random(20070219);
    History history;
    EntryPosting posting(dm);
    CardSettlement settlement(dm);

    // Amounts run from 0.01 to 49,999.99: bounded(1, 5000000) gives 1 to 4,999,999 hundredths,
    // which are printed with two decimals and no group separators.
    auto amount = [&] { return QString::number(double(random.bounded(1, 5000000)) / 100, 'f', 2); };
    // Picks the Id of a random row, chosen by offset among the rows of Main_Table, or returns an
    // empty string when the table has none so the caller skips the action.
    auto anyEntry = [&]() -> QString {
        const QString n = value(*m_app, QStringLiteral("Select count(*) as v From Main_Table"));
        if (n.toInt() == 0)
            return {};
        return value(*m_app,
                     QStringLiteral("Select Id as v From Main_Table Order By Id Limit 1 Offset %1")
                         .arg(random.bounded(n.toInt())));
    };
    int undone = 0;
    int redone = 0;
    for (int i = 0; i < 400; ++i) {
        // The draw from 0 to 99 splits as follows: 25 post, 7 edit, 7 delete, 7 card payment, 4
        // payment deletion, 25 undo and 25 redo.
        const int action = random.bounded(100);
        if (action < 25) {
            // Uses entry types 0 to 8. Every posting must succeed, and the stored row read back
            // becomes the step, so the undo removes exactly what was written.
            const EntryOutcome outcome = posting.post(entryOf(random.bounded(9), amount()));
            QVERIFY(outcome.done);
            history.push(EntrySteps::posted(dm, *posting.storedRow(outcome.newId)));
        } else if (action < 32) {
            const QString id = anyEntry();
            if (id.isEmpty())
                continue;
            const EntryOutcome outcome = posting.edit(id, entryOf(random.bounded(9), amount()));
            // An edit may be refused for the chosen row and type. Only an edit that was done
            // enters the history, carrying the removed old row and the new one.
            if (outcome.done)
                history.push(
                    EntrySteps::edited(dm, outcome.removed, *posting.storedRow(outcome.newId)));
        } else if (action < 39) {
            const QString id = anyEntry();
            if (id.isEmpty())
                continue;
            const EntryOutcome outcome = posting.remove(id);
            if (outcome.done)
                history.push(EntrySteps::deleted(dm, outcome.removed));
        } else if (action < 46) {
            // Pays a randomly chosen card use at a fixed date and amount; a payment that writes
            // nothing adds no step.
            const std::vector<CardUse> uses = settlement.uses();
            if (uses.empty())
                continue;
            const CardUse& use = uses[size_t(random.bounded(int(uses.size())))];
            const SettlementOutcome outcome =
                settlement.pay(use.id, QDate(2007, 3, 1), QStringLiteral("1,000.50"));
            if (outcome.written)
                history.push(PaymentSteps::paid(dm, outcome.payment));
        } else if (action < 50) {
            const QString paymentId =
                value(*m_app, QStringLiteral("Select Id as v From CardK_Table Order By Id Desc"));
            if (paymentId.isEmpty())
                continue;
            const QString useId =
                value(*m_app, QStringLiteral("Select Uniq as v From CardK_Table Where Id = :p"),
                      paymentId);
            const SettlementOutcome outcome = settlement.deletePayment(useId, paymentId);
            QVERIFY(outcome.written);
            history.push(PaymentSteps::deleted(dm, outcome.payment));
        } else if (action < 75) {
            if (history.done == 0)
                continue;
            // Pre-decrement makes done the index of the last applied step. A refused undo fails
            // the test with the refusal's message.
            const Refusal refusal = history.steps[--history.done]->undo();
            QVERIFY2(!refusal, qPrintable(refusal.message));
            ++undone;
        } else {
            if (history.done == history.steps.size())
                continue;
            // Post-increment: steps[done] is the first undone step, and it is redone and then
            // counted as applied.
            const Refusal refusal = history.steps[history.done++]->redo();
            QVERIFY2(!refusal, qPrintable(refusal.message));
            ++redone;
        }
        verifyCounted();
        // A failure inside verifyCounted does not end this function, so the loop stops here and
        // names the action's index and its drawn value.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after action %1 (%2)").arg(i).arg(action)));
    }
    // Guards that the seed really exercised the history; a run with few undos or redos would prove
    // little.
    QVERIFY(undone > 50);
    QVERIFY(redone > 20);

    // Undoing every remaining step must give a dump equal, row for row, to the one taken before
    // the first action.
    while (history.done > 0) {
        const Refusal refusal = history.steps[--history.done]->undo();
        QVERIFY2(!refusal, qPrintable(refusal.message));
    }
    verifyCounted();
    QCOMPARE(LedgerRecount::dump(dm.cnData), first);

    // And all of it done again gives the counted balances back as well.
    while (history.done < history.steps.size())
        QVERIFY(!history.steps[history.done++]->redo());
    verifyCounted();
}

void TestUndo::editUndoPutsTheOldRowBackUnderItsId()
{
    TdmData& dm = m_app->dm();
    const qint64 id = post(3, QStringLiteral("1,234.56"));
    const LedgerRow before = *EntryPosting(dm).storedRow(id);
    const QStringList posted = LedgerRecount::dump(dm.cnData);

    EntryPosting posting(dm);
    // Editing replaces the row with one under a new Id, and outcome.removed must be the row
    // exactly as it was stored before.
    const EntryOutcome outcome =
        posting.edit(QString::number(id), entryOf(8, QStringLiteral("99")));
    QVERIFY(outcome.done);
    QCOMPARE(outcome.removed, before);
    auto step = EntrySteps::edited(dm, outcome.removed, *posting.storedRow(outcome.newId));
    const QStringList edited = LedgerRecount::dump(dm.cnData);

    // A false Refusal means the step was taken. The old row is back under its original Id, the
    // edited row's Id is gone, and the ledger matches the state right after posting.
    QVERIFY(!step->undo());
    QCOMPARE(*posting.storedRow(id), before);
    QVERIFY(!posting.storedRow(outcome.newId));
    QCOMPARE(LedgerRecount::dump(dm.cnData), posted);
    QVERIFY(!step->redo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), edited);
    verifyCounted();
}

void TestUndo::batchIsWrittenWholeAndUndoneWhole()
{
    TdmData& dm = m_app->dm();
    const QStringList before = LedgerRecount::dump(dm.cnData);
    EntryPosting posting(dm);
    EntryInput unknownAccount = entryOf(3, QStringLiteral("10"));
    unknownAccount.account = QStringLiteral("없는 통장");

    // A refusal in the middle of a batch leaves nothing of the rows before it.
    try {
        // postWithin throws Refusal on the unknown account, so commit is never reached. The
        // Transaction leaves scope uncommitted, and the check below requires the 1,000 posting
        // written before the throw to be gone as well.
        Transaction transaction(dm.cnData);
        posting.postWithin(entryOf(1, QStringLiteral("1,000")));
        posting.postWithin(unknownAccount);
        transaction.commit();
        // Reached only if the unknown account was accepted.
        QFAIL("the unknown account was taken");
    } catch (const Refusal&) {
    }
    QCOMPARE(LedgerRecount::dump(dm.cnData), before);

    QList<LedgerRow> rows;
    {
        // Posts types 1, 3 and 7 in one transaction. postWithin returns each new Id, and each row
        // is read back as stored for the batch step.
        Transaction transaction(dm.cnData);
        for (const int type : {1, 3, 7})
            rows.append(
                *posting.storedRow(posting.postWithin(entryOf(type, QStringLiteral("2,500")))));
        transaction.commit();
    }
    const QStringList posted = LedgerRecount::dump(dm.cnData);
    // Records one step for the whole batch, whose text is the label given here. Its undo must take
    // all three rows out, and its redo must put all three back.
    auto step = EntrySteps::postedBatch(dm, QStringLiteral("가져오기"), rows);
    QCOMPARE(step->text(), QStringLiteral("가져오기"));
    QVERIFY(!step->undo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), before);
    QVERIFY(!step->redo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), posted);
    verifyCounted();
}

void TestUndo::paymentUndoRestoresBalancesAndMark()
{
    TdmData& dm = m_app->dm();
    const qint64 use = post(7, QStringLiteral("2,000")); // two months
    CardSettlement settlement(dm);
    const QString useId = QString::number(use);
    // First of two payments of 1,000 on a 2,000 use. The dump after it is the state that an undo
    // of the second payment must give back.
    QVERIFY(settlement.pay(useId, QDate(2007, 3, 1), QStringLiteral("1,000")).written);
    const QStringList onePaid = LedgerRecount::dump(dm.cnData);
    const SettlementOutcome second =
        settlement.pay(useId, QDate(2007, 4, 1), QStringLiteral("1,000"));
    QVERIFY(second.written);
    // Once the second payment covers the use, its Settle column reads O, and undoing that payment
    // must turn it back to X.
    QCOMPARE(
        value(*m_app, QStringLiteral("Select Settle as v From Main_Table Where Id = :p"), useId),
        QStringLiteral("O"));
    auto step = PaymentSteps::paid(dm, second.payment);

    QVERIFY(!step->undo());
    QCOMPARE(LedgerRecount::dump(dm.cnData), onePaid);
    QCOMPARE(
        value(*m_app, QStringLiteral("Select Settle as v From Main_Table Where Id = :p"), useId),
        QStringLiteral("X"));
    QVERIFY(!step->redo());
    QCOMPARE(
        value(*m_app, QStringLiteral("Select Settle as v From Main_Table Where Id = :p"), useId),
        QStringLiteral("O"));
    // Redo writes the payment again under the Id it had before, found here as the newest row with
    // Won 1000.
    QCOMPARE(value(*m_app, QStringLiteral("Select Id as v From CardK_Table Where Won = 1000 "
                                          "Order By Id Desc")),
             second.payment.id);
    verifyCounted();
}

void TestUndo::undoRefusedWhenANameIsGone_data()
{
    // Each row names the entry type to post and delete, the SQL that removes or renames one of the
    // names that entry uses, and the refusal message the undo must give, built from that name and
    // a shared suffix.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    const QString gone = QStringLiteral(" 삭제되었거나 이름이 바뀌어 되돌릴 수 없습니다");
    QTest::newRow("account deleted")
        << 3 << QStringLiteral("Delete From Tong_Table Where Tong = '국민 은행'")
        << QStringLiteral("'국민 은행' 통장이") + gone;
    QTest::newRow("account renamed")
        << 2 << QStringLiteral("Update Tong_Table Set Tong = '국민' Where Tong = '국민 은행'")
        << QStringLiteral("'국민 은행' 통장이") + gone;
    QTest::newRow("transfer target deleted")
        << 6 << QStringLiteral("Delete From Tong_Table Where Tong = '신한'")
        << QStringLiteral("'신한' 통장이") + gone;
    QTest::newRow("card deleted") << 7 << QStringLiteral("Delete From Card_Table")
                                  << QStringLiteral("'삼성카드' 카드가") + gone;
    QTest::newRow("minor category deleted")
        << 1 << QStringLiteral("Delete From Item_Table Where Item_Name = '외식'")
        << QStringLiteral("'식비 > 외식' 항목이") + gone;
    QTest::newRow("major category renamed")
        << 1
        << QStringLiteral("Update Group_Table Set Group_Name = '식 비' Where Group_Name = '식비'")
        << QStringLiteral("'식비 > 외식' 항목이") + gone;
}

// A deleted entry whose names are gone cannot come back: the undo says why and writes nothing.
void TestUndo::undoRefusedWhenANameIsGone()
{
    QFETCH(int, type);
    QFETCH(QString, change);
    QFETCH(QString, message);
    TdmData& dm = m_app->dm();
    const qint64 id = post(type);
    const EntryOutcome outcome = EntryPosting(dm).remove(QString::number(id));
    QVERIFY(outcome.done);
    auto step = EntrySteps::deleted(dm, outcome.removed);
    // A change may hold several statements joined by "; ", and each one runs separately.
    for (const QString& statement : change.split(QStringLiteral("; ")))
        m_app->exec(statement);
    // Dumped after the change, so the comparison below shows only that the refused undo wrote
    // nothing.
    const QStringList before = LedgerRecount::dump(dm.cnData);

    QCOMPARE(step->undo().message, message);
    QCOMPARE(LedgerRecount::dump(dm.cnData), before);
}

void TestUndo::refusedStepCanBeTakenAfterTheNameReturns()
{
    TdmData& dm = m_app->dm();
    const qint64 id = post(3);
    const EntryOutcome outcome = EntryPosting(dm).remove(QString::number(id));
    auto step = EntrySteps::deleted(dm, outcome.removed);
    // Renaming the account away makes the undo refuse. Renaming it back lets the same step object
    // succeed, so a refusal leaves the step usable.
    m_app->exec(QStringLiteral("Update Tong_Table Set Tong = 'KB' Where Tong = '국민 은행'"));
    QVERIFY(step->undo());
    m_app->exec(QStringLiteral("Update Tong_Table Set Tong = '국민 은행' Where Tong = 'KB'"));
    QVERIFY(!step->undo());
    // The restored row equals the removed one, Id included.
    QCOMPARE(*EntryPosting(dm).storedRow(id), outcome.removed);
    verifyCounted();
}

void TestUndo::deleteKeepsTheEntryAcrossARestart()
{
    // Fixing today makes the trash's deletedAt begin with this date.
    SetToday(QDate(2007, 2, 19));
    TdmData& dm = m_app->dm();
    const qint64 id = post(2, QStringLiteral("3,000.25"));
    const QStringList posted = LedgerRecount::dump(dm.cnData);
    const LedgerRow row = *EntryPosting(dm).storedRow(id);
    QVERIFY(EntryPosting(dm).remove(QString::number(id)).done);

    // Closing and reopening the databases shows that the trashed row is kept in the ledger's
    // storage, not only in memory.
    dm.closeAll();
    dm.openAll(m_app->path());
    const std::vector<TrashedEntry> kept = EntryTrash(dm).entries();
    QCOMPARE(kept.size(), size_t(1));
    QCOMPARE(kept[0].row, row);
    QVERIFY(kept[0].deletedAt.startsWith(QStringLiteral("2007-02-19 ")));

    LedgerRow restored;
    // restore returns a false Refusal on success and fills in the row it wrote. The balances go
    // back to the posted state, and the trash is empty again.
    QVERIFY(!EntryTrash(dm).restore(kept[0].trashId, &restored));
    QCOMPARE(restored, row);
    QCOMPARE(LedgerRecount::dump(dm.cnData), posted);
    QCOMPARE(EntryTrash(dm).count(), 0);
    verifyCounted();
}

void TestUndo::restoreRefusedWhenTheAccountIsGone()
{
    TdmData& dm = m_app->dm();
    const qint64 id = post(4);
    QVERIFY(EntryPosting(dm).remove(QString::number(id)).done);
    m_app->exec(QStringLiteral("Delete From Tong_Table Where Tong = '국민 은행'"));
    const QStringList before = LedgerRecount::dump(dm.cnData);
    // Read before the restore attempt, so the trash row is known by its Id after the account is
    // deleted.
    const qint64 trashId = EntryTrash(dm).entries().at(0).trashId;

    QCOMPARE(EntryTrash(dm).restore(trashId).message,
             QStringLiteral("'국민 은행' 통장이 삭제되었거나 이름이 바뀌어 되돌릴 수 없습니다"));
    QCOMPARE(LedgerRecount::dump(dm.cnData), before);
}

void TestUndo::restoreUnderANewIdWhenItsIdIsTaken()
{
    TdmData& dm = m_app->dm();
    const qint64 id = post(1);
    QVERIFY(EntryPosting(dm).remove(QString::number(id)).done);
    // A reset starts the Ids over, so a later entry can hold the kept one's Id.
    m_app->exec(QStringLiteral("Delete From sqlite_sequence Where name = 'Main_Table'"));
    // With Main_Table's row gone from sqlite_sequence, SQLite takes the next Id from the rows
    // present, so this posting gets the trashed entry's Id, as the comparison confirms.
    QCOMPARE(post(0), id);

    LedgerRow restored;
    // The restore does not overwrite the entry that now holds that Id. It writes the kept row
    // under another Id, and both rows stay, giving a count of 2.
    QVERIFY(!EntryTrash(dm).restore(EntryTrash(dm).entries().at(0).trashId, &restored));
    QVERIFY(restored.id != id);
    QCOMPARE(value(*m_app, QStringLiteral("Select count(*) as v From Main_Table")),
             QStringLiteral("2"));
    verifyCounted();
}

void TestUndo::undoOfDeleteTakesTheEntryOutOfTheTrash()
{
    TdmData& dm = m_app->dm();
    const qint64 id = post(1);
    const EntryOutcome outcome = EntryPosting(dm).remove(QString::number(id));
    auto step = EntrySteps::deleted(dm, outcome.removed);
    // Undoing a delete takes the entry back out of the trash, and redoing it puts the entry in
    // again.
    QCOMPARE(EntryTrash(dm).count(), 1);
    QVERIFY(!step->undo());
    QCOMPARE(EntryTrash(dm).count(), 0);
    QVERIFY(!step->redo());
    QCOMPARE(EntryTrash(dm).count(), 1);
    // Edits and undone postings leave the trash alone.
    const EntryOutcome edit =
        EntryPosting(dm).edit(QString::number(post(0)), entryOf(1, QStringLiteral("5")));
    QVERIFY(edit.done);
    auto posted = EntrySteps::posted(dm, *EntryPosting(dm).storedRow(edit.newId));
    QVERIFY(!posted->undo());
    QCOMPARE(EntryTrash(dm).count(), 1);
}

void TestUndo::emptyRemovesEverything()
{
    TdmData& dm = m_app->dm();
    for (int type : {0, 1, 2})
        QVERIFY(EntryPosting(dm).remove(QString::number(post(type))).done);
    QCOMPARE(EntryTrash(dm).empty(), 3);
    QCOMPARE(EntryTrash(dm).count(), 0);
    QCOMPARE(value(*m_app, QStringLiteral("Select count(*) as v From Main_Table")),
             QStringLiteral("0"));
}

void TestUndo::sweepLetsGoOfEntriesOlderThanAMonth()
{
    TdmData& dm = m_app->dm();
    const QDate today(2007, 3, 31);
    // Deletions 31, 30, 29 and 0 days before 2007-03-31 land on 02-28, 03-01, 03-02 and 03-31. The
    // sweep drops only the 02-28 one, so an entry deleted 30 days back is still kept.
    for (int daysAgo : {31, 30, 29, 0}) {
        SetToday(today.addDays(-daysAgo));
        QVERIFY(EntryPosting(dm).remove(QString::number(post(1))).done);
    }
    SetToday(today);
    QCOMPARE(EntryTrash(dm).sweep(today), 1);
    QStringList left;
    // Entries come newest first and are compared by the first 10 characters of deletedAt, its date
    // part.
    for (const TrashedEntry& e : EntryTrash(dm).entries())
        left << e.deletedAt.left(10);
    QCOMPARE(left, (QStringList{QStringLiteral("2007-03-31"), QStringLiteral("2007-03-02"),
                                QStringLiteral("2007-03-01")}));
}

void TestUndo::olderLedgerGetsTheTrashOnce()
{
    TdmData& dm = m_app->dm();
    post(1);
    // Dropping the trash table and setting user_version to 2 gives a ledger without the trash.
    // Reopening must bring its schema up to LedgerVersion.
    m_app->exec(QStringLiteral("Drop Table Trash_Table"));
    m_app->exec(QStringLiteral("pragma user_version = 2"));
    const QStringList before = LedgerRecount::dump(dm.cnData);
    dm.closeAll();
    dm.openAll(m_app->path());
    QCOMPARE(Schema::version(dm.cnData), Schema::LedgerVersion);
    QStringList after = LedgerRecount::dump(dm.cnData);
    QCOMPARE(after, before); // an empty trash adds no rows; nothing else changed
    QCOMPARE(EntryTrash(dm).count(), 0);
    // After the upgrade, a deletion goes into the new trash.
    QVERIFY(EntryPosting(dm)
                .remove(value(*m_app, QStringLiteral("Select Id as v From Main_Table")))
                .done);
    QCOMPARE(EntryTrash(dm).count(), 1);
}

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
