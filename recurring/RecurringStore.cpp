/*
 * Reads and writes recurring entries in Recurring_Table and checks them before they are kept.
 * Every query names its fields through the shared columns and parameters lists. readEntry turns a
 * row into a RecurringEntry, and bind fills an insert or update from one, storing only the names
 * the entry's type uses. Done_Through lies outside those lists, so add and change never touch it
 * and only setDoneThrough moves it. RecurringNames loads account, card and category names once and
 * tells which stored entry names one that has gone.
 */
#include "recurring/RecurringStore.h"

#include "ledger/ViewLists.h"
#include "masterdata/CategoryLists.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

namespace {

// The insert and the update pair these with parameters position by position, so both lists must
// keep the same order and length.
const QString columns = QStringLiteral(
    "Gubun, Group_Main, Item_Main, Tong, Tong_To, Card, Hal, Won, Content, Rule, Every_Months, "
    "Day, Weekday, Month, First_Date, Last_Date, Ask");
const QString parameters =
    QStringLiteral(":gubun, :group, :item, :tong, :tongTo, :card, :hal, :won, :content, :rule, "
                   ":every, :day, :weekday, :month, :first, :last, :ask");

// An invalid date is stored as empty text, which dateOf reads back as an invalid date, so "no last
// date" and "nothing done yet" survive a round trip.
QString dateText(const QDate& date)
{
    return date.isValid() ? DateText(date) : QString();
}

QDate dateOf(const QString& text)
{
    return text.isEmpty() ? QDate() : QDate::fromString(text, Qt::ISODate);
}

// The stored amount as an amount text that reads back to the same value, cents included.
QString amountText(double won)
{
    // A whole amount gets no decimals and any other amount gets two: 12345 becomes a zero-decimal
    // text, 12345.5 a two-decimal one.
    return FormatAmount(won, won == qRound64(won) ? 0 : 2);
}

// Fields are read by column name, so the select must include Id and Done_Through besides columns.
// A Rule value outside the enum is left for Schedule::check's fallback message to refuse.
RecurringEntry readEntry(const Query& q)
{
    RecurringEntry e;
    e.id = q.integer(QStringLiteral("Id"));
    e.type = int(q.integer(QStringLiteral("Gubun")));
    e.group = q.text(QStringLiteral("Group_Main"));
    e.item = q.text(QStringLiteral("Item_Main"));
    e.account = q.text(QStringLiteral("Tong"));
    e.toAccount = q.text(QStringLiteral("Tong_To"));
    e.card = q.text(QStringLiteral("Card"));
    e.instalmentMonths = int(q.integer(QStringLiteral("Hal")));
    e.amount = amountText(q.number(QStringLiteral("Won")));
    e.content = q.text(QStringLiteral("Content"));
    e.schedule.rule = static_cast<Schedule::Rule>(q.integer(QStringLiteral("Rule")));
    e.schedule.everyMonths = int(q.integer(QStringLiteral("Every_Months")));
    e.schedule.day = int(q.integer(QStringLiteral("Day")));
    e.schedule.weekday = int(q.integer(QStringLiteral("Weekday")));
    e.schedule.month = int(q.integer(QStringLiteral("Month")));
    e.schedule.first = dateOf(q.text(QStringLiteral("First_Date")));
    e.schedule.last = dateOf(q.text(QStringLiteral("Last_Date")));
    e.ask = q.integer(QStringLiteral("Ask")) != 0;
    e.doneThrough = dateOf(q.text(QStringLiteral("Done_Through")));
    return e;
}

} // namespace

bool RecurringEntry::usesAccount(int type)
{
    // A range test: every code from BankIncome to Transfer inclusive counts as using an account.
    return type >= EntryTypes::BankIncome && type <= EntryTypes::Transfer;
}

bool RecurringEntry::usesCard(int type)
{
    return type == EntryTypes::CardExpense || type == EntryTypes::CashAdvance;
}

bool RecurringEntry::carriesCategory(int type)
{
    // Every code up to BankExpense, plus CardExpense, carries a category.
    return type <= EntryTypes::BankExpense || type == EntryTypes::CardExpense;
}

EntryInput RecurringEntry::input(const QDate& date) const
{
    EntryInput in;
    in.date = DateText(date);
    in.type = type;
    in.group = group;
    in.item = item;
    in.amount = amount;
    in.remark = content;
    in.account = account;
    // Both account and fromAccount get the same stored account, so the posting finds it under
    // whichever field its type reads.
    in.fromAccount = account;
    in.toAccount = toAccount;
    in.card = card;
    in.instalmentMonths = instalmentMonths;
    // The category's kind, so that an income type never posts to an expense category.
    if (carriesCategory(type) && !group.isEmpty())
        in.pickedKind =
            group == CategoryLists::IncomeGroup ? QStringLiteral("수입") : QStringLiteral("지출");
    return in;
}

Refusal RecurringStore::check(const RecurringEntry& e)
{
    // Checks run in the order the window shows its fields and stop at the first failure; the type
    // comes first because the later tests depend on it.
    if (!EntryPosting::isEntryType(e.type))
        return {QStringLiteral("계정을 선택해 주십시오")};
    if (RecurringEntry::usesAccount(e.type) && e.account.isEmpty())
        return {QStringLiteral("통장을 선택해 주십시오")};
    if (e.type == EntryTypes::Transfer) {
        if (e.toAccount.isEmpty())
            return {QStringLiteral("입금 통장을 선택해 주십시오")};
        if (e.toAccount == e.account)
            return {QStringLiteral("출금 통장과 입금 통장을 다르게 선택해 주십시오")};
    }
    if (RecurringEntry::usesCard(e.type) && e.card.isEmpty())
        return {QStringLiteral("카드를 선택해 주십시오")};
    // Instalment months are checked only for card expenses; bind stores 1 for every other type.
    if (e.type == EntryTypes::CardExpense && (e.instalmentMonths < 1 || e.instalmentMonths > 36))
        return {QStringLiteral("할부 개월을 선택해 주십시오")};
    // The ledger's own entry check runs on the input for a fixed date, so its result depends on
    // the entry's fields and not on any occurrence; the schedule is checked last.
    if (const Refusal refusal = EntryPosting::check(e.input(QDate(2000, 1, 1))))
        return refusal;
    return e.schedule.check();
}

std::vector<RecurringEntry> RecurringStore::entries()
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Select Id, %1, Done_Through From Recurring_Table Order By Id")
                 .arg(columns));
    q.open();
    std::vector<RecurringEntry> found;
    for (; !q.eof(); q.next())
        found.push_back(readEntry(q));
    return found;
}

std::optional<RecurringEntry> RecurringStore::entry(qint64 id)
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Select Id, %1, Done_Through From Recurring_Table Where Id = :id")
                 .arg(columns));
    q.setInt(QStringLiteral("id"), id);
    q.open();
    // An id with no row gives nullopt, which rowClicked treats as nothing to show.
    if (q.eof())
        return std::nullopt;
    return readEntry(q);
}

void RecurringStore::bind(Query& q, const RecurringEntry& e)
{
    q.setInt(QStringLiteral("gubun"), e.type);
    // Only the names the type uses are kept, so a stale one never makes the entry look broken.
    q.setText(QStringLiteral("group"),
              RecurringEntry::carriesCategory(e.type) ? e.group : QString());
    q.setText(QStringLiteral("item"), RecurringEntry::carriesCategory(e.type) ? e.item : QString());
    q.setText(QStringLiteral("tong"), RecurringEntry::usesAccount(e.type) ? e.account : QString());
    q.setText(QStringLiteral("tongTo"), e.type == EntryTypes::Transfer ? e.toAccount : QString());
    q.setText(QStringLiteral("card"), RecurringEntry::usesCard(e.type) ? e.card : QString());
    // Types other than card expense store one instalment month, the default of RecurringEntry.
    q.setInt(QStringLiteral("hal"), e.type == EntryTypes::CardExpense ? e.instalmentMonths : 1);
    q.setAmount(QStringLiteral("won"), e.amount.trimmed());
    q.setText(QStringLiteral("content"), e.content);
    q.setInt(QStringLiteral("rule"), static_cast<int>(e.schedule.rule));
    q.setInt(QStringLiteral("every"), e.schedule.everyMonths);
    q.setInt(QStringLiteral("day"), e.schedule.day);
    q.setInt(QStringLiteral("weekday"), e.schedule.weekday);
    q.setInt(QStringLiteral("month"), e.schedule.month);
    q.setText(QStringLiteral("first"), dateText(e.schedule.first));
    q.setText(QStringLiteral("last"), dateText(e.schedule.last));
    q.setInt(QStringLiteral("ask"), e.ask ? 1 : 0);
}

Refusal RecurringStore::add(RecurringEntry& e)
{
    // Checked before the transaction opens, so a refused entry writes nothing.
    if (Refusal refusal = check(e))
        return refusal;
    Transaction transaction(m_dm.cnData);
    Query q(m_dm.cnData);
    q.setSql(
        QStringLiteral("Insert Into Recurring_Table (%1) Values (%2)").arg(columns, parameters));
    bind(q, e);
    q.exec();
    transaction.commit();
    // The new row's id goes back into the caller's entry, which btAddClick uses to select it in
    // the list.
    e.id = q.lastInsertId();
    return {};
}

Refusal RecurringStore::change(const RecurringEntry& e)
{
    if (Refusal refusal = check(e))
        return refusal;
    Transaction transaction(m_dm.cnData);
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Update Recurring_Table Set (%1) = (%2) Where Id = :id")
                 .arg(columns, parameters));
    bind(q, e);
    q.setInt(QStringLiteral("id"), e.id);
    q.exec();
    // Zero changed rows means the id is no longer in the table; the refusal returns without
    // committing.
    if (q.changes() != 1)
        return {QStringLiteral("선택한 정기 항목을 찾을 수 없습니다")};
    transaction.commit();
    return {};
}

void RecurringStore::remove(qint64 id)
{
    // Deleting an id that is not there changes nothing and reports nothing.
    Transaction transaction(m_dm.cnData);
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Delete From Recurring_Table Where Id = :id"));
    q.setInt(QStringLiteral("id"), id);
    q.exec();
    transaction.commit();
}

void RecurringStore::setDoneThrough(qint64 id, const QDate& date)
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Update Recurring_Table Set Done_Through = :done Where Id = :id"));
    // An invalid date clears the mark back to "none yet", which is the before mark that undo
    // writes for an entry never dealt with.
    q.setText(QStringLiteral("done"), dateText(date));
    q.setInt(QStringLiteral("id"), id);
    q.exec();
}

RecurringNames::RecurringNames(TdmData& dm)
{
    ViewLists lists(dm);
    m_accounts = lists.accountNames();
    m_cards = lists.cardNames();
    Query q(dm.cnData);
    // Items link to their group by the item's Uniq text equalling the group Id as text. Each pair
    // is kept as group and item joined by a newline, so missing can test both names in one lookup.
    q.setSql(QStringLiteral("Select G.Group_Name, I.Item_Name From Item_Table I "
                            "Join Group_Table G On I.Uniq = cast(G.Id as text)"));
    q.each([&](const Query::Row& row) { m_categories.append(row.text(0) + u'\n' + row.text(1)); });
}

QString RecurringNames::missing(const RecurringEntry& e) const
{
    const auto account = [&](const QString& name) {
        return m_accounts.contains(name) ? QString()
                                         : QStringLiteral("'%1' 통장을 찾을 수 없습니다").arg(name);
    };
    // Tests run account, transfer target, card, then category, and only the first missing name is
    // reported.
    if (RecurringEntry::usesAccount(e.type)) {
        if (QString why = account(e.account); !why.isEmpty())
            return why;
        if (e.type == EntryTypes::Transfer)
            if (QString why = account(e.toAccount); !why.isEmpty())
                return why;
    }
    if (RecurringEntry::usesCard(e.type) && !m_cards.contains(e.card))
        return QStringLiteral("'%1' 카드를 찾을 수 없습니다").arg(e.card);
    if (RecurringEntry::carriesCategory(e.type) && !m_categories.contains(e.group + u'\n' + e.item))
        return QStringLiteral("'%1 > %2' 항목을 찾을 수 없습니다").arg(e.group, e.item);
    return {};
}
