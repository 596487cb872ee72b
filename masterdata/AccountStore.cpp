/*
 * Reads and writes the money records of the data database: the cash row of Hyun_Table, bank
 * accounts in Tong_Table and cards in Card_Table. Account and card input is first fitted, with
 * text cut to byte limits by Cp949::truncated and empty amounts turned into "0". It is then
 * checked, and a refused change comes back as a Refusal rather than an exception. Entries, cards
 * and card payments refer to an account or card by name, so a rename is carried into Main_Table,
 * Card_Table and CardK_Table inside the same Transaction on cnData as the record's own update.
 * Deletion is refused while any row still uses the name. Every method reuses the data module's
 * shared queries, so a caller must finish reading one result before calling another method that
 * reissues the same query.
 */
#include "masterdata/AccountStore.h"

#include "store/Cp949.h"
#include "store/Money.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/TransferPair.h"

#include <QSet>

namespace {

const QString kDuplicateAccount =
    QStringLiteral("같은 통장이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오");
const QString kSeparatorInName =
    QStringLiteral("통장명에는 '>' 문자를 쓸 수 없습니다\r\n이체 자료가 두 통장을 '>'로 구분해 "
                   "저장하기 때문입니다");
const QString kDuplicateCard =
    QStringLiteral("같은 카드가 이미 존재합니다\r\n확인 후 다시 시도해 주십시오");

// The money fields may be left empty, or hold a lone "-" in the signed ones: no amount is
// nothing, not an error.
QString amountText(const QString& shown)
{
    // Text that IsNoAmountText counts as no amount becomes "0", so ParseAmount always gets a
    // number; anything else passes unchanged.
    return IsNoAmountText(shown) ? QStringLiteral("0") : shown;
}

// Balances are stored to the cent, like every balance change.
void bindBalance(Query& q, const QString& name, const QString& shown)
{
    q.setFloat(name, RoundToCent(ParseAmount(shown)));
}

BankInput fitted(const BankInput& in)
{
    // Built by position, so the order follows BankInput's members: name, number, balance, remark.
    // Account and card numbers have separate byte limits.
    return {Cp949::truncated(in.name, AccountStore::NameBytes),
            Cp949::truncated(in.number, AccountStore::AccountNumberBytes), amountText(in.balance),
            Cp949::truncated(in.remark, AccountStore::RemarkBytes)};
}

CardInput fitted(const CardInput& in)
{
    // Copied whole first, so the paying account, period and payment day pass unchanged; only the
    // texts and the balance are fitted.
    CardInput out = in;
    out.name = Cp949::truncated(in.name, AccountStore::NameBytes);
    out.number = Cp949::truncated(in.number, AccountStore::CardNumberBytes);
    out.balance = amountText(in.balance);
    out.remark = Cp949::truncated(in.remark, AccountStore::RemarkBytes);
    return out;
}

// A transfer names both accounts in one text ("a>b" in Tong, "a > b" in Item_Main); either
// half that is exactly the old name becomes the new one.
QString renamedPair(const QString& pair, const QString& separator, const QString& oldName,
                    const QString& newName)
{
    QString result = pair;
    // Example with ">": "Old>Bank" starts with "Old>", so it becomes "New" + ">Bank". The
    // separator is part of the test, so "Older>Bank" is left alone.
    if (result.startsWith(oldName + separator))
        result = newName + result.mid(oldName.size());
    // Runs on the result of the first step, so "Old>Old" becomes "New>Old" and then "New>New";
    // "Bank>Old" becomes "Bank>New".
    if (result.endsWith(separator + oldName))
        result = result.left(result.size() - oldName.size()) + newName;
    return result;
}

} // namespace

namespace Chung9 {

QString encode(const BillingPeriod& p)
{
    // Months and days are written with no padding and no separator between them: {1, 25, 2, 24}
    // gives "125-224".
    return QString::number(p.fromMonth) + QString::number(p.fromDay) + u'-' +
           QString::number(p.toMonth) + QString::number(p.toDay);
}

std::optional<BillingPeriod> decode(const QString& code)
{
    const qsizetype dash = code.indexOf(u'-');
    // At least two characters must come before the dash (a month digit and a day digit) and two
    // after it, so "1-25" and "125-2" are refused.
    if (dash < 2 || code.size() - dash < 3)
        return std::nullopt;
    const auto number = [](QStringView digits, int highest) -> std::optional<int> {
        // Only ASCII digits pass, since toInt alone would also accept a sign; an empty part passes
        // the loop but fails toInt.
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        bool ok = false;
        const int value = digits.toInt(&ok);
        if (!ok || value > highest)
            return std::nullopt;
        return value;
    };
    const QStringView text(code);
    // The month is always the single character before the day: "125-224" reads as month 1, day 25,
    // month 2, day 24; a month above 2 or a day above 30 is refused.
    const auto fromMonth = number(text.mid(0, 1), 2);
    const auto fromDay = number(text.mid(1, dash - 1), 30);
    const auto toMonth = number(text.mid(dash + 1, 1), 2);
    // The last day takes everything after the second month digit, so "125-2245" fails on 245 > 30.
    const auto toDay = number(text.mid(dash + 2), 30);
    if (!fromMonth || !fromDay || !toMonth || !toDay)
        return std::nullopt;
    return BillingPeriod{*fromMonth, *fromDay, *toMonth, *toDay};
}

} // namespace Chung9

std::optional<int> paymentDayIndex(const QString& cardD)
{
    bool ok = false;
    // Trimmed, then 1 to 31 maps to 0 to 30: " 15" gives 14; "0", "32" and unreadable text give
    // nothing.
    const int day = cardD.trimmed().toInt(&ok);
    if (!ok || day < 1 || day > 31)
        return std::nullopt;
    return day - 1;
}

AccountStore::AccountStore(TdmData& dm) : m_dm(dm) {}

// ---------------------------------------------------------------------------------------------
// Cash

std::optional<double> AccountStore::cash()
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Id, Hyun From Hyun_Table Order By Id"));
    q.open();
    // An empty table gives nothing, which callers can tell apart from a stored 0.
    if (q.eof())
        return std::nullopt;
    return q.number(QStringLiteral("Hyun"));
}

void AccountStore::saveCash(const QString& shown)
{
    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Id, Hyun From Hyun_Table Order By Id"));
    // Updates the row cash() reads, the one with the lowest Id, or inserts one when the table is
    // empty, so this method never adds a second row.
    q.open();
    if (!q.eof()) {
        const qint64 id = q.integer(QStringLiteral("Id"));
        q.setSql(QStringLiteral("Update Hyun_Table Set Hyun=:tHyun "));
        q.addLine(QStringLiteral("Where Id=:tId"));
        q.setInt(QStringLiteral("tId"), id);
    } else {
        q.setSql(QStringLiteral("Insert Into Hyun_Table (Hyun) "));
        q.addLine(QStringLiteral("Values(:tHyun) "));
    }
    bindBalance(q, QStringLiteral("tHyun"), amountText(shown));
    q.exec();
    transaction.commit();
}

// ---------------------------------------------------------------------------------------------
// Lists and totals

std::vector<BankAccount> AccountStore::accounts()
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Id, Tong, Tong_Num, Won, Bigo From Tong_Table Order By Id"));
    q.open();
    std::vector<BankAccount> list;
    list.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        list.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("Tong")),
                        q.text(QStringLiteral("Tong_Num")), q.number(QStringLiteral("Won")),
                        q.text(QStringLiteral("Bigo"))});
    }
    return list;
}

std::optional<double> AccountStore::accountBalance(const QString& id)
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Won From Tong_Table Where Id=:tId"));
    q.setText(QStringLiteral("tId"), id);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.number(QStringLiteral("Won"));
}

std::optional<double> AccountStore::cardBalance(const QString& id)
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Won From Card_Table Where Id=:tId"));
    q.setText(QStringLiteral("tId"), id);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.number(QStringLiteral("Won"));
}

QStringList AccountStore::accountNames()
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Tong From Tong_Table Order By Id"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names.append(q.text(QStringLiteral("Tong")));
    return names;
}

std::vector<CardAccount> AccountStore::cards()
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral(
        "Select Id, Card, CardNum, CardT, Chung9, CardD, Won, Bigo From Card_Table Order By Id"));
    q.open();
    std::vector<CardAccount> list;
    list.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        list.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("Card")),
                        q.text(QStringLiteral("CardNum")), q.text(QStringLiteral("CardT")),
                        q.text(QStringLiteral("Chung9")), q.text(QStringLiteral("CardD")),
                        q.number(QStringLiteral("Won")), q.text(QStringLiteral("Bigo"))});
    }
    return list;
}

double AccountStore::bankTotal()
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Won From Tong_Table"));
    q.open();
    double total = 0;
    for (q.first(); !q.eof(); q.next())
        total += q.number(QStringLiteral("Won"));
    // Summed as read and rounded once at the end by RoundTotal.
    return RoundTotal(total);
}

double AccountStore::cardTotal()
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Won From Card_Table"));
    q.open();
    double total = 0;
    for (q.first(); !q.eof(); q.next())
        total += q.number(QStringLiteral("Won"));
    return RoundTotal(total);
}

// ---------------------------------------------------------------------------------------------
// Bank accounts

Refusal AccountStore::addAccount(const BankInput& typed)
{
    // Fitted before checking, so the checks see exactly what would be stored.
    const BankInput in = fitted(typed);
    if (isBlankName(in.name))
        return {QStringLiteral("통장명을 입력해 주십시오"), Refusal::Field::Name};
    if (in.number.isEmpty())
        return {QStringLiteral("계좌번호를 입력해 주십시오"), Refusal::Field::Number};

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrAcc;
    // Refused when both the name and the number are the beginning of an existing account's,
    // and whenever the name is taken: entries and cards know an account by its name alone.
    q.setSql(QStringLiteral("Select Tong, Tong_Num from Tong_Table "));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("Tong"));
        // Example: with "Savings" / "123-456" stored, "Sav" / "123" is refused because both are
        // prefixes, while "Sav" / "999" is accepted; an equal name is refused whatever the number.
        if (name == in.name ||
            (name.startsWith(in.name, Qt::CaseSensitive) &&
             q.text(QStringLiteral("Tong_Num")).startsWith(in.number, Qt::CaseSensitive)))
            return {kDuplicateAccount};
    }
    // Tested after the duplicate scan, so a duplicate is reported first; either refusal returns
    // before the commit.
    if (!TransferPair::isAllowedName(in.name))
        return {kSeparatorInName, Refusal::Field::Name};
    q.setSql(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) "));
    q.addLine(QStringLiteral("Values(:tTong, :tNum, :tWon, :tBigo) "));
    q.setText(QStringLiteral("tTong"), in.name);
    q.setText(QStringLiteral("tNum"), in.number);
    bindBalance(q, QStringLiteral("tWon"), in.balance);
    q.setText(QStringLiteral("tBigo"), in.remark);
    q.exec();
    transaction.commit();
    return {};
}

Refusal AccountStore::accountEditRefusal(const QString& id, const BankInput& typed)
{
    const BankInput in = fitted(typed);
    // The name is the key entries and cards use: never empty, never another account's.
    if (isBlankName(in.name))
        return {QStringLiteral("통장명을 입력해 주십시오"), Refusal::Field::Name};

    Query& q = m_dm.qrAcc;
    // Collate Binary makes the match exact and case-sensitive; leaving out the record's own Id
    // lets an edit keep its name.
    q.setSql(
        QStringLiteral("Select Id From Tong_Table Where Tong=:tTong Collate Binary And Id<>:tId "));
    q.setText(QStringLiteral("tTong"), in.name);
    q.setText(QStringLiteral("tId"), id);
    q.open();
    if (!q.eof())
        return {kDuplicateAccount, Refusal::Field::Name};

    // A stored name holding ">" may stay as it is; a new one may not.
    const QString oldName = accountName(id);
    // An unchanged name returns here, before the '>' test and the transfer scan.
    if (oldName == in.name)
        return {};
    if (!TransferPair::isAllowedName(in.name))
        return {kSeparatorInName, Refusal::Field::Name};
    // An Ambiguous split cannot say which half is the account, so the first such transfer refuses
    // the rename, and the message gives its date and pair.
    for (const TransferRow& t : transfersNaming(oldName)) {
        if (t.split.outcome == TransferPair::Split::Outcome::Ambiguous)
            return {QStringLiteral("%1의 이체 자료 '%2'에서 통장을 구분할 수 없어 통장명을 바꿀 수 "
                                   "없습니다")
                        .arg(t.date, t.tong),
                    Refusal::Field::Name};
    }
    return {};
}

// Transfers whose pair may name the account, each read against the accounts as they are.
std::vector<AccountStore::TransferRow> AccountStore::transfersNaming(const QString& name)
{
    // Current names are read first through qrAcc; the transfers are then read through qrMain, so
    // the two results don't overwrite each other.
    QSet<QString> accounts;
    for (const QString& account : accountNames())
        accounts.insert(account);
    const auto isAccount = [&](const QString& n) { return accounts.contains(n); };

    Query& q = m_dm.qrMain;
    q.setSql(QStringLiteral("Select Id, Date_M, Tong, Item_Main From Main_Table "));
    // Instr finds the name anywhere in the pair, so it over-matches; mayName then drops the rows
    // that cannot name it.
    q.addLine(QStringLiteral("Where Gubun = 6 And Instr(Tong, :tTong) > 0 Order By Id"));
    q.setText(QStringLiteral("tTong"), name);
    q.open();
    std::vector<TransferRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        const QString tong = q.text(QStringLiteral("Tong"));
        if (!TransferPair::mayName(tong, name))
            continue;
        // Each row keeps its split against the current names, for use by the edit check and by the
        // rename.
        rows.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("Date_M")), tong,
                        q.text(QStringLiteral("Item_Main")), TransferPair::split(tong, isAccount)});
    }
    return rows;
}

Refusal AccountStore::editAccount(const QString& id, const BankInput& typed)
{
    const BankInput in = fitted(typed);
    // Opened before the check, so the check and the writes run in one transaction; a refusal
    // returns before the commit.
    Transaction transaction(m_dm.cnData);
    if (Refusal refusal = accountEditRefusal(id, in))
        return refusal;
    Query& q = m_dm.qrAcc;

    // An unknown id reads as an empty name: nothing is renamed and the update below matches no
    // row.
    const QString oldName = accountName(id);
    if (!oldName.isEmpty() && oldName != in.name)
        renameAccountEverywhere(oldName, in.name);

    q.setSql(QStringLiteral("Update Tong_Table Set Tong=:CN1, Tong_Num=:CN2, "));
    q.addLine(QStringLiteral("Won=:CN3, Bigo=:CN4 "));
    q.addLine(QStringLiteral("Where Id=:tId"));
    q.setText(QStringLiteral("CN1"), in.name);
    q.setText(QStringLiteral("CN2"), in.number);
    bindBalance(q, QStringLiteral("CN3"), in.balance);
    q.setText(QStringLiteral("CN4"), in.remark);
    q.setText(QStringLiteral("tId"), id);
    q.exec();
    transaction.commit();
    return {};
}

void AccountStore::renameAccountEverywhere(const QString& oldName, const QString& newName)
{
    // Names match exactly here, as the delete checks compare them: an account whose name
    // differs only in letter case keeps its own entries.
    Query& q = m_dm.qrMain;
    // A transfer's pair can equal an old name holding ">": transfers are renamed by halves below.
    q.setSql(QStringLiteral("Update Main_Table Set Tong=:tin "));
    // Transfers (Gubun 6) are left out because their Tong holds a pair; the loop below renames
    // them.
    q.addLine(QStringLiteral("Where Tong=:tTong Collate Binary And Gubun <> 6 "));
    q.setText(QStringLiteral("tin"), newName);
    q.setText(QStringLiteral("tTong"), oldName);
    q.exec();

    // Cash deposits and withdrawals also show the account as their minor text.
    q.setSql(QStringLiteral("Update Main_Table Set Item_Main=:tin "));
    q.addLine(QStringLiteral("Where Gubun In (4, 5) And Item_Main=:tTong Collate Binary "));
    q.setText(QStringLiteral("tin"), newName);
    q.setText(QStringLiteral("tTong"), oldName);
    q.exec();

    // Each transfer renames the halves its one reading names; a pair no reading makes of two
    // accounts (data from elsewhere) renames an end that is exactly the old name.
    for (const TransferRow& t : transfersNaming(oldName)) {
        // Both texts first get the end-matching rename; the clear-reading case below may replace
        // them.
        QString tong = renamedPair(t.tong, QStringLiteral(">"), oldName, newName);
        QString item = renamedPair(t.item, QStringLiteral(" > "), oldName, newName);
        // With one clear reading, the pair is rebuilt from its two accounts; Item_Main is rebuilt
        // only when it held exactly the shown form, so other text keeps renamedPair's result.
        if (t.split.isClear()) {
            const QString from = t.split.from == oldName ? newName : t.split.from;
            const QString to = t.split.to == oldName ? newName : t.split.to;
            tong = TransferPair::joined(from, to);
            if (t.item == TransferPair::shown(t.split.from, t.split.to))
                item = TransferPair::shown(from, to);
        }
        // Rows with nothing to change are not written.
        if (tong == t.tong && item == t.item)
            continue;
        q.setSql(QStringLiteral("Update Main_Table Set Tong=:tTong, Item_Main=:tItem "));
        q.addLine(QStringLiteral("Where Id=:tId"));
        q.setText(QStringLiteral("tTong"), tong);
        q.setText(QStringLiteral("tItem"), item);
        q.setText(QStringLiteral("tId"), t.id);
        q.exec();
    }

    Query& acc = m_dm.qrAcc;
    acc.setSql(
        QStringLiteral("Update Card_Table Set CardT=:tin Where CardT=:tTong Collate Binary "));
    acc.setText(QStringLiteral("tin"), newName);
    acc.setText(QStringLiteral("tTong"), oldName);
    acc.exec();
}

Refusal AccountStore::accountDeleteRefusal(const QString& id)
{
    const QString name = accountName(id);
    // An unknown id has nothing to protect, so nothing is refused.
    if (name.isEmpty())
        return {};
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Card, CardT from Card_Table "));
    q.addLine(QStringLiteral("Where CardT=:tTong Collate Binary Order By Id"));
    q.setText(QStringLiteral("tTong"), name);
    q.open();
    // Card use is checked first, and the message names the card with the lowest Id.
    if (!q.eof())
        return {QStringLiteral("삭제하려는 통장은 [") + q.text(QStringLiteral("Card")) +
                QStringLiteral("] 카드에서 결제통장으로 사용중이므로 삭제할 수 없습니다")};

    // A transfer names the account as one half of its Tong; it counts as a use too.
    Query& main = m_dm.qrMain;
    main.setSql(QStringLiteral("Select Date_M, Tong, Gubun from Main_Table "));
    main.addLine(QStringLiteral("Where Tong=:tTong Collate Binary "));
    // The Instr half over-matches; the loop keeps only rows whose Tong equals the name or, for
    // transfers, that mayName accepts. The first match by Id gives the date shown.
    main.addLine(QStringLiteral("Or (Gubun = 6 And Instr(Tong, :tTong) > 0) Order By Id"));
    main.setText(QStringLiteral("tTong"), name);
    main.open();
    for (main.first(); !main.eof(); main.next()) {
        const QString tong = main.text(QStringLiteral("Tong"));
        if (tong == name ||
            (main.integer(QStringLiteral("Gubun")) == 6 && TransferPair::mayName(tong, name)))
            return {QStringLiteral("삭제하려는 통장은 ") + main.text(QStringLiteral("Date_M")) +
                    QStringLiteral("에 사용되었기 때문에 삭제할 수 없습니다")};
    }
    return {};
}

void AccountStore::deleteAccount(const QString& id)
{
    // Deletes without checking for use; accountDeleteRefusal is the separate check for that.
    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Delete from Tong_Table Where Id=:CN1 "));
    q.setText(QStringLiteral("CN1"), id);
    q.exec();
    transaction.commit();
}

// ---------------------------------------------------------------------------------------------
// Cards

Refusal AccountStore::addCard(const CardInput& typed)
{
    const CardInput in = fitted(typed);
    if (isBlankName(in.name))
        return {QStringLiteral("카드명을 입력해 주십시오"), Refusal::Field::Name};
    if (in.number.isEmpty())
        return {QStringLiteral("카드번호를 입력해 주십시오"), Refusal::Field::Number};

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Card, CardNum from Card_Table "));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("Card"));
        // The same duplicate rule as for bank accounts, applied to card name and number; card
        // names get no '>' test.
        if (name == in.name ||
            (name.startsWith(in.name, Qt::CaseSensitive) &&
             q.text(QStringLiteral("CardNum")).startsWith(in.number, Qt::CaseSensitive)))
            return {kDuplicateCard};
    }
    q.setSql(
        QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, Won, Bigo) "));
    q.addLine(QStringLiteral("Values(:tCard, :tNum, :tTong, :tChung9, :tDate, :tWon, :tBigo) "));
    q.setText(QStringLiteral("tCard"), in.name);
    q.setText(QStringLiteral("tNum"), in.number);
    q.setText(QStringLiteral("tTong"), in.payingAccount);
    // The period is stored in Chung9's text form and the payment day as its number in text, which
    // paymentDayIndex reads back: 15 gives index 14.
    q.setText(QStringLiteral("tChung9"), Chung9::encode(in.period));
    q.setText(QStringLiteral("tDate"), QString::number(in.paymentDay));
    bindBalance(q, QStringLiteral("tWon"), in.balance);
    q.setText(QStringLiteral("tBigo"), in.remark);
    q.exec();
    transaction.commit();
    return {};
}

Refusal AccountStore::cardEditRefusal(const QString& id, const CardInput& typed)
{
    const CardInput in = fitted(typed);
    if (isBlankName(in.name))
        return {QStringLiteral("카드명을 입력해 주십시오"), Refusal::Field::Name};

    Query& q = m_dm.qrAcc;
    q.setSql(
        QStringLiteral("Select Id From Card_Table Where Card=:tCard Collate Binary And Id<>:tId "));
    q.setText(QStringLiteral("tCard"), in.name);
    q.setText(QStringLiteral("tId"), id);
    q.open();
    if (!q.eof())
        return {kDuplicateCard, Refusal::Field::Name};
    return {};
}

Refusal AccountStore::editCard(const QString& id, const CardInput& typed)
{
    const CardInput in = fitted(typed);
    Transaction transaction(m_dm.cnData);
    // Same order as editAccount: check, rename everywhere, then the card's own row, all in one
    // transaction.
    if (Refusal refusal = cardEditRefusal(id, in))
        return refusal;
    Query& q = m_dm.qrAcc;

    const QString oldName = cardName(id);
    if (!oldName.isEmpty() && oldName != in.name)
        renameCardEverywhere(oldName, in.name);

    q.setSql(QStringLiteral("Update Card_Table Set Card=:tCard, CardNum=:CN2, CardT=:tCardT, "));
    q.addLine(QStringLiteral("Chung9=:tChung9, CardD=:tCardD, Won=:tWon, Bigo=:CN6 "));
    q.addLine(QStringLiteral("Where Id=:tId "));
    q.setText(QStringLiteral("tCard"), in.name);
    q.setText(QStringLiteral("CN2"), in.number);
    q.setText(QStringLiteral("tCardT"), in.payingAccount);
    q.setText(QStringLiteral("tChung9"), Chung9::encode(in.period));
    q.setText(QStringLiteral("tCardD"), QString::number(in.paymentDay));
    bindBalance(q, QStringLiteral("tWon"), in.balance);
    q.setText(QStringLiteral("CN6"), in.remark);
    q.setText(QStringLiteral("tId"), id);
    q.exec();
    transaction.commit();
    return {};
}

void AccountStore::renameCardEverywhere(const QString& oldName, const QString& newName)
{
    Query& q = m_dm.qrMain;
    // Every Main_Table entry that uses the card, whatever its Gubun, is renamed.
    q.setSql(QStringLiteral("Update Main_Table Set Card=:tin Where Card=:tCard Collate Binary "));
    q.setText(QStringLiteral("tin"), newName);
    q.setText(QStringLiteral("tCard"), oldName);
    q.exec();

    // Cash advances show the card as their minor text.
    q.setSql(QStringLiteral("Update Main_Table Set Item_Main=:tin "));
    q.addLine(QStringLiteral("Where Gubun = 8 And Item_Main=:tCard Collate Binary "));
    q.setText(QStringLiteral("tin"), newName);
    q.setText(QStringLiteral("tCard"), oldName);
    q.exec();

    // Card payment rows in CardK_Table are written through qrSettleDn.
    Query& payments = m_dm.qrSettleDn;
    payments.setSql(
        QStringLiteral("Update CardK_Table Set Card=:tin Where Card=:tCard Collate Binary "));
    payments.setText(QStringLiteral("tin"), newName);
    payments.setText(QStringLiteral("tCard"), oldName);
    payments.exec();
}

Refusal AccountStore::cardDeleteRefusal(const QString& id)
{
    const QString name = cardName(id);
    if (name.isEmpty())
        return {};
    Query& main = m_dm.qrMain;
    main.setSql(QStringLiteral("Select Date_M, Card from Main_Table "));
    main.addLine(QStringLiteral("Where Card=:tCard Collate Binary Order By Id"));
    main.setText(QStringLiteral("tCard"), name);
    main.open();
    // Any entry using the card blocks deletion; the one with the lowest Id gives the date shown.
    if (!main.eof())
        return {QStringLiteral("삭제하려는 카드는 ") + main.text(QStringLiteral("Date_M")) +
                QStringLiteral("에 사용되었기 때문에 삭제할 수 없습니다")};
    return {};
}

void AccountStore::deleteCard(const QString& id)
{
    // Like deleteAccount, there is no use check here; cardDeleteRefusal does that.
    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Delete from Card_Table Where Id=:tId "));
    q.setText(QStringLiteral("tId"), id);
    q.exec();
    transaction.commit();
}

QString AccountStore::accountName(const QString& id)
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Tong From Tong_Table Where Id=:tId "));
    q.setText(QStringLiteral("tId"), id);
    q.open();
    // Read without an eof test; callers such as editAccount and accountDeleteRefusal treat an
    // empty result as no such account.
    return q.text(QStringLiteral("Tong"));
}

QString AccountStore::cardName(const QString& id)
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Card From Card_Table Where Id=:tId "));
    q.setText(QStringLiteral("tId"), id);
    q.open();
    // As in accountName, editCard and cardDeleteRefusal treat an empty result as no such card.
    return q.text(QStringLiteral("Card"));
}
