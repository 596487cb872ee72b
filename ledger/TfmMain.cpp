/*
 * Builds and runs the main window: the month list with its year/month choosers and totals on the
 * left, and the entry panel, balances, budgets and memo strip on the right. The constructor runs
 * buildLayout, then FormCreate, which applies saved geometry and options to the widgets, then
 * connectHandlers and listenToChanges; each step needs the widgets made by the one before it. The
 * first showing runs FormShow, which points the choosers at today and loads the view once. After
 * that, DataChanges signals drive every refresh. A close request is turned into a closeRequested
 * signal unless closeForGood set the window to close for real.
 */
#include "ledger/TfmMain.h"

#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "ledger/MonthLedger.h"
#include "ledger/MonthLedgerModel.h"
#include "masterdata/TfmItemSel.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/NamedWidget.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"
#include "ui/UndoHistory.h"
#include "ui/YearSpin.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A read-only total field, right-aligned, in its tone and bold, that shows "0" until the first
// totals arrive.
QLineEdit* totalField(QWidget* parent, const QString& name, const QString& hint, Tone tone)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setToolTip(hint);
    SetTone(*edit, tone, QStringLiteral("font-weight: bold;"));
    edit->setText(QStringLiteral("0"));
    return edit;
}

QLabel* memoLine(QWidget* parent, const QString& name)
{
    auto* label = named(new QLabel(parent), name);
    // Fixed size: a longer line is cut at the right edge instead of widening the column.
    label->setFixedSize(238, 18);
    // Plain text, so memo contents are never read as rich text markup.
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// The undo history is created from the same DataChanges object that listenToChanges connects to,
// and it is parented to the window.
TfmMain::TfmMain(TdmData& dm, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_history(new UndoHistory(dm.changes, this))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(AppTitle);
    setAccessibleName(AppTitle);
    // Order matters: FormCreate sets cbSort, cbWeek and the money fields, which buildLayout must
    // already have made, and connectHandlers connects widgets that both of the earlier steps
    // created.
    buildLayout();
    FormCreate();
    connectHandlers();
    listenToChanges();
}

void TfmMain::listenToChanges()
{
    DataChanges* changes = &m_dm.changes;
    // Any change to the entries reloads the whole view, not only the list.
    connect(changes, &DataChanges::entriesChanged, this, &TfmMain::LoadMainView);
    // A category change only refreshes the list, through RefreshLedger.
    connect(changes, &DataChanges::categoriesChanged, this, &TfmMain::RefreshLedger);
    connect(changes, &DataChanges::accountsChanged, this, [this] {
        ShowAccountBalances();
        FillEntryTypes();
        // The type list starts over, so no side panel of the former type stays up.
        hideSidePanels();
    });
    connect(changes, &DataChanges::memosChanged, this, &TfmMain::ShowRecentMemos);
    // ShowBudgets runs inside guarded, together with a message text; the other handlers here call
    // their routines directly.
    connect(changes, &DataChanges::budgetsChanged, this, [this] {
        guarded(this, QStringLiteral("자료를 읽지 못했습니다."), [&] { ShowBudgets(); });
    });
    // Settings can change the money format, so the decimals are set again before the list, the
    // cash total and the balances are redrawn.
    connect(changes, &DataChanges::settingsChanged, this, [this] {
        ApplyMoneyDecimals();
        RefreshLedger();
        ShowCashTotal();
        ShowAccountBalances();
    });
    // Reopened files refresh the list view, the memo strip and the balances.
    connect(changes, &DataChanges::filesReopened, this, [this] {
        LoadMainView();
        ShowRecentMemos();
        ShowAccountBalances();
    });
}

TfmMain::~TfmMain() = default;

void TfmMain::buildLayout()
{
    auto* central = new QWidget(this);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(buildChoosers());

    AdvStringGrid_Main = named(new ModelGrid(central), QStringLiteral("AdvStringGrid_Main"));
    AdvStringGrid_Main->setAccessibleName(QStringLiteral("가계부 목록"));
    // The model is parented to the grid, so it is destroyed with the grid.
    m_monthList = new MonthLedgerModel(AdvStringGrid_Main);
    AdvStringGrid_Main->setModel(m_monthList);
    // Only columns 0–5 are shown; the five slot columns stay in the model, where code that reads a
    // clicked row can still reach them.
    AdvStringGrid_Main->setVisibleColumns(MonthLedger::VisibleColumns);
    // The remarks take the room the other columns leave (see writeListHeaders), so the list
    // scrolls sideways only in a window too narrow for the columns, where nothing else would
    // reach them.
    AdvStringGrid_Main->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStringGrid_Main->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStringGrid_Main->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    AdvStringGrid_Main->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid_Main->setDefaultRowHeight(23);
    // The list's own colours are the light themes'; the dark theme replaces them while it is on.
    const ListColors list = ThemeListColors(0);
    AdvStringGrid_Main->setRowColors(list.rowEven, list.rowOdd);
    AdvStringGrid_Main->setSelectionColors(list.selection, list.selectionText);
    left->addWidget(AdvStringGrid_Main, 1);
    left->addWidget(buildTotals());

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(buildEntryPanel());
    // The balance box takes the column's spare height; the other boxes on the right keep their own
    // height.
    right->addWidget(buildBalanceBox(), 1);
    right->addWidget(buildBudgetBox());
    right->addWidget(buildMemoStrip());

    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(6, 4, 6, 4);
    columns->setSpacing(6);
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);
    setCentralWidget(central);
    // Runs after both grids exist, because it sets column widths and headers on each of them.
    writeListHeaders();

    StatusClock = named(new QLabel(this), QStringLiteral("StatusClock"));
    StatusCount = named(new QLabel(this), QStringLiteral("StatusCount"));
    StatusClock->setAccessibleName(QStringLiteral("시계"));
    StatusCount->setAccessibleName(QStringLiteral("총자료수"));
    // Both status panels are 200 pixels wide and sit in the status bar in the order clock, then
    // count.
    for (QLabel* panel : {StatusClock, StatusCount}) {
        panel->setFixedWidth(200);
        statusBar()->addWidget(panel);
    }

    // The saved size that FormCreate applies later replaces the initial size of 900×700, but never
    // goes below this minimum.
    setMinimumSize(800, 600);
    resize(900, 700);
}

QWidget* TfmMain::buildChoosers()
{
    auto* row = new QWidget;
    auto* box = named(new QGroupBox(row), QStringLiteral("gbMonth"));
    box->setToolTip(QStringLiteral("선택한 날짜의 가계부가 나타납니다"));
    ebYear = named(new YearSpin(box), QStringLiteral("ebYear"));
    ebYear->setFixedWidth(72);
    ebYear->setAccessibleName(QStringLiteral("년"));
    auto* yearLabel = new QLabel(QStringLiteral("년"), box);
    // The buddy gives the year label's mnemonic and accessibility link to the spin box.
    yearLabel->setBuddy(ebYear);
    cbMonth = named(new MonthCombo(box), QStringLiteral("cbMonth"));
    cbMonth->setFixedWidth(72);
    cbMonth->setAccessibleName(QStringLiteral("월"));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(6, 4, 6, 4);
    boxLayout->addWidget(ebYear);
    boxLayout->addWidget(yearLabel);
    boxLayout->addSpacing(6);
    boxLayout->addWidget(cbMonth);

    cbSort = named(new QCheckBox(QStringLiteral("날짜순"), row), QStringLiteral("cbSort"));
    cbSort->setToolTip(QStringLiteral("날짜순으로 정렬"));
    cbWeek = named(new QCheckBox(QStringLiteral("요일보기"), row), QStringLiteral("cbWeek"));
    cbWeek->setToolTip(QStringLiteral("날짜옆에 요일 보이기"));

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addSpacing(10);
    layout->addWidget(cbSort);
    layout->addSpacing(6);
    layout->addWidget(cbWeek);
    layout->addStretch(1);
    return row;
}

QWidget* TfmMain::buildTotals()
{
    auto* panel = new QWidget;
    edtIn = totalField(panel, QStringLiteral("edtIn"), QStringLiteral("현재 월의 총수입"),
                       Tone::Income);
    edtOut = totalField(panel, QStringLiteral("edtOut"), QStringLiteral("현재 월의 총지출"),
                        Tone::Expense);
    edtJan = totalField(panel, QStringLiteral("edtJan"), QStringLiteral("현재 월의 잔액"),
                        Tone::Difference);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QString, QLineEdit*> totals[] = {{QStringLiteral("월수입"), edtIn},
                                                     {QStringLiteral("월지출"), edtOut},
                                                     {QStringLiteral("월차액"), edtJan}};
    for (const auto& [text, edit] : totals) {
        auto* label = new QLabel(text, panel);
        label->setBuddy(edit);
        edit->setAccessibleName(text);
        layout->addWidget(label);
        layout->addWidget(edit, 1);
        layout->addSpacing(8);
    }
    return panel;
}

QWidget* TfmMain::buildBalanceBox()
{
    auto* box = named(new QGroupBox(QStringLiteral("계정잔액")), QStringLiteral("gbBalance"));
    // gbInput->width() is read here, so the entry panel must already be built; buildLayout adds it
    // to the right column before this box.
    box->setFixedWidth(gbInput->width());
    AdvStringGrid_J = named(new StringGrid(box), QStringLiteral("AdvStringGrid_J"));
    AdvStringGrid_J->setAccessibleName(box->title());
    AdvStringGrid_J->setColumns(2);
    AdvStringGrid_J->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid_J->setDefaultRowHeight(23);
    AdvStringGrid_J->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    AdvStringGrid_J->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(AdvStringGrid_J);
    return box;
}

QWidget* TfmMain::buildMemoStrip()
{
    auto* box = named(new QGroupBox(QStringLiteral("최근메모")), QStringLiteral("gbMemo"));
    // Same width as the entry panel, for the same reason as the balance box.
    box->setFixedWidth(gbInput->width());
    lbMemo1 = memoLine(box, QStringLiteral("lbMemo1"));
    lbMemo2 = memoLine(box, QStringLiteral("lbMemo2"));
    lbMemo3 = memoLine(box, QStringLiteral("lbMemo3"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 4, 4, 6);
    layout->setSpacing(2);
    for (QLabel* line : {lbMemo1, lbMemo2, lbMemo3}) {
        line->setAccessibleDescription(box->title());
        // The window filters these labels itself, so that eventFilter can turn clicks into
        // recentMemoClicked and hovering into the link look.
        line->installEventFilter(this);
        layout->addWidget(line);
    }
    return box;
}

void TfmMain::writeListHeaders()
{
    // The type column is as wide as its longest label ("본인 통장간 이체"), so none is cut. The
    // remarks column is given only its least width: it stretches over the room the others leave
    // (its 208 pixels and more in a wide window) and never runs past the list's edge.
    int typeWidth = 72;
    // Each label needs its text width plus 12 pixels of room, with 72 as the floor; for example, a
    // 95-pixel label gives a width of 107.
    for (const QString& label : EntryTypes::labels())
        typeWidth =
            std::max(typeWidth, AdvStringGrid_Main->fontMetrics().horizontalAdvance(label) + 12);
    // The header texts and alignments are the list model's.
    const int widths[] = {100, 124, 124, typeWidth, 90, 60};
    for (int c = 0; c < MonthLedger::VisibleColumns; ++c)
        AdvStringGrid_Main->setColumnWidth(c, widths[c]);
    AdvStringGrid_J->setHeader(0, QStringLiteral(" 계 정 명  "), 137, Qt::AlignCenter);
    AdvStringGrid_J->setHeader(1, QStringLiteral("잔  액  "), 110,
                               Qt::AlignRight | Qt::AlignVCenter);
}

void TfmMain::connectHandlers()
{
    // All four chooser signals share one reload, run under guarded with the same message.
    const auto refresh = [this] {
        guarded(this, QStringLiteral("자료를 읽지 못했습니다."), [&] { RefreshLedger(); });
    };
    connect(ebYear, &QSpinBox::valueChanged, this, refresh);          // ebYearChange
    connect(cbMonth, &QComboBox::currentIndexChanged, this, refresh); // cbMonthChange
    connect(cbSort, &QCheckBox::toggled, this, refresh);              // cbSortClick
    connect(cbWeek, &QCheckBox::toggled, this, refresh);              // cbWeekClick
    connect(SpeedButton1, &QToolButton::clicked, this, &TfmMain::SpeedButton1Click);
    // Only the user's choice runs the type change; the program's own selections do not.
    connect(cbAcc, &QComboBox::activated, this, &TfmMain::cbAccChange);
    connect(AdvStringGrid_Main, &ModelGrid::cellClicked1, this,
            &TfmMain::AdvStringGrid_MainClickCell);
    connect(btSave, &QPushButton::clicked, this, &TfmMain::btSaveClick);
    connect(btEdit, &QPushButton::clicked, this, &TfmMain::btEditClick);
    connect(btDelete, &QPushButton::clicked, this, &TfmMain::btDeleteClick);
}

void TfmMain::FormCreate()
{
    // Missing keys fall back to a 960×700 window at position (20, 20).
    const IniFile ini(AppSettings::filePath());
    const int width = ini.readInt(AppSettings::secPosition, AppSettings::keyWidth, 960);
    const int height = ini.readInt(AppSettings::secPosition, AppSettings::keyHeight, 700);
    const int left = ini.readInt(AppSettings::secPosition, AppSettings::keyLeft, 20);
    const int top = ini.readInt(AppSettings::secPosition, AppSettings::keyTop, 20);
    resize(width, height);
    move(left, top);
    // Sorting is on by default and weekdays off. These toggles happen before connectHandlers, so
    // they cause no reload.
    cbSort->setChecked(ini.readBool(AppSettings::secOptions, AppSettings::keySort, true));
    cbWeek->setChecked(ini.readBool(AppSettings::secOptions, AppSettings::keyWeek, false));
    // The stored money format is set first, so that ApplyMoneyDecimals reads it through
    // MoneyFormat().
    SetMoneyFormat(ini.readInt(AppSettings::secOptions, AppSettings::keyMoney, 0));
    ApplyMoneyDecimals();
}

void TfmMain::ApplyMoneyDecimals()
{
    // Only format 1 gives two decimals; every other value gives whole amounts.
    const int decimals = MoneyFormat() == 1 ? 2 : 0;
    for (MoneyEdit* field : {ebMoney, ebMoney_T, ebMoney_M, ebMoney_C}) {
        // Each of the four entry money fields gets the same limits: 12 characters and no sign.
        field->setMaxChars(12);
        field->setSignAllowed(false);
        field->setDecimals(decimals);
    }
}

void TfmMain::FormShow()
{
    const QDate today = Today();
    DateTimePicker_Main->setDate(today);
    {
        // One reload below, not one per chooser.
        const QSignalBlocker year(ebYear);
        const QSignalBlocker month(cbMonth);
        // With both choosers blocked, setting them sends no change signal; LoadMainView below then
        // reloads once for the new month.
        ebYear->setValue(today.year());
        cbMonth->setMonth(today.month());
    }
    guarded(this, QStringLiteral("자료를 읽지 못했습니다."), [&] { LoadMainView(); });
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent also runs on later showings, such as a restore from minimized, so m_shownOnce
    // limits FormShow to the first one.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

namespace {

// A click, or the keys that open a drop-down, on a read-only category field.
bool opensPicker(const QEvent* event)
{
    // A category field opens the picker on a left-button release, not on the press.
    if (event->type() == QEvent::MouseButtonRelease)
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Alt+Down must be pressed with exactly the Alt modifier; any other key, or Down with a
    // different modifier, leaves the field alone.
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
           key->key() == Qt::Key_Enter ||
           (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier);
}

} // namespace

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Both category fields open the same picker.
    if ((watched == ebGroup || watched == ebItem) && opensPicker(event)) {
        ebGroupClick(); // ebItemClick does the same
        // Key presses are consumed so the read-only field does not also act on them; the mouse
        // release is passed on.
        return event->type() == QEvent::KeyPress;
    }
    QLabel* const lines[] = {lbMemo1, lbMemo2, lbMemo3};
    // Each memo line is matched against the watched object; a left release emits that line's index
    // 0–2.
    for (int i = 0; i < 3; ++i) {
        if (watched != lines[i])
            continue;
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit recentMemoClicked(i);
        // lbMemo1MouseMove ... / lbMemo1MouseLeave ...: the line under the pointer reads as a link.
        else if (event->type() == QEvent::Enter)
            lines[i]->setStyleSheet(
                QStringLiteral("color: palette(link); text-decoration: underline;"));
        else if (event->type() == QEvent::Leave)
            lines[i]->setStyleSheet(QString());
    }
    // Events that the picker check did not handle, memo line events included, still go on to
    // QMainWindow::eventFilter.
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::ebGroupClick()
{
    // If a direct child named fmItemSel already exists, no second picker is opened.
    if (findChild<QWidget*>(QStringLiteral("fmItemSel"), Qt::FindDirectChildrenOnly))
        return;
    guarded(this, [&] {
        // The picker gets the data module and this window, and its picked signal fills the
        // category fields through categoryPicked.
        auto* picker = new TfmItemSel(m_dm, *this);
        connect(picker, &TfmItemSel::picked, this, &TfmMain::categoryPicked);
        picker->show();
    });
}

void TfmMain::categoryPicked(const QString& major, const QString& minor, const QString& kind)
{
    ebGroup->setText(major);
    ebItem->setText(minor);
    // Both kinds take the picked value; only PickedKind is given out through pickedKind().
    PickedKind = kind;
    m_categoryKind = kind;
}

bool TfmMain::sortsAscending() const
{
    return cbSort->isChecked();
}

bool TfmMain::showsWeekdays() const
{
    return cbWeek->isChecked();
}

void TfmMain::closeForGood()
{
    // The flag must be set before close(), because closeEvent checks it to accept instead of
    // sending closeRequested.
    m_closingForGood = true;
    close();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (m_closingForGood) {
        event->accept();
        return;
    }
    // The window stays open; whatever handles closeRequested decides whether closeForGood runs.
    event->ignore();
    emit closeRequested();
}
