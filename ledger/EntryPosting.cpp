/*
 * Posts, edits, removes and puts back ledger rows in Main_Table. It keeps the cash balance in
 * Hyun_Table, the account balances in Tong_Table and the card balances in Card_Table in step with
 * those rows. Each public change runs in one transaction on cnData. The inner steps throw Refusal,
 * which post, edit and remove catch and return as a failed outcome, leaving the transaction
 * uncommitted. apply moves the balances by the typed amount, and moveBalances by a stored row's
 * amount and kind, so taking a row out and putting it back cancel each other. Account and card
 * names are matched letter for letter, even where a column ignores case.
 */
#include "ledger/EntryPosting.h"

#include "ledger/EntryTrash.h"
#include "store/Cp949.h"
#include "store/Money.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/TransferPair.h"

#include <array>

namespace {

// The blank-line separator between the parts of a message.
const QString CrLf2 = QStringLiteral("\r\n\r\n");

// An empty name means nothing was picked, so the user is asked to choose; otherwise the missing
// name is quoted.
QString missingAccount(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("통장을 선택해 주십시오");
    return QStringLiteral("'%1' 통장을 찾을 수 없습니다").arg(name);
}

// Legacy account names holding ">" can make a stored transfer readable two ways.
QString ambiguousTransfer(const QString& pair)
{
    return QStringLiteral("'%1' 이체는 통장 이름에 '>'가 들어 있어 출금 통장과 입금 통장을 "
                          "구분할 수 없습니다")
        .arg(pair);
}

QString missingCard(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("카드를 선택해 주십시오");
    return QStringLiteral("'%1' 카드를 찾을 수 없습니다").arg(name);
}

QString missingCash()
{
    return QStringLiteral("현금잔액 자료가 없습니다") + CrLf2 +
           QStringLiteral("계정관리에서 현금잔액을 먼저 저장해 주십시오");
}

QString missingEntry()
{
    return QStringLiteral("선택한 자료를 찾을 수 없습니다");
}

QString goneSince(const QString& what)
{
    return what + QStringLiteral(" 삭제되었거나 이름이 바뀌어 되돌릴 수 없습니다");
}

// These are the five types whose group and item form a real category pair. Deposits, withdrawals,
// transfers and cash advances store fixed labels or names there instead (see rowValues), so
// missingName checks categories only for these five.
bool carriesCategory(int type)
{
    return type == EntryTypes::CashIncome || type == EntryTypes::CashExpense ||
           type == EntryTypes::BankIncome || type == EntryTypes::BankExpense ||
           type == EntryTypes::CardExpense;
}

// The money fields take no sign, so anything but a positive amount counts as none typed.
bool noAmount(const QString& text)
{
    // Text that ParseAmountOr rejects, '0', a negative value and NaN all fail the test.
    bool ok = false;
    const double value = ParseAmountOr(text, &ok);
    return !ok || !(value > 0);
}

QString kindText(int type)
{
    // Kind is stored as text: '0' for the income types and '1' for the spending types, card
    // expense included. Every other type, including an unknown one, gets '2'. moveBalances later
    // treats kind 1 as money going out.
    switch (type) {
    case EntryTypes::CashIncome:
    case EntryTypes::BankIncome:
        return QStringLiteral("0");
    case EntryTypes::CashExpense:
    case EntryTypes::BankExpense:
    case EntryTypes::CardExpense:
        return QStringLiteral("1");
    default:
        return QStringLiteral("2");
    }
}

// Names of the categories or accounts a row carries, by type.
struct RowValues {
    QString group;
    QString item;
    QString tong;
    QString card;
    QString hal;
    QString settle;
};

RowValues rowValues(const EntryInput& in)
{
    // Fields that a type does not set stay empty. A deposit or withdrawal stores its account as
    // both item and tong under a fixed group, and a cash advance stores its card as both item and
    // card.
    RowValues r;
    switch (in.type) {
    case EntryTypes::CashIncome:
    case EntryTypes::CashExpense:
        r.group = in.group;
        r.item = in.item;
        break;
    case EntryTypes::BankIncome:
    case EntryTypes::BankExpense:
        r.group = in.group;
        r.item = in.item;
        r.tong = in.account;
        break;
    case EntryTypes::CashDeposit:
        r.group = QStringLiteral("현금입금");
        r.item = in.account;
        r.tong = in.account;
        break;
    case EntryTypes::CashWithdrawal:
        r.group = QStringLiteral("현금인출");
        r.item = in.account;
        r.tong = in.account;
        break;
    case EntryTypes::Transfer:
        r.group = QStringLiteral("본인 통장간 이체");
        // The item holds the pair as shown in the list, and tong holds it joined for storage.
        // readTransfer later splits tong back into its two accounts.
        r.item = TransferPair::shown(in.fromAccount, in.toAccount);
        r.tong = TransferPair::joined(in.fromAccount, in.toAccount);
        break;
    case EntryTypes::CardExpense:
        r.group = in.group;
        r.item = in.item;
        r.card = in.card;
        // The instalment months are clamped, so 0 or less stores '1' and 40 stores '36'. Every new
        // card expense gets settle 'X'.
        r.hal = QString::number(qBound(1, in.instalmentMonths, 36));
        r.settle = QStringLiteral("X");
        break;
    case EntryTypes::CashAdvance:
        r.group = QStringLiteral("현금서비스");
        r.item = in.card;
        r.card = in.card;
        break;
    default:
        break;
    }
    return r;
}

} // namespace

// The same eleven names in the same order as parameters. Id is left out so that putBack can put
// its own Id value in front.
const QString LedgerRow::columns = QStringLiteral(
    "Date_M, Kind, Group_Main, Item_Main, Gubun, Won, Tong, Card, Hal, Settle, Content");
const QString LedgerRow::parameters = QStringLiteral(
    ":tDate, :tKind, :tGroup, :tItem, :tGubun, :tWon, :tTong, :tCard, :tHal, :tSettle, :tContent");

// Binds every parameter named in parameters; putBack binds tId separately.
void LedgerRow::bindColumns(Query& q) const
{
    q.setText(QStringLiteral("tDate"), date);
    q.setInt(QStringLiteral("tKind"), kind);
    q.setText(QStringLiteral("tGroup"), group);
    q.setText(QStringLiteral("tItem"), item);
    q.setInt(QStringLiteral("tGubun"), type);
    q.setFloat(QStringLiteral("tWon"), won);
    q.setText(QStringLiteral("tTong"), tong);
    q.setText(QStringLiteral("tCard"), card);
    q.setText(QStringLiteral("tHal"), hal);
    q.setText(QStringLiteral("tSettle"), settle);
    q.setText(QStringLiteral("tContent"), content);
}

// Reads the query's current record; the caller names the id column. Kind and Gubun are narrowed to
// int.
LedgerRow LedgerRow::read(const Query& q, const QString& idColumn)
{
    LedgerRow r;
    r.id = q.integer(idColumn);
    r.date = q.text(QStringLiteral("Date_M"));
    r.kind = int(q.integer(QStringLiteral("Kind")));
    r.group = q.text(QStringLiteral("Group_Main"));
    r.item = q.text(QStringLiteral("Item_Main"));
    r.type = int(q.integer(QStringLiteral("Gubun")));
    r.won = q.number(QStringLiteral("Won"));
    r.tong = q.text(QStringLiteral("Tong"));
    r.card = q.text(QStringLiteral("Card"));
    r.hal = q.text(QStringLiteral("Hal"));
    r.settle = q.text(QStringLiteral("Settle"));
    r.content = q.text(QStringLiteral("Content"));
    return r;
}

// Returns the first problem as a Refusal, or an empty one when the input may go in. The four
// income and spending types test group, then item, then the picked category's kind, then the
// amount. Deposits, withdrawals and transfers need only an amount, and the card types refuse an
// income category before testing the amount. An unknown type passes.
Refusal EntryPosting::check(const EntryInput& in)
{
    const QString groupMissing = QStringLiteral("대분류를 선택해 주십시오");
    const QString itemMissing = QStringLiteral("소분류를 선택해 주십시오");
    const QString amountMissing = QStringLiteral("금액을 입력해 주십시오");
    switch (in.type) {
    case EntryTypes::CashIncome:
    case EntryTypes::BankIncome:
    case EntryTypes::CashExpense:
    case EntryTypes::BankExpense: {
        const bool income = in.type == EntryTypes::CashIncome || in.type == EntryTypes::BankIncome;
        if (in.group.isEmpty())
            return {groupMissing};
        if (in.item.isEmpty())
            return {itemMissing};
        // pickedKind is compared with the two literal labels, so an empty or other value passes
        // this test.
        if (income && in.pickedKind == QStringLiteral("지출"))
            return {QStringLiteral("수입에서 항목을 선택해 주십시오")};
        if (!income && in.pickedKind == QStringLiteral("수입"))
            return {QStringLiteral("지출에서 항목을 선택해 주십시오")};
        if (noAmount(in.amount))
            return {amountMissing};
        return {};
    }
    case EntryTypes::CashDeposit:
    case EntryTypes::CashWithdrawal:
    case EntryTypes::Transfer:
        if (noAmount(in.amount))
            return {amountMissing};
        return {};
    case EntryTypes::CardExpense:
    case EntryTypes::CashAdvance:
        if (in.pickedKind == QStringLiteral("수입"))
            return {QStringLiteral("카드는 지출로만 사용가능 합니다")};
        if (noAmount(in.amount))
            return {QStringLiteral("금액을 입력해 주세요")};
        return {};
    default:
        return {};
    }
}

QString EntryPosting::noticeText(int type)
{
    // Indexed by the type number, so the text at position n belongs to type n. A type that
    // isEntryType rejects gives empty text.
    static const std::array<QString, 9> notices = {
        QStringLiteral("현금수입 처리했습니다."),
        QStringLiteral("현금지출 처리했습니다."),
        QStringLiteral("통장수입 처리했습니다."),
        QStringLiteral("통장지출 처리했습니다."),
        QStringLiteral("현금입금 처리했습니다."),
        QStringLiteral("현금인출 처리했습니다."),
        QStringLiteral("본인 통장간 계좌이체 처리했습니다."),
        QStringLiteral("카드지출 처리했습니다."),
        QStringLiteral("카드 현금서비스 처리했습니다."),
    };
    return isEntryType(type) ? notices[size_t(type)] : QString();
}

QString EntryPosting::deleteQuestion(const QString& date, const QString& group, const QString& item,
                                     const QString& typeLabel, const QString& amount)
{
    // One field per paragraph, closing with the question.
    return QStringLiteral("날  짜 : ") + date + CrLf2 + QStringLiteral("대분류 : ") + group +
           CrLf2 + QStringLiteral("소분류 : ") + item + CrLf2 + QStringLiteral("계  정 : ") +
           typeLabel + CrLf2 + QStringLiteral("금  액 : ") + amount + CrLf2 +
           QStringLiteral("내용을 정말 삭제하겠습니까?");
}

QString EntryPosting::paymentsExistMessage()
{
    return QStringLiteral("삭제하려는 부분에 대한 카드결제내역이 존재합니다") + CrLf2 +
           QStringLiteral("카드결제에서 결제내역을 먼저 삭제한 후 다시 시도해 주십시오");
}

EntryOutcome EntryPosting::post(const EntryInput& input)
{
    // An unknown type returns the default outcome without touching the database. A non-Refusal
    // exception passes through uncommitted.
    if (!isEntryType(input.type))
        return {};
    try {
        Transaction transaction(m_dm.cnData);
        const qint64 id = postWithin(input);
        transaction.commit();
        // A successful outcome carries the new row's id; a refused one carries the refusal and id
        // 0.
        return {true, {}, id, {}};
    } catch (const Refusal& refusal) {
        return {false, refusal, 0, {}};
    }
}

// For use inside a transaction the caller already holds (post opens one); refusals are thrown
// here, not returned. ParseDate's result is not used, and it runs before any write.
qint64 EntryPosting::postWithin(const EntryInput& input)
{
    if (!isEntryType(input.type))
        throw Refusal{QStringLiteral("자료의 형태가 없어 입력할 수 없습니다")};
    if (Refusal refusal = check(input))
        throw refusal;
    ParseDate(input.date);
    return apply(input);
}

// The input is checked before the transaction opens. The old row is then deleted and its balances
// reversed before the new input is applied. For example, changing a bank expense from 100 to 150
// first gives 100 back to the account, then takes 150. The new row gets a fresh id, and the
// removed row comes back in the outcome for undo.
EntryOutcome EntryPosting::edit(const QString& id, const EntryInput& input)
{
    if (id.isEmpty() || !isEntryType(input.type))
        return {};
    if (Refusal refusal = check(input))
        return {false, refusal, 0, {}};
    ParseDate(input.date);
    try {
        Transaction transaction(m_dm.cnData);
        // A refusal from either step leaves the transaction uncommitted, so the old row and its
        // balances stay as they were.
        LedgerRow removed = removeStored(id);
        const qint64 newId = apply(input);
        transaction.commit();
        return {true, {}, newId, std::move(removed)};
    } catch (const Refusal& refusal) {
        return {false, refusal, 0, {}};
    }
}

// Shared by edit, remove and takeOut. The row is deleted before its balances are reversed, so this
// runs only inside a transaction that a refusal leaves uncommitted.
LedgerRow EntryPosting::removeStored(const QString& id)
{
    LedgerRow old;
    if (!readEntry(id, old))
        throw Refusal{missingEntry()};
    // A card expense's payments would point at a row that no longer exists.
    if (old.type == EntryTypes::CardExpense && hasPayments(id))
        throw Refusal{paymentsExistMessage()};
    deleteEntry(id);
    reverse(old);
    return old;
}

// Like removeStored, with a numeric id and no transaction of its own.
LedgerRow EntryPosting::takeOut(qint64 id)
{
    return removeStored(QString::number(id));
}

// Puts a stored row back, with its old id when keepId is set and with a new one otherwise. It then
// moves the balances as the stored row first did. It is refused when keepId finds the id taken or
// when a name the row uses is gone, and it runs inside the caller's transaction.
qint64 EntryPosting::putBack(const LedgerRow& row, bool keepId)
{
    if (keepId && storedRow(row.id))
        throw Refusal{QStringLiteral("같은 번호의 자료가 이미 있어 되돌릴 수 없습니다")};
    if (Refusal refusal = missingName(row))
        throw refusal;
    Query& q = m_dm.qrMain;
    q.clearSql();
    q.addLine(QStringLiteral("Insert Into Main_Table (Id, %1) ").arg(LedgerRow::columns));
    // With null in Id the database gives the id; lastInsertId reads back whichever id was used.
    q.addLine(keepId ? QStringLiteral("Values(:tId, ") : QStringLiteral("Values(null, "));
    q.addLine(LedgerRow::parameters + u')');
    if (keepId)
        q.setInt(QStringLiteral("tId"), row.id);
    row.bindColumns(q);
    q.exec();
    const qint64 id = q.lastInsertId();
    // Direction 1 repeats the stored row's effect, by its stored amount rather than any typed
    // text.
    moveBalances(row, 1);
    return id;
}

// The first name the row uses that is no longer there, exactly as the row holds it.
Refusal EntryPosting::missingName(const LedgerRow& row)
{
    // The account or card is checked before the category, and only the first missing name is
    // reported.
    switch (row.type) {
    case EntryTypes::BankIncome:
    case EntryTypes::BankExpense:
    case EntryTypes::CashDeposit:
    case EntryTypes::CashWithdrawal:
        if (!accountExists(row.tong))
            return {goneSince(QStringLiteral("'%1' 통장이").arg(row.tong))};
        break;
    case EntryTypes::Transfer: {
        // An ambiguous stored pair throws here rather than returning a refusal.
        const TransferPair::Split pair = readTransfer(row.tong);
        for (const QString& name : {pair.from, pair.to})
            if (!accountExists(name))
                return {goneSince(QStringLiteral("'%1' 통장이").arg(name))};
        break;
    }
    case EntryTypes::CardExpense:
    case EntryTypes::CashAdvance:
        if (!cardExists(row.card))
            return {goneSince(QStringLiteral("'%1' 카드가").arg(row.card))};
        break;
    default:
        break;
    }
    if (carriesCategory(row.type) && !categoryExists(row.group, row.item))
        return {goneSince(QStringLiteral("'%1 > %2' 항목이").arg(row.group, row.item))};
    return {};
}

bool EntryPosting::cardExists(const QString& name)
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Id From Card_Table Where Card=:tName Collate Binary"));
    q.setText(QStringLiteral("tName"), name);
    q.open();
    // An empty name is never found, even if a card row with an empty name exists. Collate Binary
    // makes the match case-sensitive.
    const bool found = !name.isEmpty() && !q.eof();
    q.close();
    return found;
}

// A minor category of that name under a major category of that name, letter case included.
bool EntryPosting::categoryExists(const QString& group, const QString& item)
{
    Query& q = m_dm.qrItem;
    q.clearSql();
    q.addLine(QStringLiteral("Select I.Id From Item_Table I Join Group_Table G "));
    // Item_Table links to its major category through Uniq, which holds the group's Id as text;
    // hence the cast in the join.
    q.addLine(QStringLiteral("On I.Uniq = cast(G.Id as text) "));
    q.addLine(QStringLiteral("Where G.Group_Name = :tGroup Collate Binary "));
    q.addLine(QStringLiteral("And I.Item_Name = :tItem Collate Binary"));
    q.setText(QStringLiteral("tGroup"), group);
    q.setText(QStringLiteral("tItem"), item);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

// The row is removed and kept in the trash in one transaction. The outcome returns the removed row
// so that it can be put back.
EntryOutcome EntryPosting::remove(const QString& id)
{
    if (id.isEmpty())
        return {};
    try {
        Transaction transaction(m_dm.cnData);
        LedgerRow removed = removeStored(id);
        EntryTrash(m_dm).keep(removed);
        transaction.commit();
        return {true, {}, 0, std::move(removed)};
    } catch (const Refusal& refusal) {
        return {false, refusal, 0, {}};
    }
}

// Asks ahead of a delete without changing anything. An empty id or a row not found gives no
// refusal here, which leaves the report to remove; only a card expense with payments is refused.
Refusal EntryPosting::deleteRefusal(const QString& id)
{
    LedgerRow entry;
    if (id.isEmpty() || !readEntry(id, entry))
        return {};
    if (entry.type == EntryTypes::CardExpense && hasPayments(id))
        return {paymentsExistMessage()};
    return {};
}

// Fills entry from the row with that id and returns true; when there is none it returns false and
// entry is left untouched.
bool EntryPosting::readEntry(const QString& id, LedgerRow& entry)
{
    Query& q = m_dm.qrMain;
    q.setSql(QStringLiteral("Select Id, %1 From Main_Table Where Id=:tid").arg(LedgerRow::columns));
    q.setText(QStringLiteral("tid"), id);
    q.open();
    if (q.eof())
        return false;
    entry = LedgerRow::read(q, QStringLiteral("Id"));
    q.close();
    return true;
}

// nullopt for an empty id or a row not found; otherwise the amount as stored.
std::optional<double> EntryPosting::storedAmount(const QString& id)
{
    LedgerRow stored;
    if (id.isEmpty() || !readEntry(id, stored))
        return std::nullopt;
    return stored.won;
}

std::optional<LedgerRow> EntryPosting::storedRow(qint64 id)
{
    LedgerRow stored;
    if (!readEntry(QString::number(id), stored))
        return std::nullopt;
    return stored;
}

// A card expense has payments when any CardK_Table row's Uniq holds its id.
bool EntryPosting::hasPayments(const QString& id)
{
    Query& q = m_dm.qrSettleDn;
    q.setSql(QStringLiteral("Select Uniq from CardK_Table Where Uniq=:tid"));
    q.setText(QStringLiteral("tid"), id);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

// The steps of the type in their order; the cash change of a deposit or withdrawal comes first.
qint64 EntryPosting::apply(const EntryInput& in)
{
    // The typed amount as a number; check has already refused anything that is not positive.
    const double a = ParseAmount(in.amount);
    qint64 id = 0;
    switch (in.type) {
    case EntryTypes::CashIncome:
        id = insertEntry(in);
        changeCash(a);
        break;
    case EntryTypes::CashExpense:
        id = insertEntry(in);
        changeCash(-a);
        break;
    case EntryTypes::BankIncome:
        id = insertEntry(in);
        changeAccount(in.account, a);
        break;
    case EntryTypes::BankExpense:
        id = insertEntry(in);
        changeAccount(in.account, -a);
        break;
    // Cash goes out and the account gains. For example, depositing 10,000 takes 10,000 from the
    // cash balance and adds it to the account.
    case EntryTypes::CashDeposit:
        changeCash(-a);
        id = insertEntry(in);
        changeAccount(in.account, a);
        break;
    case EntryTypes::CashWithdrawal:
        changeCash(a);
        id = insertEntry(in);
        changeAccount(in.account, -a);
        break;
    case EntryTypes::Transfer:
        // Called here only so that an ambiguous or unreadable pair is refused before anything is
        // inserted. The split is not used; the typed accounts are.
        readTransfer(TransferPair::joined(in.fromAccount, in.toAccount));
        id = insertEntry(in);
        changeAccount(in.fromAccount, -a);
        changeAccount(in.toAccount, a);
        break;
    case EntryTypes::CardExpense:
        id = insertEntry(in);
        changeCard(in.card, -a);
        break;
    // The card's balance drops by the amount and the cash balance rises by the same amount.
    case EntryTypes::CashAdvance:
        id = insertEntry(in);
        changeCard(in.card, -a);
        changeCash(a);
        break;
    default:
        break;
    }
    return id;
}

// The entry's effect on the rows, by the amount it was stored with: reversing it (direction -1)
// takes back exactly what posting the stored row (direction 1) moves.
void EntryPosting::moveBalances(const LedgerRow& e, int direction)
{
    // Reversing a cash expense of 5,000 (direction -1, kind 1) gives a = 5,000 and signedAmount =
    // -5,000, so changeCash(5,000) gives the cash back. Posting it again (direction 1) gives a =
    // -5,000 and signedAmount = 5,000, so changeCash(-5,000) takes it once more.
    const double a = -direction * e.won;
    const double signedAmount = e.kind == 1 ? -a : a; // as the list signs it
    switch (e.type) {
    case EntryTypes::CardExpense:
        changeCard(e.card, -signedAmount);
        break;
    case EntryTypes::CashAdvance:
        changeCard(e.card, a);
        changeCash(-a);
        break;
    case EntryTypes::Transfer: {
        const TransferPair::Split pair = readTransfer(e.tong);
        // Reversing gives a = won, so the source account gets the amount back and the target loses
        // it, undoing apply's -a and +a.
        changeAccount(pair.from, a);
        changeAccount(pair.to, -a);
        break;
    }
    case EntryTypes::BankIncome:
    case EntryTypes::BankExpense:
        changeAccount(e.tong, -signedAmount);
        break;
    case EntryTypes::CashIncome:
    case EntryTypes::CashExpense:
        changeCash(-signedAmount);
        break;
    case EntryTypes::CashDeposit:
        // Reversing a deposit returns the cash and takes the amount back off the account, the
        // opposite of apply's order of signs.
        changeCash(a);
        changeAccount(e.tong, -a);
        break;
    case EntryTypes::CashWithdrawal:
        changeCash(-a);
        changeAccount(e.tong, a);
        break;
    default:
        break;
    }
}

qint64 EntryPosting::insertEntry(const EntryInput& in)
{
    const RowValues r = rowValues(in);
    QString remark = in.remark;
    // The remark is capped at RemarkMaxBytes counted in CP949 bytes, not characters.
    if (Cp949::byteLength(remark) > RemarkMaxBytes)
        remark = Cp949::truncated(remark, RemarkMaxBytes);

    Query& q = m_dm.qrMain;
    q.clearSql();
    q.addLine(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                             "Tong, Card, Hal, Settle, Won, Content) "));
    q.addLine(QStringLiteral(
        "Values(:tDate, :tKind, :CN3, :CN4, :CN5, :CN6, :CN7, :CN8, :CN9, :CN10, :tBigo ) "));
    q.setText(QStringLiteral("tDate"), in.date);
    // Kind goes in as the text from kindText, while Gubun holds the type number.
    q.setText(QStringLiteral("tKind"), kindText(in.type));
    q.setText(QStringLiteral("CN3"), r.group);
    q.setText(QStringLiteral("CN4"), r.item);
    q.setInt(QStringLiteral("CN5"), in.type);
    q.setText(QStringLiteral("CN6"), r.tong);
    q.setText(QStringLiteral("CN7"), r.card);
    q.setText(QStringLiteral("CN8"), r.hal);
    q.setText(QStringLiteral("CN9"), r.settle);
    // The amount is stored from the typed text, trimmed, through setAmount.
    q.setAmount(QStringLiteral("CN10"), in.amount.trimmed());
    q.setText(QStringLiteral("tBigo"), remark);
    q.exec();
    return q.lastInsertId();
}

void EntryPosting::deleteEntry(const QString& id)
{
    Query& q = m_dm.qrMain;
    q.setSql(QStringLiteral("Delete from Main_Table Where Id=:tid "));
    q.setText(QStringLiteral("tid"), id);
    q.exec();
}

void EntryPosting::changeCash(double delta)
{
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Id, Hyun From Hyun_Table "));
    // Only the first Hyun_Table row is read and updated; with no row at all the change is refused.
    q.open();
    if (q.eof())
        throw Refusal{missingCash()};
    const QString id = q.text(QStringLiteral("Id"));
    const double balance = ParseAmount(q.text(QStringLiteral("Hyun")));
    q.setSql(QStringLiteral("Update Hyun_Table Set Hyun=:tHyun  Where Id=:tId"));
    // MovedBalance gives the new balance from the old one and the change.
    q.setFloat(QStringLiteral("tHyun"), MovedBalance(balance, delta));
    q.setText(QStringLiteral("tId"), id);
    q.exec();
}

// Id of the first account whose name is exactly name (the column itself ignores letter case).
QString EntryPosting::findAccountId(const QString& name, double* balance)
{
    // The SQL match ignores case, so several rows can come back. The loop keeps the first by Id
    // whose name matches exactly. With no match it returns empty and leaves balance untouched.
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Select Id, Tong, Won From Tong_Table Where Tong=:tName Order By Id"));
    q.setText(QStringLiteral("tName"), name);
    q.open();
    for (; !q.eof(); q.next()) {
        if (q.text(QStringLiteral("Tong")) == name) {
            if (balance)
                *balance = ParseAmount(q.text(QStringLiteral("Won")));
            return q.text(QStringLiteral("Id"));
        }
    }
    return {};
}

bool EntryPosting::accountExists(const QString& name)
{
    return !name.isEmpty() && !findAccountId(name, nullptr).isEmpty();
}

// The two accounts of a stored or new transfer; refused when they can be read more than one
// way. Without any reading naming two existing accounts, the first ">" splits, so the missing
// account is the one reported.
TransferPair::Split EntryPosting::readTransfer(const QString& pair)
{
    TransferPair::Split split =
        TransferPair::split(pair, [this](const QString& name) { return accountExists(name); });
    if (split.outcome == TransferPair::Split::Outcome::Ambiguous)
        throw Refusal{ambiguousTransfer(pair)};
    // A pair with no reading that names two existing accounts is split at its first separator, so
    // 'A>B>C' gives 'A' and 'B>C'. changeAccount or missingName then reports whichever account is
    // missing. With no separator at all, the whole text is reported as the missing account.
    if (!split.isClear()) {
        const qsizetype at = pair.indexOf(TransferPair::Separator);
        if (at < 0)
            throw Refusal{missingAccount(pair)};
        split.from = pair.left(at);
        split.to = pair.mid(at + 1);
    }
    return split;
}

void EntryPosting::changeAccount(const QString& name, double delta)
{
    double balance = 0;
    // An empty name is refused without querying.
    const QString id = name.isEmpty() ? QString() : findAccountId(name, &balance);
    if (id.isEmpty())
        throw Refusal{missingAccount(name)};
    Query& q = m_dm.qrAcc;
    q.setSql(QStringLiteral("Update Tong_Table Set Won=:CN1  Where Id=:CN2"));
    q.setFloat(QStringLiteral("CN1"), MovedBalance(balance, delta));
    q.setText(QStringLiteral("CN2"), id);
    q.exec();
}

void EntryPosting::changeCard(const QString& name, double delta)
{
    Query& q = m_dm.qrAcc;
    QString id;
    double balance = 0;
    // The same exact-name search as findAccountId, by Id order. An empty name or no exact match
    // leaves id empty, and the change is refused.
    if (!name.isEmpty()) {
        q.setSql(
            QStringLiteral("Select Id, Card, Won From Card_Table Where Card=:tName Order By Id"));
        q.setText(QStringLiteral("tName"), name);
        q.open();
        for (; !q.eof(); q.next()) {
            if (q.text(QStringLiteral("Card")) == name) {
                id = q.text(QStringLiteral("Id"));
                balance = ParseAmount(q.text(QStringLiteral("Won")));
                break;
            }
        }
    }
    if (id.isEmpty())
        throw Refusal{missingCard(name)};
    q.setSql(QStringLiteral("Update Card_Table Set Won=:CN1  Where Id=:CN2"));
    q.setFloat(QStringLiteral("CN1"), MovedBalance(balance, delta));
    q.setText(QStringLiteral("CN2"), id);
    q.exec();
}
