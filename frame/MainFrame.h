#pragma once

#include "app/VersionCheck.h"

#include <array>
#include <functional>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class TfmMain;
class QAction;
class QActionGroup;
class QDateTime;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

// The main window's command surface: menu bar, toolbar, function keys, close box, clock,
// version check and themes. Every window the commands open is opened on demand (OpenOnDemand).
class MainFrame : public QObject {
    Q_OBJECT
public:
    explicit MainFrame(TfmMain& main);
    ~MainFrame() override;

    TfmMain& mainWindow() const { return m_main; }

    // Command handlers (menu items, toolbar buttons, keys).
    void mnUpdateClick();
    void mnVistaClick();
    void mnXPClick();
    void mnLongClick();
    void mnDarkClick();
    void mnSkinNoClick();
    void mnCalClick();
    void mnHelpClick();
    void mnHomeClick();
    void mnAboutClick();
    void advBtExitClick();         // also "프로그램 종료" and Esc: the exit dialog
    void openRecentMemo(int line); // a line (0, 1, 2) of the recent-memo strip clicked
    void TimerTimer();             // the status-bar clock
    // Once a day while the main window is shown (at its first showing, then when the clock
    // passes midnight): the recurring entries due up to today (CatchUpRecurring).
    void catchUpRecurring();

    // " 2007-02-19    <time in the locale's long format>"
    static QString ClockText(const QDateTime& now);

    QToolBar* toolBar() const { return m_toolBar; }

signals:
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Windows of other subsystems opened by the commands; a command whose window has no opener
    // wired stays disabled.
    enum class Window {
        Option,
        Item,
        Acc,
        Backup,
        Ftp,
        Compact,
        DelAll,
        Memo,
        Card,
        Search,
        Jip,
        Chart,
        Trash,
        Budget,
        Recurring,
        Import,
        Count
    };
    static constexpr std::size_t kWindows = static_cast<std::size_t>(Window::Count);

    void buildMenus();
    void addUndoItems(QMenu* menu);
    void buildToolBar();
    void wireWindows();
    template <class W> void wire(Window window, const QString& name);
    void openWindow(Window window);
    void enableWindowCommands();
    QAction* addItem(QMenu* menu, const QString& text, const QString& name,
                     std::function<void()> handler);
    QAction* addWindowItem(QMenu* menu, const QString& text, const QString& name, Window window);
    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint,
                           const QString& icon, std::function<void()> handler);
    void setTheme(int skinIndex);
    void checkThemeItem(int skinIndex);
    bool FormKeyDown(int key);
    void openExitDialog();
    void fitClockPanel();
    void exitConfirmed();
    void backUpOnExit();
    void versionCheckFinished(VersionCheck::Outcome outcome, const QString& message);

    TfmMain& m_main;
    QToolBar* m_toolBar = nullptr;
    QActionGroup* m_themes = nullptr;
    std::array<QAction*, 5> m_themeItems{};
    QToolButton* m_exitButton = nullptr;
    QTimer* m_clock = nullptr;
    QAction* m_updateItem = nullptr;
    BackgroundVersionCheck* m_versionCheck = nullptr;
    QDate m_recurringCaughtUp;
    std::array<std::function<void()>, kWindows> m_openers;
    std::array<QList<QObject*>, kWindows> m_commandControls;
};
