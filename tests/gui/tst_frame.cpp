/*
 * Qt Test suite for the ledger's main frame, covering its menus, toolbar, command enabling, the
 * one-window-per-name opening rule, shortcut keys, the exit dialog and what ending the program
 * writes, themes, the status-bar clock, the calculator lookup and the printer flag. Before each
 * test function and data row, init builds a fresh TestAppFolder, a ScriptedDialogs and a TfmMain
 * with its MainFrame, and cleanup tears them down in a fixed order. Message boxes go through
 * ScriptedDialogs, which records each box and answers with whatever answer() was given before the
 * action. Browser calls are caught by a UrlRecorder registered as the http handler. SetToday pins
 * the date only around the steps that depend on it and is cleared with an empty date afterwards.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/MakerSite.h"
#include "frame/ExternalPrograms.h"
#include "frame/MainFrame.h"
#include "frame/OpenOnDemand.h"
#include "frame/TfmAbout.h"
#include "frame/TfmExit.h"
#include "frame/TfmPass.h"
#include "ledger/TfmMain.h"
#include "maintenance/AutoBackup.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/ModelGrid.h"
#include "ui/Printer.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"

#include "ui/WindowParts.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the web browser: remembers every address handed to it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they arrived; tests compare the whole list, so both the count and the
    // order are checked.
    QList<QUrl> opened;
public slots:
    // Must stay a slot named open, because QDesktopServices::setUrlHandler is given that name as a
    // string and invokes it by name.
    void open(const QUrl& url) { opened.append(url); }
};

// A window of the kind the commands open, set up as each of them is, for the opening rule alone.
class TfmProbe : public QWidget {
public:
    // Parented to the main window, so openWindow and openCount, which look only at the main
    // window's direct children, can see it.
    explicit TfmProbe(TfmMain& main) : QWidget(&main)
    {
        // openingRule checks the result of this call: object name fmProbe, a top-level window,
        // application modal and deleted on close.
        setUpOnDemandWindow(*this, QStringLiteral("fmProbe"), QStringLiteral("probe"));
    }
};

// Closing a window with WA_DeleteOnClose only posts a deferred delete, so the window stays a child
// until this runs. Without it, openCount would not drop to 0 after a close.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Separators become "-", so a comparison catches misplaced separators as well as wrong texts.
QStringList menuLayout(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

} // namespace

// Each slot is a test; those with a _data twin run once per row, and init and cleanup run around
// every row.
class TestFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<TestAppFolder> m_folder;
    // Tests call answer() before an action that shows a box, then read shown(), last() or
    // lastText() afterwards.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TfmMain> m_main;
    // Handed the main window at construction; tests spy on its quitRequested signal.
    MainFrame* m_frame = nullptr;

    // Called again by savedThemeChecked and themeRoundTrip after they change the settings file.
    // The new window replaces the one made by init and picks up the stored skin, as those tests
    // check.
    void createMain()
    {
        m_main = std::make_unique<TfmMain>(m_folder->dm());
        m_frame = new MainFrame(*m_main);
    }
    TfmMain& main() { return *m_main; }
    // findChild searches recursively and returns null when no action has the name; wiredWindows
    // relies on that null to fall back to a tool button.
    QAction* item(const QString& name) { return m_main->findChild<QAction*>(name); }
    QToolButton* button(const QString& name) { return m_main->findChild<QToolButton*>(name); }
    QWidget* openWindow(const QString& name)
    {
        // Direct children only, so a window parented elsewhere or nested deeper is not counted as
        // opened by the main window.
        return m_main->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    // Counts every direct child object with the name, not only widgets, so a second window of the
    // same name would make the count 2.
    int openCount(const QString& name)
    {
        int n = 0;
        for (QObject* child : m_main->children())
            n += child->objectName() == name ? 1 : 0;
        return n;
    }
    // The main window on February 2007 with one cash expense, selected when asked.
    void showWithOneEntry(bool selected)
    {
        // The date is pinned before the insert and the show, so the window opens on February 2007
        // and lists the one entry; it is cleared right after.
        SetToday(QDate(2007, 2, 19));
        m_folder->exec(u"Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won) "
                       "Values ('2007-02-19', 1, '식비', '외식', 1, 5000)"_s);
        main().show();
        SetToday(QDate());
        // Row 1 is the single entry. F3 and F4 need a selected row to reach their confirmation
        // box, while F2 is tested with nothing selected.
        if (selected)
            child<ModelGrid>(main(), "AdvStringGrid_Main")->selectRow1(1);
    }
    void writeSkin(int value)
    {
        // Written straight to the ini file at AppSettings::filePath, so only a window built
        // afterwards sees it.
        IniFile(AppSettings::filePath())
            .writeInt(AppSettings::secSkin, AppSettings::keySkinKind, value);
    }
    int readInt(const QString& section, const QString& key)
    {
        // -12345 is the fallback, so a key that was never written fails the comparison instead of
        // passing as 0.
        return IniFile(AppSettings::filePath()).readInt(section, key, -12345);
    }
    // Null whenever no exit dialog exists, which several tests check with QVERIFY(!exitDialog()).
    TfmExit* exitDialog() { return m_main->findChild<TfmExit*>(QStringLiteral("fmExit")); }

private slots:
    // Runs for every test and data row, so the database and the settings file start empty each
    // time; the settings-file checks in cancelLeavesEverything and noSettingsFileChecksVista
    // depend on this.
    void init()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_dialogs = std::make_unique<ScriptedDialogs>();
        createMain();
    }

    // The main window, built on the folder's dm(), is destroyed first. Closed windows are then
    // flushed, and ApplyTheme(3) undoes any application-wide theme a test applied, before the
    // dialogs and the folder go.
    void cleanup()
    {
        m_main.reset();
        flushDeletes();
        ApplyTheme(3);
        m_dialogs.reset();
        m_folder.reset();
    }

    // layout holds the visible texts with "-" for separators, and names holds the object names of
    // the non-separator actions in the same order. The two must agree in count: the "data" row has
    // 4 texts besides separators and 4 names.
    void menus_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("basic") << u"기본작업(&B)"_s
                               << QStringList{u"되돌리기"_s,
                                              u"다시 실행"_s,
                                              u"-"_s,
                                              u"환경설정"_s,
                                              u"-"_s,
                                              u"항목관리"_s,
                                              u"계정관리"_s,
                                              u"예산 관리"_s,
                                              u"휴지통"_s,
                                              u"정기 항목"_s,
                                              u"명세서 가져오기"_s,
                                              u"-"_s,
                                              u"최신버전 확인"_s,
                                              u"-"_s,
                                              u"프로그램 종료"_s}
                               << QStringList{u"mnUndo"_s,   u"mnRedo"_s,      u"mnOption"_s,
                                              u"mnItem"_s,   u"mnAcc"_s,       u"mnBudget"_s,
                                              u"mnTrash"_s,  u"mnRecurring"_s, u"mnImport"_s,
                                              u"mnUpdate"_s, u"nmExit"_s};
        QTest::newRow("data") << u"자료관리(&D)"_s
                              << QStringList{u"백업/복구"_s, u"FTP서버로 업/다운"_s,
                                             u"-"_s,         u"자료 최적화"_s,
                                             u"-"_s,         u"자료 초기화"_s}
                              << QStringList{u"mnBackup"_s, u"mnFtp"_s, u"N3"_s, u"mnDelAll"_s};
        QTest::newRow("skin") << u"스킨(&S)"_s
                              << QStringList{u"비스타 스타일"_s, u"XP 스타일"_s, u"롱혼 스타일"_s,
                                             u"다크 스타일"_s,   u"-"_s,         u"사용안함"_s}
                              << QStringList{u"mnVista"_s, u"mnXP"_s, u"mnLong"_s, u"mnDark"_s,
                                             u"mnSkinNo"_s};
        QTest::newRow("etc") << u"기타(&E)"_s << QStringList{u"메모관리"_s, u"계산기"_s}
                             << QStringList{u"mnMemo"_s, u"mnCal"_s};
        QTest::newRow("help") << u"도움말(&H)"_s
                              << QStringList{u"가계부 정보"_s, u"-"_s, u"도움말..."_s,
                                             u"제작 홈페이지"_s}
                              << QStringList{u"mnAbout"_s, u"mnHelp"_s, u"mnHome"_s};
    }

    void menus()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, layout);
        QFETCH(QStringList, names);
        const QMenu* menu = nullptr;
        // Titles include the & mnemonic, so they must match exactly; if two menus shared a title,
        // the last would be used.
        for (QAction* a : main().menuBar()->actions())
            if (a->text() == title)
                menu = a->menu();
        QVERIFY2(menu, qPrintable(title));
        QCOMPARE(menuLayout(menu), layout);
        QStringList actual;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                actual << a->objectName();
        QCOMPARE(actual, names);
    }

    void menuBarOrder()
    {
        QStringList titles;
        for (QAction* a : main().menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{u"기본작업(&B)"_s, u"자료관리(&D)"_s, u"스킨(&S)"_s,
                                      u"기타(&E)"_s, u"도움말(&H)"_s}));
    }

    void toolBar()
    {
        const QToolBar* bar = main().findChild<QToolBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->windowTitle(), u"툴바"_s);
        QVERIFY(!bar->isMovable());
        QVERIFY(!bar->isFloatable());
        // Pairs each button's object name with its expected text and tooltip, in toolbar order.
        const QList<QPair<QString, QPair<QString, QString>>> expected = {
            {u"advBtItem"_s, {u"항목관리"_s, u"수입/지출 항목을 관리합니다"_s}},
            {u"advBtAcc"_s, {u"계정관리"_s, u"현금/통장/카드를 관리합니다"_s}},
            {u"advBtBackup"_s, {u"백업/복구"_s, u"저장된 데이타를 백업/복구합니다"_s}},
            {u"advBtCard"_s, {u"카드결제"_s, u"사용한 카드의 결제를 관리합니다"_s}},
            {u"advBtMemo"_s, {u"메모관리"_s, u"메모를 관리합니다"_s}},
            {u"advBtSearch"_s, {u"검색하기"_s, u"저장된 자료를 검색합니다"_s}},
            {u"advBtJip"_s, {u"집 계"_s, u"월,년도 집계"_s}},
            {u"advBtChart"_s, {u"챠 트"_s, u"챠트보기"_s}},
            {u"advBtCal"_s, {u"계산기"_s, u"계산기"_s}},
            {u"advBtExit"_s, {u"종 료"_s, u"가계부를 종료 (ESC)"_s}},
        };
        QStringList layout;
        // widgetForAction gives the QToolButton the toolbar made for an action, so the layout is
        // compared by button object names.
        for (QAction* a : bar->actions())
            layout << (a->isSeparator() ? u"-"_s : bar->widgetForAction(a)->objectName());
        QStringList expectedLayout;
        // A separator follows every button and the trailing one is then dropped: 10 buttons give
        // 19 entries.
        for (const auto& [name, texts] : expected)
            expectedLayout << name << u"-"_s;
        expectedLayout.removeLast();
        QCOMPARE(layout, expectedLayout);
        for (const auto& [name, texts] : expected) {
            const QToolButton* b = button(name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->text(), texts.first);
            QCOMPARE(b->toolTip(), texts.second);
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            // The icon is rendered at 32x32 and must not be empty, which catches a button whose
            // icon resource does not load.
            QVERIFY2(!b->icon().pixmap(32, 32).isNull(), qPrintable(name));
        }
    }

    // A window command is enabled exactly when its window is wired, in the menu and the
    // toolbar alike; the shell's own commands are always enabled.
    void commandStates()
    {
        // Each pair is the menu item and the toolbar button for the same command; they must agree,
        // whichever state that is.
        const QList<QPair<QString, QString>> pairs = {{u"mnItem"_s, u"advBtItem"_s},
                                                      {u"mnAcc"_s, u"advBtAcc"_s},
                                                      {u"mnBackup"_s, u"advBtBackup"_s},
                                                      {u"mnMemo"_s, u"advBtMemo"_s}};
        for (const auto& [menuName, buttonName] : pairs)
            QCOMPARE(item(menuName)->isEnabled(), button(buttonName)->isEnabled());
        // These commands need no wired window and must be enabled regardless.
        for (const QString& name : {u"mnUpdate"_s, u"nmExit"_s, u"mnVista"_s, u"mnCal"_s,
                                    u"mnAbout"_s, u"mnHelp"_s, u"mnHome"_s})
            QVERIFY2(item(name)->isEnabled(), qPrintable(name));
        QVERIFY(button(u"advBtCal"_s)->isEnabled());
        QVERIFY(button(u"advBtExit"_s)->isEnabled());
    }

    void openingRule()
    {
        // The first call creates and shows the window and returns it.
        auto* first = OpenOnDemand<TfmProbe>(main(), u"fmProbe"_s);
        QVERIFY(first);
        QCOMPARE(first->objectName(), u"fmProbe"_s);
        QCOMPARE(first->parentWidget(), &main());
        QVERIFY(first->isWindow());
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowModality(), Qt::ApplicationModal);
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));

        // While a window with that name exists, a second call returns null and creates nothing.
        QVERIFY(!OpenOnDemand<TfmProbe>(main(), u"fmProbe"_s));
        QCOMPARE(openCount(u"fmProbe"_s), 1);

        // Only after the close and the deferred delete can a new window with the same name open.
        first->close();
        flushDeletes();
        QCOMPARE(openCount(u"fmProbe"_s), 0);
        QVERIFY(OpenOnDemand<TfmProbe>(main(), u"fmProbe"_s));
    }

    // Each wired window command opens its window once; a second command does nothing.
    void wiredWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("card settlement") << u"advBtCard"_s << u"fmCard"_s;
        QTest::newRow("categories") << u"advBtItem"_s << u"fm_Item"_s;
        QTest::newRow("accounts") << u"mnAcc"_s << u"fmAcc"_s;
        QTest::newRow("budgets") << u"mnBudget"_s << u"fmBudget"_s;
        QTest::newRow("backup") << u"advBtBackup"_s << u"fmBackup"_s;
        QTest::newRow("ftp") << u"mnFtp"_s << u"fmFtp"_s;
        QTest::newRow("compaction") << u"N3"_s << u"fmCompact"_s;
        QTest::newRow("reset") << u"mnDelAll"_s << u"fmDelAll"_s;
        QTest::newRow("memo book") << u"advBtMemo"_s << u"fmMemo"_s;
        QTest::newRow("options") << u"mnOption"_s << u"fmOption"_s;
        QTest::newRow("search") << u"advBtSearch"_s << u"fmSearch"_s;
        QTest::newRow("summaries") << u"advBtJip"_s << u"fmJip"_s;
        QTest::newRow("charts") << u"advBtChart"_s << u"fmChart"_s;
        QTest::newRow("statement import") << u"mnImport"_s << u"fmImport"_s;
    }

    void wiredWindows()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        // Actions are looked up first; the advBt names exist only as tool buttons, so they fall
        // back to click().
        auto run = [&] {
            if (QAction* a = item(command))
                a->trigger();
            else
                button(command)->click();
        };
        run();
        QWidget* w = openWindow(window);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        // The repeated command must not create a second window.
        run();
        QCOMPARE(openCount(window), 1);
        w->close();
        flushDeletes();
        QCOMPARE(openCount(window), 0);
    }

    void aboutOpensOnce()
    {
        item(u"mnAbout"_s)->trigger();
        auto* about = qobject_cast<TfmAbout*>(openWindow(u"fmAbout"_s));
        QVERIFY(about);
        item(u"mnAbout"_s)->trigger();
        QCOMPARE(openCount(u"fmAbout"_s), 1);
        QCOMPARE(about->windowTitle(), u"정보"_s);
        // Exact pixel size of the about window.
        QCOMPARE(about->size(), QSize(267, 221));
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QCOMPARE(child<QPushButton>(about, "BitBtn1")->text(), u"닫 기"_s);
        // The close button closes the window, and it is deleted at the flush.
        child<QPushButton>(about, "BitBtn1")->click();
        flushDeletes();
        QCOMPARE(openCount(u"fmAbout"_s), 0);
    }

    void aboutLink()
    {
        UrlRecorder browser;
        // The handler is removed again before the comparison, while the recorder on the stack
        // still exists.
        QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
        item(u"mnAbout"_s)->trigger();
        auto* about = qobject_cast<TfmAbout*>(openWindow(u"fmAbout"_s));
        QVERIFY(about);
        QLabel* link = about->findChild<QLabel*>(u"lbURL"_s);
        QVERIFY(link);
        QVERIFY(!link->font().underline());

        // Plain Enter and Leave events sent directly drive the hover styling: underline and blue
        // on enter, no underline and black on leave.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(link, &enter);
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QVERIFY(!link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::black));

        // A click must hand exactly HomePageAddress() to the browser, once.
        QTest::mouseClick(link, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(u"http"_s);
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(HomePageAddress())});
    }

    void browserCommands()
    {
        UrlRecorder browser;
        QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
        item(u"mnHelp"_s)->trigger();
        item(u"mnHome"_s)->trigger();
        QDesktopServices::unsetUrlHandler(u"http"_s);
        QCOMPARE(browser.opened, (QList<QUrl>{QUrl(SiteAddress() + u"/jangbu/index.htm"_s),
                                              QUrl(SiteAddress() + u"/"_s)}));
        // Opening pages in the browser shows no message box.
        QVERIFY(m_dialogs->shown().empty());
    }

    void keys_data()
    {
        // Keys are stored as int and cast back to Qt::Key when sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("box");
        QTest::newRow("F2 saves") << int(Qt::Key_F2) << false << u"대분류를 선택해 주십시오"_s;
        QTest::newRow("F3 edits") << int(Qt::Key_F3) << true
                                  << u"입력한 내용으로 수정하겠습니까?"_s;
        QTest::newRow("F4 deletes") << int(Qt::Key_F4) << true << u"내용을 정말 삭제하겠습니까?"_s;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, selected);
        QFETCH(QString, box);
        showWithOneEntry(selected);
        // The key goes to a control of the window; the window must see it first.
        auto* field = new QLineEdit(&main());
        // Cancel refuses the confirmation, so neither the edit nor the delete changes the table.
        m_dialogs->answer(DialogService::Answer::Cancel);
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(int(m_dialogs->shown().size()), 1);
        // Only the end of the box text is fixed; anything before it is allowed.
        QVERIFY2(m_dialogs->lastText().endsWith(box), qPrintable(m_dialogs->lastText()));
        // The single inserted row must remain in every case: F2 stops at its prompt, and F3 and F4
        // are cancelled.
        QCOMPARE(m_folder->scalar(u"Select count(*) as v From Main_Table"_s), u"1"_s);
        QVERIFY(!exitDialog());
    }

    void escapeOpensExitDialog()
    {
        auto* field = new QLineEdit(&main());
        field->setText(u"abc"_s);
        // Escape opens the exit dialog even while the focused field holds text; the second Escape
        // must not open another.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(exitDialog());
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(openCount(u"fmExit"_s), 1);
    }

    void otherKeysPassThrough()
    {
        showWithOneEntry(true); // a delete would ask, and no box may come
        auto* field = new QLineEdit(&main());
        // Alt+F4, F5 and a plain letter are not handled by the window. The letter reaches the
        // field, which is why its text is "a".
        QTest::keyClick(field, Qt::Key_F4, Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_F5);
        QTest::keyClick(field, Qt::Key_A);
        QVERIFY(m_dialogs->shown().empty());
        QCOMPARE(field->text(), u"a"_s);
        QVERIFY(!exitDialog());
    }

    void closeBoxOpensExitDialog()
    {
        main().show();
        // close() returns false because the close is refused; the window stays visible and the
        // exit dialog appears instead.
        QVERIFY(!main().close());
        QVERIFY(main().isVisible());
        TfmExit* dialog = exitDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"가계부 종료"_s);
        QCOMPARE(dialog->size(), QSize(191, 90));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(child<QPushButton>(dialog, "btExit")->text(), u"종 료"_s);
        QCOMPARE(child<QPushButton>(dialog, "btCancel")->text(), u"취 소"_s);
        QVERIFY(dialog->findChild<QLabel*>() != nullptr);
        // A second close attempt must not add a second exit dialog.
        QVERIFY(!main().close());
        QCOMPARE(openCount(u"fmExit"_s), 1);
    }

    void cancelLeavesEverything()
    {
        // Counts quitRequested emissions; cancelling must leave the count at 0.
        QSignalSpy quit(m_frame, &MainFrame::quitRequested);
        main().show();
        button(u"advBtExit"_s)->click();
        QVERIFY(exitDialog());
        child<QPushButton>(exitDialog(), "btCancel")->click();
        flushDeletes();
        QVERIFY(!exitDialog());
        QVERIFY(main().isVisible());
        QCOMPARE(quit.count(), 0);
        // Cancelling writes no settings file at all.
        QVERIFY(!QFile::exists(AppSettings::filePath()));
    }

    void exitWritesSettings_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("sort");
        QTest::addColumn<bool>("week");
        // The stored skin number for each theme item: Vista 0, XP 1, Longhorn 2, none 3. Each row
        // also flips the two check boxes to a different combination.
        QTest::newRow("vista") << u"mnVista"_s << 0 << true << false;
        QTest::newRow("xp") << u"mnXP"_s << 1 << false << true;
        QTest::newRow("longhorn") << u"mnLong"_s << 2 << true << true;
        QTest::newRow("none") << u"mnSkinNo"_s << 3 << false << false;
    }

    void exitWritesSettings()
    {
        QFETCH(QString, theme);
        QFETCH(int, stored);
        QFETCH(bool, sort);
        QFETCH(bool, week);
        QSignalSpy quit(m_frame, &MainFrame::quitRequested);
        // Position and size are set before showing. The left and top values are compared with the
        // window's actual x() and y(), while width and height must be exactly 812 and 634.
        main().move(123, 45);
        main().resize(812, 634);
        main().show();
        child<QCheckBox>(main(), "cbSort")->setChecked(sort);
        child<QCheckBox>(main(), "cbWeek")->setChecked(week);
        item(theme)->trigger();
        item(u"nmExit"_s)->trigger();
        QVERIFY(exitDialog());
        child<QPushButton>(exitDialog(), "btExit")->click();

        QCOMPARE(quit.count(), 1);
        // After the exit button the main window is hidden and quitRequested has fired once.
        QVERIFY(!main().isVisible());
        namespace S = AppSettings;
        QCOMPARE(readInt(S::secPosition, S::keyLeft), main().x());
        QCOMPARE(readInt(S::secPosition, S::keyTop), main().y());
        QCOMPARE(readInt(S::secPosition, S::keyWidth), 812);
        QCOMPARE(readInt(S::secPosition, S::keyHeight), 634);
        QCOMPARE(readInt(S::secOptions, S::keySort), sort ? 1 : 0);
        QCOMPARE(readInt(S::secOptions, S::keyWeek), week ? 1 : 0);
        QCOMPARE(readInt(S::secSkin, S::keySkinKind), stored);
        QVERIFY(m_dialogs->shown().empty());
    }

    // A settings file that cannot be written is reported, and the program still ends.
    void exitEndsEvenWhenSettingsCannotBeWritten()
    {
        // A folder is created where the settings file should be, so writing the file fails.
        QVERIFY(QDir().mkpath(AppSettings::filePath())); // a folder where the file should be
        QSignalSpy quit(m_frame, &MainFrame::quitRequested);
        main().show();
        button(u"advBtExit"_s)->click();
        QVERIFY(exitDialog());
        // Ok answers the error box that the failed write produces.
        m_dialogs->answer(DialogService::Answer::Ok);
        child<QPushButton>(exitDialog(), "btExit")->click();
        // Exactly one box, with the error icon, and the program still ends.
        QCOMPARE(int(m_dialogs->shown().size()), 1);
        QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Error);
        QCOMPARE(quit.count(), 1);
        QVERIFY(!main().isVisible());
        flushDeletes();
        QVERIFY(!exitDialog());
    }

    // Ending the program leaves the day's snapshot unless the option is off; one that cannot be
    // written is told once and the program ends all the same.
    void exitWritesTheDaySnapshot_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("snapshots");
        QTest::addColumn<bool>("told");
        // With the option on, ending on 2007-02-19 leaves a snapshot named after that day. It is
        // off or cannot be written in the other rows, which leave none.
        QTest::newRow("on") << u"on"_s << QStringList{u"2007-02-19.zip"_s} << false;
        QTest::newRow("turned off") << u"off"_s << QStringList() << false;
        QTest::newRow("cannot be written") << u"blocked"_s << QStringList() << true;
    }

    void exitWritesTheDaySnapshot()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, snapshots);
        QFETCH(bool, told);
        if (setup == u"off")
            AutoBackupSetting::setEnabled(false);
        // A plain file named Backup in the folder. In the blocked row it is written with content,
        // so nothing can create a directory there; in other rows it is never opened, and close()
        // does nothing.
        QFile blocker(m_folder->file(u"Backup"_s));
        if (setup == u"blocked")
            QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("not a folder") > 0);
        blocker.close();
        QSignalSpy quit(m_frame, &MainFrame::quitRequested);
        main().show();
        button(u"advBtExit"_s)->click();
        if (told)
            m_dialogs->answer(DialogService::Answer::Ok);
        // The date is pinned only around the exit click, so the snapshot is named after that day.
        SetToday(QDate(2007, 2, 19));
        child<QPushButton>(exitDialog(), "btExit")->click();
        SetToday(QDate());

        QCOMPARE(quit.count(), 1);
        QVERIFY(!main().isVisible());
        QCOMPARE(AutoBackup().snapshots(), snapshots);
        QCOMPARE(int(m_dialogs->shown().size()), told ? 1 : 0);
        if (told) {
            QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Error);
            // The box text must start with this line followed by CRLF.
            QVERIFY(m_dialogs->lastText().startsWith(u"자동 백업을 하지 못했습니다\r\n"_s));
        }
    }

    void themeItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("theme");
        // Item-to-theme numbers; note that dark is 4 while none is 3.
        QTest::newRow("vista") << u"mnVista"_s << 0;
        QTest::newRow("xp") << u"mnXP"_s << 1;
        QTest::newRow("longhorn") << u"mnLong"_s << 2;
        QTest::newRow("dark") << u"mnDark"_s << 4;
        QTest::newRow("none") << u"mnSkinNo"_s << 3;
    }

    void themeItems()
    {
        QFETCH(QString, name);
        QFETCH(int, theme);
        // XP is selected first, so every row starts from the same state. For the xp row the second
        // trigger keeps XP checked.
        item(u"mnXP"_s)->trigger();
        item(name)->trigger();
        QCOMPARE(CurrentTheme(), theme);
        // Exactly one theme item may be checked after any choice.
        int checked = 0;
        for (const QString& n : {u"mnVista"_s, u"mnXP"_s, u"mnLong"_s, u"mnDark"_s, u"mnSkinNo"_s})
            checked += item(n)->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(item(name)->isChecked());
        // TfmExit::CheckedTheme reads the theme number back from the checked item of the main
        // window.
        QCOMPARE(TfmExit::CheckedTheme(main()), theme);
    }

    void themesLookDifferent()
    {
        QStringList sheets;
        QList<QRgb> windows;
        // Each theme in turn; the sheet and the window colour are captured after applying it.
        for (int theme : {0, 1, 2, 3, 4}) {
            ApplyTheme(theme);
            QCOMPARE(CurrentTheme(), theme);
            sheets << qApp->styleSheet();
            windows << QApplication::palette().color(QPalette::Window).rgb();
        }
        // Theme 3 uses no style sheet. All 10 pairs of themes must differ in both sheet and window
        // colour.
        QVERIFY(sheets[3].isEmpty());
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                QVERIFY(sheets[a] != sheets[b]);
                QVERIFY(windows[a] != windows[b]);
            }
    }

    void savedThemeChecked_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("checked");
        // Stored values outside 0..4, such as 5, 7 and -1, check the no-skin item, and
        // CheckedTheme must equal ThemeOf of the stored value.
        QTest::newRow("0") << 0 << u"mnVista"_s;
        QTest::newRow("1") << 1 << u"mnXP"_s;
        QTest::newRow("2") << 2 << u"mnLong"_s;
        QTest::newRow("3") << 3 << u"mnSkinNo"_s;
        QTest::newRow("4") << 4 << u"mnDark"_s;
        QTest::newRow("5") << 5 << u"mnSkinNo"_s;
        QTest::newRow("7") << 7 << u"mnSkinNo"_s;
        QTest::newRow("-1") << -1 << u"mnSkinNo"_s;
    }

    void savedThemeChecked()
    {
        QFETCH(int, stored);
        QFETCH(QString, checked);
        // Written after init has already built a window, so createMain must rebuild it to read the
        // value.
        writeSkin(stored);
        createMain();
        QVERIFY(item(checked)->isChecked());
        QCOMPARE(TfmExit::CheckedTheme(main()), ThemeOf(stored));
    }

    void noSettingsFileChecksVista()
    {
        // init leaves no settings file, and without one the Vista item is checked.
        QVERIFY(!QFile::exists(AppSettings::filePath()));
        QVERIFY(item(u"mnVista"_s)->isChecked());
    }

    // Choose 롱혼, end through the exit dialog, start again: the login window applies theme 2
    // and the new main window checks its item.
    void themeRoundTrip()
    {
        // Longhorn is chosen, and the exit dialog writes skin 2 to the settings file.
        item(u"mnLong"_s)->trigger();
        button(u"advBtExit"_s)->click();
        child<QPushButton>(exitDialog(), "btExit")->click();
        QCOMPARE(readInt(AppSettings::secSkin, AppSettings::keySkinKind), 2);

        // Theme 3 is applied and the main window destroyed, so the later CurrentTheme()==2 can
        // come only from the login window reading the file.
        ApplyTheme(3);
        m_main.reset();
        flushDeletes();
        // The login window lives on the stack and is destroyed at the end of this test, before
        // cleanup.
        TfmPass login(m_folder->dm());
        login.show();
        QCOMPARE(CurrentTheme(), 2);
        createMain();
        QVERIFY(item(u"mnLong"_s)->isChecked());
        QVERIFY(!item(u"mnSkinNo"_s)->isChecked());
    }

    // Hovering a toolbar button shows its hint as a tooltip; the status bar keeps showing the
    // clock and the entry count.
    void hoverKeepsStatusPanels()
    {
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        auto* clock = main().findChild<QLabel*>(u"StatusClock"_s);
        auto* count = main().findChild<QLabel*>(u"StatusCount"_s);
        QVERIFY(clock && count);
        QVERIFY(clock->isVisible() && count->isVisible());
        for (QToolButton* b : main().findChild<QToolBar*>()->findChildren<QToolButton*>()) {
            if (!b->objectName().startsWith(u"advBt"_s))
                continue; // the toolbar's own extension button
            // The event carries the centre as local, window and global positions, as a real hover
            // would.
            const QPointF centre = QRectF(b->rect()).center();
            QEnterEvent enter(centre, b->mapTo(&main(), centre), b->mapToGlobal(centre));
            QApplication::sendEvent(b, &enter);
            // The hint must not be written to the status bar, whose panels stay visible.
            QVERIFY2(main().statusBar()->currentMessage().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(clock->isVisible() && count->isVisible(), qPrintable(b->objectName()));
            QVERIFY(!b->toolTip().isEmpty());
        }
    }

    void clock()
    {
        QLabel* clock = child<QLabel>(main(), "StatusClock");
        QVERIFY(clock);
        QCOMPARE(clock->parentWidget(), main().statusBar());
        // One space, a yyyy-MM-dd date, four spaces, then the time starting with a non-space
        // character.
        QVERIFY2(
            QRegularExpression(u"^ \\d{4}-\\d{2}-\\d{2}    \\S"_s).match(clock->text()).hasMatch(),
            qPrintable(clock->text()));
        // The label must be wide enough to show its whole text in its own font.
        QVERIFY(clock->width() >= clock->fontMetrics().horizontalAdvance(clock->text()));
        const QDateTime at(QDate(2007, 2, 19), QTime(15, 4, 5));
        // The default locale is saved and restored after both texts are built, so later tests keep
        // it.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
        const QString korean = MainFrame::ClockText(at);
        QLocale::setDefault(QLocale::c());
        const QString plain = MainFrame::ClockText(at);
        QLocale::setDefault(before);
        // The same moment under Korean and C locales: only the time part differs, with the Korean
        // form using 오후 and 12-hour time.
        QCOMPARE(korean, u" 2007-02-19    오후 3시 4분 5초"_s);
        QCOMPARE(plain, u" 2007-02-19    15:04:05"_s);
    }

    void calculatorOrder()
    {
        // Two empty executable scripts named after calculators, in a folder that is removed when
        // the test ends.
        QTemporaryDir bin;
        for (const QString& name : {u"xcalc"_s, u"galculator"_s}) {
            QFile f(bin.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // With only that folder on PATH, galculator wins although xcalc is present too. With an
        // empty PATH nothing is found, giving an empty string. PATH is restored afterwards.
        qputenv("PATH", bin.path().toLocal8Bit());
        const QString found = FindCalculator();
        qputenv("PATH", QByteArray());
        const QString none = FindCalculator();
        qputenv("PATH", path);
        QCOMPARE(found, bin.filePath(u"galculator"_s));
        QCOMPARE(none, QString());
    }

    void printerFlag()
    {
        // After CheckPrinter, PrinterReady must be true exactly when a default printer is named.
        CheckPrinter();
        QCOMPARE(PrinterReady(), !QPrinterInfo::defaultPrinterName().isEmpty());
    }
};

// QTEST_MAIN provides main with an application object, and the .moc include builds the Q_OBJECT
// classes declared in this file.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
