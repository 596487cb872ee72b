// A program killed in the middle of an undo or redo leaves a ledger whose balances still agree
// with its entries: each step commits whole or not at all.
#include "store/Database.h"
#include "support/Fixtures.h"
#include "support/LedgerRecount.h"
#include "support/TestAppFolder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

class TestUndoCrash : public QObject {
    Q_OBJECT

private slots:
    void killedDuringUndoLeavesBalancesCounted();
};

void TestUndoCrash::killedDuringUndoLeavesBalancesCounted()
{
    TestAppFolder app;
    QVERIFY(app.isValid());
    addCashAccountsAndCard(app, QStringLiteral("신한"));
    app.dm().closeAll();

    QRandomGenerator random(7);
    for (int round = 0; round < 12; ++round) {
        QProcess helper;
        helper.start(QStringLiteral(SODAM_UNDO_LOOP), {app.path()});
        QVERIFY(helper.waitForStarted());
        QVERIFY2(helper.waitForReadyRead(30000), "the helper never said it was ready");
        QCOMPARE(helper.readLine().trimmed(), QByteArray("ready"));
        QThread::msleep(random.bounded(5, 120));
        QCOMPARE(helper.state(), QProcess::Running); // still looping, not ended by a refusal
        helper.kill();                               // SIGKILL
        QVERIFY(helper.waitForFinished());

        app.dm().openAll(app.path());
        Query check(app.dm().cnData);
        check.setSql(QStringLiteral("pragma integrity_check"));
        check.open();
        QCOMPARE(check.text(QStringLiteral("integrity_check")), QStringLiteral("ok"));
        const QStringList wrong = LedgerRecount::mismatches(app.dm().cnData);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        app.dm().closeAll();
    }
}

QTEST_GUILESS_MAIN(TestUndoCrash)
#include "tst_undocrash.moc"
