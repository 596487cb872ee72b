/*
 * Manages the user's assets in a three-tab dialog: a cash balance, a list of bank accounts and a
 * list of cards paid from those accounts. The constructor only builds widgets and connects
 * signals. A tab's data is loaded from m_store when the tab is shown, but only after the first
 * showEvent has set m_shownOnce. Each list keeps hidden columns, such as the key, remark and card
 * codes, so a click can fill the form from the row without another lookup, except for the exact
 * balance. Writes run inside guarded with a failure text, then reload the tab and emit
 * accountsChanged on m_dm.changes; edits also emit entriesChanged.
 */
#include "masterdata/TfmAcc.h"

#include "store/Presentation.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"
#include "ui/WindowParts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Bank list: three columns shown; key and remark out of sight.
constexpr int tName = 0, tNumber = 1, tBalance = 2, tId = 3, tRemark = 4;
// Card list: four columns shown; key, payment day, remark and billing period out of sight.
constexpr int cName = 0, cNumber = 1, cAccount = 2, cBalance = 3, cId = 4, cDay = 5, cRemark = 6,
              cPeriod = 7;

// The sum of the card list's four header widths set in TabSheet_CShow (130 + 128 + 118 + 90 =
// 466). It must change together with those widths, because makeGrid sizes both lists from it.
constexpr int cardColumnsWidth = 130 + 128 + 118 + 90;

// Refusals of a delete and the questions come in the standard information dialog.
const QString kInformation = QStringLiteral("Information");

// Used for delete refusals, which have no input to focus. This is a plain Ok box, unlike refuse,
// which also moves the focus.
void inform(QWidget* parent, const QString& text)
{
    DialogService::instance().message(parent, kInformation, text, DialogService::Icon::Information,
                                      DialogService::Buttons::Ok);
}
// The character cap applied to every money edit that makeMoney creates: cash, bank balance and
// unpaid card amount.
constexpr int moneyChars = 15;

// maxBytes comes from the AccountStore limits, so the edit's cap matches what the store accepts
// for that field.
LimitedLineEdit* makeEdit(const QString& name, int maxBytes, QWidget* parent)
{
    auto* edit = new LimitedLineEdit(maxBytes, parent);
    edit->setObjectName(name);
    return edit;
}

// signAllowed is false only for the cash balance; the bank balance and the unpaid card amount may
// be negative. Decimal places are set later, in FormCreate.
MoneyEdit* makeMoney(const QString& name, bool signAllowed, QWidget* parent)
{
    auto* edit = new MoneyEdit(parent);
    edit->setObjectName(name);
    edit->setMaxChars(moneyChars);
    edit->setSignAllowed(signAllowed);
    return edit;
}

QComboBox* makeList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

// Builds 31 items, "1일" to "31일", with the number right-aligned to width 2. Item index i stands
// for day i + 1, and cardInput relies on this when it stores paymentDay as index + 1.
QStringList dayItems()
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days.append(QStringLiteral("%1일").arg(d, 2));
    return days;
}

// Marks a required field in the warning tone, matching the "(*) 는 필수입력" legend beside the buttons.
QLabel* requiredMark(QWidget* parent)
{
    auto* mark = new QLabel(QStringLiteral("(*)"), parent);
    SetTone(*mark, Tone::Warning);
    return mark;
}

// The vertical scroll bar is always shown, so the width set below does not change when the rows
// overflow. That width is 466 plus the scroll bar's extent plus two frame widths. The bank list
// gets the same width, although its own headers only add up to 150 + 170 + 110 = 430.
StringGrid* makeGrid(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* grid = new StringGrid(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessibleName);
    grid->setDefaultRowHeight(20);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both lists as wide as the card list's columns and the scroll bar.
    grid->setFixedWidth(cardColumnsWidth + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        2 * grid->frameWidth());
    return grid;
}

} // namespace

// The tab builders must run before the connect calls, because they set the widget pointers those
// calls use. No data is read here; showEvent does the first load.
TfmAcc::TfmAcc(TdmData& dm, QWidget& owner)
    : QDialog(&owner, fixedDialogFlags()), m_dm(dm), m_owner(owner), m_store(dm)
{
    setUpOnDemandWindow(*this, QStringLiteral("fmAcc"), QStringLiteral("계정관리"));
    auto* banner = makeBanner(QStringLiteral("사용자 자산정보를 저장하는 부분입니다."), this);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSheet_H = buildCashTab();
    TabSheet_T = buildBankTab();
    TabSheet_C = buildCardTab();
    PageControl->addTab(TabSheet_H, QStringLiteral("현금"));
    PageControl->addTab(TabSheet_T, QStringLiteral("통장"));
    PageControl->addTab(TabSheet_C, QStringLiteral("카드"));

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("pnBottom"));
    bottom->setFrameShape(QFrame::StyledPanel);
    // Both totals show 0 until the bank or card tab is first loaded. Each of those tabs then
    // refreshes both labels through showTotals.
    lbTong_Tot = new QLabel(QStringLiteral("통장합계: 0"), bottom);
    lbTong_Tot->setObjectName(QStringLiteral("lbTong_Tot"));
    lbCard_Tot = new QLabel(QStringLiteral("카드합계: 0"), bottom);
    lbCard_Tot->setObjectName(QStringLiteral("lbCard_Tot"));
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, bottom);
    btClose->setMinimumWidth(72);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(10, 4, 6, 4);
    bottomLayout->addWidget(lbTong_Tot);
    bottomLayout->addSpacing(24);
    bottomLayout->addWidget(lbCard_Tot);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(banner);
    outer->addWidget(PageControl, 1);
    outer->addWidget(bottom);
    // The width comes from the laid-out content, and the height is fixed at 520.
    setFixedSize(sizeHint().width(), 520);

    // This is connected after the three addTab calls, so the currentChanged signal raised while
    // adding the tabs triggers no load.
    connect(PageControl, &QTabWidget::currentChanged, this, &TfmAcc::PageControlChange);
    connect(btClose, &QPushButton::clicked, this, &TfmAcc::close);
    connect(btSave_H, &QPushButton::clicked, this, &TfmAcc::btSave_HClick);
    connect(AdvStringGrid_T, &StringGrid::cellClicked1, this, &TfmAcc::AdvStringGrid_TClickCell);
    connect(btSave, &QPushButton::clicked, this, &TfmAcc::btSaveClick);
    connect(btEdit, &QPushButton::clicked, this, &TfmAcc::btEditClick);
    connect(btDel, &QPushButton::clicked, this, &TfmAcc::btDelClick);
    connect(AdvStringGrid_C, &StringGrid::cellClicked1, this, &TfmAcc::AdvStringGrid_CClickCell);
    connect(btSave_C, &QPushButton::clicked, this, &TfmAcc::btSave_CClick);
    connect(btEdit_C, &QPushButton::clicked, this, &TfmAcc::btEdit_CClick);
    connect(btDel_C, &QPushButton::clicked, this, &TfmAcc::btDel_CClick);

    // Enter walks through the fields in the order they are filled in.
    connect(ebTong, &QLineEdit::returnPressed, ebTongNum, [this] { ebTongNum->setFocus(); });
    connect(ebTongNum, &QLineEdit::returnPressed, ebWon, [this] { ebWon->setFocus(); });
    connect(ebWon, &QLineEdit::returnPressed, ebBigo, [this] { ebBigo->setFocus(); });
    connect(ebCard, &QLineEdit::returnPressed, ebCardNum, [this] { ebCardNum->setFocus(); });

    // Runs last, once all three money edits exist, because it sets their decimal places.
    FormCreate();
}

TfmAcc::~TfmAcc() = default;

// Holds only the cash amount, its save button and a fixed help text. The amount is loaded in
// TabSheet_HShow.
QWidget* TfmAcc::buildCashTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_H"));
    ebHyun = makeMoney(QStringLiteral("ebHyun"), false, page);
    ebHyun->setMinimumWidth(160);
    btSave_H = makeButton(QStringLiteral("btSave_H"), QStringLiteral("저장"),
                          QStringLiteral("입력한 금액으로 현금잔액을 변경합니다"), page);
    btSave_H->setMinimumWidth(72);

    auto* row = new QHBoxLayout;
    row->addWidget(labelFor(QStringLiteral("현재 보유하고 있는 현금잔액"), ebHyun, page));
    row->addWidget(ebHyun);
    row->addWidget(btSave_H);
    row->addStretch();

    auto* help = new QFrame(page);
    help->setFrameShape(QFrame::StyledPanel);
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->setContentsMargins(12, 10, 12, 10);
    helpLayout->setSpacing(6);
    for (const QString& line : {QStringLiteral("계정관리 사용에 대한 설명입니다."),
                                QStringLiteral("이곳은 가계부 사용전 사용자가 보유하고 있는 "
                                               "자산을 입력하는 부분입니다."),
                                QStringLiteral("입력된 자산을 기초로 하여 금액이 계산되므로 "
                                               "정확히 입력해 주어야 합니다."),
                                QStringLiteral("그리고 가계부를 사용하다 보면 잔액을 수정해야 "
                                               "되는 경우가 발생하는데"),
                                QStringLiteral("그때 이곳에서 수정해 주시면 됩니다.")}) {
        auto* label = new QLabel(line, help);
        label->setWordWrap(true);
        helpLayout->addWidget(label);
    }

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->setSpacing(16);
    layout->addLayout(row);
    layout->addWidget(help);
    layout->addStretch();
    return page;
}

// The form fields are listed in the same order as the grid's shown columns, followed by the
// remark, which the grid keeps hidden.
QWidget* TfmAcc::buildBankTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_T"));
    ebTong = makeEdit(QStringLiteral("ebTong"), AccountStore::NameBytes, page);
    ebTongNum = makeEdit(QStringLiteral("ebTongNum"), AccountStore::AccountNumberBytes, page);
    ebWon = makeMoney(QStringLiteral("ebWon"), true, page);
    ebBigo = makeEdit(QStringLiteral("ebBigo"), AccountStore::RemarkBytes, page);
    btSave = makeButton(QStringLiteral("btSave"), QStringLiteral("저 장"), {}, page);
    btEdit = makeButton(QStringLiteral("btEdit"), QStringLiteral("수 정"),
                        QStringLiteral("선택된 통장수정"), page);
    btDel = makeButton(QStringLiteral("btDel"), QStringLiteral("삭 제"),
                       QStringLiteral("선택된 통장삭제"), page);
    AdvStringGrid_T =
        makeGrid(QStringLiteral("AdvStringGrid_T"), QStringLiteral("통장 목록"), page);
    AdvStringGrid_T->setColumns(3, 2);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->addWidget(labelFor(QStringLiteral("통 장 명"), ebTong, page), 0, 0);
    fields->addWidget(ebTong, 0, 1);
    fields->addWidget(requiredMark(page), 0, 2);
    fields->addWidget(labelFor(QStringLiteral("계좌번호"), ebTongNum, page), 1, 0);
    fields->addWidget(ebTongNum, 1, 1);
    fields->addWidget(requiredMark(page), 1, 2);
    fields->addWidget(labelFor(QStringLiteral("현재잔액"), ebWon, page), 2, 0);
    fields->addWidget(ebWon, 2, 1);
    fields->addWidget(labelFor(QStringLiteral("비    고"), ebBigo, page), 3, 0);
    // The remark spans columns 1 to 3, reaching the stretching column, so it is wider than the
    // other edits.
    fields->addWidget(ebBigo, 3, 1, 1, 3);
    fields->setColumnMinimumWidth(1, 180);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("(*) 는 필수입력"), page));
    buttons->addStretch();
    for (QPushButton* b : {btSave, btEdit, btDel}) {
        b->setMinimumWidth(72);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(AdvStringGrid_T, 1);
    return page;
}

// Every combo box holds a fixed item list except cbCardT. Its index, not its text, is what
// cardInput stores, so the order of months and dayItems defines the stored codes.
QWidget* TfmAcc::buildCardTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_C"));
    // Index 0, 1 and 2 of each month box stand for these three months in this order; cardInput
    // stores the index.
    const QStringList months{QStringLiteral("전전월"), QStringLiteral("전월"),
                             QStringLiteral("당월")};
    ebCard = makeEdit(QStringLiteral("ebCard"), AccountStore::NameBytes, page);
    ebCardNum = makeEdit(QStringLiteral("ebCardNum"), AccountStore::CardNumberBytes, page);
    // Left empty here; TabSheet_CShow refills it from the bank account names on each load.
    cbCardT = makeList(QStringLiteral("cbCardT"), {}, page);
    cbPM = makeList(QStringLiteral("cbPM"), months, page);
    cbPD = makeList(QStringLiteral("cbPD"), dayItems(), page);
    cbNM = makeList(QStringLiteral("cbNM"), months, page);
    cbND = makeList(QStringLiteral("cbND"), dayItems(), page);
    cbCardD = makeList(QStringLiteral("cbCardD"), dayItems(), page);
    ebMoney = makeMoney(QStringLiteral("ebMoney"), true, page);
    ebCardBigo = makeEdit(QStringLiteral("ebCardBigo"), AccountStore::RemarkBytes, page);
    btSave_C = makeButton(QStringLiteral("btSave_C"), QStringLiteral("저 장"), {}, page);
    btEdit_C = makeButton(QStringLiteral("btEdit_C"), QStringLiteral("수 정"),
                          QStringLiteral("선택된 카드수정"), page);
    btDel_C = makeButton(QStringLiteral("btDel_C"), QStringLiteral("삭 제"),
                         QStringLiteral("선택된 카드삭제"), page);
    AdvStringGrid_C =
        makeGrid(QStringLiteral("AdvStringGrid_C"), QStringLiteral("카드 목록"), page);
    AdvStringGrid_C->setColumns(4, 4);
    // Hidden until TabSheet_CShow finds no bank account; the grid cell shared below lets it cover
    // the list.
    lbNotCard = new QLabel(page);
    lbNotCard->setObjectName(QStringLiteral("lbNotCard"));
    lbNotCard->setAlignment(Qt::AlignCenter);
    SetTone(*lbNotCard, Tone::Warning, QStringLiteral("font-weight: bold;"));
    lbNotCard->hide();

    auto* period = new QHBoxLayout;
    period->setSpacing(4);
    period->addWidget(cbPM);
    period->addWidget(cbPD);
    period->addWidget(new QLabel(QStringLiteral("∼"), page));
    period->addWidget(cbNM);
    period->addWidget(cbND);
    period->addStretch();
    cbPM->setAccessibleName(QStringLiteral("청구기간 시작 월"));
    cbPD->setAccessibleName(QStringLiteral("청구기간 시작 일"));
    cbNM->setAccessibleName(QStringLiteral("청구기간 끝 월"));
    cbND->setAccessibleName(QStringLiteral("청구기간 끝 일"));
    auto* periodLabel = new QLabel(QStringLiteral("청구기간"), page);
    // The period has four inputs and no single edit for labelFor, so the label is built here and
    // given the first box as its buddy.
    periodLabel->setBuddy(cbPM);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->addWidget(labelFor(QStringLiteral("카 드 명"), ebCard, page), 0, 0);
    fields->addWidget(ebCard, 0, 1);
    fields->addWidget(requiredMark(page), 0, 2);
    fields->addWidget(labelFor(QStringLiteral("카드번호"), ebCardNum, page), 0, 3);
    fields->addWidget(ebCardNum, 0, 4);
    fields->addWidget(requiredMark(page), 0, 5);
    fields->addWidget(labelFor(QStringLiteral("결제계좌"), cbCardT, page), 1, 0);
    fields->addWidget(cbCardT, 1, 1);
    fields->addWidget(requiredMark(page), 1, 2);
    fields->addWidget(labelFor(QStringLiteral("결 제 일"), cbCardD, page), 1, 3);
    fields->addWidget(cbCardD, 1, 4, Qt::AlignLeft);
    fields->addWidget(periodLabel, 2, 0);
    fields->addLayout(period, 2, 1, 1, 5);
    fields->addWidget(labelFor(QStringLiteral("미결제금액"), ebMoney, page), 3, 0);
    fields->addWidget(ebMoney, 3, 1);
    fields->addWidget(labelFor(QStringLiteral("비    고"), ebCardBigo, page), 4, 0);
    fields->addWidget(ebCardBigo, 4, 1, 1, 5);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);
    fields->setColumnMinimumWidth(2, 22);
    // The payment day sits beside the paying account, so Tab visits it before the period.
    QWidget::setTabOrder(cbCardT, cbCardD);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("(*) 는 필수입력"), page));
    buttons->addStretch();
    for (QPushButton* b : {btSave_C, btEdit_C, btDel_C}) {
        b->setMinimumWidth(72);
        buttons->addWidget(b);
    }

    // The notice lies over the list while no bank account exists.
    auto* listArea = new QGridLayout;
    listArea->addWidget(AdvStringGrid_C, 0, 0);
    listArea->addWidget(lbNotCard, 0, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addLayout(listArea, 1);
    return page;
}

// A nonzero MoneyFormat gives all three money edits 2 decimal places; zero gives whole amounts.
void TfmAcc::FormCreate()
{
    const int decimals = MoneyFormat() != 0 ? 2 : 0;
    for (MoneyEdit* edit : {ebHyun, ebWon, ebMoney})
        edit->setDecimals(decimals);
}

// Only the first show centres the window and loads the current tab. m_shownOnce must be set before
// PageControlChange is called, because that method returns at once while the flag is false.
void TfmAcc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    PageControlChange(PageControl->currentIndex());
}

// Nothing needs saving: the close box, Esc and 닫 기 all simply close (and free) the window.
void TfmAcc::closeEvent(QCloseEvent* event)
{
    event->accept();
}

// Esc goes through close, so it takes the same path as the close box and 닫 기, rather than
// QDialog's default reject.
void TfmAcc::reject()
{
    close();
}

// Index 0 is cash, 1 is bank accounts and 2 is cards, in the order the tabs were added. Every
// switch reloads the tab, which discards anything typed into its form.
void TfmAcc::PageControlChange(int index)
{
    if (!m_shownOnce)
        return;
    if (index == 0)
        TabSheet_HShow();
    else if (index == 1)
        TabSheet_TShow();
    else if (index == 2)
        TabSheet_CShow();
}

// Both amounts are passed through FormatMoney, so the labels follow the same money format as the
// lists.
void TfmAcc::showTotals(double bankTotal, double cardTotal)
{
    lbTong_Tot->setText(QStringLiteral("통장합계: ") + FormatMoney(bankTotal));
    lbCard_Tot->setText(QStringLiteral("카드합계: ") + FormatMoney(cardTotal));
}

// After the message, the focus goes to the input named by refusal.field. With Field::None it stays
// where it was. Each tab passes its own name and number edits.
void TfmAcc::refuse(const Refusal& refusal, QWidget* nameField, QWidget* numberField)
{
    Dialogs::refuse(this, refusal);
    if (refusal.field == Refusal::Field::Name)
        nameField->setFocus();
    else if (refusal.field == Refusal::Field::Number)
        numberField->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Cash

void TfmAcc::TabSheet_HShow()
{
    // Without a failure text, since this only reads. If cash() has no value, ebHyun keeps whatever
    // it showed before.
    guarded(this, [&] {
        if (const auto cash = m_store.cash())
            ebHyun->loadValue(*cash);
    });
}

void TfmAcc::btSave_HClick()
{
    // The edit's text goes to the store as typed, and the store does the parsing. The field is
    // reloaded before the notice, so the stored value is on screen when the box appears.
    guarded(this, QStringLiteral("현금잔액을 저장하지 못했습니다."), [&] {
        m_store.saveCash(ebHyun->amountText());
        TabSheet_HShow();
        emit m_dm.changes.accountsChanged();
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 저장되었습니다."));
    });
}

// ---------------------------------------------------------------------------------------------
// Bank accounts

void TfmAcc::TabSheet_TShow()
{
    // Headers and alignments are set again on each load. Row 0 is the header and accounts fill
    // rows 1 to n, so two accounts give a row count of 3.
    guarded(this, [&] {
        StringGrid& grid = *AdvStringGrid_T;
        grid.setHeader(tName, QStringLiteral("통장명"), 150);
        grid.setHeader(tNumber, QStringLiteral("계좌번호"), 170);
        grid.setHeader(tBalance, QStringLiteral("잔 액"), 110);
        grid.setColumnAlignment(tName, Qt::AlignCenter);
        grid.setColumnAlignment(tNumber, Qt::AlignCenter);
        grid.setColumnAlignment(tBalance, Qt::AlignRight | Qt::AlignVCenter);

        const auto accounts = m_store.accounts();
        grid.clearSelection();
        grid.clearRows();
        grid.setRowCountWithHeader(static_cast<int>(accounts.size()) + 1);
        // The bank total is summed from the rows just loaded. The card total is asked of the
        // store, because the card list may not be loaded.
        double bankTotal = 0;
        for (int r = 1; r <= static_cast<int>(accounts.size()); ++r) {
            const BankAccount& a = accounts[static_cast<size_t>(r - 1)];
            grid.setCell(tName, r, a.name);
            grid.setCell(tNumber, r, a.number);
            grid.setCell(tBalance, r, FormatMoney(a.balance));
            grid.setCell(tId, r, a.id);
            grid.setCell(tRemark, r, a.remark);
            bankTotal += a.balance;
        }
        grid.clearSelection();
        showTotals(RoundTotal(bankTotal), m_store.cardTotal());

        // After each load the form is emptied and the balance set to 0, so a following 저 장 starts
        // from a blank entry.
        ebTong->clear();
        ebTongNum->clear();
        ebWon->setValue(0);
        ebBigo->clear();
    });
}

// Row 0 is the header and is ignored; the column argument is not used.
void TfmAcc::AdvStringGrid_TClickCell(int, int row)
{
    if (row <= 0)
        return;
    const StringGrid& grid = *AdvStringGrid_T;
    ebTong->setText(grid.cell(tName, row));
    ebTongNum->setText(grid.cell(tNumber, row));
    // The balance as stored, cents included: the list may show it in whole units.
    guarded(this, [&] {
        const std::optional<double> stored = m_store.accountBalance(grid.cell(tId, row));
        ebWon->loadValue(stored ? *stored : ParseAmount(grid.cell(tBalance, row)));
    });
    ebBigo->setText(grid.cell(tRemark, row));
}

// The balance is passed as the money edit's text; checking it is left to the store's addAccount
// and edit methods.
BankInput TfmAcc::bankInput() const
{
    return {ebTong->text(), ebTongNum->text(), ebWon->amountText(), ebBigo->text()};
}

// On a refusal the tab is not reloaded, so the user's input stays in the form for correction.
void TfmAcc::btSaveClick()
{
    guarded(this, QStringLiteral("통장을 저장하지 못했습니다."), [&] {
        if (const Refusal r = m_store.addAccount(bankInput())) {
            refuse(r, ebTong, ebTongNum);
            return;
        }
        TabSheet_TShow();
        emit m_dm.changes.accountsChanged();
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 저장되었습니다."));
    });
}

// The key is read from the hidden column of the selected row before anything else. Nothing happens
// when no data row is selected.
void TfmAcc::btEditClick()
{
    const int row = AdvStringGrid_T->selectedRow();
    if (row <= 0)
        return;
    const QString id = AdvStringGrid_T->cell(tId, row);
    guarded(this, QStringLiteral("통장을 수정하지 못했습니다."), [&] {
        const BankInput input = bankInput();
        // The refusal is checked before the question, so the user is never asked to confirm a
        // change that would be refused. editAccount may still refuse, and that refusal is handled
        // the same way.
        if (const Refusal r = m_store.accountEditRefusal(id, input)) {
            refuse(r, ebTong, ebTongNum);
            return;
        }
        if (!Dialogs::confirm(this, kInformation, QStringLiteral("입력한 내용으로 수정하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        if (const Refusal r = m_store.editAccount(id, input)) {
            refuse(r, ebTong, ebTongNum);
            return;
        }
        // A rename reaches the entries that name the account or card.
        emit m_dm.changes.entriesChanged();
        TabSheet_TShow();
        emit m_dm.changes.accountsChanged();
    });
}

// A delete refusal is shown with inform, since there is no field to focus. The question is only
// asked once the store allows the delete.
void TfmAcc::btDelClick()
{
    const int row = AdvStringGrid_T->selectedRow();
    if (row <= 0)
        return;
    const QString id = AdvStringGrid_T->cell(tId, row);
    guarded(this, QStringLiteral("통장을 삭제하지 못했습니다."), [&] {
        if (const Refusal refusal = m_store.accountDeleteRefusal(id)) {
            inform(this, refusal.message);
            return;
        }
        if (!Dialogs::confirm(this, kInformation, QStringLiteral("선택한 통장을 삭제하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        m_store.deleteAccount(id);
        TabSheet_TShow();
        emit m_dm.changes.accountsChanged();
        Dialogs::notice(this, QStringLiteral("선택한 통장을 삭제하였습니다."));
    });
}

// ---------------------------------------------------------------------------------------------
// Cards

void TfmAcc::TabSheet_CShow()
{
    // Same layout as the bank tab, with a payment day, a remark and a billing period code kept in
    // hidden columns.
    guarded(this, [&] {
        StringGrid& grid = *AdvStringGrid_C;
        grid.setHeader(cName, QStringLiteral("카드명"), 130);
        grid.setHeader(cNumber, QStringLiteral("카드번호"), 128);
        grid.setHeader(cAccount, QStringLiteral("결제통장"), 118);
        grid.setHeader(cBalance, QStringLiteral("미결제금액"), 90);
        grid.setColumnAlignment(cName, Qt::AlignCenter);
        grid.setColumnAlignment(cNumber, Qt::AlignCenter);
        grid.setColumnAlignment(cAccount, Qt::AlignCenter);
        grid.setColumnAlignment(cBalance, Qt::AlignRight | Qt::AlignVCenter);

        // A card is paid from a bank account, so without one the tab has nothing to offer.
        const QStringList accounts = m_store.accountNames();
        const bool usable = !accounts.isEmpty();
        for (QPushButton* b : {btSave_C, btEdit_C, btDel_C})
            b->setEnabled(usable);
        // Returns before the list, form and totals are refreshed, leaving them as they were. The
        // three buttons are disabled, so nothing can be written in this state.
        if (!usable) {
            lbNotCard->setText(QStringLiteral("통장을 등록해야 사용할 수 있습니다"));
            lbNotCard->show();
            lbNotCard->raise();
            return;
        }
        lbNotCard->hide();
        // Refilled on every load, so it always matches the current account names; the first
        // account is preselected.
        cbCardT->clear();
        cbCardT->addItems(accounts);
        cbCardT->setCurrentIndex(0);

        const auto cards = m_store.cards();
        grid.clearSelection();
        grid.clearRows();
        grid.setRowCountWithHeader(static_cast<int>(cards.size()) + 1);
        double cardTotal = 0;
        for (int r = 1; r <= static_cast<int>(cards.size()); ++r) {
            const CardAccount& c = cards[static_cast<size_t>(r - 1)];
            grid.setCell(cName, r, c.name);
            grid.setCell(cNumber, r, c.number);
            grid.setCell(cAccount, r, c.payingAccount);
            grid.setCell(cBalance, r, FormatMoney(c.balance));
            grid.setCell(cId, r, c.id);
            grid.setCell(cDay, r, c.paymentDay);
            grid.setCell(cRemark, r, c.remark);
            grid.setCell(cPeriod, r, c.period);
            cardTotal += c.balance;
        }
        grid.clearSelection();
        // The card total is summed here from the loaded rows, and the bank total comes from the
        // store, mirroring TabSheet_TShow.
        showTotals(m_store.bankTotal(), RoundTotal(cardTotal));

        ebCard->clear();
        ebCardNum->clear();
        ebMoney->setValue(0);
        ebCardBigo->clear();
        // Resets the paying account to the first account, both period months to index 0 and both
        // days and the payment day to day 1.
        for (QComboBox* list : {cbCardT, cbPM, cbPD, cbNM, cbND, cbCardD})
            list->setCurrentIndex(0);
    });
}

// The paying account is matched by exact, case-sensitive text. If it is not found, cbCardT keeps
// its current item.
void TfmAcc::AdvStringGrid_CClickCell(int, int row)
{
    if (row <= 0)
        return;
    const StringGrid& grid = *AdvStringGrid_C;
    ebCard->setText(grid.cell(cName, row));
    ebCardNum->setText(grid.cell(cNumber, row));
    const int account =
        cbCardT->findText(grid.cell(cAccount, row), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (account >= 0)
        cbCardT->setCurrentIndex(account);
    // A row whose codes cannot be read shows the first items rather than failing.
    cbCardD->setCurrentIndex(paymentDayIndex(grid.cell(cDay, row)).value_or(0));
    guarded(this, [&] {
        const std::optional<double> stored = m_store.cardBalance(grid.cell(cId, row));
        ebMoney->loadValue(stored ? *stored : ParseAmount(grid.cell(cBalance, row)));
    });
    ebCardBigo->setText(grid.cell(cRemark, row));
    // If the period code in the hidden column cannot be decoded, a default BillingPeriod is used.
    // Its four fields are set directly as combo indexes.
    const BillingPeriod period = Chung9::decode(grid.cell(cPeriod, row)).value_or(BillingPeriod{});
    cbPM->setCurrentIndex(period.fromMonth);
    cbPD->setCurrentIndex(period.fromDay);
    cbNM->setCurrentIndex(period.toMonth);
    cbND->setCurrentIndex(period.toDay);
}

// The period is stored as four combo indexes: a month index from 0 to 2 and a day index from 0 to
// 30. The payment day is stored as the day itself, so item "15일" at index 14 gives 15.
CardInput TfmAcc::cardInput() const
{
    CardInput in;
    in.name = ebCard->text();
    in.number = ebCardNum->text();
    in.payingAccount = cbCardT->currentText();
    in.period = {cbPM->currentIndex(), cbPD->currentIndex(), cbNM->currentIndex(),
                 cbND->currentIndex()};
    in.paymentDay = cbCardD->currentIndex() + 1;
    in.balance = ebMoney->amountText();
    in.remark = ebCardBigo->text();
    return in;
}

// Follows the same steps as adding a bank account: a refusal keeps the form and focuses the named
// field, and success reloads the tab, signals and confirms.
void TfmAcc::btSave_CClick()
{
    guarded(this, QStringLiteral("카드를 저장하지 못했습니다."), [&] {
        if (const Refusal r = m_store.addCard(cardInput())) {
            refuse(r, ebCard, ebCardNum);
            return;
        }
        TabSheet_CShow();
        emit m_dm.changes.accountsChanged();
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 저장되었습니다."));
    });
}

// Follows the same check, question and edit order as btEditClick, with the refusal checked before
// the confirmation. entriesChanged is sent before the reload, as it is for accounts.
void TfmAcc::btEdit_CClick()
{
    const int row = AdvStringGrid_C->selectedRow();
    if (row <= 0)
        return;
    const QString id = AdvStringGrid_C->cell(cId, row);
    guarded(this, QStringLiteral("카드를 수정하지 못했습니다."), [&] {
        const CardInput input = cardInput();
        if (const Refusal r = m_store.cardEditRefusal(id, input)) {
            refuse(r, ebCard, ebCardNum);
            return;
        }
        if (!Dialogs::confirm(this, kInformation, QStringLiteral("입력한 내용으로 수정하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        if (const Refusal r = m_store.editCard(id, input)) {
            refuse(r, ebCard, ebCardNum);
            return;
        }
        // A rename reaches the entries that name the account or card.
        emit m_dm.changes.entriesChanged();
        TabSheet_CShow();
        emit m_dm.changes.accountsChanged();
    });
}

// Asks the store for a refusal first and shows it without moving focus. Only then does it confirm,
// delete, reload the card tab and signal.
void TfmAcc::btDel_CClick()
{
    const int row = AdvStringGrid_C->selectedRow();
    if (row <= 0)
        return;
    const QString id = AdvStringGrid_C->cell(cId, row);
    guarded(this, QStringLiteral("카드를 삭제하지 못했습니다."), [&] {
        if (const Refusal refusal = m_store.cardDeleteRefusal(id)) {
            inform(this, refusal.message);
            return;
        }
        if (!Dialogs::confirm(this, kInformation, QStringLiteral("선택한 카드를 삭제하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        m_store.deleteCard(id);
        TabSheet_CShow();
        emit m_dm.changes.accountsChanged();
        Dialogs::notice(this, QStringLiteral("선택한 카드를 삭제하였습니다."));
    });
}
