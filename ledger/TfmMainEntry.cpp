// The entry panel's buttons: save, edit and delete. The rules live in ledger/EntryPosting; this
// file reads the panel and the selected row, asks and tells the user, and reloads the view.
#include "ledger/TfmMain.h"

#include "ledger/EntryPosting.h"
#include "ledger/MonthLedger.h"
#include "store/Presentation.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"

#include <QComboBox>

namespace {

// The entry as the panel holds it: the amount and remark of the side panel the type uses. An
// amount loaded from a listed entry and left alone is its stored amount, cents included.
EntryInput readEntryPanel(const TfmMain& w)
{
    EntryInput in;
    in.type = w.cbAcc->currentIndex();
    in.date = DateText(w.DateTimePicker_Main->date());
    in.group = w.ebGroup->text();
    in.item = w.ebItem->text();
    in.pickedKind = w.PickedKind;
    switch (in.type) {
    case EntryTypes::CashIncome:
    case EntryTypes::CashExpense:
        in.amount = w.ebMoney->amountText();
        in.remark = w.ebContent->text();
        break;
    case EntryTypes::BankIncome:
    case EntryTypes::BankExpense:
    case EntryTypes::CashDeposit:
    case EntryTypes::CashWithdrawal:
        in.account = w.cbTong->currentText();
        in.amount = w.ebMoney_T->amountText();
        in.remark = w.edtContent_T->text();
        break;
    case EntryTypes::Transfer:
        in.fromAccount = w.cbFrom->currentText();
        in.toAccount = w.cbTo->currentText();
        in.amount = w.ebMoney_M->amountText();
        in.remark = w.ebContent_M->text();
        break;
    case EntryTypes::CardExpense:
    case EntryTypes::CashAdvance:
        in.card = w.cbCard->currentText();
        in.instalmentMonths = w.cbHalbu->currentIndex() + 1;
        in.amount = w.ebMoney_C->amountText();
        in.remark = w.edtContent_C->text();
        break;
    default:
        break;
    }
    return in;
}

// Id of the entry selected in the list; empty when no entry row is selected.
QString selectedEntryId(const TfmMain& w)
{
    const int row = w.AdvStringGrid_Main->selectedRow();
    return row >= 1 ? w.AdvStringGrid_Main->cell(MonthLedger::IdSlot, row) : QString();
}

} // namespace

void TfmMain::btSaveClick()
{
    guarded(this, QStringLiteral("자료를 저장하지 못했습니다."), [&] {
        const EntryInput input = readEntryPanel(*this);
        if (!EntryPosting::isEntryType(input.type))
            return;
        const EntryOutcome outcome = EntryPosting(m_dm).post(input);
        if (!outcome.done) {
            if (!outcome.refusal.isEmpty())
                Dialogs::plain(this, outcome.refusal);
            return;
        }
        LoadMainView();
        Dialogs::notice(this, EntryPosting::noticeText(input.type));
    });
}

void TfmMain::btEditClick()
{
    guarded(this, QStringLiteral("자료를 수정하지 못했습니다."), [&] {
        const QString id = selectedEntryId(*this);
        if (id.isEmpty())
            return;
        if (!Dialogs::confirm(this, QStringLiteral("Information"),
                              QStringLiteral("입력한 내용으로 수정하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        const EntryInput input = readEntryPanel(*this);
        if (!EntryPosting::isEntryType(input.type))
            return;
        const EntryOutcome outcome = EntryPosting(m_dm).edit(id, input);
        if (!outcome.done) {
            if (!outcome.refusal.isEmpty())
                Dialogs::plain(this, outcome.refusal);
            return;
        }
        LoadMainView();
        ShowAccountBalances();
    });
}

void TfmMain::btDeleteClick()
{
    guarded(this, QStringLiteral("자료를 삭제하지 못했습니다."), [&] {
        const QString id = selectedEntryId(*this);
        if (id.isEmpty())
            return;
        const StringGrid* grid = AdvStringGrid_Main;
        const int row = grid->selectedRow();
        EntryPosting posting(m_dm);
        if (const QString refusal = posting.deleteRefusal(id); !refusal.isEmpty()) {
            Dialogs::plain(this, refusal);
            return;
        }
        const QString question =
            EntryPosting::deleteQuestion(grid->cell(0, row), grid->cell(1, row), grid->cell(2, row),
                                         grid->cell(3, row), grid->cell(4, row));
        if (!Dialogs::confirm(this, QStringLiteral("Confirm"), question,
                              DialogService::Icon::Question))
            return;
        const EntryOutcome outcome = posting.remove(id);
        if (!outcome.done) {
            if (!outcome.refusal.isEmpty())
                Dialogs::plain(this, outcome.refusal);
            return;
        }
        ShowAccountBalances();
        LoadMainView();
    });
}
