// The main window's view: the month's list and totals, the balance list, the entry-type list
// and the recent memos.
#include "ledger/TfmMain.h"

#include "ledger/MonthLedger.h"
#include "ledger/MonthLedgerModel.h"
#include "ledger/ViewLists.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DatePicker.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/StringGrid.h"
#include "ui/YearSpin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// Balance list cell: amount in the money format, two blanks before the right edge.
QString balanceText(double amount)
{
    return FormatMoney(amount) + QStringLiteral("  ");
}

} // namespace

// The month list is cleared and its headers are rewritten before the refresh refills it. The side
// panels are hidden last, so the entry panel ends with every row uncovered.
void TfmMain::LoadMainView()
{
    m_monthList->clear();
    writeListHeaders();
    RefreshLedger();
    ShowCashTotal();
    FillEntryTypes();
    ShowAccountBalances();
    ShowRecentMemos();
    hideSidePanels();
}

void TfmMain::RefreshLedger()
{
    // The pattern is built from the texts of the year spin and month combo, and the sort check box
    // decides the order of the loaded entries.
    const QString pattern = MonthPattern(ebYear->yearText(), cbMonth->monthText());
    std::vector<LedgerEntry> entries = MonthLedger(m_dm).load(pattern, cbSort->isChecked());

    // A stored value that cannot be shown ends the refresh early, with the rows before it
    // listed: no totals then, rather than the previous month's.
    for (QLineEdit* total : {edtIn, edtOut, edtJan})
        total->clear();
    const MonthTotals totals = m_monthList->setEntries(std::move(entries), cbWeek->isChecked());
    edtIn->setText(FormatMoney(totals.income));
    edtOut->setText(FormatMoney(totals.spending));
    edtJan->setText(FormatMoney(totals.difference()));

    // Each refresh empties the entry panel's base fields and its picked category kind, so a
    // reloaded month never starts with an entry half-loaded.
    ebGroup->clear();
    ebItem->clear();
    m_categoryKind.clear();
    ebContent->clear();
    ebMoney->setValue(0);
    // The type list is reset only when it holds items.
    if (cbAcc->count() > 0)
        cbAcc->setCurrentIndex(0);
    ShowBudgets();
}

void TfmMain::ShowCashTotal()
{
    // These counts cover all stored data, not only the month shown.
    const MonthLedger::Overall overall = MonthLedger(m_dm).overall();
    StatusCount->setText(QStringLiteral(" 총자료수: ") + QString::number(overall.entries) +
                         QStringLiteral("개"));
    // Row 1 of the balance grid holds the cash total, so the grid is grown to at least two rows
    // before the cells are written.
    if (AdvStringGrid_J->rowCountWithHeader() < 2)
        AdvStringGrid_J->setRowCountWithHeader(2);
    AdvStringGrid_J->setCell(0, 1, QStringLiteral(" 현금총액"));
    AdvStringGrid_J->setCell(1, 1, balanceText(overall.cash));
}

void TfmMain::FillEntryTypes()
{
    ViewLists lists(m_dm);
    const bool hasAccounts = lists.accountCount() > 0;
    const bool hasCards = lists.cardCount() > 0;
    cbAcc->clear();
    // The types offered depend on whether any accounts or cards exist. Each item keeps its type
    // code as data, which chosenType reads back.
    for (const EntryTypes::Choice& choice : EntryTypes::offered(hasAccounts, hasCards))
        cbAcc->addItem(choice.label, static_cast<int>(choice.code));
    cbAcc->setCurrentIndex(0);
}

void TfmMain::ShowAccountBalances()
{
    ViewLists lists(m_dm);
    StringGrid* grid = AdvStringGrid_J;
    // When no stored cash comes back, the cash cell written by ShowCashTotal is left as it is.
    if (const std::optional<double> cash = lists.storedCash()) {
        if (grid->rowCountWithHeader() < 2)
            grid->setRowCountWithHeader(2);
        grid->setCell(1, 1, balanceText(*cash));
    }

    const std::vector<ViewLists::Balance> accounts = lists.accountBalances();
    // Rows 0 and 1 come first, then the accounts start at row 2. For example, 3 accounts give 5
    // rows, and 2 cards then raise that to 7, with the cards in rows 5 and 6.
    grid->setRowCountWithHeader(static_cast<int>(accounts.size()) + 2);
    int row = 2;
    for (const ViewLists::Balance& account : accounts) {
        grid->setCell(0, row, QStringLiteral(" ") + account.name);
        grid->setCell(1, row, balanceText(account.amount));
        ++row;
    }
    const std::vector<ViewLists::Balance> cards = lists.cardBalances();
    grid->setRowCountWithHeader(grid->rowCountWithHeader() + static_cast<int>(cards.size()));
    for (const ViewLists::Balance& card : cards) {
        grid->setCell(0, row, QStringLiteral(" ") + card.name);
        grid->setCell(1, row, balanceText(card.amount));
        ++row;
    }
}

void TfmMain::ShowRecentMemos()
{
    const QStringList memos = ViewLists(m_dm).recentMemos();
    QLabel* const lines[] = {lbMemo1, lbMemo2, lbMemo3};
    // Only the first three memos are shown; missing ones leave their lines and tool tips blank.
    for (int i = 0; i < 3; ++i) {
        const QString text = i < memos.size() ? memos.at(i) : QString();
        lines[i]->setText(text);
        lines[i]->setToolTip(text);
    }
    // With no memos at all, the notice goes on the middle line.
    if (memos.isEmpty())
        lbMemo2->setText(QStringLiteral("저장된 메모가 없습니다"));
}

void TfmMain::SpeedButton1Click()
{
    DateTimePicker_Main->setDate(Today());
}
