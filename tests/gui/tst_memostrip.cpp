/*
 * Tests the memo strip on the main window and the viewer window it opens. The strip is a set of
 * numbered labels, each showing a memo's date and title. Each test builds a Fixture, which pins
 * today's date, seeds memos through the support helpers, then creates the main window with its
 * frame and shows it. Labels and the viewer are then found by object name. The viewer is a direct
 * child of the main window named fmMemoShot, so counting such children tells how many viewers are
 * open. Flushing deferred deletes removes a closed viewer from that count.
 */
#include "frame/MainFrame.h"
#include "ledger/TfmMain.h"
#include "store/Today.h"
#include "support/MemoFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

void flushDeletes()
{
    // Runs pending deleteLater deletions now; without it a closed viewer or a destroyed window
    // would linger until the event loop next ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window with its frame, on 19 February 2007.
struct Fixture {
    TestAppFolder f;
    // Dialogs are answered from this script. No strip test queues an answer, so the allAnswered
    // check in noMemosLineOpensAnEmptyViewer shows no scripted answer was left unused.
    ScriptedDialogs dialogs{ScriptedDialogs::Mode::Strict};
    std::unique_ptr<TfmMain> main;

    Fixture() { SetToday(QDate(2007, 2, 19)); }
    ~Fixture()
    {
        // The main window is destroyed first and its queued deletions flushed, and only then is
        // the pinned date cleared, so nothing built on the fixed today outlives it.
        main.reset();
        flushDeletes();
        SetToday(QDate());
    }
    TfmMain& show()
    {
        // The window is built only when a test calls show, after the test has seeded the store, so
        // the strip reads the seeded memos. The frame is created around it before it is shown, and
        // the fixture keeps no pointer to the frame.
        main = std::make_unique<TfmMain>(f.dm());
        new MainFrame(*main);
        main->show();
        return *main;
    }
    // Labels are numbered from 1 (lbMemo1, lbMemo2, ...); an unused number gives null.
    QLabel* line(int k) { return main->findChild<QLabel*>(QStringLiteral("lbMemo%1").arg(k)); }
    QWidget* viewer()
    {
        // Only direct children are searched, so a same-named widget deeper in the tree is not
        // taken for the viewer; gives null when no viewer is open.
        return main->findChild<QWidget*>(QStringLiteral("fmMemoShot"), Qt::FindDirectChildrenOnly);
    }
    QString viewerText()
    {
        return viewer()->findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText();
    }
    int viewers()
    {
        int n = 0;
        // Counts every direct child with the viewer's name, so a second viewer shows up even
        // though viewer() returns only one.
        for (QObject* child : main->children())
            n += child->objectName() == QStringLiteral("fmMemoShot") ? 1 : 0;
        return n;
    }
};

} // namespace

class TestMemoStrip : public QObject {
    Q_OBJECT

private slots:
    void lineOpensItsMemoInTheViewer_data();
    void lineOpensItsMemoInTheViewer();
    void viewerWindow();
    void emptyLineOpensNothing();
    void noMemosLineOpensAnEmptyViewer();
    void hoverLooksLikeALink();
};

void TestMemoStrip::lineOpensItsMemoInTheViewer_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("content");
    // Two memos share 2007-02-14: the viewer opens the one its line names.
    QTest::newRow("line 1") << 1 << s(u"2007-02-17 - 아이 학원비")
                            << s(u"피아노 12만원, 영어 18만원\n3월부터 수학 추가 상담");
    QTest::newRow("line 2") << 2 << s(u"2007-02-14 - 발렌타인데이")
                            << s(u"초콜릿 만들기 재료 구입\n저녁은 집에서");
    QTest::newRow("line 3") << 3 << s(u"2007-02-14 - 카드 결제일 정리")
                            << s(u"신한카드 25일, 국민카드 10일\n할부 남은 개월수 확인");
}

void TestMemoStrip::lineOpensItsMemoInTheViewer()
{
    QFETCH(int, line);
    QFETCH(QString, shown);
    QFETCH(QString, content);
    Fixture x;
    addHouseholdMemos(x.f);
    // Removing today's memos lets the strip fall back to earlier memos, including two that share
    // one date, so each row checks that a line opens its own memo and not the other one on that
    // date.
    x.f.execMemo(QStringLiteral("delete from Memo_Table where ilja = '2007-02-19'"));
    x.show();
    QCOMPARE(x.line(line)->text(), shown);
    QTest::mouseClick(x.line(line), Qt::LeftButton);
    QVERIFY(x.viewer());
    QCOMPARE(x.viewerText(), content);
    // A second click while the viewer is open opens no second one.
    QTest::mouseClick(x.line(1), Qt::LeftButton);
    QCOMPARE(x.viewers(), 1);
    QCOMPARE(x.viewerText(), content);
    x.viewer()->close();
    // Closing plus flushing must leave no viewer, which shows the viewer is deleted on close
    // rather than hidden.
    flushDeletes();
    QCOMPARE(x.viewers(), 0);
}

void TestMemoStrip::viewerWindow()
{
    Fixture x;
    addHouseholdMemos(x.f);
    x.show();
    QTest::mouseClick(x.line(1), Qt::LeftButton);
    QWidget* viewer = x.viewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), s(u"메모내용"));
    // The viewer has a fixed 355 by 195 size. The read-only memo's geometry must equal the
    // viewer's whole rect, so the text area has no margin.
    QCOMPARE(viewer->size(), QSize(355, 195));
    QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
    QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
    auto* memo = viewer->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->geometry(), viewer->rect());
    QCOMPARE(x.viewerText(), s(u"우유 2팩, 계란 한 판, 두부\n대파, 양파, 감자\n세제 리필"));
}

void TestMemoStrip::emptyLineOpensNothing()
{
    Fixture x;
    addMemo(x.f, s(u"2007-02-01"), s(u"하나"), s(u"하나뿐인 메모"));
    x.show();
    QCOMPARE(x.line(3)->text(), QString());
    QTest::mouseClick(x.line(3), Qt::LeftButton);
    QCOMPARE(x.viewers(), 0);
    QTest::mouseClick(x.line(1), Qt::LeftButton);
    QCOMPARE(x.viewerText(), s(u"하나뿐인 메모"));
}

void TestMemoStrip::noMemosLineOpensAnEmptyViewer()
{
    Fixture x;
    x.show();
    QCOMPARE(x.line(2)->text(), s(u"저장된 메모가 없습니다"));
    QTest::mouseClick(x.line(2), Qt::LeftButton);
    QVERIFY(x.viewer());
    QCOMPARE(x.viewerText(), QString());
    QVERIFY(x.dialogs.allAnswered());
}

void TestMemoStrip::hoverLooksLikeALink()
{
    Fixture x;
    addHouseholdMemos(x.f);
    x.show();
    QLabel* line = x.line(2);
    const QColor plain = line->palette().color(QPalette::WindowText);
    // Point 5,5 lies inside the label, and the global point is mapped from it. Sending Enter and
    // Leave directly drives the hover styling without moving the real cursor.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), line->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(line, &enter);
    line->ensurePolished();
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(line->font().underline());
    QVERIFY(!x.line(1)->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(line, &leave);
    line->ensurePolished();
    QCOMPARE(line->palette().color(QPalette::WindowText), plain);
    QVERIFY(!line->font().underline());
}

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include below
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMemoStrip)
#include "tst_memostrip.moc"
