/*
 * Builds the summary window with four tabs. Three tabs show tables read from Summaries: a month by
 * date, a month by category, and a year by category and month. The fourth tab is a BudgetSheet.
 * Each table is a TextTableModel member displayed by a ResultView, and each summary clears its
 * model and then refills it inside guarded. Showing a tab resets its period to today while
 * m_settingPeriod is raised, so the period signals do nothing, and then computes once. Clicking a
 * date row fills the one-day table, and the two category tables can be saved as spreadsheets or
 * printed.
 */
#include "analysis/TfmJip.h"

#include "analysis/gui/BudgetSheet.h"
#include "analysis/gui/ReportPrinting.h"
#include "analysis/gui/ResultView.h"
#include "analysis/gui/SpreadsheetSaving.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/FrameIcons.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/Themes.h"
#include "ui/WindowParts.h"
#include "ui/YearSpin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

using Column = TextTableModel::Column;
constexpr Qt::Alignment centre = Qt::AlignCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

// Shown in place of the save dialog when the table to save has no rows.
const QString kNoResult = QStringLiteral("집계결과가 없습니다");

// Gives 15 columns: two category columns, twelve month columns labelled 1월 to 12월, and a total.
// yearWidths must give the same count: 2 + 12 + 1 = 15.
std::vector<Column> yearColumns()
{
    std::vector<Column> columns{{QStringLiteral("대분류"), centre},
                                {QStringLiteral("소분류"), centre}};
    for (int m = 1; m <= 12; ++m)
        columns.push_back({QStringLiteral("%1월").arg(m), right});
    columns.push_back({QStringLiteral("합계"), right});
    return columns;
}

std::vector<int> yearWidths()
{
    // The widths are 80 and 90 for the categories, twelve of 70 for the months, and 90 for the
    // total.
    std::vector<int> widths{80, 90};
    widths.insert(widths.end(), 12, 70);
    widths.push_back(90);
    return widths;
}

// The year and month choosers of a tab, with the label "년" between them.
QHBoxLayout* periodRow(YearSpin* year, MonthCombo* month, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(year);
    row->addWidget(labelFor(QStringLiteral("년"), year, parent));
    if (month) {
        row->addSpacing(6);
        row->addWidget(month);
    }
    return row;
}

// A year the field does not hold (unfinished, or outside its range) gives an empty summary.
QString periodYear(const YearSpin& year)
{
    // Only the year is checked here; the month's text goes straight from the combo to Summaries.
    return year.holdsYear() ? year.text() : QString();
}

} // namespace

// The models are members built in the initializer list, so makeList can bind each view to its
// model while the tabs are being built.
TfmJip::TfmJip(TdmData& dm, QWidget& owner)
    : QDialog(&owner), m_owner(owner), m_summaries(dm),
      m_daily({{QStringLiteral("날 짜"), centre},
               {QStringLiteral("수입액"), right},
               {QStringLiteral("지출액"), right}}),
      m_day({{QStringLiteral("대 분 류"), centre},
             {QStringLiteral("소 분 류"), centre},
             {QStringLiteral("유  형"), centre},
             {QStringLiteral("금 액"), right}}),
      m_monthItem({{QStringLiteral("대 분 류"), centre},
                   {QStringLiteral("소 분 류"), centre},
                   {QStringLiteral("유   형"), centre},
                   {QStringLiteral("합  계"), right}}),
      m_year(yearColumns())
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmJip"), QStringLiteral("집 계"));

    PageControl_GipGae = new QTabWidget(this);
    PageControl_GipGae->setObjectName(QStringLiteral("PageControl_GipGae"));
    TabSheet_K = buildDailyTab();
    TabSheet_MIK = buildMonthItemTab();
    TabSheet_Y = buildYearTab();
    PageControl_GipGae->addTab(TabSheet_K, QStringLiteral("월 집계 (날짜별)"));
    PageControl_GipGae->addTab(TabSheet_MIK, QStringLiteral("월 집계 (항목별)"));
    PageControl_GipGae->addTab(TabSheet_Y, QStringLiteral("년 집계"));
    // BudgetSheet receives dm and this dialog. It is added as index 3, which
    // PageControl_GipGaeChange maps to TabSheet_BShow.
    TabSheet_B = new BudgetSheet(dm, *this, PageControl_GipGae);
    PageControl_GipGae->addTab(TabSheet_B, QStringLiteral("예산"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(buildHeader());
    outer->addWidget(PageControl_GipGae, 1);
    setFixedSize(760, 610);
    // FormCreate sets the decimals on ebIn and ebOut, so it must run after buildDailyTab has
    // created them.
    FormCreate();

    connect(PageControl_GipGae, &QTabWidget::currentChanged, this,
            &TfmJip::PageControl_GipGaeChange);
    // Each summary reruns when its year field's shown text changes or its month index changes.
    // While setPeriod is running, these calls return at once.
    connect(ebYear_K, &YearSpin::shownTextChanged, this, &TfmJip::ShowDailySummary);
    connect(cbMonth_K, &QComboBox::currentIndexChanged, this, &TfmJip::ShowDailySummary);
    connect(AdvStringGrid_ML, &ResultView::cellClicked, this, &TfmJip::AdvStringGrid_MLClickCell);
    connect(ebYear_Mik, &YearSpin::shownTextChanged, this, &TfmJip::ShowMonthItemSummary);
    connect(cbMonth_Mik, &QComboBox::currentIndexChanged, this, &TfmJip::ShowMonthItemSummary);
    connect(ebYear_YK, &YearSpin::shownTextChanged, this, &TfmJip::ShowYearSummary);
    connect(AdvStringGrid_YK, &ResultView::cellClicked, this, &TfmJip::AdvStringGrid_YKClickCell);
    connect(BitBtn4, &QPushButton::clicked, this, &TfmJip::BitBtn4Click);
    connect(btExcel, &QPushButton::clicked, this, &TfmJip::btExcelClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TfmJip::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TfmJip::BitBtn7Click);
    connect(btClose, &QPushButton::clicked, this, &TfmJip::btCloseClick);
}

QWidget* TfmJip::buildHeader()
{
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::StyledPanel);
    Image1 = new QLabel(Shape1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(FrameIcon(QStringLiteral("jip")).pixmap(32, 32));
    lbTitle = new QLabel(QStringLiteral("월/년도 수입/지출 집계를 출력합니다"), Shape1);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, Shape1);
    auto* row = new QHBoxLayout(Shape1);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Image1);
    row->addSpacing(6);
    row->addWidget(lbTitle, 1);
    row->addWidget(btClose);
    return Shape1;
}

YearSpin* TfmJip::makeYear(const QString& name, QWidget* parent)
{
    // Years here run from 2000 to 2100, unlike the chart window's 1990, and can be typed in.
    auto* year = new YearSpin(parent, 2000, 2100);
    year->setObjectName(name);
    year->allowTyping();
    year->setAccessibleName(QStringLiteral("년"));
    return year;
}

MonthCombo* TfmJip::makeMonth(const QString& name, QWidget* parent)
{
    auto* month = new MonthCombo(parent);
    month->setObjectName(name);
    month->setAccessibleName(QStringLiteral("월"));
    return month;
}

ResultView* TfmJip::makeList(const QString& name, TextTableModel& model,
                             const std::vector<int>& widths, QWidget* parent)
{
    auto* list = new ResultView(parent);
    list->setObjectName(name);
    list->setModel(&model);
    list->setColumnWidths(widths);
    return list;
}

QWidget* TfmJip::buildDailyTab()
{
    auto* tab = new QWidget(PageControl_GipGae);
    tab->setObjectName(QStringLiteral("TabSheet_K"));
    ebYear_K = makeYear(QStringLiteral("ebYear_K"), tab);
    cbMonth_K = makeMonth(QStringLiteral("cbMonth_K"), tab);
    AdvStringGrid_ML = makeList(QStringLiteral("AdvStringGrid_ML"), m_daily, {78, 76, 77}, tab);
    AdvStringGrid_ML->setAccessibleName(QStringLiteral("날짜별 수입 지출"));
    // The vertical bar is always on and the horizontal bar is off. That keeps the fixed width
    // below correct: 78+76+77 = 231 for the columns, plus two frame widths, plus the scroll bar's
    // width.
    AdvStringGrid_ML->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AdvStringGrid_ML->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid_ML->setFixedWidth(78 + 76 + 77 + 2 * AdvStringGrid_ML->frameWidth() +
                                    AdvStringGrid_ML->verticalScrollBar()->sizeHint().width());
    AdvStringGrid_MC =
        makeList(QStringLiteral("AdvStringGrid_MC"), m_day, {126, 130, 68, 120}, tab);
    AdvStringGrid_MC->setAccessibleName(QStringLiteral("하루의 수입 지출"));
    AdvStringGrid_MC->horizontalHeader()->setStretchLastSection(true);

    ebIn = new MoneyEdit(tab);
    ebIn->setObjectName(QStringLiteral("ebIn"));
    ebOut = new MoneyEdit(tab);
    ebOut->setObjectName(QStringLiteral("ebOut"));
    auto* totals = new QVBoxLayout;
    totals->setSpacing(4);
    // Both totals are read-only, may show a sign so that a negative sum can appear, hold up to 24
    // characters, and are bold. The income total takes Tone::Income and the expense total takes
    // Tone::Expense.
    for (auto [edit, caption, tone] :
         {std::tuple{ebIn, QStringLiteral("월수입 합계"), Tone::Income},
          std::tuple{ebOut, QStringLiteral("월지출 합계"), Tone::Expense}}) {
        edit->setReadOnly(true);
        edit->setSignAllowed(true);
        edit->setMaxChars(24);
        SetTone(*edit, tone, QStringLiteral("font-weight: bold;"));
        auto* line = new QHBoxLayout;
        line->addWidget(labelFor(caption, edit, tab));
        line->addWidget(edit, 1);
        totals->addLayout(line);
    }

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(periodRow(ebYear_K, cbMonth_K, tab));
    left->addWidget(AdvStringGrid_ML, 1);
    left->addLayout(totals);
    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addLayout(left);
    layout->addWidget(AdvStringGrid_MC, 1);
    return tab;
}

QWidget* TfmJip::buildMonthItemTab()
{
    auto* tab = new QWidget(PageControl_GipGae);
    tab->setObjectName(QStringLiteral("TabSheet_MIK"));
    ebYear_Mik = makeYear(QStringLiteral("ebYear_Mik"), tab);
    cbMonth_Mik = makeMonth(QStringLiteral("cbMonth_Mik"), tab);
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("엑셀파일 저장"), {}, tab);
    BitBtn6 = makeButton(QStringLiteral("BitBtn6"), QStringLiteral("프린터 출력"), {}, tab);
    AdvStringGrid_MIK =
        makeList(QStringLiteral("AdvStringGrid_MIK"), m_monthItem, {160, 160, 90, 140}, tab);
    AdvStringGrid_MIK->setAccessibleName(QStringLiteral("항목별 월 집계"));
    AdvStringGrid_MIK->horizontalHeader()->setStretchLastSection(true);

    auto* top = periodRow(ebYear_Mik, cbMonth_Mik, tab);
    top->addStretch(1);
    top->addWidget(BitBtn4);
    top->addWidget(BitBtn6);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(AdvStringGrid_MIK, 1);
    return tab;
}

QWidget* TfmJip::buildYearTab()
{
    auto* tab = new QWidget(PageControl_GipGae);
    tab->setObjectName(QStringLiteral("TabSheet_Y"));
    ebYear_YK = makeYear(QStringLiteral("ebYear_YK"), tab);
    btExcel = makeButton(QStringLiteral("btExcel"), QStringLiteral("엑셀파일 저장"), {}, tab);
    BitBtn7 = makeButton(QStringLiteral("BitBtn7"), QStringLiteral("프린터 출력"), {}, tab);
    AdvStringGrid_YK = makeList(QStringLiteral("AdvStringGrid_YK"), m_year, yearWidths(), tab);
    AdvStringGrid_YK->setAccessibleName(QStringLiteral("항목별 년 집계"));
    AdvStringGrid_YK->pickCellsWithoutHighlight();

    auto* top = periodRow(ebYear_YK, nullptr, tab);
    top->addStretch(1);
    top->addWidget(btExcel);
    top->addWidget(BitBtn7);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(AdvStringGrid_YK, 1);
    return tab;
}

// These read the raw field text, not periodYear. They serve only as spreadsheet titles and print
// headings.
QString TfmJip::monthItemYearText() const
{
    return ebYear_Mik->text();
}

QString TfmJip::monthItemMonthText() const
{
    return cbMonth_Mik->currentText();
}

QString TfmJip::yearText() const
{
    return ebYear_YK->text();
}

// Only the first show centres the window and loads tab 0.
void TfmJip::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    // The first addTab already made index 0 current before the currentChanged connect. So this
    // call emits nothing, and TabSheet_KShow must be called directly.
    PageControl_GipGae->setCurrentIndex(0);
    TabSheet_KShow();
}

void TfmJip::FormCreate()
{
    // A MoneyFormat other than 0 shows two decimals; 0 shows whole amounts.
    const int decimals = MoneyFormat() != 0 ? 2 : 0;
    ebIn->setDecimals(decimals);
    ebOut->setDecimals(decimals);
    ebIn->setValue(0);
    ebOut->setValue(0);
}

// Indices 0 to 3 follow the order in which the tabs were added; any other index does nothing.
void TfmJip::PageControl_GipGaeChange(int index)
{
    if (index == 0)
        TabSheet_KShow();
    else if (index == 1)
        TabSheet_MIKShow();
    else if (index == 2)
        TabSheet_YShow();
    else if (index == 3)
        TabSheet_BShow();
}

// A tab starts at today's year and month and is computed once.
void TfmJip::setPeriod(YearSpin* year, MonthCombo* month)
{
    // Setting the year and month emits signals connected to the Show methods. The flag makes those
    // calls return, so the caller's single Show call computes once instead of up to three times.
    m_settingPeriod = true;
    const QDate today = Today();
    year->setValue(today.year());
    if (month)
        month->setMonth(today.month());
    m_settingPeriod = false;
}

void TfmJip::TabSheet_KShow()
{
    setPeriod(ebYear_K, cbMonth_K);
    ShowDailySummary();
}

void TfmJip::TabSheet_MIKShow()
{
    setPeriod(ebYear_Mik, cbMonth_Mik);
    ShowMonthItemSummary();
}

void TfmJip::TabSheet_YShow()
{
    setPeriod(ebYear_YK, nullptr);
    ShowYearSummary();
}

void TfmJip::TabSheet_BShow()
{
    TabSheet_B->startAtToday();
}

void TfmJip::ShowDailySummary()
{
    if (m_settingPeriod)
        return;
    // The tables and totals are cleared before the query, so nothing from the previous period
    // stays if the query does not complete.
    m_day.clear();
    m_daily.clear();
    ebIn->setValue(0);
    ebOut->setValue(0);
    guarded(this, [&] {
        Summaries::Daily daily = m_summaries.daily(periodYear(*ebYear_K), cbMonth_K->currentText());
        m_daily.setRows(std::move(daily.rows));
        ebIn->setValue(daily.income);
        ebOut->setValue(daily.expense);
    });
}

// A row without a date is ignored. Whether column 1 and column 2 hold text becomes the income and
// expense flags for day(). For example, a row with an income amount and an empty expense cell
// gives day(date, true, false).
void TfmJip::AdvStringGrid_MLClickCell(int row, int)
{
    const QString date = m_daily.text(row, 0);
    if (date.isEmpty())
        return;
    m_day.clear();
    guarded(this, [&] {
        m_day.setRows(m_summaries.day(date, !m_daily.text(row, 1).isEmpty(),
                                      !m_daily.text(row, 2).isEmpty()));
    });
}

void TfmJip::ShowMonthItemSummary()
{
    if (m_settingPeriod)
        return;
    m_monthItem.clear();
    guarded(this, [&] {
        m_monthItem.setRows(
            m_summaries.monthByItem(periodYear(*ebYear_Mik), cbMonth_Mik->currentText()));
    });
}

void TfmJip::ShowYearSummary()
{
    if (m_settingPeriod)
        return;
    m_year.clear();
    AdvStringGrid_YK->setToolTip({});
    // The tooltip is cleared on every recompute, so it never names a row from an earlier year.
    guarded(this, [&] { m_year.setRows(m_summaries.yearByItem(periodYear(*ebYear_YK))); });
}

void TfmJip::AdvStringGrid_YKClickCell(int row, int col)
{
    // The tooltip is shown only when the row has both category names and the clicked cell has
    // text. For example, group A and item B give "A-B". Any other click clears the tooltip.
    const QString group = m_year.text(row, 0);
    const QString item = m_year.text(row, 1);
    const bool shown = !group.isEmpty() && !item.isEmpty() && !m_year.text(row, col).isEmpty();
    AdvStringGrid_YK->setToolTip(shown ? group + u'-' + item : QString());
}

void TfmJip::BitBtn4Click()
{
    // An empty table shows the no-result notice and opens no file dialog. Otherwise the title is
    // the year text, then 년, then the month text.
    if (m_monthItem.rows() == 0) {
        Dialogs::plain(this, kNoResult);
        return;
    }
    guarded(this, [&] {
        SaveAsSpreadsheet(this, m_monthItem,
                          monthItemYearText() + QStringLiteral("년 ") + monthItemMonthText());
    });
}

void TfmJip::btExcelClick()
{
    // Same check as the month-by-category save. The year table's title is just the year text
    // followed by 년.
    if (m_year.rows() == 0) {
        Dialogs::plain(this, kNoResult);
        return;
    }
    guarded(this, [&] { SaveAsSpreadsheet(this, m_year, yearText() + QStringLiteral("년")); });
}

void TfmJip::BitBtn6Click()
{
    // The whole table is printed, every column included, together with the period exactly as the
    // fields show it.
    printMonthByItem(*this, ReportTableFromModel(m_monthItem, m_monthItem.columnCount()),
                     monthItemYearText(), monthItemMonthText());
}

void TfmJip::BitBtn7Click()
{
    printYear(*this, ReportTableFromModel(m_year, m_year.columnCount()), yearText());
}

void TfmJip::btCloseClick()
{
    close();
}
