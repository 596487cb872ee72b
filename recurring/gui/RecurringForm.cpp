/*
 * Edits one recurring entry in a grid of inputs. showEntry copies an entry into the widgets,
 * entry() reads them back, and clear() shows a fresh cash-expense entry whose schedule starts on a
 * given day. enableFields runs whenever the type, the repetition rule or the last-date box
 * changes, and it turns on only the inputs that type and rule use. fillLists refills the account
 * and card drop-downs and keeps the current choice by its text. Picking a category is handed
 * outward: btItem emits pickCategory, and the answer comes back through categoryPicked.
 */
#include "recurring/gui/RecurringForm.h"

#include "ledger/ViewLists.h"
#include "store/EntryTypes.h"
#include "ui/DatePicker.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// cbDay lists 1일 ... 31일, then 말일.
constexpr int LastDayIndex = 31;

// Boxes are not editable, so currentText is the chosen item's text, or empty when no item is
// chosen.
QComboBox* dropDown(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

// Selects the item showing text; an entry naming an account that is gone shows it all the same.
void selectText(QComboBox* box, const QString& text)
{
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An empty text that is not listed leaves the index at -1, so the box shows no choice and
    // entry() reads an empty name; a name added here stays listed until fillLists clears the box.
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

RecurringForm::RecurringForm(TdmData& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    buildLayout();
    connect(cbType, &QComboBox::currentIndexChanged, this, &RecurringForm::enableFields);
    connect(cbRule, &QComboBox::currentIndexChanged, this, &RecurringForm::enableFields);
    connect(chkLast, &QCheckBox::toggled, this, &RecurringForm::enableFields);
    connect(btItem, &QPushButton::clicked, this, &RecurringForm::pickCategory);
    // No change signal fires while the form is being built, so the first enabled state is set
    // here.
    enableFields();
}

void RecurringForm::buildLayout()
{
    cbType = dropDown(QStringLiteral("cbType"), this);
    // The item index is the entry type itself (showEntry and entry() pass it straight through), so
    // the label order must follow the type numbers.
    cbType->addItems(EntryTypes::labels());
    ebGroup = new QLineEdit(this);
    ebGroup->setObjectName(QStringLiteral("ebGroup"));
    // Read-only: the category changes only through categoryPicked or showEntry.
    ebGroup->setReadOnly(true);
    ebItem = new QLineEdit(this);
    ebItem->setObjectName(QStringLiteral("ebItem"));
    ebItem->setReadOnly(true);
    btItem = makeButton(QStringLiteral("btItem"), QStringLiteral("항목선택"),
                        QStringLiteral("대분류와 소분류를 고릅니다"), this);
    cbTong = dropDown(QStringLiteral("cbTong"), this);
    cbTongTo = dropDown(QStringLiteral("cbTongTo"), this);
    cbCard = dropDown(QStringLiteral("cbCard"), this);
    cbHalbu = dropDown(QStringLiteral("cbHalbu"), this);
    // Index i stands for i + 1 months: showEntry clamps the months to 1..36 and subtracts 1, and
    // entry() adds 1 back, so 3 months is index 2.
    cbHalbu->addItems(EntryTypes::instalmentItems());
    ebMoney = new MoneyEdit(this);
    ebMoney->setObjectName(QStringLiteral("ebMoney"));
    ebMoney->setDecimals(2);
    ebMoney->setMaxChars(15);
    ebContent = new LimitedLineEdit(EntryPosting::RemarkMaxBytes, this);
    ebContent->setObjectName(QStringLiteral("ebContent"));

    cbRule = dropDown(QStringLiteral("cbRule"), this);
    // The index is cast to Schedule::Rule wherever it is read, so these items must stay in the
    // order of that enum's values.
    cbRule->addItems({QStringLiteral("매월"), QStringLiteral("매주"), QStringLiteral("매년")});
    spEvery = new QSpinBox(this);
    spEvery->setObjectName(QStringLiteral("spEvery"));
    spEvery->setRange(1, Schedule::MaxEveryMonths);
    spEvery->setSuffix(QStringLiteral("개월마다"));
    cbMonth = dropDown(QStringLiteral("cbMonth"), this);
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(QStringLiteral("%1월").arg(month));
    cbDay = dropDown(QStringLiteral("cbDay"), this);
    // Indexes 0..30 are days 1..31 and index 31 (LastDayIndex) is the last day; for example, day
    // 15 is index 14.
    for (int day = 1; day <= 31; ++day)
        cbDay->addItem(Schedule::dayText(day));
    cbDay->addItem(Schedule::dayText(Schedule::LastDay));
    cbWeekday = dropDown(QStringLiteral("cbWeekday"), this);
    // Index is weekday minus 1; clear() fills it from QDate::dayOfWeek, where Monday is 1.
    for (int day = 1; day <= 7; ++day)
        cbWeekday->addItem(Schedule::weekdayText(day));
    dtFirst = new DatePicker(this);
    dtFirst->setObjectName(QStringLiteral("dtFirst"));
    chkLast = new QCheckBox(QStringLiteral("마지막 날짜"), this);
    chkLast->setObjectName(QStringLiteral("chkLast"));
    dtLast = new DatePicker(this);
    dtLast->setObjectName(QStringLiteral("dtLast"));
    // dtLast has no label of its own, since the checkbox beside it takes that place, so it borrows
    // the checkbox text for accessibility.
    dtLast->setAccessibleName(chkLast->text());
    chkAsk = new QCheckBox(QStringLiteral("입력하기 전에 묻기"), this);
    chkAsk->setObjectName(QStringLiteral("chkAsk"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts a label in column c and its input in c + 1, which gives two label/input column pairs
    // side by side.
    const auto row = [&](int r, int c, const QString& label, QWidget* input) {
        grid->addWidget(labelFor(label, input, this), r, c);
        grid->addWidget(input, r, c + 1);
    };
    row(0, 0, QStringLiteral("유  형"), cbType);
    row(1, 0, QStringLiteral("대분류"), ebGroup);
    row(2, 0, QStringLiteral("소분류"), ebItem);
    grid->addWidget(btItem, 3, 1);
    row(4, 0, QStringLiteral("통  장"), cbTong);
    row(5, 0, QStringLiteral("입금 통장"), cbTongTo);
    row(6, 0, QStringLiteral("카  드"), cbCard);
    row(7, 0, QStringLiteral("할  부"), cbHalbu);
    row(0, 2, QStringLiteral("금  액"), ebMoney);
    row(1, 2, QStringLiteral("내  용"), ebContent);
    row(2, 2, QStringLiteral("반  복"), cbRule);
    row(3, 2, QStringLiteral("간  격"), spEvery);
    row(4, 2, QStringLiteral("월"), cbMonth);
    row(5, 2, QStringLiteral("일"), cbDay);
    row(6, 2, QStringLiteral("요  일"), cbWeekday);
    row(7, 2, QStringLiteral("첫 날짜"), dtFirst);
    grid->addWidget(chkLast, 8, 2);
    grid->addWidget(dtLast, 8, 3);
    grid->addWidget(chkAsk, 9, 3);
}

void RecurringForm::enableFields()
{
    // Monthly enables the interval and the day, Weekly only the weekday, and Yearly the month and
    // the day; disabled fields keep their values, and entry() still reads them.
    const int type = cbType->currentIndex();
    const auto rule = static_cast<Schedule::Rule>(cbRule->currentIndex());
    for (QWidget* w : std::initializer_list<QWidget*>{ebGroup, ebItem, btItem})
        w->setEnabled(RecurringEntry::carriesCategory(type));
    cbTong->setEnabled(RecurringEntry::usesAccount(type));
    cbTongTo->setEnabled(type == EntryTypes::Transfer);
    cbCard->setEnabled(RecurringEntry::usesCard(type));
    cbHalbu->setEnabled(type == EntryTypes::CardExpense);
    spEvery->setEnabled(rule == Schedule::Rule::Monthly);
    cbMonth->setEnabled(rule == Schedule::Rule::Yearly);
    cbDay->setEnabled(rule != Schedule::Rule::Weekly);
    cbWeekday->setEnabled(rule == Schedule::Rule::Weekly);
    dtLast->setEnabled(chkLast->isChecked());
}

void RecurringForm::fillLists()
{
    ViewLists lists(m_dm);
    const QStringList accounts = lists.accountNames();
    for (QComboBox* box : {cbTong, cbTongTo}) {
        // clear() drops the selection, so the current name is kept first, and selectText puts it
        // back even if the account is no longer listed.
        const QString current = box->currentText();
        box->clear();
        box->addItems(accounts);
        selectText(box, current);
    }
    const QString card = cbCard->currentText();
    cbCard->clear();
    cbCard->addItems(lists.cardNames());
    selectText(cbCard, card);
}

void RecurringForm::categoryPicked(const QString& major, const QString& minor)
{
    ebGroup->setText(major);
    ebItem->setText(minor);
}

void RecurringForm::showEntry(const RecurringEntry& e)
{
    // Changing the type or rule index fires enableFields, but setting the same index or check
    // state fires nothing, so the explicit call at the end covers those cases.
    cbType->setCurrentIndex(e.type);
    ebGroup->setText(e.group);
    ebItem->setText(e.item);
    selectText(cbTong, e.account);
    selectText(cbTongTo, e.toAccount);
    selectText(cbCard, e.card);
    cbHalbu->setCurrentIndex(qBound(1, e.instalmentMonths, 36) - 1);
    ebMoney->setText(e.amount);
    ebContent->setText(e.content);
    const Schedule& s = e.schedule;
    cbRule->setCurrentIndex(static_cast<int>(s.rule));
    spEvery->setValue(s.everyMonths);
    cbMonth->setCurrentIndex(s.month - 1);
    // The last day maps to index 31, and any other day d maps to index d - 1.
    cbDay->setCurrentIndex(s.day == Schedule::LastDay ? LastDayIndex : s.day - 1);
    cbWeekday->setCurrentIndex(s.weekday - 1);
    dtFirst->setDate(s.first);
    chkLast->setChecked(s.last.isValid());
    // With no end date, the picker starts at the first date, so ticking the box offers a sensible
    // date instead of an invalid one.
    dtLast->setDate(s.last.isValid() ? s.last : s.first);
    chkAsk->setChecked(e.ask);
    enableFields();
}

RecurringEntry RecurringForm::entry() const
{
    RecurringEntry e;
    e.type = cbType->currentIndex();
    e.group = ebGroup->text();
    e.item = ebItem->text();
    e.account = cbTong->currentText();
    e.toAccount = cbTongTo->currentText();
    e.card = cbCard->currentText();
    e.instalmentMonths = cbHalbu->currentIndex() + 1;
    e.amount = ebMoney->text();
    e.content = ebContent->text();
    Schedule& s = e.schedule;
    s.rule = static_cast<Schedule::Rule>(cbRule->currentIndex());
    s.everyMonths = spEvery->value();
    s.month = cbMonth->currentIndex() + 1;
    s.day = cbDay->currentIndex() == LastDayIndex ? Schedule::LastDay : cbDay->currentIndex() + 1;
    s.weekday = cbWeekday->currentIndex() + 1;
    s.first = dtFirst->date();
    // When unticked, last keeps its default, and showEntry reads an invalid last date as having no
    // end.
    if (chkLast->isChecked())
        s.last = dtLast->date();
    e.ask = chkAsk->isChecked();
    return e;
}

void RecurringForm::clear(const QDate& first)
{
    RecurringEntry e;
    e.type = EntryTypes::CashExpense;
    e.amount = QStringLiteral("0");
    e.schedule.first = first;
    // Day, weekday and month all come from the first date, so any rule the user switches to lands
    // on that date; for example, a Wednesday the 15th of March gives day 15, weekday 3 and month
    // 3.
    e.schedule.day = first.day();
    e.schedule.weekday = first.dayOfWeek();
    e.schedule.month = first.month();
    showEntry(e);
}
