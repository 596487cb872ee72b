/*
 * Tests the options window opened from the main window's menu, using a Fixture that fixes today's
 * date and the money format, fills a test folder with accounts and two February entries, and
 * builds the main window with its frame on demand. Each test builds its own Fixture, shows the
 * main window, opens the options window by triggering mnOption, and then works its controls by
 * object name through child. Results are read back from the settings file, from Pass_Table through
 * storedPasswords, and from the main window's grids and edits. Each dialog is answered from a
 * script queued just before the click that raises it.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/LoginPassword.h"
#include "frame/MainFrame.h"
#include "frame/TfmPass.h"
#include "ledger/TfmMain.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/TfmOption.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/Fixtures.h"
#include "support/MemoFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"

#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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
    // qFatal ends the whole process rather than failing one test, so a renamed control shows up at
    // once instead of as a null dereference later.
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void flushDeletes()
{
    // Only posted DeferredDelete events are delivered, so widgets closed with deleteLater are
    // really gone before the next check looks for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList storedPasswords(TdmData& dm)
{
    // Reads every row of Pass_Table; the password tests expect exactly one row.
    Query q(dm.cnData);
    q.setSql(QStringLiteral("select Pass from Pass_Table"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.text(QStringLiteral("Pass"));
    return rows;
}

// The main window with its frame on 19 February 2007: cash, two accounts, a card and two
// entries of the month.
struct Fixture {
    TestAppFolder f;
    ScriptedDialogs dialogs{ScriptedDialogs::Mode::Strict};
    std::unique_ptr<TfmMain> main;

    // Today and the money format are fixed before any data goes in, so dates and amounts in the
    // windows come out the same on every run.
    Fixture()
    {
        SetToday(QDate(2007, 2, 19));
        SetMoneyFormat(0);
        addCashAccountsAndCard(f, s(u"신한"));
        f.exec(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                              "Won) values ('2007-02-05', 0, '수입', '급여', 0, 2500000)"));
        f.exec(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                              "Won) values ('2007-02-06', 1, '식비', '외식', 1, 34500)"));
    }
    ~Fixture()
    {
        // The main window is destroyed and its deferred deletes flushed first, then the global
        // date and money format go back to defaults for the next test.
        main.reset();
        flushDeletes();
        SetToday(QDate());
        SetMoneyFormat(0);
    }
    TfmMain& show()
    {
        // Replaces any main window shown before; the frame is attached before show.
        main = std::make_unique<TfmMain>(f.dm());
        new MainFrame(*main);
        main->show();
        return *main;
    }
    QWidget* window(const char* name)
    {
        // Only direct children are searched; null when no such window is open.
        return main->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    QWidget* openOptions()
    {
        main->findChild<QAction*>(QStringLiteral("mnOption"))->trigger();
        return window("fmOption");
    }
    void changePassword(QWidget* options, const QString& first, const QString& second)
    {
        child<QLineEdit>(options, "ebPass1")->setText(first);
        child<QLineEdit>(options, "ebPass2")->setText(second);
        child<QPushButton>(options, "btPass")->click();
    }
};

} // namespace

class TestOptionWindow : public QObject {
    Q_OBJECT

private slots:
    void windowAndStoredFormat();
    void passwordFieldsMaskWithStarsUnderEveryLook_data();
    void passwordFieldsMaskWithStarsUnderEveryLook();
    void moneyFormatShowsEverywhereAtOnce();
    void passwordRefusals_data();
    void passwordRefusals();
    void changedPasswordLogsInAtTheNextStart();
    void openedWhileTheMemoBookIsOpen();
    void autoBackupBoxIsStoredAtOnce();
};

void TestOptionWindow::windowAndStoredFormat()
{
    Fixture x;
    // The format is stored before the window opens, so the combo starting on index 1 shows that it
    // was read from the settings file.
    IniFile(AppSettings::filePath()).writeInt(s(u"설정"), s(u"화폐"), 1);
    x.show();
    QWidget* w = x.openOptions();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), s(u"환경설정"));
    QCOMPARE(w->size(), QSize(274, 318));
    auto* format = child<QComboBox>(w, "cbHwa");
    QCOMPARE(format->count(), 2);
    QCOMPARE(format->itemText(0), s(u"12,345"));
    QCOMPARE(format->itemText(1), s(u"12,345.00"));
    QCOMPARE(format->currentIndex(), 1);
    auto* pass = child<LimitedLineEdit>(w, "ebPass1");
    QCOMPARE(pass->echoMode(), QLineEdit::Password);
    QCOMPARE(pass->maxBytes(), LoginPassword::MaxBytes);
    QCOMPARE(child<LimitedLineEdit>(w, "ebPass2")->maxBytes(), LoginPassword::MaxBytes);
    // Triggering the menu again must not open a second window: exactly one direct child named
    // fmOption is counted.
    x.main->findChild<QAction*>(QStringLiteral("mnOption"))->trigger();
    int open = 0;
    for (QObject* c : x.main->children())
        open += c->objectName() == s(u"fmOption") ? 1 : 0;
    QCOMPARE(open, 1);
}

void TestOptionWindow::passwordFieldsMaskWithStarsUnderEveryLook_data()
{
    QTest::addColumn<int>("look");
    QTest::newRow("no theme") << 3;
    QTest::newRow("vista") << 0;
    QTest::newRow("xp") << 1;
}

void TestOptionWindow::passwordFieldsMaskWithStarsUnderEveryLook()
{
    QFETCH(int, look);
    Fixture x;
    // The theme is applied before the main window is built, so the options window is created under
    // it.
    ApplyTheme(look);
    x.show();
    QWidget* w = x.openOptions();
    auto* pass = child<QLineEdit>(w, "ebPass1");
    // Two Hangul letters and two Latin letters make four characters, so one star each gives four
    // stars whatever their byte length.
    pass->setText(s(u"암호ab"));
    const QString masked = pass->displayText();
    // The look goes back to no theme before the comparison, because a failing QCOMPARE returns at
    // once and would leave the theme on the application for later tests.
    ApplyTheme(3);
    QCOMPARE(masked, s(u"****"));
}

void TestOptionWindow::moneyFormatShowsEverywhereAtOnce()
{
    Fixture x;
    TfmMain& main = x.show();
    auto* list = child<ModelGrid>(&main, "AdvStringGrid_Main");
    auto* balances = child<StringGrid>(&main, "AdvStringGrid_J");
    // Before the change the amounts show no decimals; balance cells end in two spaces.
    QCOMPARE(list->cell(4, 1), s(u"+2,500,000"));
    QCOMPARE(balances->cell(1, 1), s(u"100,000  "));

    QWidget* w = x.openOptions();
    child<QComboBox>(w, "cbHwa")->setCurrentIndex(1);
    x.dialogs.answer(DialogService::Answer::Ok);
    child<QPushButton>(w, "btHwa")->click();
    QCOMPARE(x.dialogs.lastText(), s(u"화폐형식이 변경되었습니다."));
    QCOMPARE(x.dialogs.last()->title, s(u"알림"));
    // The button stores the choice in the settings file as well as applying it to the open
    // windows.
    QCOMPARE(IniFile(AppSettings::filePath()).readInt(s(u"설정"), s(u"화폐"), -1), 1);
    QCOMPARE(list->cell(4, 1), s(u"+2,500,000.00"));
    QCOMPARE(list->cell(4, 2), s(u"-34,500.00"));
    QCOMPARE(child<QLineEdit>(&main, "edtIn")->text(), s(u"2,500,000.00"));
    QCOMPARE(child<QLineEdit>(&main, "edtOut")->text(), s(u"34,500.00"));
    // The remainder is income less expense: 2,500,000 − 34,500 = 2,465,500, now with two decimals.
    QCOMPARE(child<QLineEdit>(&main, "edtJan")->text(), s(u"2,465,500.00"));
    QCOMPARE(balances->cell(1, 1), s(u"100,000.00  "));
    QCOMPARE(balances->cell(1, 2), s(u"500,000.00  "));
    QCOMPARE(balances->cell(1, 4), s(u"-10,000.00  "));
    // Every money edit on the main window switches to two decimals together with the grids.
    for (const char* field : {"ebMoney", "ebMoney_T", "ebMoney_M", "ebMoney_C"})
        QCOMPARE(child<MoneyEdit>(&main, field)->decimals(), 2);

    child<QComboBox>(w, "cbHwa")->setCurrentIndex(0);
    x.dialogs.answer(DialogService::Answer::Ok);
    child<QPushButton>(w, "btHwa")->click();
    // Going back to index 0 drops the decimals everywhere and stores 0.
    QCOMPARE(list->cell(4, 1), s(u"+2,500,000"));
    QCOMPARE(balances->cell(1, 1), s(u"100,000  "));
    QCOMPARE(child<MoneyEdit>(&main, "ebMoney")->decimals(), 0);
    QCOMPARE(IniFile(AppSettings::filePath()).readInt(s(u"설정"), s(u"화폐"), -1), 0);
}

void TestOptionWindow::passwordRefusals_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString missing = s(u"입력하지 않은 곳이 있습니다");
    QTest::newRow("both empty") << QString() << QString() << missing << s(u"소담장부");
    QTest::newRow("repetition empty") << s(u"abc") << QString() << missing << s(u"소담장부");
    // Passwords that differ only in letter case are refused, so the comparison is case-sensitive.
    QTest::newRow("letter case differs")
        << s(u"Secret") << s(u"secret") << s(u"입력한 암호가 서로 맞지 않습니다.") << s(u"알림");
    // U+1F511 lies outside the Basic Multilingual Plane; both entries match, so the refusal comes
    // from the character and not from a mismatch.
    QTest::newRow("not for the settings file")
        << s(u"pass\U0001F511") << s(u"pass\U0001F511")
        << s(u"설정 파일에 저장할 수 없는 문자가 암호에 있습니다.\r\n\r\n다른 암호를 입력해 "
             u"주십시오.")
        << s(u"알림");
}

void TestOptionWindow::passwordRefusals()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, text);
    QFETCH(QString, title);
    Fixture x;
    // A known password is stored first so each refusal can be shown to leave it untouched.
    x.f.exec(QStringLiteral("insert into Pass_Table (Pass) values ('old')"));
    x.show();
    QWidget* w = x.openOptions();
    x.dialogs.answer(DialogService::Answer::Ok);
    x.changePassword(w, first, second);
    QCOMPARE(x.dialogs.lastText(), text);
    QCOMPARE(x.dialogs.last()->title, title);
    QCOMPARE(storedPasswords(x.f.dm()), QStringList{s(u"old")});
}

void TestOptionWindow::changedPasswordLogsInAtTheNextStart()
{
    Fixture x;
    x.f.exec(QStringLiteral("insert into Pass_Table (Pass) values ('old')"));
    x.show();
    QWidget* w = x.openOptions();
    x.dialogs.answer(DialogService::Answer::Ok);
    x.changePassword(w, s(u"새암호2007"), s(u"새암호2007"));
    QCOMPARE(x.dialogs.lastText(), s(u"암호가 변경되었 되었습니다."));
    // The change replaces the stored row instead of adding one.
    QCOMPARE(storedPasswords(x.f.dm()).size(), 1);
    QCOMPARE(child<QLineEdit>(w, "ebPass1")->text(), s(u"새암호2007")); // not cleared
    x.main.reset();
    flushDeletes();

    // The next start: the files opened afresh, the login window asks (without a theme, which
    // would stay on the application after this test).
    IniFile(AppSettings::filePath()).writeInt(s(u"스킨"), s(u"종류"), 3);
    // The fixture's connections are closed and a new TdmData opens the same folder, so the login
    // reads what reached the files, not what the old connection held.
    x.f.dm().closeAll();
    TdmData next;
    next.openAll(x.f.path());
    // Each try builds a fresh login window and spies on loggedIn; exactly one emission means the
    // typed password was accepted.
    auto login = [&](const QString& typed) {
        TfmPass pass(next);
        pass.show();
        QSignalSpy in(&pass, &TfmPass::loggedIn);
        child<QLineEdit>(&pass, "ebPass")->setText(typed);
        child<QPushButton>(&pass, "btPass")->click();
        return in.count() == 1;
    };
    QVERIFY(login(s(u"새암호2007")));
    // An answer is queued only before the old password is tried, for the message refusing it.
    x.dialogs.answer(DialogService::Answer::Ok);
    QVERIFY(!login(s(u"old")));
    QCOMPARE(x.dialogs.lastText(), s(u"입력한 암호가 틀립니다."));
    next.closeAll();
}

void TestOptionWindow::openedWhileTheMemoBookIsOpen()
{
    Fixture x;
    addHouseholdMemos(x.f);
    x.show();
    x.main->findChild<QAction*>(QStringLiteral("mnMemo"))->trigger();
    // QPointer becomes null if the memo window is deleted, so the later checks prove that closing
    // the options window left it alive.
    QPointer<QWidget> memo = x.window("fmMemo");
    QVERIFY(memo);
    // Unsaved text is typed first so it can be shown to survive the options window.
    child<QLineEdit>(memo, "eb_Title")->setText(s(u"쓰던 메모"));

    QWidget* options = x.openOptions();
    QVERIFY(options);
    QVERIFY(options->isVisible() && memo->isVisible());
    child<QComboBox>(options, "cbHwa")->setCurrentIndex(1);
    x.dialogs.answer(DialogService::Answer::Ok);
    child<QPushButton>(options, "btHwa")->click();
    options->close();
    flushDeletes();
    QVERIFY(!x.window("fmOption"));

    // The memo book goes on as it was: its edit area kept, saving works.
    QVERIFY(memo);
    QCOMPARE(child<QLineEdit>(memo, "eb_Title")->text(), s(u"쓰던 메모"));
    child<QPlainTextEdit>(memo, "Mm_Cont")->setPlainText(s(u"내용"));
    x.dialogs.answer(DialogService::Answer::Ok);
    child<QPushButton>(memo, "btSave")->click();
    QCOMPARE(x.dialogs.lastText(), s(u"입력한 내용으로 저장되었습니다"));
    QCOMPARE(memoCount(x.f), 13);
    // The label pairs the Fixture's fixed date with the saved title.
    QCOMPARE(child<QLabel>(x.main.get(), "lbMemo1")->text(), s(u"2007-02-19 - 쓰던 메모"));
    // The balances keep the two-decimal format chosen while the memo book was open.
    QCOMPARE(child<StringGrid>(x.main.get(), "AdvStringGrid_J")->cell(1, 1), s(u"100,000.00  "));
}

// Older settings files have no key: the box starts checked. A click stores it at once, and the
// next opening shows what was stored.
void TestOptionWindow::autoBackupBoxIsStoredAtOnce()
{
    Fixture x;
    x.show();
    QWidget* w = x.openOptions();
    auto* box = child<QCheckBox>(w, "cbAutoBackup");
    QVERIFY(box->isChecked());
    QCOMPARE(box->text(), s(u"종료할 때 하루 한 번 자동으로 백업"));
    box->click();
    // The click alone stores the setting: AutoBackupSetting and the settings file both read off at
    // once, with no save button pressed.
    QVERIFY(!AutoBackupSetting::enabled());
    QCOMPARE(IniFile(AppSettings::filePath()).readText(s(u"설정"), s(u"자동백업"), {}), s(u"0"));
    // Closing and flushing make the next openOptions build a new window, which must read the
    // stored value.
    child<QPushButton>(w, "btClose")->click();
    flushDeletes();

    w = x.openOptions();
    box = child<QCheckBox>(w, "cbAutoBackup");
    QVERIFY(!box->isChecked());
    box->click();
    QVERIFY(AutoBackupSetting::enabled());
    QVERIFY(x.dialogs.allAnswered());
}

QTEST_MAIN(TestOptionWindow)
#include "tst_optionwindow.moc"
