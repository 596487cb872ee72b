// The main window's view: the month's list and totals, the balance list, the entry-type list,
// the recent memos, and what choosing a type or clicking a listed entry loads into the panel.
#include "ledger/TfmMain.h"

#include "ledger/EntryTypes.h"
#include "ledger/MonthLedger.h"
#include "ledger/ViewLists.h"
#include "store/ParseError.h"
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
#include <QComboBox>
#include <QLabel>

namespace {

// Balance list cell: amount in the money format, two blanks before the right edge.
QString balanceText(double amount)
{
    return FormatMoney(amount) + QStringLiteral("  ");
}

void selectText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

void TfmMain::LoadMainView()
{
    AdvStringGrid_Main->clearRows();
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
    const QString pattern = MonthPattern(ebYear->yearText(), cbMonth->monthText());
    const std::vector<LedgerEntry> entries = MonthLedger(m_dm).load(pattern, cbSort->isChecked());

    StringGrid* grid = AdvStringGrid_Main;
    grid->clearRows();
    grid->setRowCountWithHeader(static_cast<int>(entries.size()) + 1);
    const bool showWeekday = cbWeek->isChecked();
    MonthTotals totals;
    int row = 1;
    for (const LedgerEntry& entry : entries) {
        // A stored value that cannot be shown stops here with the rows so far filled.
        const QStringList cells = MonthLedger::rowCells(entry, showWeekday);
        for (int c = 0; c < cells.size(); ++c)
            grid->setCell(c, row, cells.at(c));
        totals.add(entry);
        ++row;
    }
    edtIn->setText(FormatMoney(totals.income));
    edtOut->setText(FormatMoney(totals.spending));
    edtJan->setText(FormatMoney(totals.difference()));

    ebGroup->clear();
    ebItem->clear();
    ebContent->clear();
    ebMoney->setValue(0);
    if (cbAcc->count() > 0)
        cbAcc->setCurrentIndex(0);
}

void TfmMain::ShowCashTotal()
{
    const MonthLedger::Overall overall = MonthLedger(m_dm).overall();
    StatusCount->setText(QStringLiteral(" 총자료수: ") + QString::number(overall.entries) +
                         QStringLiteral("개"));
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
    cbAcc->addItems(EntryTypes::offered(hasAccounts, hasCards));
    cbAcc->setCurrentIndex(0);
}

void TfmMain::ShowAccountBalances()
{
    ViewLists lists(m_dm);
    StringGrid* grid = AdvStringGrid_J;
    if (const std::optional<double> cash = lists.storedCash()) {
        if (grid->rowCountWithHeader() < 2)
            grid->setRowCountWithHeader(2);
        grid->setCell(1, 1, balanceText(*cash));
    }

    const std::vector<ViewLists::Balance> accounts = lists.accountBalances();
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
    for (int i = 0; i < 3; ++i) {
        const QString text = i < memos.size() ? memos.at(i) : QString();
        lines[i]->setText(text);
        lines[i]->setToolTip(text);
    }
    if (memos.isEmpty())
        lbMemo2->setText(QStringLiteral("저장된 메모가 없습니다"));
}

void TfmMain::SpeedButton1Click()
{
    DateTimePicker_Main->setDate(Today());
}

void TfmMain::fillChoices(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
}

void TfmMain::showCardPanel(int top, bool instalments)
{
    pnTong->hide();
    pnMove->hide();
    cbCard->clear();
    showSidePanel(pnCard, top);
    cbHalbu->setVisible(instalments);
}

void TfmMain::cbAccChange(int index)
{
    if (index < 0 || index >= EntryTypes::Count)
        return;
    guarded(this, [&] {
        PickedKind = EntryTypes::kindOfChoice(index);
        using namespace EntryTypes;
        switch (index) {
        case CashIncome:
        case CashExpense:
            hideSidePanels();
            ebMoney->setValue(0);
            break;
        case CardExpense:
        case CashAdvance:
            showCardPanel(index == CardExpense ? PanelBelowCategories : PanelOverCategories,
                          index == CardExpense);
            ebMoney_C->setValue(0);
            fillChoices(cbCard, ViewLists(m_dm).cardNames());
            cbCard->setCurrentIndex(0);
            cbHalbu->setCurrentIndex(0);
            break;
        case BankIncome:
        case BankExpense:
        case CashDeposit:
        case CashWithdrawal:
            pnMove->hide();
            pnCard->hide();
            cbTong->clear();
            showSidePanel(pnTong,
                          index <= BankExpense ? PanelBelowCategories : PanelOverCategories);
            ebMoney_T->setValue(0);
            fillChoices(cbTong, ViewLists(m_dm).accountNames());
            cbTong->setCurrentIndex(0);
            break;
        case Transfer: {
            pnTong->hide();
            pnCard->hide();
            cbFrom->clear();
            cbTo->clear();
            showSidePanel(pnMove, PanelOverCategories);
            ebMoney_M->setValue(0);
            const QStringList accounts = ViewLists(m_dm).accountNames();
            fillChoices(cbFrom, accounts);
            fillChoices(cbTo, accounts);
            cbFrom->setCurrentIndex(0);
            cbTo->setCurrentIndex(0);
            break;
        }
        default:
            break;
        }
    });
}

void TfmMain::AdvStringGrid_MainClickCell(int /*col*/, int row)
{
    if (row < 1)
        return;
    guarded(this, [&] {
        const StringGrid* grid = AdvStringGrid_Main;
        const auto cell = [&](int c) { return grid->cell(c, row); };

        const QString dateCell = cell(0);
        DateTimePicker_Main->setDate(ParseDate(cbWeek->isChecked() ? dateCell.left(10) : dateCell));
        ebGroup->setText(cell(1));
        ebItem->setText(cell(2));
        PickedKind = EntryTypes::kindOfCode(cell(MonthLedger::KindSlot));

        const int code = EntryTypes::codeOf(cell(3));
        if (code < 0)
            return;
        const QString amount = cell(4);
        const QString unsignedAmount = amount.mid(1);
        const QString remark = cell(5);
        cbAcc->setCurrentIndex(code);

        using namespace EntryTypes;
        switch (code) {
        case CashIncome:
        case CashExpense:
            hideSidePanels();
            ebMoney->setText(unsignedAmount);
            ebContent->setText(remark);
            break;
        case BankIncome:
        case BankExpense:
        case CashDeposit:
        case CashWithdrawal:
            pnMove->hide();
            pnCard->hide();
            showSidePanel(pnTong, code <= BankExpense ? PanelBelowCategories : PanelOverCategories);
            ebMoney_T->setText(code <= BankExpense ? unsignedAmount : amount);
            edtContent_T->setText(remark);
            fillChoices(cbTong, ViewLists(m_dm).accountNames());
            selectText(cbTong, cell(MonthLedger::TongSlot));
            break;
        case Transfer: {
            pnTong->hide();
            pnCard->hide();
            showSidePanel(pnMove, PanelOverCategories);
            ebMoney_M->setText(amount);
            ebContent_M->setText(remark);
            const QStringList accounts = ViewLists(m_dm).accountNames();
            fillChoices(cbFrom, accounts);
            fillChoices(cbTo, accounts);
            // The stored pair "from>to" keeps the names as typed, blanks included; the shown
            // minor category serves only for rows that lack it.
            QString pair = cell(MonthLedger::TongSlot);
            if (!pair.contains(u'>'))
                pair = cell(2).remove(u' ');
            const qsizetype split = pair.indexOf(u'>');
            selectText(cbFrom, split < 0 ? pair : pair.left(split));
            selectText(cbTo, split < 0 ? QString() : pair.mid(split + 1));
            break;
        }
        case CardExpense:
        case CashAdvance: {
            pnTong->hide();
            pnMove->hide();
            showSidePanel(pnCard, code == CardExpense ? PanelBelowCategories : PanelOverCategories);
            cbHalbu->setVisible(code == CardExpense);
            ebMoney_C->setText(code == CardExpense ? unsignedAmount : amount);
            edtContent_C->setText(remark);
            fillChoices(cbCard, ViewLists(m_dm).cardNames());
            selectText(cbCard, cell(MonthLedger::CardSlot));
            if (code == CardExpense) {
                const QString hal = cell(MonthLedger::HalSlot);
                bool ok = false;
                const int months = hal.trimmed().toInt(&ok);
                if (!ok)
                    throw ParseError(QStringLiteral("'%1' is not a valid integer value").arg(hal));
                cbHalbu->setCurrentIndex(months >= 1 && months <= cbHalbu->count() ? months - 1
                                                                                   : -1);
            }
            break;
        }
        default:
            break;
        }
    });
}
