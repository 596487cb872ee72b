#pragma once

#include <QMainWindow>
#include <QString>

struct EntryInput;
struct LedgerEntry;
class TdmData;
class UndoHistory;
class StringGrid;
class ModelGrid;
class MonthLedgerModel;
class MoneyEdit;
class YearSpin;
class MonthCombo;
class DatePicker;
class LimitedLineEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The main window: the month's ledger list with its totals, the entry panel, the balance list
// and the recent-memo strip. The window's code is split by concern:
//   TfmMain.cpp          creation, layout of the list side and the right column, first showing
//   TfmMainPanel.cpp     the entry panel: its rows and side panels, type change, list click
//   TfmMainView.cpp      LoadMainView and the other refresh routines
//   TfmMainEntry.cpp     save / edit / delete handlers (rules in ledger/EntryPosting)
//   TfmMainBudget.cpp    the month's budgets against its spending (rules in analysis/Budgets)
// The menus, toolbar, keys and clock are installed by app/MainFrame.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(TdmData& dm, QWidget* parent = nullptr);
    ~TfmMain() override;

    TdmData& dm() const { return m_dm; }
    // The ledger actions taken in this run, for 되돌리기 and 다시 실행.
    UndoHistory& undoHistory() const { return *m_history; }

    // Refresh routines, run when the data they show changed (see listenToChanges).
    void LoadMainView();
    void RefreshLedger();
    void ShowCashTotal();
    void FillEntryTypes();
    void ShowAccountBalances();
    void ShowRecentMemos();
    // The budget panel: the month shown against its budgets.
    void ShowBudgets();

    // "수입", "지출", "제외" or empty: the kind of the last category or entry-type choice.
    QString pickedKind() const { return PickedKind; }
    // A category chosen in the picker: the entry panel takes its names and its kind.
    void categoryPicked(const QString& major, const QString& minor, const QString& kind);

    // Entry panel handlers (also reached through F2, F3, F4).
    void btSaveClick();
    void btEditClick();
    void btDeleteClick();

    // Gives the four entry money fields 2 decimals when MoneyFormat is exactly 1, else 0.
    void ApplyMoneyDecimals();

    // The exit dialog ends the program through this, so the close box no longer intercepts.
    void closeForGood();

    // What the frame shows and stores: the clock panel of the status bar and the two switches.
    QLabel& clockPanel() const { return *StatusClock; }
    bool sortsAscending() const;
    bool showsWeekdays() const;

signals:
    // A line of the recent-memo strip was clicked (0, 1 or 2).
    void recentMemoClicked(int line);
    // The close box, Alt+F4 or the system menu's Close: the frame opens the exit dialog.
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, named as the manual and the tests know them (objectName is the same).
    ModelGrid* AdvStringGrid_Main = nullptr;
    MonthLedgerModel* m_monthList = nullptr; // the rows AdvStringGrid_Main shows
    QLineEdit* edtIn = nullptr;
    QLineEdit* edtOut = nullptr;
    QLineEdit* edtJan = nullptr;
    StringGrid* AdvStringGrid_J = nullptr;
    QGroupBox* gbInput = nullptr;
    QWidget* pnCategoryRows = nullptr; // 대분류, 소분류
    QWidget* pnAmountRows = nullptr;   // 금액, 내용 of cash entries
    DatePicker* DateTimePicker_Main = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* cbAcc = nullptr;
    QLineEdit* ebGroup = nullptr;
    QLineEdit* ebItem = nullptr;
    QLabel* lbWon_H = nullptr;
    MoneyEdit* ebMoney = nullptr;
    LimitedLineEdit* ebContent = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDelete = nullptr;

    QWidget* pnTong = nullptr;
    QComboBox* cbTong = nullptr;
    QLabel* lbWon_T = nullptr;
    MoneyEdit* ebMoney_T = nullptr;
    LimitedLineEdit* edtContent_T = nullptr;

    QWidget* pnCard = nullptr;
    QLabel* lbCard = nullptr;
    QComboBox* cbCard = nullptr;
    QComboBox* cbHalbu = nullptr;
    MoneyEdit* ebMoney_C = nullptr;
    LimitedLineEdit* edtContent_C = nullptr;

    QWidget* pnMove = nullptr;
    QComboBox* cbFrom = nullptr;
    QComboBox* cbTo = nullptr;
    MoneyEdit* ebMoney_M = nullptr;
    LimitedLineEdit* ebContent_M = nullptr;

    YearSpin* ebYear = nullptr;
    MonthCombo* cbMonth = nullptr;
    QCheckBox* cbSort = nullptr;
    QCheckBox* cbWeek = nullptr;

    QGroupBox* gbBudget = nullptr;
    QLabel* lbBudgetTotal = nullptr;
    QLabel* lbBudgetSpent = nullptr;
    QLabel* lbBudgetLeft = nullptr;
    QLabel* lbBudgetOver = nullptr; // categories spent past their budget
    QLabel* lbBudgetNear = nullptr; // categories at 90% of their budget or more

    QLabel* lbMemo1 = nullptr;
    QLabel* lbMemo2 = nullptr;
    QLabel* lbMemo3 = nullptr;

    QLabel* StatusClock = nullptr; // status bar panel 0: the clock
    QLabel* StatusCount = nullptr; // status bar panel 1: " 총자료수: N개"

    QString PickedKind;
    // The kind of the category in the panel (picked, or of the entry clicked): the entry type
    // chosen afterwards does not change which kind the category is.
    QString m_categoryKind;

    int chosenType() const;

    void FormCreate();
    void FormShow();
    void buildLayout();
    QWidget* buildChoosers();
    QWidget* buildTotals();
    QWidget* buildEntryPanel();
    QWidget* buildBalanceBox();
    QWidget* buildMemoStrip();
    QWidget* buildBudgetBox();
    void connectHandlers();
    void listenToChanges();
    void writeListHeaders();
    void buildEntryRows();
    void buildEntryButtons();
    void buildTongPanel();
    void buildCardPanel();
    void buildMovePanel();
    void AdvStringGrid_MainClickCell(int col, int row);
    void cbAccChange(int index);
    void ebGroupClick();
    void SpeedButton1Click();

    // Side panels of the entry panel: laid over the rows from the given top down to the buttons.
    void showSidePanel(QWidget* panel, int top);
    void hideSidePanels();
    void coverRows(int top);
    // Each shows its panel alone, with its lists refilled and nothing selected in them yet.
    void showTongPanel(int top);
    void showMovePanel();
    void showCardPanel(int top, bool instalments);
    // The amount and remark fields a type reads: the cash rows' or its side panel's.
    struct PanelFields {
        MoneyEdit* money;
        LimitedLineEdit* remark;
    };
    PanelFields panelFieldsOf(int code) const;
    // Shows the side panel the type uses (none for cash entries), its lists refilled.
    void showPanelOf(int code);
    void selectTransferAccounts(const QString& pair);

    // The entry as the panel holds it and the Id of the selected entry.
    EntryInput readEntryPanel() const;
    QString selectedEntryId() const;
    // Loads a listed entry into the entry panel, as a click on its row does.
    void loadListedEntry(const LedgerEntry& entry);

    // Tops of the side panels inside gbInput: over the category rows, or below them.
    static constexpr int PanelOverCategories = 62;
    static constexpr int PanelBelowCategories = 112;
    static constexpr int EntryButtonsTop = 192;

    TdmData& m_dm;
    UndoHistory* m_history = nullptr;
    bool m_shownOnce = false;
    bool m_closingForGood = false;
};
