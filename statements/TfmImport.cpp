/*
 * Runs the statement-import dialog: a file the user picks is opened into an ImportSession, whose
 * column mapping the six lists show and change, and checkRows turns the session's lines into
 * m_rows through ImportRows::check against the chosen target and a CategoryGuess built from the
 * ledger. fillGrid draws m_rows, while ticks and picked categories write back into m_rows, picked
 * ones also into m_picked so they survive the next check. Posting sends the ticked rows to
 * ImportPosting, records the batch as one undo step and checks the rows again. Whenever the lines
 * or their mapping change, m_guess and m_picked are reset.
 */
#include "statements/TfmImport.h"

#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "ledger/EntrySteps.h"
#include "ledger/ViewLists.h"
#include "masterdata/CategoryLists.h"
#include "masterdata/TfmItemSel.h"
#include "statements/ImportPosting.h"
#include "statements/PlaceNames.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"
#include "ui/UndoHistory.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Grid columns in display order; the values are the column arguments of setHeader, setCell and
// item. In this file setCell and selectedRow count rows from 1, leaving room for the header, while
// item() and cellChanged count from 0, so m_rows[i] is setCell row i + 1 and item row i.
enum Column { cTick, cLine, cDate, cContent, cAmount, cInstalment, cGroup, cItem, cState, cReason };

// Same order as the items buildLayout adds to cbTarget, so currentIndex compares with these
// directly.
enum TargetItem { tCard, tAccount, tCash };

// Colour tone of the state column; the return after the switch covers a value outside the four
// named states.
Tone toneOf(LineState state)
{
    switch (state) {
    case LineState::New:
        return Tone::Difference;
    case LineState::AlreadyEntered:
        return Tone::Notice;
    case LineState::Excluded:
        return Tone::Expense;
    case LineState::Unreadable:
        return Tone::Warning;
    }
    return Tone::Notice;
}

// An unreadable line shows a blank amount only when no cents were read; otherwise the cents are
// shown as money, e.g. 1200000 cents is passed as 12000.0 and -350000 as -3500.0.
QString amountText(const ImportRow& row)
{
    if (row.state == LineState::Unreadable && row.line.cents == 0)
        return {};
    return FormatMoney(double(row.line.cents) / 100);
}

// Only card expenses carry an instalment: 1 month shows 일시불 and 3 shows 3개월; other row types leave
// the cell blank.
QString instalmentText(const ImportRow& row)
{
    if (row.type != EntryTypes::CardExpense)
        return {};
    return row.line.instalmentMonths == 1 ? QStringLiteral("일시불")
                                          : QStringLiteral("%1개월").arg(row.line.instalmentMonths);
}

} // namespace

// Wires the controls: a change of card or account name re-checks the rows because
// ImportRows::check is given target(), and the column lists use activated, which Qt emits only for
// the user's choice, so filling them never saves a mapping.
TfmImport::TfmImport(TdmData& dm, UndoHistory& history, QWidget& owner)
    : QDialog(&owner), m_dm(dm), m_history(history), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmImport"), QStringLiteral("명세서 가져오기"));
    buildLayout();
    resize(920, 600);

    connect(btFile, &QPushButton::clicked, this, &TfmImport::btFileClick);
    connect(cbTarget, &QComboBox::currentIndexChanged, this, &TfmImport::cbTargetChange);
    connect(cbTargetName, &QComboBox::currentIndexChanged, this, [this] { checkRows(); });
    for (QComboBox* list :
         {cbColDate, cbColContent, cbColAmount, cbColDeposit, cbColInstalment, cbColStatus})
        connect(list, &QComboBox::activated, this, &TfmImport::columnChange);
    // cellChanged also fires for cells the code itself sets; tickChanged drops those through
    // m_filling.
    connect(gdPreview, &QTableWidget::cellChanged, this, &TfmImport::tickChanged);
    // Double-clicking a category cell does what the 분류 선택 button does; the first argument is
    // compared with the two category columns.
    connect(gdPreview, &StringGrid::cellDoubleClicked1, this, [this](int col, int) {
        if (col == cGroup || col == cItem)
            btCategoryClick();
    });
    connect(btCategory, &QPushButton::clicked, this, &TfmImport::btCategoryClick);
    connect(btImport, &QPushButton::clicked, this, &TfmImport::btImportClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
}

// A column list sized to at least eight characters, so the six lists fit side by side in one row.
QComboBox* TfmImport::columnList(const QString& name)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    return list;
}

void TfmImport::buildLayout()
{
    btFile = makeButton(QStringLiteral("btFile"), QStringLiteral("파일 열기..."),
                        QStringLiteral("카드사나 은행에서 받은 명세서 파일을 엽니다"), this);
    lbFile = new QLabel(QStringLiteral("명세서 파일을 열어 주십시오"), this);
    lbFile->setObjectName(QStringLiteral("lbFile"));
    lbFile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cbTarget = new QComboBox(this);
    cbTarget->setObjectName(QStringLiteral("cbTarget"));
    cbTarget->addItems({QStringLiteral("카드"), QStringLiteral("통장"), QStringLiteral("현금")});
    cbTargetName = new QComboBox(this);
    cbTargetName->setObjectName(QStringLiteral("cbTargetName"));
    cbTargetName->setMinimumContentsLength(14);
    cbTargetName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* targetBox = new QGroupBox(QStringLiteral("입력할 곳"), this);
    auto* targetRow = new QHBoxLayout(targetBox);
    targetRow->addWidget(labelFor(QStringLiteral("계  정"), cbTarget, targetBox));
    targetRow->addWidget(cbTarget);
    targetRow->addSpacing(8);
    targetRow->addWidget(labelFor(QStringLiteral("이  름"), cbTargetName, targetBox));
    targetRow->addWidget(cbTargetName, 1);

    cbColDate = columnList(QStringLiteral("cbColDate"));
    cbColContent = columnList(QStringLiteral("cbColContent"));
    cbColAmount = columnList(QStringLiteral("cbColAmount"));
    cbColDeposit = columnList(QStringLiteral("cbColDeposit"));
    cbColInstalment = columnList(QStringLiteral("cbColInstalment"));
    cbColStatus = columnList(QStringLiteral("cbColStatus"));
    auto* columnBox = new QGroupBox(QStringLiteral("열 확인"), this);
    auto* columnGrid = new QGridLayout(columnBox);
    // The order here sets the left-to-right order of the lists; each label sits in grid row 0
    // above its list in row 1.
    const std::pair<QString, QComboBox*> roles[] = {
        {QStringLiteral("날짜"), cbColDate},       {QStringLiteral("내용"), cbColContent},
        {QStringLiteral("금액"), cbColAmount},     {QStringLiteral("입금액"), cbColDeposit},
        {QStringLiteral("할부"), cbColInstalment}, {QStringLiteral("취소여부"), cbColStatus}};
    int at = 0;
    for (const auto& [text, list] : roles) {
        columnGrid->addWidget(labelFor(text, list, columnBox), 0, at);
        columnGrid->addWidget(list, 1, at);
        ++at;
    }

    gdPreview = new StringGrid(this);
    gdPreview->setObjectName(QStringLiteral("gdPreview"));
    gdPreview->setAccessibleName(QStringLiteral("가져올 내역"));
    StringGrid& g = *gdPreview;
    // Ten columns, one for each value of Column.
    g.setColumns(10);
    g.setHeader(cTick, QStringLiteral("선택"), 44);
    g.setHeader(cLine, QStringLiteral("줄"), 44);
    g.setHeader(cDate, QStringLiteral("날  짜"), 90);
    g.setHeader(cContent, QStringLiteral("내  용"), 170);
    g.setHeader(cAmount, QStringLiteral("금  액"), 90);
    g.setHeader(cInstalment, QStringLiteral("할부"), 56);
    g.setHeader(cGroup, QStringLiteral("대분류"), 80);
    g.setHeader(cItem, QStringLiteral("소분류"), 80);
    g.setHeader(cState, QStringLiteral("상  태"), 80);
    g.setHeader(cReason, QStringLiteral("사  유"), 150);
    for (int col : {cLine, cDate, cInstalment, cState})
        g.setColumnAlignment(col, Qt::AlignCenter);
    g.setColumnAlignment(cAmount, Qt::AlignRight | Qt::AlignVCenter);
    // The reason column takes whatever width the fixed columns leave, since reasons vary in
    // length.
    g.horizontalHeader()->setSectionResizeMode(cReason, QHeaderView::Stretch);

    lbCounts = new QLabel(this);
    lbCounts->setObjectName(QStringLiteral("lbCounts"));
    btCategory = makeButton(QStringLiteral("btCategory"), QStringLiteral("분류 선택"),
                            QStringLiteral("선택한 줄과 같은 곳의 줄에 분류를 정합니다"), this);
    btImport = makeButton(QStringLiteral("btImport"), QStringLiteral("가져오기"),
                          QStringLiteral("선택한 줄을 장부에 입력합니다"), this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(btFile);
    fileRow->addWidget(lbFile, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(targetBox, 2);
    choices->addWidget(columnBox, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbCounts, 1);
    buttons->addWidget(btCategory);
    buttons->addWidget(btImport);
    buttons->addSpacing(12);
    buttons->addWidget(btClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(fileRow);
    outer->addLayout(choices);
    outer->addWidget(gdPreview, 1);
    outer->addLayout(buttons);
}

// Fills the dialog only on its first show, after centring it on its owner; later shows keep the
// file, mapping and rows as they were. cbTargetChange loads the names and runs checkRows, which
// with no lines only clears the grid.
void TfmImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] {
        cbTargetChange();
        fillColumnLists();
        showCounts();
    });
}

// The cash target carries no name, since its name list is empty and disabled.
ImportTarget TfmImport::target() const
{
    switch (cbTarget->currentIndex()) {
    case tCard:
        return {ImportTarget::Kind::Card, cbTargetName->currentText()};
    case tAccount:
        return {ImportTarget::Kind::Account, cbTargetName->currentText()};
    default:
        return {ImportTarget::Kind::Cash, {}};
    }
}

// Reloads the name list for the chosen kind and re-checks the rows once at the end.
void TfmImport::cbTargetChange()
{
    guarded(this, [&] {
        ViewLists lists(m_dm);
        const int chosen = cbTarget->currentIndex();
        {
            // Blocking the list keeps clear and addItems from firing currentIndexChanged, which
            // would run checkRows for every intermediate state.
            const QSignalBlocker quiet(cbTargetName);
            cbTargetName->clear();
            if (chosen == tCard)
                cbTargetName->addItems(lists.cardNames());
            else if (chosen == tAccount)
                cbTargetName->addItems(lists.accountNames());
        }
        cbTargetName->setEnabled(chosen != tCash);
        checkRows();
    });
}

// Opens a statement file the user chooses; an empty path means the file dialog was cancelled.
void TfmImport::btFileClick()
{
    const QString path = DialogService::instance().openFileName(
        this, QStringLiteral("명세서 파일 열기"), QString(),
        QStringLiteral("명세서 (*.xlsx *.xls *.csv *.txt *.htm *.html);;모든 파일 (*)"));
    if (path.isEmpty())
        return;
    guarded(this, [&] {
        // The file is opened into a local session and moved into m_session only when open returns
        // no refusal, so a refused file leaves the current preview and choices as they were.
        ImportSession session;
        const QString refusal = session.open(path, IniFile(AppSettings::filePath()));
        if (!refusal.isEmpty()) {
            Dialogs::noticeError(this, refusal);
            return;
        }
        m_session = std::move(session);
        // The guess and the picked categories belong to the old lines, so both are dropped before
        // the new lines are checked.
        m_guess.reset();
        m_picked.clear();
        lbFile->setText(QFileInfo(path).fileName());
        fillColumnLists();
        checkRows();
        // Lines but no mapping means the header row was not recognised, so the user is asked to
        // pick the columns by hand.
        if (!m_session.hasRows())
            Dialogs::noticeError(this, QStringLiteral("명세서에 내역이 없습니다."));
        else if (!m_session.isMapped())
            Dialogs::notice(this, QStringLiteral("명세서에서 날짜와 금액 열의 머리글을 찾지 "
                                                 "못했습니다.\r\n\r\n열 확인에서 날짜, 내용, "
                                                 "금액 열을 골라 주십시오."));
    });
}

// Each list offers the header row's texts; the optional roles start with "(없음)".
void TfmImport::fillColumnLists()
{
    const QStringList headers = m_session.headerTexts();
    const StatementColumns& c = m_session.columns();
    const std::pair<QComboBox*, int> lists[] = {
        {cbColDate, c.date},       {cbColContent, c.content},       {cbColAmount, c.amount},
        {cbColDeposit, c.deposit}, {cbColInstalment, c.instalment}, {cbColStatus, c.status}};
    // Each item's data is its column index, or -1 for (없음); findData gives -1 for a column not
    // among the headers, and max turns that into item 0. E.g. amount column 4 selects item 5, one
    // past (없음).
    for (const auto& [list, column] : lists) {
        // Blocked so that rebuilding and selecting items sends no change signals.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(QStringLiteral("(없음)"), -1);
        for (int i = 0; i < headers.size(); ++i)
            list->addItem(headers.at(i), i);
        list->setCurrentIndex(std::max(0, list->findData(column)));
        // With no header texts every list is disabled.
        list->setEnabled(!headers.isEmpty());
    }
}

// Saves all six lists as the mapping whenever any one is chosen, because setColumns is given the
// whole StatementColumns; a failure shows the message given to guarded.
void TfmImport::columnChange()
{
    guarded(this, QStringLiteral("열 설정을 저장하지 못했습니다."), [&] {
        StatementColumns c = m_session.columns();
        c.date = cbColDate->currentData().toInt();
        c.content = cbColContent->currentData().toInt();
        c.amount = cbColAmount->currentData().toInt();
        c.deposit = cbColDeposit->currentData().toInt();
        c.instalment = cbColInstalment->currentData().toInt();
        c.status = cbColStatus->currentData().toInt();
        IniFile ini(AppSettings::filePath());
        m_session.setColumns(c, ini);
        m_guess.reset(); // the span follows the lines' dates
        // Picked categories are keyed by row index, which a new mapping may give to other lines.
        m_picked.clear();
        checkRows();
    });
}

// Rebuilds m_rows from the session's lines for the current target, keeping the guess read earlier
// unless it was reset, then draws the grid.
void TfmImport::checkRows()
{
    guarded(this, [&] {
        const QList<StatementLine>& lines = m_session.lines();
        // Before a file (or a mapping) gives lines there is nothing to guess for: the history
        // is not read on opening the window only to be read again for the file.
        if (lines.isEmpty()) {
            m_rows.clear();
            fillGrid();
            return;
        }
        // The ledger is read for a guess only once per set of lines; target changes reuse it.
        if (!m_guess)
            m_guess = CategoryGuess::fromLedger(m_dm, ImportRows::historySince(lines));
        m_rows = ImportRows::check(m_dm, target(), lines, *m_guess);
        // Reapplies the user's choices by row index, but only to a row that can still be ticked
        // and whose direction matches the chosen group, e.g. an income category is kept on an
        // income row and dropped on an expense row, which then shows the guess.
        for (auto picked = m_picked.cbegin(); picked != m_picked.cend(); ++picked) {
            ImportRow& r = m_rows[picked.key()];
            if (r.canTick() && r.income() == (picked.value().group == CategoryLists::IncomeGroup))
                r.category = picked.value();
        }
        fillGrid();
    });
}

void TfmImport::fillGrid()
{
    // While m_filling is set, the cellChanged signals raised by setCell and setCheckState are
    // ignored by tickChanged.
    m_filling = true;
    StringGrid& g = *gdPreview;
    g.clearRows();
    // One extra row for the header.
    g.setRowCountWithHeader(int(m_rows.size()) + 1);
    const int theme = CurrentTheme();
    for (int i = 0; i < m_rows.size(); ++i) {
        const ImportRow& r = m_rows.at(i);
        const int row = i + 1;
        g.setCell(cLine, row, QString::number(ImportRows::lineNumber(r)));
        g.setCell(cDate, row, r.line.date.isValid() ? DateText(r.line.date) : QString());
        g.setCell(cContent, row, r.line.content);
        g.setCell(cAmount, row, amountText(r));
        g.setCell(cInstalment, row, instalmentText(r));
        g.setCell(cState, row, ImportRows::stateText(r.state));
        g.setCell(cReason, row, r.reason);
        g.item(i, cReason)->setToolTip(r.reason); // a long reason is cut by its column
        g.setCell(cTick, row, QString());
        QTableWidgetItem* tick = g.item(i, cTick);
        // A row that cannot be ticked gets no flags at all, so it is neither enabled nor
        // checkable.
        tick->setFlags(r.canTick() ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemFlags());
        tick->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
        g.item(i, cState)->setForeground(ThemeToneColors(theme, toneOf(r.state)).text);
        showRowCategory(i);
    }
    m_filling = false;
    // The first line is selected so the category button has a row to act on.
    if (!m_rows.isEmpty())
        g.selectRow1(1);
    showCounts();
}

void TfmImport::showRowCategory(int index)
{
    const ImportRow& r = m_rows.at(index);
    gdPreview->setCell(cGroup, index + 1, r.category.group);
    gdPreview->setCell(cItem, index + 1, r.category.item);
}

// counts is indexed by the LineState value, which needs New, AlreadyEntered, Excluded and
// Unreadable to be 0 to 3 in the order the label names them.
void TfmImport::showCounts()
{
    int counts[4] = {0, 0, 0, 0};
    int ticked = 0;
    for (const ImportRow& r : std::as_const(m_rows)) {
        ++counts[int(r.state)];
        ticked += r.ticked ? 1 : 0;
    }
    lbCounts->setText(QStringLiteral("새 항목 %1 · 이미 입력됨 %2 · 제외 %3 · 읽을 수 없음 %4 "
                                     "· 선택 %5")
                          .arg(counts[0])
                          .arg(counts[1])
                          .arg(counts[2])
                          .arg(counts[3])
                          .arg(ticked));
    // Import needs at least one ticked row; choosing a category needs any row.
    btImport->setEnabled(ticked > 0);
    btCategory->setEnabled(!m_rows.isEmpty());
}

// Keeps a row's ticked flag in step with its check box; a row that cannot be ticked stays unticked
// whatever its check state.
void TfmImport::tickChanged(int tableRow, int column)
{
    if (m_filling || column != cTick || tableRow < 0 || tableRow >= m_rows.size())
        return;
    ImportRow& r = m_rows[tableRow];
    r.ticked = r.canTick() && gdPreview->item(tableRow, cTick)->checkState() == Qt::Checked;
    showCounts();
}

// Opens the category picker for the selected line. selectedRow counts from 1, so row 1 is
// m_rows[0] and anything outside 1..size means no line is selected.
void TfmImport::btCategoryClick()
{
    const int row = gdPreview->selectedRow();
    if (row < 1 || row > m_rows.size())
        return;
    if (!m_rows.at(row - 1).canTick()) {
        Dialogs::plain(this, QStringLiteral("이 줄은 입력할 수 없어 분류를 정할 수 없습니다."));
        return;
    }
    // A picker already open as a direct child named fmItemSel is left alone, so only one is open
    // at a time.
    if (findChild<QWidget*>(QStringLiteral("fmItemSel"), Qt::FindDirectChildrenOnly))
        return;
    guarded(this, [&] {
        // The picker is parented to this dialog and shown without blocking; its picked signal
        // arrives later through categoryPicked.
        auto* picker = new TfmItemSel(m_dm, *this);
        connect(picker, &TfmItemSel::picked, this, &TfmImport::categoryPicked);
        picker->show();
    });
}

// A minor picked names the category of the selected line and of every line of the same place
// going the same way, so one choice serves the whole month of that place.
void TfmImport::categoryPicked(const QString& major, const QString& minor, const QString& kind)
{
    const int row = gdPreview->selectedRow();
    if (minor.isEmpty() || row < 1 || row > m_rows.size())
        return;
    const ImportRow& chosen = m_rows.at(row - 1);
    const bool income = kind == QStringLiteral("수입");
    // A kind of 수입 means an income item; a choice whose direction differs from the selected line
    // is refused and nothing changes.
    if (income != chosen.income()) {
        Dialogs::plain(this, income ? QStringLiteral("지출에서 항목을 선택해 주십시오")
                                    : QStringLiteral("수입에서 항목을 선택해 주십시오"));
        return;
    }
    // With an empty normalised place only the selected line is changed, so lines with no content
    // are never grouped together.
    const QString place = PlaceNames::normalised(chosen.line.content);
    for (int i = 0; i < m_rows.size(); ++i) {
        ImportRow& r = m_rows[i];
        const bool samePlace =
            i == row - 1 || (!place.isEmpty() && PlaceNames::normalised(r.line.content) == place);
        if (samePlace && r.canTick() && r.income() == income) {
            r.category = {major, minor};
            // Recording the choice by row index lets checkRows put it back after the next check.
            m_picked.insert(i, r.category);
            showRowCategory(i);
        }
    }
}

// Posts the ticked rows once missingCategoryMessage finds nothing to report and the user confirms
// the count.
void TfmImport::btImportClick()
{
    guarded(this, QStringLiteral("명세서를 입력하지 못했습니다."), [&] {
        if (const QString missing = ImportRows::missingCategoryMessage(m_rows);
            !missing.isEmpty()) {
            Dialogs::plain(this, missing);
            return;
        }
        const auto ticked = std::count_if(m_rows.cbegin(), m_rows.cend(),
                                          [](const ImportRow& r) { return r.ticked; });
        if (ticked == 0)
            return;
        if (!Dialogs::confirm(this, QStringLiteral("명세서 가져오기"),
                              QStringLiteral("선택한 %1건을 장부에 입력하겠습니까?").arg(ticked)))
            return;
        // A failed posting shows its message and pushes no undo step.
        const ImportOutcome outcome = ImportPosting::post(m_dm, target(), m_rows);
        if (!outcome.done) {
            Dialogs::noticeError(this, outcome.message);
            return;
        }
        // The whole posted batch becomes one undo step, named 가져오기.
        m_history.push(EntrySteps::postedBatch(m_dm, QStringLiteral("가져오기"), outcome.rows));
        // Other windows are told that entries and accounts changed.
        emit m_dm.changes.entriesChanged();
        emit m_dm.changes.accountsChanged();
        m_guess.reset(); // the categories just confirmed teach the next guesses
        // Re-checking shows the rows against the ledger as it now stands.
        checkRows();
        Dialogs::notice(this, outcome.message);
    });
}
