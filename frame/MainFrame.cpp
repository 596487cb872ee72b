/*
 * Builds and drives the main window's commands. The constructor creates the menus and toolbar,
 * gives each Window slot an opener, disables the controls of slots left without one, checks the
 * saved theme's menu item and starts a one-second clock. Menu items and toolbar buttons that open
 * a window are kept per slot in m_commandControls, and openWindow runs that slot's opener through
 * OpenOnDemand, so at most one window of each name exists. An application-wide event filter turns
 * F2, F3, F4 and Esc in the main window into save, edit, delete and exit, and starts the recurring
 * catch-up when the window shows. Exit runs through the exit dialog, the optional backup and
 * quitRequested.
 */
#include "frame/MainFrame.h"

#include "analysis/TfmBudget.h"
#include "analysis/TfmChart.h"
#include "analysis/TfmJip.h"
#include "analysis/TfmSearch.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/MakerSite.h"
#include "app/VersionCheck.h"
#include "cards/TfmCard.h"
#include "frame/ExternalPrograms.h"
#include "frame/OpenOnDemand.h"
#include "frame/RecurringCatchUp.h"
#include "frame/TfmAbout.h"
#include "frame/TfmExit.h"
#include "ledger/TfmMain.h"
#include "ledger/TfmTrash.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/TfmBackup.h"
#include "maintenance/TfmCompact.h"
#include "maintenance/TfmDelAll.h"
#include "maintenance/TfmFtp.h"
#include "maintenance/TfmOption.h"
#include "masterdata/Tfm_Item.h"
#include "masterdata/TfmAcc.h"
#include "memo/MemoBook.h"
#include "memo/TfmMemo.h"
#include "memo/TfmMemoShot.h"
#include "recurring/TfmRecurring.h"
#include "statements/TfmImport.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/FrameIcons.h"
#include "ui/Themes.h"
#include "ui/UndoHistory.h"

#include <algorithm>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

MainFrame::MainFrame(TfmMain& main) : QObject(&main), m_main(main)
{
    QApplication::setWindowIcon(FrameIcon(QStringLiteral("app")));
    // The order matters: the menus and toolbar fill m_commandControls and m_themeItems, and
    // wireWindows fills m_openers, before enableWindowCommands and checkThemeItem read them.
    buildMenus();
    buildToolBar();
    wireWindows();
    enableWindowCommands();

    // The saved skin index only checks its menu item here; checkThemeItem does not call
    // ApplyTheme.
    const IniFile ini(AppSettings::filePath());
    checkThemeItem(ini.readInt(AppSettings::secSkin, AppSettings::keySkinKind, 0));

    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainFrame::TimerTimer);
    m_clock->start();
    fitClockPanel();
    // Called once by hand so the panel shows the time at once instead of after the first second;
    // the catch-up inside returns early while the window is still hidden.
    TimerTimer();

    connect(&m_main, &TfmMain::closeRequested, this, &MainFrame::openExitDialog);
    connect(&m_main, &TfmMain::recentMemoClicked, this, &MainFrame::openRecentMemo);
    // Installed on the whole application, so key presses meant for any control in the main window
    // reach eventFilter before that control handles them.
    qApp->installEventFilter(this);
}

MainFrame::~MainFrame()
{
    // qApp is null once the QApplication object has been destroyed, so the filter is only removed
    // while it still exists.
    if (qApp)
        qApp->removeEventFilter(this);
}

template <class W> void MainFrame::wire(Window window, const QString& name)
{
    // The name is captured by value because the opener runs long after this call. The slot index
    // is the enum value, so Window::Count must stay last in the enum.
    m_openers[static_cast<std::size_t>(window)] = [this, name] { OpenOnDemand<W>(m_main, name); };
}

// One line per window class (and its header included above); a command without a line here is
// shown disabled.
void MainFrame::wireWindows()
{
    wire<TfmOption>(Window::Option, QStringLiteral("fmOption"));
    wire<Tfm_Item>(Window::Item, QStringLiteral("fm_Item"));
    wire<TfmAcc>(Window::Acc, QStringLiteral("fmAcc"));
    wire<TfmBackup>(Window::Backup, QStringLiteral("fmBackup"));
    wire<TfmFtp>(Window::Ftp, QStringLiteral("fmFtp"));
    wire<TfmCompact>(Window::Compact, QStringLiteral("fmCompact"));
    wire<TfmDelAll>(Window::DelAll, QStringLiteral("fmDelAll"));
    wire<TfmMemo>(Window::Memo, QStringLiteral("fmMemo"));
    wire<TfmCard>(Window::Card, QStringLiteral("fmCard"));
    wire<TfmSearch>(Window::Search, QStringLiteral("fmSearch"));
    wire<TfmJip>(Window::Jip, QStringLiteral("fmJip"));
    wire<TfmChart>(Window::Chart, QStringLiteral("fmChart"));
    wire<TfmTrash>(Window::Trash, QStringLiteral("fmTrash"));
    wire<TfmBudget>(Window::Budget, QStringLiteral("fmBudget"));
    wire<TfmRecurring>(Window::Recurring, QStringLiteral("fmRecurring"));
    wire<TfmImport>(Window::Import, QStringLiteral("fmImport"));
}

void MainFrame::openWindow(Window window)
{
    // An empty std::function tests false, so an unwired window makes its command do nothing.
    if (const auto& open = m_openers[static_cast<std::size_t>(window)])
        open();
}

void MainFrame::enableWindowCommands()
{
    // Uses the generic "enabled" property so QActions and QToolButtons in the same list are
    // handled alike. For example, a Window::Card slot with no opener disables both mnCard-style
    // menu items and the advBtCard button.
    for (std::size_t i = 0; i < kWindows; ++i)
        for (QObject* control : m_commandControls[i])
            control->setProperty("enabled", static_cast<bool>(m_openers[i]));
}

QAction* MainFrame::addItem(QMenu* menu, const QString& text, const QString& name,
                            std::function<void()> handler)
{
    auto* item = menu->addAction(text);
    item->setObjectName(name);
    // The handler is moved into the lambda, and this frame is the connection context, so the
    // connection ends when the frame is destroyed.
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return item;
}

QAction* MainFrame::addWindowItem(QMenu* menu, const QString& text, const QString& name,
                                  Window window)
{
    auto* item = addItem(menu, text, name, [this, window] { openWindow(window); });
    // Recorded so enableWindowCommands can disable this item when its window has no opener.
    m_commandControls[static_cast<std::size_t>(window)].append(item);
    return item;
}

void MainFrame::buildMenus()
{
    QMenuBar* bar = m_main.menuBar();
    auto menu = [bar](const QString& title, const QString& name) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(name);
        return m;
    };

    QMenu* basic = menu(QStringLiteral("기본작업(&B)"), QStringLiteral("mnBasic"));
    // The undo and redo items come first in the basic menu.
    addUndoItems(basic);
    basic->addSeparator();
    addWindowItem(basic, QStringLiteral("환경설정"), QStringLiteral("mnOption"), Window::Option);
    basic->addSeparator();
    addWindowItem(basic, QStringLiteral("항목관리"), QStringLiteral("mnItem"), Window::Item);
    addWindowItem(basic, QStringLiteral("계정관리"), QStringLiteral("mnAcc"), Window::Acc);
    addWindowItem(basic, QStringLiteral("예산 관리"), QStringLiteral("mnBudget"), Window::Budget);
    addWindowItem(basic, QStringLiteral("휴지통"), QStringLiteral("mnTrash"), Window::Trash);
    addWindowItem(basic, QStringLiteral("정기 항목"), QStringLiteral("mnRecurring"),
                  Window::Recurring);
    addWindowItem(basic, QStringLiteral("명세서 가져오기"), QStringLiteral("mnImport"),
                  Window::Import);
    basic->addSeparator();
    // Kept so mnUpdateClick can disable it while a check runs and refuse a second one.
    m_updateItem = addItem(basic, QStringLiteral("최신버전 확인"), QStringLiteral("mnUpdate"),
                           [this] { mnUpdateClick(); });
    basic->addSeparator();
    addItem(basic, QStringLiteral("프로그램 종료"), QStringLiteral("nmExit"),
            [this] { advBtExitClick(); });

    QMenu* data = menu(QStringLiteral("자료관리(&D)"), QStringLiteral("mnData"));
    addWindowItem(data, QStringLiteral("백업/복구"), QStringLiteral("mnBackup"), Window::Backup);
    addWindowItem(data, QStringLiteral("FTP서버로 업/다운"), QStringLiteral("mnFtp"), Window::Ftp);
    data->addSeparator();
    addWindowItem(data, QStringLiteral("자료 최적화"), QStringLiteral("N3"), Window::Compact);
    data->addSeparator();
    addWindowItem(data, QStringLiteral("자료 초기화"), QStringLiteral("mnDelAll"), Window::DelAll);

    QMenu* skin = menu(QStringLiteral("스킨(&S)"), QStringLiteral("mnSkin"));
    m_themes = new QActionGroup(this);
    // Exclusive, so checking one look unchecks the one checked before.
    m_themes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    auto theme = [&](const QString& text, const QString& name, void (MainFrame::*handler)()) {
        // The member-function pointer is called through a lambda so it fits addItem's
        // std::function handler.
        QAction* item = addItem(skin, text, name, [this, handler] { (this->*handler)(); });
        item->setCheckable(true);
        m_themes->addAction(item);
        return item;
    };
    // The slots follow menu order: 0 to 2 are the classic looks, 3 is dark and 4 is none.
    // checkThemeItem maps theme values back onto these slots.
    m_themeItems[0] =
        theme(QStringLiteral("비스타 스타일"), QStringLiteral("mnVista"), &MainFrame::mnVistaClick);
    m_themeItems[1] =
        theme(QStringLiteral("XP 스타일"), QStringLiteral("mnXP"), &MainFrame::mnXPClick);
    m_themeItems[2] =
        theme(QStringLiteral("롱혼 스타일"), QStringLiteral("mnLong"), &MainFrame::mnLongClick);
    m_themeItems[3] =
        theme(QStringLiteral("다크 스타일"), QStringLiteral("mnDark"), &MainFrame::mnDarkClick);
    skin->addSeparator();
    m_themeItems[4] =
        theme(QStringLiteral("사용안함"), QStringLiteral("mnSkinNo"), &MainFrame::mnSkinNoClick);

    QMenu* other = menu(QStringLiteral("기타(&E)"), QStringLiteral("mnEtc"));
    addWindowItem(other, QStringLiteral("메모관리"), QStringLiteral("mnMemo"), Window::Memo);
    addItem(other, QStringLiteral("계산기"), QStringLiteral("mnCal"), [this] { mnCalClick(); });

    QMenu* help = menu(QStringLiteral("도움말(&H)"), QStringLiteral("mnHelpMenu"));
    addItem(help, QStringLiteral("가계부 정보"), QStringLiteral("mnAbout"),
            [this] { mnAboutClick(); });
    help->addSeparator();
    addItem(help, QStringLiteral("도움말..."), QStringLiteral("mnHelp"), [this] { mnHelpClick(); });
    addItem(help, QStringLiteral("제작 홈페이지"), QStringLiteral("mnHome"),
            [this] { mnHomeClick(); });
}

// The history's own items: their captions name the action and they are enabled only while
// there is something to take back or do again.
void MainFrame::addUndoItems(QMenu* menu)
{
    UndoHistory& history = m_main.undoHistory();
    QAction* undo = history.createUndoAction(&m_main);
    undo->setObjectName(QStringLiteral("mnUndo"));
    // Undo takes the platform's standard key. WindowShortcut makes the keys fire only while the
    // main window is the active window, so they do not fire while a separate dialog window is
    // active.
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WindowShortcut);
    QAction* redo = history.createRedoAction(&m_main);
    redo->setObjectName(QStringLiteral("mnRedo"));
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(undo);
    menu->addAction(redo);
}

QToolButton* MainFrame::addButton(const QString& name, const QString& caption, const QString& hint,
                                  const QString& icon, std::function<void()> handler)
{
    auto* button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setText(caption);
    // A tooltip only: a status tip would cover the status bar's clock and entry count.
    button->setToolTip(hint);
    button->setAccessibleName(caption);
    button->setAccessibleDescription(hint);
    button->setIcon(FrameIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(62);
    connect(button, &QToolButton::clicked, this, [handler = std::move(handler)] { handler(); });
    // A separator goes before every button but the first, so neighbouring buttons are always
    // divided.
    if (!m_toolBar->actions().isEmpty())
        m_toolBar->addSeparator();
    m_toolBar->addWidget(button);
    return button;
}

void MainFrame::buildToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("툴바"), &m_main);
    m_toolBar->setObjectName(QStringLiteral("AdvToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setAllowedAreas(Qt::TopToolBarArea);
    m_toolBar->setIconSize(QSize(32, 32));
    // Together with NoContextMenu below, this leaves the user no way to hide the toolbar.
    m_toolBar->toggleViewAction()->setEnabled(false);
    m_toolBar->toggleViewAction()->setVisible(false);
    m_main.addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_main.setContextMenuPolicy(Qt::NoContextMenu);

    struct Button {
        // Fields are char16_t so the u"" literals can be kept in a table and turned into QString
        // with fromUtf16.
        const char16_t* name;
        const char16_t* caption;
        const char16_t* hint;
        const char16_t* icon;
        Window window;
    };
    const Button windows[] = {
        {u"advBtItem", u"항목관리", u"수입/지출 항목을 관리합니다", u"item", Window::Item},
        {u"advBtAcc", u"계정관리", u"현금/통장/카드를 관리합니다", u"acc", Window::Acc},
        {u"advBtBackup", u"백업/복구", u"저장된 데이타를 백업/복구합니다", u"backup",
         Window::Backup},
        {u"advBtCard", u"카드결제", u"사용한 카드의 결제를 관리합니다", u"card", Window::Card},
        {u"advBtMemo", u"메모관리", u"메모를 관리합니다", u"memo", Window::Memo},
        {u"advBtSearch", u"검색하기", u"저장된 자료를 검색합니다", u"search", Window::Search},
        {u"advBtJip", u"집 계", u"월,년도 집계", u"jip", Window::Jip},
        {u"advBtChart", u"챠 트", u"챠트보기", u"chart", Window::Chart},
    };
    for (const Button& b : windows) {
        const Window window = b.window;
        QToolButton* button = addButton(QString::fromUtf16(b.name), QString::fromUtf16(b.caption),
                                        QString::fromUtf16(b.hint), QString::fromUtf16(b.icon),
                                        [this, window] { openWindow(window); });
        // Stored in the same slot as the menu item, so an unwired window disables both together.
        m_commandControls[static_cast<std::size_t>(window)].append(button);
    }
    // The calculator and exit buttons open no Window slot, so they are never disabled.
    addButton(QStringLiteral("advBtCal"), QStringLiteral("계산기"), QStringLiteral("계산기"),
              QStringLiteral("cal"), [this] { mnCalClick(); });
    // Kept so that Esc can click it and go the same way as a mouse click.
    m_exitButton = addButton(QStringLiteral("advBtExit"), QStringLiteral("종 료"),
                             QStringLiteral("가계부를 종료 (ESC)"), QStringLiteral("exit"),
                             [this] { advBtExitClick(); });
}

// The main window sees F2, F3, F4 and Esc before any of its controls.
bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window is up, so that what the catch-up shows has the window to stand on.
    if (watched == &m_main && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &MainFrame::catchUpRecurring);
    // Only widgets whose top-level window is the main window count. Keys typed in dialogs, which
    // are windows of their own, pass untouched.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_main) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Presses with Alt, Ctrl or Meta are left alone, so shortcuts such as Ctrl+Z reach their
        // actions. Shift is not in the set, so Shift+F2 still saves.
        const auto chords = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
        if (!(key->modifiers() & chords) && FormKeyDown(key->key()))
            return true;
    }
    // Every event not consumed above goes on to its target as usual.
    return QObject::eventFilter(watched, event);
}

bool MainFrame::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F2:
        m_main.btSaveClick();
        return true;
    case Qt::Key_F3:
        m_main.btEditClick();
        return true;
    case Qt::Key_F4:
        m_main.btDeleteClick();
        return true;
    case Qt::Key_Escape:
        // Clicking the button runs the same handler a mouse click would.
        m_exitButton->click();
        return true;
    default:
        return false;
    }
}

void MainFrame::advBtExitClick()
{
    // OpenOnDemand returns nullptr when the dialog is already open, so findChild fetches it in
    // either case. UniqueConnection stops a second Esc from connecting exitConfirmed twice.
    OpenOnDemand<TfmExit>(m_main, QStringLiteral("fmExit"));
    if (auto* dialog =
            m_main.findChild<TfmExit*>(QStringLiteral("fmExit"), Qt::FindDirectChildrenOnly))
        connect(dialog, &TfmExit::exitConfirmed, this, &MainFrame::exitConfirmed,
                Qt::UniqueConnection);
}

void MainFrame::openExitDialog()
{
    advBtExitClick();
}

void MainFrame::exitConfirmed()
{
    // The backup runs before closeForGood and quitRequested, while the data is still reachable.
    backUpOnExit();
    m_main.closeForGood();
    emit quitRequested();
}

// The day's snapshot. One that cannot be written is told once, and the program ends all the same:
// leaving must never depend on it.
void MainFrame::backUpOnExit()
{
    try {
        if (!AutoBackupSetting::enabled())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor on every way out of the block, including a throw, so the
        // error box below appears with the normal cursor.
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        AutoBackup().run(Today());
    } catch (const std::exception& e) {
        Dialogs::noticeError(
            &m_main,
            QStringLiteral("자동 백업을 하지 못했습니다\r\n%1").arg(QString::fromUtf8(e.what())));
    }
}

// lbMemo1Click ... lbMemo3Click: the memo on that line of the strip, in the viewer.
void MainFrame::openRecentMemo(int line)
{
    if (line < 0 || line > 2 || IsWindowOpen(m_main, QStringLiteral("fmMemoShot")))
        return;
    const auto* shown = m_main.findChild<QLabel*>(QStringLiteral("lbMemo%1").arg(line + 1));
    // A missing label or empty text means that line of the strip holds no memo.
    if (!shown || shown->text().isEmpty())
        return;
    guarded(&m_main, [&] {
        // The viewer is owned by the main window and shown without blocking.
        auto* viewer = new TfmMemoShot(MemoBook(m_main.dm()).recentContent(line), m_main);
        viewer->show();
    });
}

void MainFrame::mnAboutClick()
{
    OpenOnDemand<TfmAbout>(m_main, QStringLiteral("fmAbout"));
}

// The check runs on a thread of its own: the window stays usable, and its answer comes as a box
// when the site has answered or the time-out has passed. One check at a time.
void MainFrame::mnUpdateClick()
{
    // Disabled from the start of a check until its answer has been read.
    if (!m_updateItem->isEnabled())
        return;
    // The item is enabled again only after the last check has reported, so that check is replaced
    // here. Deleting nullptr on the first check does nothing.
    delete m_versionCheck;
    m_versionCheck = new BackgroundVersionCheck(VersionFileAddress(), this);
    connect(m_versionCheck, &BackgroundVersionCheck::finished, this,
            &MainFrame::versionCheckFinished);
    // Disabled before the thread starts, so a click during the check returns at the guard above.
    m_updateItem->setEnabled(false);
    m_versionCheck->start();
}

void MainFrame::versionCheckFinished(VersionCheck::Outcome outcome, const QString& message)
{
    // A failed check gets a plain box, and any other outcome a notice box.
    if (outcome == VersionCheck::Outcome::Failed)
        Dialogs::plain(&m_main, message);
    else
        Dialogs::notice(&m_main, message);
    m_updateItem->setEnabled(true);
}

void MainFrame::setTheme(int skinIndex)
{
    checkThemeItem(skinIndex);
    ApplyTheme(skinIndex);
}

void MainFrame::checkThemeItem(int skinIndex)
{
    // Menu order: the three classic looks, dark, then none.
    const int theme = ThemeOf(skinIndex);
    // A theme value other than DarkTheme or NoTheme is used directly as the slot, so it must be 0,
    // 1 or 2. For example, setTheme(DarkTheme) checks slot 3, mnDark.
    const int index = theme == DarkTheme ? 3 : theme == NoTheme ? 4 : theme;
    m_themeItems[static_cast<std::size_t>(index)]->setChecked(true);
}

void MainFrame::mnVistaClick()
{
    // setTheme first checks the menu item, then applies the look.
    setTheme(0);
}

void MainFrame::mnXPClick()
{
    setTheme(1);
}

void MainFrame::mnLongClick()
{
    setTheme(2);
}

void MainFrame::mnDarkClick()
{
    setTheme(DarkTheme);
}

void MainFrame::mnSkinNoClick()
{
    setTheme(NoTheme);
}

void MainFrame::mnCalClick()
{
    StartCalculator();
}

void MainFrame::mnHelpClick()
{
    OpenInBrowser(HelpPageAddress());
}

void MainFrame::mnHomeClick()
{
    OpenInBrowser(HomePageAddress());
}

// The locale's long time format shows hours, minutes and seconds; the time-zone name some
// locales append only crowds the panel.
QString MainFrame::ClockText(const QDateTime& now)
{
    // Strips a whole-word run of 't' (the zone field) and the spaces before it. For example,
    // "h:mm:ss t" becomes "h:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    const QString format = QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    // Matches the layout in the header: one leading space, the date, four spaces, then the time.
    return u' ' + DateText(now.date()) + QStringLiteral("    ") +
           QLocale().toString(now.time(), format);
}

void MainFrame::TimerTimer()
{
    m_main.clockPanel().setText(ClockText(QDateTime::currentDateTime()));
    // Retried every second. Once today is done, the date comparison returns at once.
    catchUpRecurring();
}

void MainFrame::catchUpRecurring()
{
    const QDate today = Today();
    // Skipped when today has already been handled, the window is hidden, or the data connection is
    // closed. It is tried again on each tick until all three allow it.
    if (today == m_recurringCaughtUp || !m_main.isVisible() || !m_main.dm().cnData.isOpen())
        return;
    // Marked first: the notice it may show runs the clock on, and must not start another.
    m_recurringCaughtUp = today;
    CatchUpRecurring(m_main, today);
}

void MainFrame::fitClockPanel()
{
    QLabel& panel = m_main.clockPanel();
    // A fixed sample moment is measured, plus 12 pixels of margin. The width is only set when the
    // panel's minimum is smaller, so a wider minimum already set is kept.
    const QString widest = ClockText(QDateTime(QDate(2000, 12, 28), QTime(22, 58, 58)));
    const int needed = panel.fontMetrics().horizontalAdvance(widest) + 12;
    if (panel.minimumWidth() < needed)
        panel.setFixedWidth(needed);
}
