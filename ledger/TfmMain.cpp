#include "ledger/TfmMain.h"

#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "ledger/EntryTypes.h"
#include "ledger/MonthLedger.h"
#include "masterdata/TfmItemSel.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/StringGrid.h"
#include "ui/YearSpin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Geometry of the entry panel's rows: one row every 25 pixels, labels left, fields right.
constexpr int RowHeight = 22;
constexpr int LabelLeft = 8;
constexpr int LabelWidth = 50;
constexpr int FieldLeft = 60;
constexpr int EntryPanelWidth = 280;
constexpr int FieldWidth = EntryPanelWidth - FieldLeft - 8;
constexpr int SidePanelLeft = 3;

template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A row label at (left, top) announcing its field.
QLabel* rowLabel(QWidget* parent, const QString& text, int left, int top, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, LabelWidth, RowHeight);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

QComboBox* dropDownList(QWidget* parent, const QString& name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(false);
    return box;
}

MoneyEdit* moneyField(QWidget* parent, const QString& name)
{
    auto* edit = named(new MoneyEdit(parent), name);
    edit->setMaxChars(12);
    edit->setSignAllowed(false);
    return edit;
}

QLineEdit* totalField(QWidget* parent, const QString& name, const QString& hint,
                      const QString& color)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setToolTip(hint);
    edit->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color));
    edit->setText(QStringLiteral("0"));
    return edit;
}

QLabel* memoLine(QWidget* parent, const QString& name)
{
    auto* label = named(new QLabel(parent), name);
    // Fixed size: a longer line is cut at the right edge instead of widening the column.
    label->setFixedSize(238, 18);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TfmMain::TfmMain(TdmData& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(AppTitle);
    setAccessibleName(AppTitle);
    buildLayout();
    FormCreate();
    connectHandlers();
}

TfmMain::~TfmMain() = default;

void TfmMain::buildLayout()
{
    auto* central = new QWidget(this);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(buildChoosers());

    AdvStringGrid_Main = named(new StringGrid(central), QStringLiteral("AdvStringGrid_Main"));
    AdvStringGrid_Main->setAccessibleName(QStringLiteral("가계부 목록"));
    AdvStringGrid_Main->setColumns(MonthLedger::VisibleColumns, MonthLedger::HiddenSlots);
    AdvStringGrid_Main->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid_Main->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStringGrid_Main->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    AdvStringGrid_Main->setDefaultRowHeight(23);
    AdvStringGrid_Main->setRowColors(Qt::white, QColor(245, 245, 245));
    AdvStringGrid_Main->setSelectionColors(QColor(150, 178, 224), Qt::white);
    const Qt::Alignment listAlignments[] = {Qt::AlignCenter, Qt::AlignLeft,  Qt::AlignLeft,
                                            Qt::AlignCenter, Qt::AlignRight, Qt::AlignLeft};
    for (int c = 0; c < MonthLedger::VisibleColumns; ++c)
        AdvStringGrid_Main->setColumnAlignment(c, listAlignments[c] | Qt::AlignVCenter);
    left->addWidget(AdvStringGrid_Main, 1);
    left->addWidget(buildTotals());

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(buildEntryPanel());
    right->addWidget(buildBalanceBox(), 1);
    right->addWidget(buildMemoStrip());

    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(6, 4, 6, 4);
    columns->setSpacing(6);
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);
    setCentralWidget(central);
    writeListHeaders();

    StatusClock = named(new QLabel(this), QStringLiteral("StatusClock"));
    StatusCount = named(new QLabel(this), QStringLiteral("StatusCount"));
    StatusClock->setAccessibleName(QStringLiteral("시계"));
    StatusCount->setAccessibleName(QStringLiteral("총자료수"));
    for (QLabel* panel : {StatusClock, StatusCount}) {
        panel->setFixedWidth(200);
        statusBar()->addWidget(panel);
    }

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
                       QStringLiteral("rgb(0, 0, 255)"));
    edtOut = totalField(panel, QStringLiteral("edtOut"), QStringLiteral("현재 월의 총지출"),
                        QStringLiteral("rgb(255, 0, 0)"));
    edtJan = totalField(panel, QStringLiteral("edtJan"), QStringLiteral("현재 월의 잔액"),
                        QStringLiteral("rgb(0, 128, 0)"));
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

QWidget* TfmMain::buildEntryPanel()
{
    gbInput = named(new QGroupBox, QStringLiteral("gbInput"));
    gbInput->setFixedSize(EntryPanelWidth, EntryButtonsTop + 34);
    QWidget* p = gbInput;
    const int top[] = {12, 37, PanelOverCategories, 87, PanelBelowCategories, 137};

    DateTimePicker_Main = named(new DatePicker(p), QStringLiteral("DateTimePicker_Main"));
    DateTimePicker_Main->setGeometry(FieldLeft, top[0], FieldWidth - 28, RowHeight);
    rowLabel(p, QStringLiteral("날  짜"), LabelLeft, top[0], DateTimePicker_Main);
    SpeedButton1 = named(new QToolButton(p), QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(FieldLeft + FieldWidth - 24, top[0], 24, RowHeight);
    SpeedButton1->setText(QStringLiteral("오늘"));
    SpeedButton1->setToolTip(QStringLiteral("오늘날짜로 이동"));
    SpeedButton1->setAccessibleName(QStringLiteral("오늘날짜로 이동"));

    cbAcc = dropDownList(p, QStringLiteral("cbAcc"));
    cbAcc->setMaxVisibleItems(12);
    cbAcc->setGeometry(FieldLeft, top[1], FieldWidth, RowHeight);
    rowLabel(p, QStringLiteral("유  형"), LabelLeft, top[1], cbAcc);

    ebGroup = named(new LimitedLineEdit(40, p), QStringLiteral("ebGroup"));
    ebGroup->setReadOnly(true);
    ebGroup->setGeometry(FieldLeft, top[2], FieldWidth, RowHeight);
    ebGroup->setCursor(Qt::PointingHandCursor);
    rowLabel(p, QStringLiteral("대분류"), LabelLeft, top[2], ebGroup);
    ebItem = named(new LimitedLineEdit(40, p), QStringLiteral("ebItem"));
    ebItem->setReadOnly(true);
    ebItem->setGeometry(FieldLeft, top[3], FieldWidth, RowHeight);
    ebItem->setCursor(Qt::PointingHandCursor);
    rowLabel(p, QStringLiteral("소분류"), LabelLeft, top[3], ebItem);
    ebGroup->installEventFilter(this);
    ebItem->installEventFilter(this);

    ebMoney = moneyField(p, QStringLiteral("ebMoney"));
    ebMoney->setGeometry(FieldLeft, top[4], FieldWidth, RowHeight);
    lbWon_H = named(rowLabel(p, QStringLiteral("금  액"), LabelLeft, top[4], ebMoney),
                    QStringLiteral("lbWon_H"));
    ebContent = named(new LimitedLineEdit(40, p), QStringLiteral("ebContent"));
    ebContent->setGeometry(FieldLeft, top[5], FieldWidth, RowHeight);
    rowLabel(p, QStringLiteral("내  용"), LabelLeft, top[5], ebContent);

    const int buttonWidth = (EntryPanelWidth - 2 * LabelLeft - 2 * 6) / 3;
    const std::tuple<QPushButton**, QString, QString, QString> buttons[] = {
        {&btSave, QStringLiteral("btSave"), QStringLiteral("저장"),
         QStringLiteral("입력한 내용을 저장 (F2)")},
        {&btEdit, QStringLiteral("btEdit"), QStringLiteral("수정"),
         QStringLiteral("수정된 내용으로 저장 (F3)")},
        {&btDelete, QStringLiteral("btDelete"), QStringLiteral("삭제"),
         QStringLiteral("선택한 내용을 삭제 (F4)")}};
    int x = LabelLeft;
    for (const auto& [member, name, caption, hint] : buttons) {
        *member = named(new QPushButton(caption, p), name);
        (*member)->setGeometry(x, EntryButtonsTop, buttonWidth, 26);
        (*member)->setToolTip(hint);
        (*member)->setAutoDefault(false);
        x += buttonWidth + 6;
    }

    // The side panels: created after the rows so they lie above them when shown.
    const int panelField = FieldLeft - SidePanelLeft;
    const int panelLabel = LabelLeft - SidePanelLeft;
    auto sidePanel = [&](const QString& name) {
        auto* panel = named(new QWidget(p), name);
        panel->setAutoFillBackground(true);
        panel->hide();
        return panel;
    };

    pnTong = sidePanel(QStringLiteral("pnTong"));
    cbTong = dropDownList(pnTong, QStringLiteral("cbTong"));
    cbTong->setGeometry(panelField, 0, FieldWidth, RowHeight);
    rowLabel(pnTong, QStringLiteral("통  장"), panelLabel, 0, cbTong);
    ebMoney_T = moneyField(pnTong, QStringLiteral("ebMoney_T"));
    ebMoney_T->setGeometry(panelField, 25, FieldWidth, RowHeight);
    lbWon_T = named(rowLabel(pnTong, QStringLiteral("금  액"), panelLabel, 25, ebMoney_T),
                    QStringLiteral("lbWon_T"));
    edtContent_T = named(new LimitedLineEdit(40, pnTong), QStringLiteral("edtContent_T"));
    edtContent_T->setGeometry(panelField, 50, FieldWidth, RowHeight);
    rowLabel(pnTong, QStringLiteral("내  용"), panelLabel, 50, edtContent_T);

    pnCard = sidePanel(QStringLiteral("pnCard"));
    cbCard = dropDownList(pnCard, QStringLiteral("cbCard"));
    cbCard->setGeometry(panelField, 0, FieldWidth - 84, RowHeight);
    lbCard = named(rowLabel(pnCard, QStringLiteral("카  드"), panelLabel, 0, cbCard),
                   QStringLiteral("lbCard"));
    cbHalbu = dropDownList(pnCard, QStringLiteral("cbHalbu"));
    cbHalbu->setGeometry(panelField + FieldWidth - 80, 0, 80, RowHeight);
    cbHalbu->setAccessibleName(QStringLiteral("할부"));
    cbHalbu->setMaxVisibleItems(12);
    cbHalbu->addItems(EntryTypes::instalmentItems());
    cbHalbu->setCurrentIndex(0);
    ebMoney_C = moneyField(pnCard, QStringLiteral("ebMoney_C"));
    ebMoney_C->setGeometry(panelField, 25, FieldWidth, RowHeight);
    rowLabel(pnCard, QStringLiteral("금  액"), panelLabel, 25, ebMoney_C);
    edtContent_C = named(new LimitedLineEdit(40, pnCard), QStringLiteral("edtContent_C"));
    edtContent_C->setGeometry(panelField, 50, FieldWidth, RowHeight);
    rowLabel(pnCard, QStringLiteral("내  용"), panelLabel, 50, edtContent_C);

    pnMove = sidePanel(QStringLiteral("pnMove"));
    cbFrom = dropDownList(pnMove, QStringLiteral("cbFrom"));
    cbFrom->setGeometry(panelField, 0, FieldWidth, RowHeight);
    rowLabel(pnMove, QStringLiteral("출  금"), panelLabel, 0, cbFrom);
    cbTo = dropDownList(pnMove, QStringLiteral("cbTo"));
    cbTo->setGeometry(panelField, 25, FieldWidth, RowHeight);
    rowLabel(pnMove, QStringLiteral("입  금"), panelLabel, 25, cbTo);
    ebMoney_M = moneyField(pnMove, QStringLiteral("ebMoney_M"));
    ebMoney_M->setGeometry(panelField, 50, FieldWidth, RowHeight);
    rowLabel(pnMove, QStringLiteral("금  액"), panelLabel, 50, ebMoney_M);
    ebContent_M = named(new LimitedLineEdit(40, pnMove), QStringLiteral("ebContent_M"));
    ebContent_M->setGeometry(panelField, 75, FieldWidth, RowHeight);
    rowLabel(pnMove, QStringLiteral("내  용"), panelLabel, 75, ebContent_M);

    return gbInput;
}

QWidget* TfmMain::buildBalanceBox()
{
    auto* box = named(new QGroupBox(QStringLiteral("계정잔액")), QStringLiteral("gbBalance"));
    box->setFixedWidth(EntryPanelWidth);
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
    box->setFixedWidth(EntryPanelWidth);
    lbMemo1 = memoLine(box, QStringLiteral("lbMemo1"));
    lbMemo2 = memoLine(box, QStringLiteral("lbMemo2"));
    lbMemo3 = memoLine(box, QStringLiteral("lbMemo3"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 4, 4, 6);
    layout->setSpacing(2);
    for (QLabel* line : {lbMemo1, lbMemo2, lbMemo3}) {
        line->setAccessibleDescription(box->title());
        line->installEventFilter(this);
        layout->addWidget(line);
    }
    return box;
}

void TfmMain::writeListHeaders()
{
    const std::pair<QString, int> headers[] = {
        {QStringLiteral("날 짜"), 100},    {QStringLiteral("대 분 류"), 124},
        {QStringLiteral("소 분 류"), 124}, {QStringLiteral("유   형"), 72},
        {QStringLiteral("금   액"), 90},   {QStringLiteral("내  용"), 208}};
    int c = 0;
    for (const auto& [text, width] : headers)
        AdvStringGrid_Main->setHeader(c++, text, width, Qt::AlignCenter);
    AdvStringGrid_J->setHeader(0, QStringLiteral(" 계 정 명  "), 137, Qt::AlignCenter);
    AdvStringGrid_J->setHeader(1, QStringLiteral("잔  액  "), 110,
                               Qt::AlignRight | Qt::AlignVCenter);
}

void TfmMain::showSidePanel(QWidget* panel, int top)
{
    panel->setGeometry(SidePanelLeft, top, gbInput->width() - 2 * SidePanelLeft,
                       EntryButtonsTop - 4 - top);
    panel->show();
    panel->raise();
}

void TfmMain::hideSidePanels()
{
    pnTong->hide();
    pnMove->hide();
    pnCard->hide();
}

void TfmMain::connectHandlers()
{
    const auto refresh = [this] { guarded(this, [&] { RefreshLedger(); }); };
    connect(ebYear, &QSpinBox::valueChanged, this, refresh);          // ebYearChange
    connect(cbMonth, &QComboBox::currentIndexChanged, this, refresh); // cbMonthChange
    connect(cbSort, &QCheckBox::toggled, this, refresh);              // cbSortClick
    connect(cbWeek, &QCheckBox::toggled, this, refresh);              // cbWeekClick
    connect(SpeedButton1, &QToolButton::clicked, this, &TfmMain::SpeedButton1Click);
    // Only the user's choice runs the type change; the program's own selections do not.
    connect(cbAcc, &QComboBox::activated, this, &TfmMain::cbAccChange);
    connect(AdvStringGrid_Main, &StringGrid::cellClicked1, this,
            &TfmMain::AdvStringGrid_MainClickCell);
    connect(btSave, &QPushButton::clicked, this, &TfmMain::btSaveClick);
    connect(btEdit, &QPushButton::clicked, this, &TfmMain::btEditClick);
    connect(btDelete, &QPushButton::clicked, this, &TfmMain::btDeleteClick);
}

void TfmMain::FormCreate()
{
    const IniFile ini(AppSettings::filePath());
    const int width = ini.readInt(AppSettings::secPosition, AppSettings::keyWidth, 960);
    const int height = ini.readInt(AppSettings::secPosition, AppSettings::keyHeight, 700);
    const int left = ini.readInt(AppSettings::secPosition, AppSettings::keyLeft, 20);
    const int top = ini.readInt(AppSettings::secPosition, AppSettings::keyTop, 20);
    resize(width, height);
    move(left, top);
    cbSort->setChecked(ini.readBool(AppSettings::secOptions, AppSettings::keySort, true));
    cbWeek->setChecked(ini.readBool(AppSettings::secOptions, AppSettings::keyWeek, false));
    SetMoneyFormat(ini.readInt(AppSettings::secOptions, AppSettings::keyMoney, 0));
    ApplyMoneyDecimals();
}

void TfmMain::ApplyMoneyDecimals()
{
    const int decimals = MoneyFormat() == 1 ? 2 : 0;
    for (MoneyEdit* field : {ebMoney, ebMoney_T, ebMoney_M, ebMoney_C}) {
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
        ebYear->setValue(today.year());
        cbMonth->setMonth(today.month());
    }
    guarded(this, [&] { LoadMainView(); });
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ebGroup || watched == ebItem) {
            ebGroupClick(); // ebItemClick does the same
        } else {
            const QLabel* lines[] = {lbMemo1, lbMemo2, lbMemo3};
            for (int i = 0; i < 3; ++i) {
                if (watched == lines[i])
                    emit recentMemoClicked(i);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::ebGroupClick()
{
    if (findChild<QWidget*>(QStringLiteral("fmItemSel"), Qt::FindDirectChildrenOnly))
        return;
    guarded(this, [&] { (new TfmItemSel(*this))->show(); });
}

void TfmMain::closeForGood()
{
    m_closingForGood = true;
    close();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (m_closingForGood) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}
