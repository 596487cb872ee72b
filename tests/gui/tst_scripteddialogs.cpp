// The scripted dialog service fails the test that meets a box it was not told about or leaves
// an answer unused, without the test asking.
#include "support/ScriptedDialogs.h"
#include "ui/DialogService.h"

#include <QtTest>

class TestScriptedDialogs : public QObject {
    Q_OBJECT

private slots:
    void answeredBoxesPass()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(DialogService::Answer::Ok).answer(DialogService::Answer::Cancel);
        Dialogs::notice(nullptr, QStringLiteral("저장되었습니다"));
        QVERIFY(!Dialogs::confirm(nullptr, QStringLiteral("Information"),
                                  QStringLiteral("삭제하겠습니까?"),
                                  DialogService::Icon::Question));
        QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("저장되었습니다"),
                                               QStringLiteral("삭제하겠습니까?")}));
    }

    void noticeWithoutAnswerFails()
    {
        int unexpected = 0;
        QEXPECT_FAIL("", "an OK-only box needs its answer too", Continue);
        {
            ScriptedDialogs dialogs;
            Dialogs::notice(nullptr, QStringLiteral("저장되었습니다"));
            unexpected = dialogs.unexpected();
        }
        QCOMPARE(unexpected, 1);
    }

    void unusedAnswerFails()
    {
        QEXPECT_FAIL("", "an answer no box took", Continue);
        {
            ScriptedDialogs dialogs;
            dialogs.answer(DialogService::Answer::Ok);
        }
    }

    void questionWithoutAnswerIsCancelled()
    {
        bool confirmed = true;
        QEXPECT_FAIL("", "a question nobody answered", Continue);
        {
            ScriptedDialogs dialogs;
            confirmed =
                Dialogs::confirm(nullptr, QStringLiteral("Information"),
                                 QStringLiteral("삭제하겠습니까?"), DialogService::Icon::Question);
        }
        QVERIFY(!confirmed);
    }
};

QTEST_MAIN(TestScriptedDialogs)
#include "tst_scripteddialogs.moc"
