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
        // Answers are taken in the order boxes appear: the notice takes Ok and the confirmation
        // takes Cancel, so confirm returns false.
        dialogs.answer(DialogService::Answer::Ok).answer(DialogService::Answer::Cancel);
        Dialogs::notice(nullptr, QStringLiteral("저장되었습니다"));
        QVERIFY(!Dialogs::confirm(nullptr, QStringLiteral("Information"),
                                  QStringLiteral("삭제하겠습니까?"),
                                  DialogService::Icon::Question));
        // texts() lists the text of every box shown, in the order shown, whatever kind of box it
        // was.
        QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("저장되었습니다"),
                                               QStringLiteral("삭제하겠습니까?")}));
    }

    void noticeWithoutAnswerFails()
    {
        int unexpected = 0;
        // The expected failure is declared before the scope because the unanswered box is reported
        // while the ScriptedDialogs object is still alive.
        QEXPECT_FAIL("", "an OK-only box needs its answer too", Continue);
        {
            ScriptedDialogs dialogs;
            Dialogs::notice(nullptr, QStringLiteral("저장되었습니다"));
            // The count is read inside the scope because dialogs is destroyed at the closing
            // brace.
            unexpected = dialogs.unexpected();
        }
        QCOMPARE(unexpected, 1);
    }

    void unusedAnswerFails()
    {
        // With no box shown, only the destruction of dialogs at the closing brace can report the
        // leftover answer.
        QEXPECT_FAIL("", "an answer no box took", Continue);
        {
            ScriptedDialogs dialogs;
            dialogs.answer(DialogService::Answer::Ok);
        }
    }

    void fileTypeAnswersOnlyADialogWithTypes()
    {
        QString chosen;
        {
            ScriptedDialogs dialogs;
            dialogs.answerFile(QStringLiteral("/tmp/a"), QStringLiteral("B(*.b)"))
                .answerFile(QStringLiteral("/tmp/c"));
            DialogService& service = DialogService::instance();
            // A dialog given the filter list "A(*.a);;B(*.b)" takes the answer that carries a
            // type: it returns the path and writes the type into chosen.
            QCOMPARE(service.saveFileNameWithFilter(nullptr, QStringLiteral("저장"), {},
                                                    QStringLiteral("A(*.a);;B(*.b)"), chosen),
                     QStringLiteral("/tmp/a"));
            QCOMPARE(chosen, QStringLiteral("B(*.b)"));
            // A plain name leaves the type to the extension.
            QCOMPARE(service.saveFileNameWithFilter(nullptr, QStringLiteral("저장"), {},
                                                    QStringLiteral("A(*.a);;B(*.b)"), chosen),
                     QStringLiteral("/tmp/c"));
            // The plain answer also resets chosen, so no type is left over from the previous call.
            QCOMPARE(chosen, QString());
        }
        int unexpected = 0;
        QEXPECT_FAIL("", "a name with a type answers no plain save dialog", Continue);
        {
            ScriptedDialogs dialogs;
            dialogs.answerFile(QStringLiteral("/tmp/a"), QStringLiteral("B(*.b)"));
            // saveFileName has no way to report a type, so the answer with a type is not taken and
            // the box counts as one unexpected box.
            DialogService::instance().saveFileName(nullptr, QStringLiteral("저장"), {},
                                                   QStringLiteral("B(*.b)"));
            unexpected = dialogs.unexpected();
        }
        QCOMPARE(unexpected, 1);
    }

    void questionWithoutAnswerIsCancelled()
    {
        // Starting from true means the check after the scope can only pass if confirm actually
        // returned false.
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
