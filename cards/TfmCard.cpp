/*
 * Dialog that lists card expenses, newest first, and the payments of the selected expense, with
 * fields to record or delete a payment. On first show it recounts every settlement mark and warns
 * once for each expense that has more payments than months. Paying and deleting go through
 * CardSettlement; when something was written, the dialog pushes an undo step, refills both lists,
 * shows the outcome's messages and emits accountsChanged. Grid row 0 is the header. The Id cells
 * past the headed columns carry the expense and payment Ids the handlers act on.
 */
#include "cards/TfmCard.h"

#include "cards/PaymentSteps.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"
#include "ui/UndoHistory.h"
#include "ui/WindowParts.h"

#include <cmath>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// cuId holds the expense Id that selectedUseId reads, and ckId holds the payment Id that deletion
// uses.
enum UseColumn { cuDate, cuCard, cuHal, cuWon, cuSettle, cuId };
enum PaymentColumn { ckDate, ckWon, ckUniq, ckId };

QString withWeekday(const QString& dateText)
{
    // Only the first ten characters are parsed, so a date with a time still gets its weekday; text
    // that is not a date comes back unchanged.
    const QDate date = QDate::fromString(dateText.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? dateText + WeekdaySuffix(date) : dateText;
}

QString overpaidWarning(const QString& listedDate)
{
    // The \r\n\r\n pieces put a blank line between the three sentences.
    return listedDate + QStringLiteral("에 사용한 카드중 할부개월수 보다 결제수가") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("더 많은 카드가 있어서 결제완료에 물음표 처리했습니다") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("확인해 주십시오");
}

} // namespace

TfmCard::TfmCard(TdmData& dm, UndoHistory& history, QWidget& owner)
    : QDialog(&owner), m_dm(dm), m_history(history), m_owner(owner), m_settlement(dm)
{
    // FormCreate runs before the signals are connected, so setting the decimals triggers none of
    // the handlers.
    setWindowFlags(fixedDialogFlags() | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint);
    setUpOnDemandWindow(*this, QStringLiteral("fmCard"), QStringLiteral("카드결제내역"));
    buildLayout();
    setFixedSize(483, 533);
    FormCreate();

    connect(AdvStringGrid_CU, &QTableWidget::itemSelectionChanged, this,
            &TfmCard::AdvStringGrid_CUSelectionChanged);
    connect(AdvStringGrid_CK, &StringGrid::cellClicked1, this, &TfmCard::AdvStringGrid_CKClickCell);
    connect(btKyulJae, &QPushButton::clicked, this, &TfmCard::btKyulJaeClick);
    connect(btDel, &QPushButton::clicked, this, &TfmCard::btDelClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfmCard::BitBtn1Click);
}

void TfmCard::buildLayout()
{
    auto* useBox = new QGroupBox(QStringLiteral("카드사용"), this);
    AdvStringGrid_CU = new StringGrid(useBox);
    AdvStringGrid_CU->setObjectName(QStringLiteral("AdvStringGrid_CU"));
    AdvStringGrid_CU->setAccessibleName(useBox->title());
    AdvStringGrid_CU->setDefaultRowHeight(22);
    AdvStringGrid_CU->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* useLayout = new QVBoxLayout(useBox);
    useLayout->setContentsMargins(4, 4, 4, 4);
    useLayout->addWidget(AdvStringGrid_CU);

    auto* payBox = new QGroupBox(QStringLiteral("결제내역"), this);
    AdvStringGrid_CK = new StringGrid(payBox);
    AdvStringGrid_CK->setObjectName(QStringLiteral("AdvStringGrid_CK"));
    AdvStringGrid_CK->setAccessibleName(payBox->title());
    AdvStringGrid_CK->setDefaultRowHeight(22);
    AdvStringGrid_CK->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Picker_K = new DatePicker(payBox);
    Picker_K->setObjectName(QStringLiteral("Picker_K"));
    auto* dateLabel = labelFor(QStringLiteral("결제일"), Picker_K, payBox);
    ebWon = new MoneyEdit(payBox);
    ebWon->setObjectName(QStringLiteral("ebWon"));
    auto* amountLabel = labelFor(QStringLiteral("금액"), ebWon, payBox);
    btKyulJae = makeButton(QStringLiteral("btKyulJae"), QStringLiteral("결제"), {}, payBox);
    btDel = makeButton(QStringLiteral("btDel"), QStringLiteral("삭제"), {}, payBox);

    auto* entry = new QHBoxLayout;
    entry->setSpacing(6);
    entry->addWidget(dateLabel);
    entry->addWidget(Picker_K, 3);
    entry->addSpacing(4);
    entry->addWidget(amountLabel);
    entry->addWidget(ebWon, 2);
    entry->addSpacing(4);
    entry->addWidget(btKyulJae);
    entry->addWidget(btDel);
    auto* payLayout = new QVBoxLayout(payBox);
    payLayout->setContentsMargins(4, 4, 4, 4);
    payLayout->setSpacing(6);
    payLayout->addWidget(AdvStringGrid_CK);
    payLayout->addLayout(entry);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("닫기"), {}, this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(useBox, 3);
    outer->addWidget(payBox, 2);
    outer->addLayout(bottom);
}

void TfmCard::FormCreate()
{
    // Two decimals when MoneyFormat is nonzero, whole units when it is 0.
    ebWon->setDecimals(MoneyFormat() != 0 ? 2 : 0);
}

void TfmCard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring and loading happen on the first show only; later shows keep the lists as they were
    // left.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] { FormShow(); });
}

void TfmCard::FormShow()
{
    // The date field starts at today on each first opening.
    Picker_K->setDate(QDate::currentDate());
    setUpLists();
    // The list is filled before the recount so the recount's order matches the rows the user sees,
    // then filled again so the rewritten marks appear.
    fillUses();
    AdvStringGrid_CU->setFocus();

    // Every opening rewrites every listed mark, so marks left wrong by an earlier failure or
    // an outside edit come right again.
    const std::vector<CardUse> overpaid = m_settlement.recountMarks();
    fillUses();
    // One dialog per overpaid expense, in list order, each naming its date with the weekday.
    for (const CardUse& use : overpaid)
        Dialogs::plain(this, overpaidWarning(withWeekday(use.date)));
}

void TfmCard::setUpLists()
{
    StringGrid& cu = *AdvStringGrid_CU;
    cu.clearRows();
    cu.setColumns(5, 1);
    cu.setHeader(cuDate, QStringLiteral("사용날짜"), 110);
    cu.setHeader(cuCard, QStringLiteral("카드명"), 145);
    cu.setHeader(cuHal, QStringLiteral("할 부"), 50);
    cu.setHeader(cuWon, QStringLiteral("사용금액"), 100);
    cu.setHeader(cuSettle, QStringLiteral("결제완료"), 57);
    for (int col : {cuDate, cuCard, cuHal, cuSettle})
        cu.setColumnAlignment(col, Qt::AlignCenter);
    cu.setColumnAlignment(cuWon, Qt::AlignRight | Qt::AlignVCenter);
    // The card name gives up the room a vertical scroll bar needs, so no column is cut off.
    cu.horizontalHeader()->setSectionResizeMode(cuCard, QHeaderView::Stretch);

    StringGrid& ck = *AdvStringGrid_CK;
    ck.clearRows();
    ck.setColumns(2, 2);
    ck.setHeader(ckDate, QStringLiteral("결제날짜"), 140);
    ck.setHeader(ckWon, QStringLiteral("결제금액"), 140);
    ck.setColumnAlignment(ckDate, Qt::AlignCenter);
    ck.setColumnAlignment(ckWon, Qt::AlignRight | Qt::AlignVCenter);
    ck.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Refills the use list keeping the selected row number, then the payments of that row.
void TfmCard::fillUses()
{
    StringGrid& cu = *AdvStringGrid_CU;
    // Keeps the selected row number, clamped to the new list length. With row 7 selected and five
    // expenses left, row 5 is selected; with no selection, row 1 is.
    const int selected = std::max(cu.selectedRow(), 1);
    const std::vector<CardUse> uses = m_settlement.uses();
    // m_filling stops the selection handler during the rebuild, so fillPayments runs once at the
    // end instead of once per change.
    m_filling = true;
    cu.clearRows();
    cu.setRowCountWithHeader(static_cast<int>(uses.size()) + 1);
    int row = 1;
    for (const CardUse& use : uses) {
        cu.setCell(cuDate, row, withWeekday(use.date));
        cu.setCell(cuCard, row, use.card);
        cu.setCell(cuHal, row, use.hal);
        // The list shows whole units even when the stored amount has cents.
        cu.setCell(cuWon, row, FormatMoney(std::round(use.won)));
        cu.setCell(cuSettle, row, use.settle);
        cu.setCell(cuId, row, use.id);
        ++row;
    }
    if (!uses.empty())
        cu.selectRow1(std::min(selected, static_cast<int>(uses.size())));
    m_filling = false;
    fillPayments();
}

void TfmCard::fillPayments()
{
    StringGrid& ck = *AdvStringGrid_CK;
    // Cleared first, so with no expense selected the payment list stays empty.
    ck.clearRows();
    const QString useId = selectedUseId();
    if (useId.isEmpty())
        return;
    const std::vector<CardPayment> payments = m_settlement.payments(useId);
    ck.setRowCountWithHeader(static_cast<int>(payments.size()) + 1);
    int row = 1;
    for (const CardPayment& payment : payments) {
        ck.setCell(ckDate, row, withWeekday(payment.date));
        ck.setCell(ckWon, row, payment.wonText);
        ck.setCell(ckUniq, row, payment.uniq);
        ck.setCell(ckId, row, payment.id);
        ++row;
    }
    // No payment stays selected after a refill, so deleting needs a fresh pick.
    ck.clearSelection();
}

QString TfmCard::selectedUseId() const
{
    const int row = AdvStringGrid_CU->selectedRow();
    // Empty when nothing or only the header is selected; the handlers treat that as nothing to do.
    return row >= 1 ? AdvStringGrid_CU->cell(cuId, row) : QString();
}

// Keyboard moves as well as clicks change the expense, so the payments follow the selection.
void TfmCard::AdvStringGrid_CUSelectionChanged()
{
    if (m_filling)
        return;
    guarded(this, [&] { fillPayments(); });
}

void TfmCard::AdvStringGrid_CKClickCell(int, int row)
{
    // A header click is ignored.
    if (row < 1)
        return;
    guarded(this, [&] {
        // Copies the clicked payment's date and amount into the entry fields.
        Picker_K->setDate(ParseDate(AdvStringGrid_CK->cell(ckDate, row).left(10)));
        ebWon->setValue(ParseAmount(AdvStringGrid_CK->cell(ckWon, row)));
    });
}

void TfmCard::btKyulJaeClick()
{
    // A failure inside the body shows this message.
    guarded(this, QStringLiteral("결제내역을 저장하지 못했습니다."), [&] {
        const QString useId = selectedUseId();
        if (useId.isEmpty())
            return;
        // The money field's text goes to pay, which treats an empty field as zero and refuses it.
        const SettlementOutcome outcome = m_settlement.pay(useId, Picker_K->date(), ebWon->text());
        if (outcome.written) {
            // An undo step is pushed only for a payment that was written, and the lists are
            // refilled before the messages so the new mark is already visible behind them.
            m_history.push(PaymentSteps::paid(m_dm, outcome.payment));
            fillUses();
        }
        showOutcome(outcome);
        // Other windows are told to refresh balances only after the messages are closed, and only
        // when something was written.
        if (outcome.written)
            emit m_dm.changes.accountsChanged();
    });
}

void TfmCard::btDelClick()
{
    guarded(this, QStringLiteral("결제내역을 삭제하지 못했습니다."), [&] {
        const QString useId = selectedUseId();
        const int row = AdvStringGrid_CK->selectedRow();
        // Both an expense and a payment row must be selected, and the user must confirm, before
        // deletePayment runs.
        if (useId.isEmpty() || row < 1)
            return;
        if (!Dialogs::confirm(this, QStringLiteral("Information"),
                              QStringLiteral("선택한 내용을 삭제하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        const SettlementOutcome outcome =
            m_settlement.deletePayment(useId, AdvStringGrid_CK->cell(ckId, row));
        if (outcome.written) {
            // The step holds the payment row as it was before deletion, so undo can put back the
            // same Id.
            m_history.push(PaymentSteps::deleted(m_dm, outcome.payment));
            fillUses();
        }
        showOutcome(outcome);
        if (outcome.written)
            emit m_dm.changes.accountsChanged();
    });
}

void TfmCard::showOutcome(const SettlementOutcome& outcome)
{
    // Each message gets its own dialog, in the order CardSettlement added them.
    for (const QString& text : outcome.messages)
        Dialogs::plain(this, text);
}

void TfmCard::BitBtn1Click()
{
    close();
}
