// The entry panel: its rows and buttons, the three side panels laid over them, and what choosing
// an entry type or clicking a listed entry loads into it.
#include "ledger/TfmMain.h"

#include "ledger/EntryPosting.h"
#include "ledger/MonthLedger.h"
#include "ledger/MonthLedgerModel.h"
#include "ledger/ViewLists.h"
#include "store/EntryTypes.h"
#include "store/ParseError.h"
#include "store/Presentation.h"
#include "store/TransferPair.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/NamedWidget.h"

#include <iterator>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

namespace {

// Geometry of the panel's rows: one row every 25 pixels, labels left, fields right.
constexpr int RowHeight = 22;
constexpr int RowStep = 25;
constexpr int LabelLeft = 8;
constexpr int LabelWidth = 50;
constexpr int FieldLeft = 60;
constexpr int PanelWidth = 280;
constexpr int FieldWidth = PanelWidth - FieldLeft - 8;
constexpr int SidePanelLeft = 3;
constexpr int SideLabelLeft = LabelLeft - SidePanelLeft;
constexpr int SideFieldLeft = FieldLeft - SidePanelLeft;
constexpr int FieldMaxBytes = 40;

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

LimitedLineEdit* remarkField(QWidget* parent, const QString& name)
{
    return named(new LimitedLineEdit(FieldMaxBytes, parent), name);
}

// Places a field of a side panel on the given row (0 = the panel's top); returns its label.
QLabel* placeSideRow(QWidget* field, const QString& label, int row, int width = FieldWidth)
{
    field->setGeometry(SideFieldLeft, row * RowStep, width, RowHeight);
    return rowLabel(field->parentWidget(), label, SideLabelLeft, row * RowStep, field);
}

void selectText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void fillChoices(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
}

} // namespace

QWidget* TfmMain::buildEntryPanel()
{
    gbInput = named(new QGroupBox, QStringLiteral("gbInput"));
    gbInput->setFixedSize(PanelWidth, EntryButtonsTop + 34);
    buildEntryRows();
    buildEntryButtons();
    // The side panels come after the rows, so they lie above them when shown.
    buildTongPanel();
    buildCardPanel();
    buildMovePanel();
    // The keyboard goes through the side panel's fields before the buttons.
    QWidget* const order[] = {ebContent, cbTong,      ebMoney_T,    edtContent_T, cbCard,
                              cbHalbu,   ebMoney_C,   edtContent_C, cbFrom,       cbTo,
                              ebMoney_M, ebContent_M, btSave};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return gbInput;
}

void TfmMain::buildEntryRows()
{
    QWidget* p = gbInput;
    // The category rows and the amount rows are panels of their own: a side panel shown over
    // them hides them as a whole, so the keyboard cannot reach fields it covers.
    const auto rowPanel = [&](const QString& name, int top) {
        auto* panel = named(new QWidget(p), name);
        panel->setGeometry(0, top, PanelWidth, 2 * RowStep);
        return panel;
    };
    pnCategoryRows = rowPanel(QStringLiteral("pnCategoryRows"), PanelOverCategories);
    pnAmountRows = rowPanel(QStringLiteral("pnAmountRows"), PanelBelowCategories);
    QWidget* const rowParent[] = {p, p, pnCategoryRows, pnCategoryRows, pnAmountRows, pnAmountRows};
    const int top[] = {12, 37, 0, RowStep, 0, RowStep};
    const auto place = [&](QWidget* field, const QString& label, int row) {
        field->setGeometry(FieldLeft, top[row], FieldWidth, RowHeight);
        return rowLabel(rowParent[row], label, LabelLeft, top[row], field);
    };

    DateTimePicker_Main = named(new DatePicker(p), QStringLiteral("DateTimePicker_Main"));
    place(DateTimePicker_Main, QStringLiteral("날  짜"), 0);
    // The today button as wide as its caption; the date picker takes the rest of the row.
    SpeedButton1 = named(new QToolButton(p), QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("오늘"));
    SpeedButton1->setToolTip(QStringLiteral("오늘날짜로 이동"));
    SpeedButton1->setAccessibleName(SpeedButton1->toolTip());
    const int todayWidth = SpeedButton1->fontMetrics().horizontalAdvance(SpeedButton1->text()) + 14;
    SpeedButton1->setGeometry(FieldLeft + FieldWidth - todayWidth, top[0], todayWidth, RowHeight);
    DateTimePicker_Main->resize(FieldWidth - todayWidth - 3, RowHeight);

    cbAcc = dropDownList(p, QStringLiteral("cbAcc"));
    cbAcc->setMaxVisibleItems(12);
    place(cbAcc, QStringLiteral("유  형"), 1);
    for (QLineEdit** field : {&ebGroup, &ebItem}) {
        *field = new LimitedLineEdit(FieldMaxBytes, pnCategoryRows);
        (*field)->setReadOnly(true);
        (*field)->setCursor(Qt::PointingHandCursor);
        (*field)->installEventFilter(this);
    }
    place(named(ebGroup, QStringLiteral("ebGroup")), QStringLiteral("대분류"), 2);
    place(named(ebItem, QStringLiteral("ebItem")), QStringLiteral("소분류"), 3);
    ebMoney = moneyField(pnAmountRows, QStringLiteral("ebMoney"));
    lbWon_H = named(place(ebMoney, QStringLiteral("금  액"), 4), QStringLiteral("lbWon_H"));
    ebContent = remarkField(pnAmountRows, QStringLiteral("ebContent"));
    place(ebContent, QStringLiteral("내  용"), 5);
}

void TfmMain::buildEntryButtons()
{
    const int buttonWidth = (PanelWidth - 2 * LabelLeft - 2 * 6) / 3;
    const std::tuple<QPushButton**, QString, QString, QString> buttons[] = {
        {&btSave, QStringLiteral("btSave"), QStringLiteral("저장"),
         QStringLiteral("입력한 내용을 저장 (F2)")},
        {&btEdit, QStringLiteral("btEdit"), QStringLiteral("수정"),
         QStringLiteral("수정된 내용으로 저장 (F3)")},
        {&btDelete, QStringLiteral("btDelete"), QStringLiteral("삭제"),
         QStringLiteral("선택한 내용을 삭제 (F4)")}};
    int x = LabelLeft;
    for (const auto& [member, name, caption, hint] : buttons) {
        *member = named(new QPushButton(caption, gbInput), name);
        (*member)->setGeometry(x, EntryButtonsTop, buttonWidth, 26);
        (*member)->setToolTip(hint);
        (*member)->setAutoDefault(false);
        x += buttonWidth + 6;
    }
}

namespace {

QWidget* sidePanel(QWidget* parent, const QString& name)
{
    auto* panel = named(new QWidget(parent), name);
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

} // namespace

void TfmMain::buildTongPanel()
{
    pnTong = sidePanel(gbInput, QStringLiteral("pnTong"));
    cbTong = dropDownList(pnTong, QStringLiteral("cbTong"));
    placeSideRow(cbTong, QStringLiteral("통  장"), 0);
    ebMoney_T = moneyField(pnTong, QStringLiteral("ebMoney_T"));
    lbWon_T =
        named(placeSideRow(ebMoney_T, QStringLiteral("금  액"), 1), QStringLiteral("lbWon_T"));
    edtContent_T = remarkField(pnTong, QStringLiteral("edtContent_T"));
    placeSideRow(edtContent_T, QStringLiteral("내  용"), 2);
}

void TfmMain::buildCardPanel()
{
    constexpr int InstalmentWidth = 80;
    pnCard = sidePanel(gbInput, QStringLiteral("pnCard"));
    cbCard = dropDownList(pnCard, QStringLiteral("cbCard"));
    lbCard =
        named(placeSideRow(cbCard, QStringLiteral("카  드"), 0, FieldWidth - InstalmentWidth - 4),
              QStringLiteral("lbCard"));
    cbHalbu = dropDownList(pnCard, QStringLiteral("cbHalbu"));
    cbHalbu->setGeometry(SideFieldLeft + FieldWidth - InstalmentWidth, 0, InstalmentWidth,
                         RowHeight);
    cbHalbu->setAccessibleName(QStringLiteral("할부"));
    cbHalbu->setMaxVisibleItems(12);
    cbHalbu->addItems(EntryTypes::instalmentItems());
    cbHalbu->setCurrentIndex(0);
    ebMoney_C = moneyField(pnCard, QStringLiteral("ebMoney_C"));
    placeSideRow(ebMoney_C, QStringLiteral("금  액"), 1);
    edtContent_C = remarkField(pnCard, QStringLiteral("edtContent_C"));
    placeSideRow(edtContent_C, QStringLiteral("내  용"), 2);
}

void TfmMain::buildMovePanel()
{
    pnMove = sidePanel(gbInput, QStringLiteral("pnMove"));
    cbFrom = dropDownList(pnMove, QStringLiteral("cbFrom"));
    placeSideRow(cbFrom, QStringLiteral("출  금"), 0);
    cbTo = dropDownList(pnMove, QStringLiteral("cbTo"));
    placeSideRow(cbTo, QStringLiteral("입  금"), 1);
    ebMoney_M = moneyField(pnMove, QStringLiteral("ebMoney_M"));
    placeSideRow(ebMoney_M, QStringLiteral("금  액"), 2);
    ebContent_M = remarkField(pnMove, QStringLiteral("ebContent_M"));
    placeSideRow(ebContent_M, QStringLiteral("내  용"), 3);
}

void TfmMain::showSidePanel(QWidget* panel, int top)
{
    panel->setGeometry(SidePanelLeft, top, gbInput->width() - 2 * SidePanelLeft,
                       EntryButtonsTop - 4 - top);
    panel->show();
    panel->raise();
    coverRows(top);
}

void TfmMain::hideSidePanels()
{
    pnTong->hide();
    pnMove->hide();
    pnCard->hide();
    coverRows(-1);
}

// The rows under a side panel are hidden too, so that the keyboard cannot reach them unseen.
// A negative top uncovers every row.
void TfmMain::coverRows(int top)
{
    pnCategoryRows->setVisible(top < 0 || top >= PanelBelowCategories);
    pnAmountRows->setVisible(top < 0);
}

void TfmMain::showTongPanel(int top)
{
    pnMove->hide();
    pnCard->hide();
    showSidePanel(pnTong, top);
    fillChoices(cbTong, ViewLists(m_dm).accountNames());
}

void TfmMain::showMovePanel()
{
    pnTong->hide();
    pnCard->hide();
    showSidePanel(pnMove, PanelOverCategories);
    const QStringList accounts = ViewLists(m_dm).accountNames();
    fillChoices(cbFrom, accounts);
    fillChoices(cbTo, accounts);
}

void TfmMain::showCardPanel(int top, bool instalments)
{
    pnTong->hide();
    pnMove->hide();
    showSidePanel(pnCard, top);
    cbHalbu->setVisible(instalments);
    fillChoices(cbCard, ViewLists(m_dm).cardNames());
}

// "from>to" as stored, read by the transfer rule against the listed accounts. A pair that reads
// two ways selects neither side; one naming a missing account splits at its first ">".
void TfmMain::selectTransferAccounts(const QString& pair)
{
    TransferPair::Split split = TransferPair::split(pair, [&](const QString& name) {
        return cbFrom->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    });
    if (split.outcome == TransferPair::Split::Outcome::Unknown) {
        const qsizetype at = pair.indexOf(TransferPair::Separator);
        split.from = at < 0 ? pair : pair.left(at);
        split.to = at < 0 ? QString() : pair.mid(at + 1);
    }
    selectText(cbFrom, split.from);
    selectText(cbTo, split.to);
}

TfmMain::PanelFields TfmMain::panelFieldsOf(int code) const
{
    using namespace EntryTypes;
    switch (code) {
    case BankIncome:
    case BankExpense:
    case CashDeposit:
    case CashWithdrawal:
        return {ebMoney_T, edtContent_T};
    case Transfer:
        return {ebMoney_M, ebContent_M};
    case CardExpense:
    case CashAdvance:
        return {ebMoney_C, edtContent_C};
    default:
        return {ebMoney, ebContent};
    }
}

void TfmMain::showPanelOf(int code)
{
    using namespace EntryTypes;
    switch (code) {
    case CashIncome:
    case CashExpense:
        hideSidePanels();
        break;
    case BankIncome:
    case BankExpense:
    case CashDeposit:
    case CashWithdrawal:
        showTongPanel(code <= BankExpense ? PanelBelowCategories : PanelOverCategories);
        break;
    case Transfer:
        showMovePanel();
        break;
    default: // CardExpense, CashAdvance
        showCardPanel(code == CardExpense ? PanelBelowCategories : PanelOverCategories,
                      code == CardExpense);
        break;
    }
}

// The refilled lists start at their first item; the remark fields keep their text.
void TfmMain::cbAccChange(int /*index*/)
{
    const int code = chosenType();
    if (code < 0 || code >= EntryTypes::Count)
        return;
    guarded(this, [&] {
        PickedKind = EntryTypes::kindOfChoice(code);
        showPanelOf(code);
        panelFieldsOf(code).money->setValue(0);
        if (code == EntryTypes::CardExpense || code == EntryTypes::CashAdvance)
            cbHalbu->setCurrentIndex(0);
    });
}

namespace {

// The instalment item of a card expense's stored month count ("3" selects " 3개월").
void selectInstalment(QComboBox* box, const QString& hal)
{
    bool ok = false;
    const int months = hal.trimmed().toInt(&ok);
    if (!ok)
        throw ParseError(QStringLiteral("'%1' is not a valid integer value").arg(hal));
    box->setCurrentIndex(months >= 1 && months <= box->count() ? months - 1 : -1);
}

} // namespace

void TfmMain::AdvStringGrid_MainClickCell(int /*col*/, int row)
{
    // A row the list could not show holds no entry to load.
    const LedgerEntry* listed = m_monthList->entry(row - 1);
    if (!listed)
        return;
    const LedgerEntry entry = *listed;
    guarded(this, [&] { loadListedEntry(entry); });
}

// The panel is built from the stored row, not from the texts the list shows for it.
void TfmMain::loadListedEntry(const LedgerEntry& entry)
{
    DateTimePicker_Main->setDate(ParseDate(entry.date));
    ebGroup->setText(entry.group);
    ebItem->setText(entry.item);
    PickedKind = EntryTypes::kindOfCode(entry.kindCode());
    m_categoryKind = PickedKind;

    if (entry.gubun < 0 || entry.gubun >= EntryTypes::Count)
        return;
    const int code = static_cast<int>(entry.gubun);
    cbAcc->setCurrentIndex(cbAcc->findData(code));
    // The amount as stored: the fields may show it in whole units, the stored cents stay.
    const double amount = ParseAmount(entry.won);
    showPanelOf(code);
    const PanelFields fields = panelFieldsOf(code);
    fields.money->loadValue(amount);
    fields.remark->setText(entry.content);
    using namespace EntryTypes;
    switch (code) {
    case BankIncome:
    case BankExpense:
    case CashDeposit:
    case CashWithdrawal:
        selectText(cbTong, entry.tong);
        break;
    case Transfer:
        // The stored pair keeps the names as typed, blanks included; the minor category serves
        // only for rows that lack it.
        selectTransferAccounts(entry.tong.contains(TransferPair::Separator)
                                   ? entry.tong
                                   : QString(entry.item).remove(u' '));
        break;
    case CardExpense:
        selectText(cbCard, entry.card);
        selectInstalment(cbHalbu, entry.hal);
        break;
    case CashAdvance:
        selectText(cbCard, entry.card);
        break;
    default:
        break;
    }
}
