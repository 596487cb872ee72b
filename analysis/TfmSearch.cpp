/*
 * Builds and runs the search dialog. It has a condition panel with a period that can be switched
 * off, a category choice that shows a second list of names for major or minor, and an entry type.
 * Below it are the result grid backed by m_result and a bar of three read-only totals. The search
 * button turns the widgets into SearchConditions through conditions(), passes them to Search::run,
 * and copies the rows and totals back. Header clicks re-sort the shown rows, and the spreadsheet
 * and print buttons read the model in that order. Dates and column widths are set on the first
 * show only.
 */
#include "analysis/TfmSearch.h"

#include "analysis/gui/ReportPrinting.h"
#include "analysis/gui/ResultView.h"
#include "analysis/gui/SpreadsheetSaving.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/MoneyEdit.h"
#include "ui/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

namespace {

// Positions of the entries that buildConditions adds to cbCond1. The two must stay in the same
// order, because cbCond1Change and conditions() compare the current index against these values.
enum CondItem { condAll, condIncome, condExpense, condMajor, condMinor };

// Makes one of the three read-only total fields. A sign is allowed so that a negative total can be
// shown. Any non-zero MoneyFormat() gives two decimals; zero gives whole amounts.
MoneyEdit* totalEdit(const QString& name, QWidget* parent)
{
    auto* edit = new MoneyEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setSignAllowed(true);
    edit->setMaxChars(24);
    edit->setDecimals(MoneyFormat() != 0 ? 2 : 0);
    edit->setValue(0);
    return edit;
}

} // namespace

TfmSearch::TfmSearch(TdmData& dm, QWidget& owner) : QDialog(&owner), m_owner(owner), m_search(dm)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setUpOnDemandWindow(*this, QStringLiteral("fmSearch"), QStringLiteral("검 색"));

    // The grid is created before the layouts so that outer can place it between the condition box
    // and the totals bar.
    AdvStringGrid = new ResultView(this);
    AdvStringGrid->setObjectName(QStringLiteral("AdvStringGrid"));
    AdvStringGrid->setAccessibleName(QStringLiteral("검색결과"));
    // The grid only views m_result, so searches and sorts change the model and the view follows.
    AdvStringGrid->setModel(&m_result);
    // The header must be clickable, or sectionClicked never reaches AdvStringGridHeaderClick.
    AdvStringGrid->horizontalHeader()->setSectionsClickable(true);
    AdvStringGrid->horizontalHeader()->setStretchLastSection(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(makeBanner(
        QStringLiteral("검색조건에서 기간,항목,구분을 선택한 후 검색시작을 누르십시오"), this));
    outer->addWidget(buildConditions());
    // Stretch factor 1 gives all extra height to the result list; the banner, conditions and
    // totals keep their natural height.
    outer->addWidget(AdvStringGrid, 1);
    outer->addWidget(buildTotals());
    resize(780, 560);
    setMinimumSize(640, 400);

    // These connections are made only after both builders ran, because the builders create every
    // widget named here and the pointers are null until then.
    connect(cbCond1, &QComboBox::currentIndexChanged, this, &TfmSearch::cbCond1Change);
    connect(cbExcept, &QCheckBox::clicked, this, &TfmSearch::cbExceptClick);
    connect(btSearch, &QPushButton::clicked, this, &TfmSearch::btSearchClick);
    connect(AdvStringGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfmSearch::AdvStringGridHeaderClick);
    connect(btExcel_S, &QPushButton::clicked, this, &TfmSearch::btExcel_SClick);
    connect(btPrint_S, &QPushButton::clicked, this, &TfmSearch::btPrint_SClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfmSearch::BitBtn1Click);
}

QWidget* TfmSearch::buildConditions()
{
    auto* box = new QGroupBox(QStringLiteral("검색조건"), this);
    DateTimePicker_C1 = new DatePicker(box);
    DateTimePicker_C1->setObjectName(QStringLiteral("DateTimePicker_C1"));
    DateTimePicker_C2 = new DatePicker(box);
    DateTimePicker_C2->setObjectName(QStringLiteral("DateTimePicker_C2"));
    DateTimePicker_C2->setAccessibleName(QStringLiteral("기간 끝"));
    cbExcept = new QCheckBox(QStringLiteral("제외"), box);
    cbExcept->setObjectName(QStringLiteral("cbExcept"));
    cbExcept->setToolTip(QStringLiteral("검색조건에서 기간을 제외합니다"));

    cbCond1 = new QComboBox(box);
    cbCond1->setObjectName(QStringLiteral("cbCond1"));
    cbCond1->addItems({QStringLiteral("모두"), QStringLiteral("수입"), QStringLiteral("지출"),
                       QStringLiteral("대분류"), QStringLiteral("소분류")});
    lbArw = new QLabel(QStringLiteral("⇒"), box);
    lbArw->setObjectName(QStringLiteral("lbArw"));
    cbCond2 = new QComboBox(box);
    cbCond2->setObjectName(QStringLiteral("cbCond2"));
    cbCond2->setAccessibleName(QStringLiteral("분류 이름"));
    cbCond2->setMinimumContentsLength(14);
    cbCond2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Hidden at first, since the first entry is condAll; cbCond1Change shows the arrow and the
    // name list together for major and minor only.
    lbArw->hide();
    cbCond2->hide();

    cbGubun_S = new QComboBox(box);
    cbGubun_S->setObjectName(QStringLiteral("cbGubun_S"));
    // The chosen index goes into SearchConditions::typeItem as it is, so its meaning follows the
    // order of Search::typeItems.
    cbGubun_S->addItems(Search::typeItems());
    cbGubun_S->setMaxVisibleItems(10);
    btSearch = makeButton(QStringLiteral("btSearch"), QStringLiteral("검색시작"), {}, box);

    auto* period = new QHBoxLayout;
    period->setSpacing(6);
    period->addWidget(labelFor(QStringLiteral("기 간"), DateTimePicker_C1, box));
    period->addWidget(DateTimePicker_C1);
    period->addWidget(new QLabel(QStringLiteral("∼"), box));
    period->addWidget(DateTimePicker_C2);
    period->addWidget(cbExcept);
    period->addStretch(1);

    auto* kind = new QHBoxLayout;
    kind->setSpacing(6);
    kind->addWidget(labelFor(QStringLiteral("항 목"), cbCond1, box));
    kind->addWidget(cbCond1);
    kind->addWidget(lbArw);
    kind->addWidget(cbCond2);
    kind->addSpacing(12);
    kind->addWidget(labelFor(QStringLiteral("유 형"), cbGubun_S, box));
    kind->addWidget(cbGubun_S);
    kind->addStretch(1);
    kind->addWidget(btSearch);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(period);
    layout->addLayout(kind);
    return box;
}

QWidget* TfmSearch::buildTotals()
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    ebIn_S = totalEdit(QStringLiteral("ebIn_S"), panel);
    ebOut_S = totalEdit(QStringLiteral("ebOut_S"), panel);
    ebJan_S = totalEdit(QStringLiteral("ebJan_S"), panel);
    btExcel_S = makeButton(QStringLiteral("btExcel_S"), QStringLiteral("엑셀파일 저장"), {}, panel);
    btPrint_S = makeButton(QStringLiteral("btPrint_S"), QStringLiteral("프린터 출력"), {}, panel);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("닫 기"), {}, panel);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    // Pairs each total field with its caption. labelFor ties the label to the field, and the
    // stretch factor 1 shares the bar's width among the three fields.
    for (auto [edit, caption] :
         {std::pair{ebIn_S, QStringLiteral("수 입")}, std::pair{ebOut_S, QStringLiteral("지 출")},
          std::pair{ebJan_S, QStringLiteral("차 액")}}) {
        row->addWidget(labelFor(caption, edit, panel));
        row->addWidget(edit, 1);
        row->addSpacing(6);
    }
    row->addSpacing(6);
    row->addWidget(btExcel_S);
    row->addWidget(btPrint_S);
    row->addWidget(BitBtn1);
    return panel;
}

QString TfmSearch::incomeText() const
{
    return ebIn_S->text();
}

QString TfmSearch::spendingText() const
{
    return ebOut_S->text();
}

QString TfmSearch::differenceText() const
{
    return ebJan_S->text();
}

void TfmSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // First-show set-up runs once, so later shows keep the dates and column widths the user left.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Centring happens after QDialog::showEvent, once the dialog has its size.
    centreOnOwner(*this, m_owner);
    FormShow();
}

void TfmSearch::FormShow()
{
    // Both ends start at today, so a first search with the period in use covers a single day.
    DateTimePicker_C1->setDate(Today());
    DateTimePicker_C2->setDate(Today());
    // Six widths for the six result columns; the last section also stretches to fill the grid.
    AdvStringGrid->setColumnWidths({87, 132, 132, 80, 96, 192});
}

void TfmSearch::cbCond1Change(int index)
{
    // Only major and minor categories need a name. For other choices, cbCond2 is hidden but keeps
    // its previous items.
    const bool byName = index == condMajor || index == condMinor;
    lbArw->setVisible(byName);
    cbCond2->setVisible(byName);
    if (!byName)
        return;
    guarded(this, [&] {
        const QStringList names =
            index == condMajor ? m_search.majorNames() : m_search.minorNames();
        cbCond2->clear();
        cbCond2->addItems(names);
        // An empty name list leaves no selection, so currentText() is empty. Otherwise the first
        // name is preselected.
        cbCond2->setCurrentIndex(names.isEmpty() ? -1 : 0);
    });
}

void TfmSearch::cbExceptClick()
{
    // A checked box means the period is not used. The pickers are only disabled and keep their
    // dates, which conditions() still copies.
    DateTimePicker_C1->setEnabled(!cbExcept->isChecked());
    DateTimePicker_C2->setEnabled(!cbExcept->isChecked());
}

// Takes a snapshot of the condition widgets. For example, "expense" with the period box unchecked
// gives usePeriod true, category Expense, and from/to set to the pickers' dates.
SearchConditions TfmSearch::conditions() const
{
    using Category = SearchConditions::Category;
    SearchConditions c;
    c.usePeriod = !cbExcept->isChecked();
    c.from = DateTimePicker_C1->date();
    c.to = DateTimePicker_C2->date();
    // Index -1 and any index not listed fall back to Category::All.
    switch (cbCond1->currentIndex()) {
    case condIncome:
        c.category = Category::Income;
        break;
    case condExpense:
        c.category = Category::Expense;
        break;
    case condMajor:
        c.category = Category::Major;
        break;
    case condMinor:
        c.category = Category::Minor;
        break;
    default:
        c.category = Category::All;
        break;
    }
    // The name is read even when cbCond2 is hidden, so it carries whatever the list last held.
    c.name = cbCond2->currentText();
    c.typeItem = cbGubun_S->currentIndex();
    return c;
}

void TfmSearch::btSearchClick()
{
    guarded(this, [&] {
        SearchResult result = m_search.run(conditions());
        // The new rows come in Search's own order, not sorted by a column, so a sort arrow from an
        // earlier header click would mislead.
        AdvStringGrid->horizontalHeader()->setSortIndicatorShown(false);
        m_result.setRows(std::move(result.rows));
        ebIn_S->setValue(result.income);
        ebOut_S->setValue(result.spending);
        // The difference is taken from SearchResult, not computed from the two fields.
        ebJan_S->setValue(result.difference());
    });
}

void TfmSearch::AdvStringGridHeaderClick(int col)
{
    // With fewer than two rows there is nothing to reorder, and the indicator stays as it is.
    if (m_result.rows() < 2)
        return;
    // Order toggles only when the same column is clicked while ascending. A new column, or the
    // same column while descending, gives ascending. Three clicks on one column give ascending,
    // descending, then ascending again.
    const Qt::SortOrder order =
        col == m_result.sortColumn() && m_result.sortOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    m_result.sort(col, order);
    QHeaderView* header = AdvStringGrid->horizontalHeader();
    header->setSortIndicator(col, order);
    header->setSortIndicatorShown(true);
}

void TfmSearch::btExcel_SClick()
{
    // An empty result gets a message instead of an empty spreadsheet file.
    if (m_result.rows() == 0) {
        Dialogs::plain(this, QStringLiteral("검색결과가 없습니다"));
        return;
    }
    guarded(this, [&] { SaveAsSpreadsheet(this, m_result, QStringLiteral("검색결과")); });
}

void TfmSearch::btPrint_SClick()
{
    // The report gets the model in its current, possibly re-sorted, order with all its columns,
    // and the totals as the fields display them.
    printSearchResult(*this, ReportTableFromModel(m_result, m_result.columnCount()),
                      {incomeText(), spendingText(), differenceText()});
}

void TfmSearch::BitBtn1Click()
{
    close();
}
