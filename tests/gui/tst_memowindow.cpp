/*
 * Tests the memo book window through its controls, found by object name, checking both what it
 * shows and what reaches the memo table. Each test gets a Fixture that pins today's date and shows
 * a plain owner window. By default it also seeds the household memos: twelve in all, nine in the
 * current year and three in the year before. Dialog answers are queued before the button that
 * raises them. storedMemo and idOf read the table directly, so results are checked apart from the
 * list. Typing uses key clicks for ASCII and input-method commits otherwise, and pasting goes
 * through the system clipboard, so the byte limits are met as a user would meet them.
 */
#include "frame/MainFrame.h"
#include "ledger/TfmMain.h"
#include "memo/TfmMemo.h"
#include "store/Database.h"
#include "store/Today.h"
#include "support/MemoFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/DatePicker.h"
#include "ui/StringGrid.h"
#include "ui/YearSpin.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

template <typename T> T* child(QWidget* w, const char* name)
{
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    // qFatal stops the whole test run, so a renamed control fails at once instead of as a null
    // dereference further on.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void clickRow(StringGrid* grid, int row)
{
    // Rows count as the grid shows them, with the header as row 0, so row 1 is model row 0; the
    // click lands at the centre of that row's first cell.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Types text as a Korean input method does: each syllable committed in turn.
void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // ASCII goes through ordinary key clicks. Any other character, such as a Hangul syllable,
        // is committed whole with no preedit text, so the editor's limit sees one finished
        // syllable per event.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(target, QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(target, &commit);
    }
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct MemoRow {
    QString date, title, content;
};

MemoRow storedMemo(TestAppFolder& f, const QString& id)
{
    // Reads the row straight from the memo connection by Id. Tests treat empty fields as meaning
    // no such row, as after a delete.
    Query q(f.dm().cnMemo);
    q.setSql(QStringLiteral("select ilja, title, content from Memo_Table where Id = :id"));
    q.setText(QStringLiteral("id"), id);
    q.open();
    return {q.text(QStringLiteral("ilja")), q.text(QStringLiteral("title")),
            q.text(QStringLiteral("content"))};
}

// The memo book opened on the household memos, on 19 February 2007, owned by a plain window.
struct Fixture {
    TestAppFolder f;
    ScriptedDialogs dialogs{ScriptedDialogs::Mode::Strict};
    // The memo book opens on this shown 900 by 700 widget, not the main window, so most tests run
    // without the main window's strip; mainWindowStripFollows builds a real one.
    QWidget owner;
    // QPointer becomes null if the window is deleted, so a test cannot reach a destroyed memo
    // book; the cleanup slot flushes deferred deletions after each test.
    QPointer<TfmMemo> w;

    explicit Fixture(bool memos = true)
    {
        SetToday(QDate(2007, 2, 19));
        if (memos)
            addHouseholdMemos(f);
        owner.resize(900, 700);
        owner.show();
    }
    ~Fixture() { SetToday(QDate()); }

    TfmMemo& open()
    {
        w = new TfmMemo(f.dm(), owner);
        w->show();
        return *w;
    }
    StringGrid* list() { return child<StringGrid>(w, "AdvStringGrid_C"); }
    QLineEdit* title() { return child<QLineEdit>(w, "eb_Title"); }
    QPlainTextEdit* content() { return child<QPlainTextEdit>(w, "Mm_Cont"); }
    DatePicker* picker() { return child<DatePicker>(w, "Picker_D"); }
    QString counter() { return child<QLabel>(w, "lbLimit")->text(); }
    QPushButton* button(const char* name) { return child<QPushButton>(w, name); }
    QStringList titles()
    {
        QStringList out;
        // Row 0 is the header, so reading starts at row 1 and takes column 1, the title column. A
        // header-only grid gives an empty list.
        for (int r = 1; r < list()->rowCountWithHeader(); ++r)
            out << list()->cell(1, r);
        return out;
    }
    // Adds 1 to a list index to get a grid row. A title that is not listed gives -1 + 1 = 0, the
    // header row.
    int rowOf(const QString& title) { return static_cast<int>(titles().indexOf(title)) + 1; }
    QString idOf(const QString& title)
    {
        Query q(f.dm().cnMemo);
        // Looks a memo up by title. Tests read an empty Id as no such memo and a non-empty one as
        // proof that a save stored it.
        q.setSql(QStringLiteral("select Id from Memo_Table where title = :t"));
        q.setText(QStringLiteral("t"), title);
        q.open();
        return q.text(QStringLiteral("Id"));
    }
    void typeContent(const QString& text)
    {
        content()->setFocus();
        typeText(content(), text);
    }
    void paste(QWidget* target, const QString& text)
    {
        // Uses the real clipboard and the widget's own paste, so the limits apply to pasted text
        // as they do for a user. Any target that is not a plain text edit is taken to be a
        // QLineEdit.
        QApplication::clipboard()->setText(text);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(target))
            edit->paste();
        else
            qobject_cast<QLineEdit*>(target)->paste();
    }
};

} // namespace

class TestMemoWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so windows closed during one test are deleted before the
    // next starts.
    void cleanup() { flushDeletes(); }
    void opensOnTheYearNewestFirst();
    void yearChangeListsThatYear();
    void saveAddsAnnouncesAndReloads();
    void saveRefusesMissingInput_data();
    void saveRefusesMissingInput();
    void rowClickFillsTheEditArea();
    void saveAfterARowClickAddsASecondMemo();
    void changeActsOnTheShownMemoNotTheSelectedRow();
    void deleteActsOnTheShownMemoAfterASearch();
    void cancelledConfirmationChangesNothing_data();
    void cancelledConfirmationChangesNothing();
    void withNoMemoShownChangeAndDeleteDoNothing();
    void searchAcrossYearsLeavesTheEditArea();
    void counterCountsBytes();
    void pastedContentIsCutBetweenSyllables();
    void contentOf500BytesWithLineBreaks();
    void titleLimit_data();
    void titleLimit();
    void enterInTitleMovesToContent();
    void halfTypedDateIsRefused();
    void impossibleDayCannotBeTyped();
    void storedImpossibleDateCanStillBeDeleted();
    void headerClickSorts();
    void mainWindowStripFollows();
};

void TestMemoWindow::opensOnTheYearNewestFirst()
{
    Fixture x;
    TfmMemo& w = x.open();
    QCOMPARE(w.objectName(), s(u"fmMemo"));
    QCOMPARE(w.windowTitle(), s(u"메모관리"));
    QCOMPARE(child<YearSpin>(&w, "ebYear")->value(), 2007);
    QCOMPARE(x.list()->cell(0, 0), s(u"날 짜"));
    QCOMPARE(x.list()->cell(1, 0), s(u"제  목"));
    // Ten grid rows are the header plus the nine memos of the current year, newest first: row 1 is
    // today's memo, row 9 the earliest.
    QCOMPARE(x.list()->rowCountWithHeader(), 10);
    QCOMPARE(x.list()->cell(0, 1), s(u"2007-02-19 (월)"));
    QCOMPARE(x.list()->cell(1, 1), s(u"이번 주 장보기 목록"));
    QCOMPARE(x.list()->cell(0, 9), s(u"2007-01-02 (화)"));
    QCOMPARE(x.list()->columnWidth(0), 120);
    QCOMPARE(x.picker()->date(), QDate(2007, 2, 19));
    // Nothing is loaded, so the counter starts at 0 of the 500-byte content limit.
    QCOMPARE(x.counter(), s(u"(0/500)"));
    auto* cond = child<QComboBox>(&w, "cbCond");
    QCOMPARE(cond->count(), 3);
    QCOMPARE(cond->currentText(), s(u"제목"));
    QCOMPARE(cond->itemText(2), s(u"제목+내용"));
    QVERIFY(x.dialogs.allAnswered());
}

void TestMemoWindow::yearChangeListsThatYear()
{
    Fixture x;
    x.open();
    // Each step back lists that year alone: three memos for the year before, then a header-only
    // grid for a year with none.
    child<YearSpin>(x.w, "ebYear")->stepBy(-1);
    QCOMPARE(x.titles(),
             (QStringList{s(u"연말정산 서류"), s(u"크리스마스 선물 예산"), s(u"김장 준비물")}));
    child<YearSpin>(x.w, "ebYear")->stepBy(-1);
    QCOMPARE(x.list()->rowCountWithHeader(), 1);
}

void TestMemoWindow::saveAddsAnnouncesAndReloads()
{
    Fixture x;
    x.open();
    QSignalSpy announced(&x.f.dm().changes, &DataChanges::memosChanged);
    x.picker()->setDate(QDate(2007, 2, 20));
    x.title()->setText(s(u"가스 점검"));
    x.typeContent(s(u"오전 10시"));
    // The answer is queued before the click, for the notice the save raises.
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btSave")->click();
    QCOMPARE(x.dialogs.lastText(), s(u"입력한 내용으로 저장되었습니다"));
    QCOMPARE(x.dialogs.last()->title, s(u"알림"));
    QCOMPARE(announced.count(), 1);
    // Exactly one memosChanged signal and 12 + 1 = 13 stored rows.
    QCOMPARE(memoCount(x.f), 13);
    const MemoRow stored = storedMemo(x.f, x.idOf(s(u"가스 점검")));
    QCOMPARE(stored.date, s(u"2007-02-20"));
    QCOMPARE(stored.content, s(u"오전 10시"));
    // The new memo is dated the day after today, so newest-first ordering puts it on row 1. The
    // edit area is then cleared and the picker returns to today.
    QCOMPARE(x.list()->cell(1, 1), s(u"가스 점검"));
    QCOMPARE(x.title()->text(), QString());
    QCOMPARE(x.content()->toPlainText(), QString());
    QCOMPARE(x.picker()->date(), QDate(2007, 2, 19));
}

void TestMemoWindow::saveRefusesMissingInput_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    // Each row leaves at least one of title and content empty.
    QTest::newRow("no title") << QString() << s(u"내용");
    QTest::newRow("no content") << s(u"제목") << QString();
    QTest::newRow("nothing") << QString() << QString();
}

void TestMemoWindow::saveRefusesMissingInput()
{
    QFETCH(QString, title);
    QFETCH(QString, content);
    Fixture x;
    x.open();
    QSignalSpy announced(&x.f.dm().changes, &DataChanges::memosChanged);
    x.title()->setText(title);
    x.content()->setPlainText(content);
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btSave")->click();
    QCOMPARE(x.dialogs.lastText(), s(u"입력하지 않은곳이 있습니다"));
    QCOMPARE(x.dialogs.last()->title, s(u"소담장부"));
    QCOMPARE(memoCount(x.f), 12);
    QCOMPARE(announced.count(), 0);
    // The refusal stores nothing, announces nothing and leaves the typed title for the user to
    // finish.
    QCOMPARE(x.title()->text(), title);
}

void TestMemoWindow::rowClickFillsTheEditArea()
{
    Fixture x;
    x.open();
    clickRow(x.list(), 1);
    QCOMPARE(x.picker()->date(), QDate(2007, 2, 19));
    QCOMPARE(x.title()->text(), s(u"이번 주 장보기 목록"));
    QCOMPARE(x.content()->toPlainText(),
             s(u"우유 2팩, 계란 한 판, 두부\n대파, 양파, 감자\n세제 리필"));
    // 19 syllables of 2 bytes, 13 ASCII characters, 2 line breaks of 2 bytes.
    QCOMPARE(x.counter(), s(u"(55/500)"));
    // Loading a memo with a click enables change and delete; with none loaded they stay disabled.
    QVERIFY(x.button("btUpdate")->isEnabled());
    QVERIFY(x.button("btDel")->isEnabled());
}

void TestMemoWindow::saveAfterARowClickAddsASecondMemo()
{
    Fixture x;
    x.open();
    const QString id = x.idOf(s(u"치과 예약"));
    clickRow(x.list(), x.rowOf(s(u"치과 예약")));
    x.title()->setText(s(u"치과 예약 (아이)"));
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btSave")->click();
    // Save always inserts, even after a row click. The edited title becomes a new thirteenth memo,
    // and the loaded memo keeps its old title under its Id.
    QCOMPARE(memoCount(x.f), 13);
    QCOMPARE(storedMemo(x.f, id).title, s(u"치과 예약"));
    QVERIFY(!x.idOf(s(u"치과 예약 (아이)")).isEmpty());
}

void TestMemoWindow::changeActsOnTheShownMemoNotTheSelectedRow()
{
    Fixture x;
    x.open();
    const QString shown = x.idOf(s(u"발렌타인데이"));
    const QString other = x.idOf(s(u"관리비 확인"));
    clickRow(x.list(), x.rowOf(s(u"발렌타인데이")));
    // The keyboard moves the selection on without loading another memo.
    x.list()->selectRow1(x.rowOf(s(u"관리비 확인")));
    x.title()->setText(s(u"발렌타인데이 저녁"));
    x.picker()->setDate(QDate(2007, 2, 13));
    QSignalSpy announced(&x.f.dm().changes, &DataChanges::memosChanged);
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btUpdate")->click();
    // The confirmation names the memo as it was loaded, with its old date and title, joined by
    // CRLF. It does not show the edited values or the row the keyboard moved to.
    QCOMPARE(x.dialogs.lastText(), s(u"날짜: 2007-02-14 (수)\r\n제목: 발렌타인데이\r\n\r\n"
                                     "입력한 내용으로 수정하겠습니까?"));
    QCOMPARE(x.dialogs.last()->title, s(u"Information"));
    QCOMPARE(x.dialogs.last()->buttons, DialogService::Buttons::OkCancel);
    const MemoRow changed = storedMemo(x.f, shown);
    QCOMPARE(changed.title, s(u"발렌타인데이 저녁"));
    QCOMPARE(changed.date, s(u"2007-02-13"));
    // Content was not edited, so it is stored as loaded. Only the loaded memo's row changes, and
    // the other memo keeps its title.
    QCOMPARE(changed.content, s(u"초콜릿 만들기 재료 구입\n저녁은 집에서"));
    QCOMPARE(storedMemo(x.f, other).title, s(u"관리비 확인"));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(memoCount(x.f), 12);
    QVERIFY(!x.button("btUpdate")->isEnabled()); // the reload leaves no memo shown
    QVERIFY(x.dialogs.allAnswered());
}

void TestMemoWindow::deleteActsOnTheShownMemoAfterASearch()
{
    Fixture x;
    x.open();
    const QString shown = x.idOf(s(u"이번 주 장보기 목록"));
    clickRow(x.list(), 1);
    // Index 2 is the third entry, title plus content, so the search word can match inside a memo's
    // content.
    child<QComboBox>(x.w, "cbCond")->setCurrentIndex(2);
    child<QLineEdit>(x.w, "ebSearch")->setText(s(u"학원"));
    x.button("btSearch")->click();
    QCOMPARE(x.titles(), QStringList{s(u"아이 학원비")});
    // Selecting the only result row does not load it, so delete still targets the memo clicked
    // before the search.
    x.list()->selectRow1(1);
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btDel")->click();
    QCOMPARE(x.dialogs.lastText(), s(u"날짜: 2007-02-19 (월)\r\n제목: 이번 주 장보기 목록\r\n\r\n"
                                     "선택한 내용을 삭제하겠습니까?"));
    QCOMPARE(memoCount(x.f), 11);
    QVERIFY(storedMemo(x.f, shown).title.isEmpty());
    QVERIFY(!x.idOf(s(u"아이 학원비")).isEmpty());
    // After the delete the list shows the current year again: 9 - 1 = 8 memos plus the header.
    QCOMPARE(x.list()->rowCountWithHeader(), 9); // the year again
}

void TestMemoWindow::cancelledConfirmationChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("change") << s(u"btUpdate");
    QTest::newRow("delete") << s(u"btDel");
}

void TestMemoWindow::cancelledConfirmationChangesNothing()
{
    QFETCH(QString, button);
    Fixture x;
    x.open();
    const QString id = x.idOf(s(u"설 장보기"));
    clickRow(x.list(), x.rowOf(s(u"설 장보기")));
    x.title()->setText(s(u"바뀐 제목"));
    QSignalSpy announced(&x.f.dm().changes, &DataChanges::memosChanged);
    // With Cancel on the confirmation, neither change nor delete touches the table or emits a
    // signal, and the edited title stays in the edit area.
    x.dialogs.answer(DialogService::Answer::Cancel);
    x.w->findChild<QPushButton*>(button)->click();
    QCOMPARE(storedMemo(x.f, id).title, s(u"설 장보기"));
    QCOMPARE(memoCount(x.f), 12);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(x.title()->text(), s(u"바뀐 제목"));
}

void TestMemoWindow::withNoMemoShownChangeAndDeleteDoNothing()
{
    Fixture x;
    x.open();
    // selectRow1 moves the selection without loading a memo, so nothing is shown and both buttons
    // stay disabled. click() on a disabled button does nothing, hence no dialog is raised at all.
    x.list()->selectRow1(2);
    x.title()->setText(s(u"제목"));
    x.content()->setPlainText(s(u"내용"));
    QSignalSpy announced(&x.f.dm().changes, &DataChanges::memosChanged);
    QVERIFY(!x.button("btUpdate")->isEnabled());
    QVERIFY(!x.button("btDel")->isEnabled());
    x.button("btUpdate")->click();
    x.button("btDel")->click();
    QCOMPARE(x.dialogs.shown().size(), size_t(0));
    QCOMPARE(memoCount(x.f), 12);
    QCOMPARE(announced.count(), 0);
}

void TestMemoWindow::searchAcrossYearsLeavesTheEditArea()
{
    Fixture x;
    x.open();
    clickRow(x.list(), 1);
    child<QComboBox>(x.w, "cbCond")->setCurrentIndex(1);
    auto* search = child<QLineEdit>(x.w, "ebSearch");
    search->setText(s(u"영수증"));
    search->setFocus();
    // Return in the search field runs the search just as the button does.
    QTest::keyClick(search, Qt::Key_Return);
    // The only match is from the year before, so a search is not bound to the year in the spinner.
    // The edit area still holds the memo loaded before the search.
    QCOMPARE(x.titles(), QStringList{s(u"연말정산 서류")});
    QCOMPARE(x.list()->cell(0, 1), s(u"2006-12-30 (토)"));
    QCOMPARE(x.title()->text(), s(u"이번 주 장보기 목록"));
    // A term containing a percent sign matches none of the fixture memos, leaving only the header.
    search->setText(s(u"100%"));
    x.button("btSearch")->click();
    QCOMPARE(x.list()->rowCountWithHeader(), 1);
}

void TestMemoWindow::counterCountsBytes()
{
    Fixture x(false);
    x.open();
    // Three syllables at 2 bytes make 6. Return adds a 2-byte line break for 8, and two ASCII
    // letters add 1 each for 10.
    x.typeContent(s(u"가나다"));
    QCOMPARE(x.counter(), s(u"(6/500)"));
    QTest::keyClick(x.content(), Qt::Key_Return);
    QCOMPARE(x.counter(), s(u"(8/500)"));
    QTest::keyClicks(x.content(), s(u"ab"));
    QCOMPARE(x.counter(), s(u"(10/500)"));
}

void TestMemoWindow::pastedContentIsCutBetweenSyllables()
{
    Fixture x(false);
    x.open();
    x.typeContent(s(u"x"));
    // "x" takes 1 byte of 500, leaving 499. 249 syllables fill 498 of them, for 499 in all, and a
    // 250th would make 501, so the paste is cut at a syllable boundary, never inside one.
    x.paste(x.content(), QString(300, QChar(u'가')));
    QCOMPARE(x.content()->toPlainText(), s(u"x") + QString(249, QChar(u'가')));
    QCOMPARE(x.counter(), s(u"(499/500)"));
    // One byte is left, so a 2-byte syllable is refused and the counter stays at 499. 'a' then
    // fits to make 500, and 'b' is dropped.
    typeText(x.content(), s(u"나"));
    QCOMPARE(x.counter(), s(u"(499/500)"));
    QTest::keyClicks(x.content(), s(u"ab"));
    QCOMPARE(x.counter(), s(u"(500/500)"));
    QVERIFY(x.content()->toPlainText().endsWith(s(u"가a")));

    // Decomposed Hangul from elsewhere arrives as whole syllables.
    x.content()->clear();
    // Normalization form D splits each syllable into jamo. The editor recomposes them, so two
    // syllables show and count as 4 bytes.
    x.paste(x.content(), s(u"한글").normalized(QString::NormalizationForm_D));
    QCOMPARE(x.content()->toPlainText(), s(u"한글"));
    QCOMPARE(x.counter(), s(u"(4/500)"));
}

void TestMemoWindow::contentOf500BytesWithLineBreaks()
{
    Fixture x(false);
    x.open();
    QString text;
    // 124 pairs of a syllable and a line break at 2 + 2 bytes give 496, and two more syllables
    // make exactly 500.
    for (int i = 0; i < 124; ++i)
        text += s(u"가\n");
    text += s(u"가나");
    x.paste(x.content(), text);
    QCOMPARE(x.counter(), s(u"(500/500)"));
    // At the limit a Return, worth 2 bytes, is refused and the text stays as pasted. The full 500
    // bytes are stored unchanged.
    QTest::keyClick(x.content(), Qt::Key_Return);
    QCOMPARE(x.content()->toPlainText(), text);
    x.title()->setText(s(u"긴 메모"));
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btSave")->click();
    QCOMPARE(storedMemo(x.f, x.idOf(s(u"긴 메모"))).content, text);
}

void TestMemoWindow::titleLimit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Titles hold 60 bytes, and 30 syllables fill them exactly. With a leading 'a' only 29
    // syllables fit (1 + 58 = 59), since a 30th would make 61. 61 ASCII letters lose the last one.
    const QString sixty = QString(30, QChar(u'가'));
    QTest::newRow("60 bytes") << sixty << sixty;
    QTest::newRow("61 bytes") << (u'a' + sixty) << (u'a' + QString(29, QChar(u'가')));
    QTest::newRow("61 ascii") << QString(61, u'z') << QString(60, u'z');
}

void TestMemoWindow::titleLimit()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Fixture x(false);
    x.open();
    x.title()->setFocus();
    x.paste(x.title(), typed);
    QCOMPARE(x.title()->text(), kept);
}

void TestMemoWindow::enterInTitleMovesToContent()
{
    Fixture x(false);
    x.open();
    x.title()->setFocus();
    typeText(x.title(), s(u"제목"));
    // Return in the title moves focus to the content without inserting a line and without closing
    // the window.
    QTest::keyClick(x.title(), Qt::Key_Return);
    QCOMPARE(x.w->focusWidget(), static_cast<QWidget*>(x.content()));
    QCOMPARE(x.content()->toPlainText(), QString());
    QVERIFY(x.w->isVisible());
}

void TestMemoWindow::halfTypedDateIsRefused()
{
    Fixture x(false);
    x.open();
    x.title()->setText(s(u"제목"));
    x.content()->setPlainText(s(u"내용"));
    DatePicker* picker = x.picker();
    picker->setFocus();
    // Typing only "1" into the month section leaves input the picker reports as not acceptable.
    // Save must refuse it with the date message and store nothing.
    picker->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(picker, s(u"1"));
    QVERIFY(!picker->hasAcceptableInput());
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btSave")->click();
    QCOMPARE(x.dialogs.lastText(), s(u"날짜를 바르게 입력해 주십시오"));
    QCOMPARE(memoCount(x.f), 0);
}

void TestMemoWindow::impossibleDayCannotBeTyped()
{
    Fixture x(false);
    x.open();
    DatePicker* picker = x.picker();
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    // Typing 30 as a February day cannot produce an invalid date. The picker stays valid and in
    // month 2, and whatever date it then shows is what gets stored, in ISO form.
    QTest::keyClicks(picker, s(u"30"));
    QVERIFY(picker->date().isValid());
    QCOMPARE(picker->date().month(), 2);
    x.title()->setText(s(u"제목"));
    x.content()->setPlainText(s(u"내용"));
    const QString shown = picker->date().toString(Qt::ISODate);
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btSave")->click();
    QCOMPARE(storedMemo(x.f, x.idOf(s(u"제목"))).date, shown);
}

void TestMemoWindow::storedImpossibleDateCanStillBeDeleted()
{
    Fixture x(false);
    // The memo is inserted with a date string that matches no calendar date, so the list shows it
    // raw, without a weekday.
    const QString id = addMemo(x.f, s(u"2007-02-30"), s(u"옛 자료"), s(u"다른 곳에서 쓴 메모"));
    x.open();
    QCOMPARE(x.list()->cell(0, 1), s(u"2007-02-30"));
    x.picker()->setDate(QDate(2007, 2, 10));
    // Loading this memo fills title and content but leaves the picker on its earlier date. Delete
    // still finds the memo by its Id.
    clickRow(x.list(), 1);
    QCOMPARE(x.picker()->date(), QDate(2007, 2, 10));
    QCOMPARE(x.title()->text(), s(u"옛 자료"));
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btDel")->click();
    QCOMPARE(memoCount(x.f), 0);
    QVERIFY(x.dialogs.allAnswered());
}

void TestMemoWindow::headerClickSorts()
{
    Fixture x;
    x.open();
    const QString shown = x.idOf(s(u"관리비 확인"));
    clickRow(x.list(), x.rowOf(s(u"관리비 확인")));
    QHeaderView* header = x.list()->horizontalHeader();
    // The click point is twenty pixels into the title section, at half the header's height.
    const QPoint titleHeader(header->sectionViewportPosition(1) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titleHeader);
    // The first click sorts titles ascending, as QStringList::sort orders them, and a second click
    // reverses that order.
    QStringList ascending = x.titles();
    QStringList sorted = ascending;
    sorted.sort();
    QCOMPARE(ascending, sorted);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titleHeader);
    std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(x.titles(), sorted);
    // The hidden Id travels with its row: the memo shown is still the one changed.
    x.content()->setPlainText(s(u"2월분 확인함"));
    x.dialogs.answer(DialogService::Answer::Ok);
    x.button("btUpdate")->click();
    QCOMPARE(storedMemo(x.f, shown).content, s(u"2월분 확인함"));
}

void TestMemoWindow::mainWindowStripFollows()
{
    Fixture x;
    TfmMain main(x.f.dm());
    main.show();
    auto* first = child<QLabel>(&main, "lbMemo1");
    QCOMPARE(first->text(), s(u"2007-02-19 - 이번 주 장보기 목록"));
    auto* memo = new TfmMemo(x.f.dm(), main);
    memo->show();
    child<QLineEdit>(memo, "eb_Title")->setText(s(u"오늘 할 일"));
    child<QPlainTextEdit>(memo, "Mm_Cont")->setPlainText(s(u"은행 들르기"));
    x.dialogs.answer(DialogService::Answer::Ok);
    child<QPushButton>(memo, "btSave")->click();
    QCOMPARE(first->text(), s(u"2007-02-19 - 오늘 할 일"));
    QCOMPARE(child<QLabel>(&main, "lbMemo2")->text(), s(u"2007-02-19 - 이번 주 장보기 목록"));
    // The memo book is closed and deferred deletions flushed while the main window still exists.
    memo->close();
    flushDeletes();
}

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include after
// it serves the Q_OBJECT class declared here.
QTEST_MAIN(TestMemoWindow)
#include "tst_memowindow.moc"
