// The entry panel's buttons: save, edit and delete. The rules live in ledger/EntryPosting; this
// file reads the panel and the selected row, asks and tells the user, and reloads the view.
#include "ledger/TfmMain.h"

#include "ledger/EntryPosting.h"
#include "ledger/EntrySteps.h"
#include "ledger/MonthLedgerModel.h"
#include "store/Presentation.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/UndoHistory.h"

#include <QComboBox>

// The entry as the panel holds it: the amount and remark of the side panel the type uses. An
// amount loaded from a listed entry and left alone is its stored amount, cents included.
EntryInput TfmMain::readEntryPanel() const
{
    EntryInput in;
    in.type = chosenType();
    in.date = DateText(DateTimePicker_Main->date());
    in.group = ebGroup->text();
    in.item = ebItem->text();
    in.pickedKind = m_categoryKind;
    if (!EntryPosting::isEntryType(in.type))
        return in;
    const PanelFields fields = panelFieldsOf(in.type);
    in.amount = fields.money->amountText();
    in.remark = fields.remark->text();
    switch (in.type) {
    case EntryTypes::BankIncome:
    case EntryTypes::BankExpense:
    case EntryTypes::CashDeposit:
    case EntryTypes::CashWithdrawal:
        in.account = cbTong->currentText();
        break;
    case EntryTypes::Transfer:
        in.fromAccount = cbFrom->currentText();
        in.toAccount = cbTo->currentText();
        break;
    case EntryTypes::CardExpense:
    case EntryTypes::CashAdvance:
        in.card = cbCard->currentText();
        in.instalmentMonths = cbHalbu->currentIndex() + 1;
        break;
    default:
        break;
    }
    return in;
}

// The type the chosen item names; -1 when none is chosen.
int TfmMain::chosenType() const
{
    bool ok = false;
    const int code = cbAcc->currentData().toInt(&ok);
    return ok ? code : -1;
}

// Id of the entry selected in the list; empty when no entry row is selected.
QString TfmMain::selectedEntryId() const
{
    const LedgerEntry* entry = m_monthList->entry(AdvStringGrid_Main->selectedRow() - 1);
    return entry ? entry->id : QString();
}

void TfmMain::btSaveClick()
{
    guarded(this, QStringLiteral("자료를 저장하지 못했습니다."), [&] {
        const EntryInput input = readEntryPanel();
        if (!EntryPosting::isEntryType(input.type))
            return;
        EntryPosting posting(m_dm);
        const EntryOutcome outcome = posting.post(input);
        if (!outcome.done) {
            Dialogs::refuse(this, outcome.refusal);
            return;
        }
        if (const auto posted = posting.storedRow(outcome.newId))
            m_history->push(EntrySteps::posted(m_dm, *posted));
        LoadMainView();
        Dialogs::notice(this, EntryPosting::noticeText(input.type));
    });
}

void TfmMain::btEditClick()
{
    guarded(this, QStringLiteral("자료를 수정하지 못했습니다."), [&] {
        const QString id = selectedEntryId();
        if (id.isEmpty())
            return;
        if (!Dialogs::confirm(this, QStringLiteral("Information"),
                              QStringLiteral("입력한 내용으로 수정하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        const EntryInput input = readEntryPanel();
        if (!EntryPosting::isEntryType(input.type))
            return;
        EntryPosting posting(m_dm);
        const EntryOutcome outcome = posting.edit(id, input);
        if (!outcome.done) {
            Dialogs::refuse(this, outcome.refusal);
            return;
        }
        if (const auto posted = posting.storedRow(outcome.newId))
            m_history->push(EntrySteps::edited(m_dm, outcome.removed, *posted));
        LoadMainView();
        ShowAccountBalances();
    });
}

void TfmMain::btDeleteClick()
{
    guarded(this, QStringLiteral("자료를 삭제하지 못했습니다."), [&] {
        const QString id = selectedEntryId();
        if (id.isEmpty())
            return;
        const ModelGrid* grid = AdvStringGrid_Main;
        const int row = grid->selectedRow();
        EntryPosting posting(m_dm);
        if (const Refusal refusal = posting.deleteRefusal(id)) {
            Dialogs::refuse(this, refusal);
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
            Dialogs::refuse(this, outcome.refusal);
            return;
        }
        m_history->push(EntrySteps::deleted(m_dm, outcome.removed));
        ShowAccountBalances();
        LoadMainView();
    });
}
