/*
 * Checks and writes category changes to Group_Table (majors) and Item_Table (minors), returning a
 * Refusal message instead of writing when a name is blank, already taken or still in use. Typed
 * names are first cut to NameBytes in CP949. Each write runs in one Transaction on cnData and
 * commits only at its end, so a refusal returns before commit. Renames carry the new name into
 * Main_Table entries before changing the category row, and the order saves rewrite the Seq that
 * CategoryLists sorts by.
 */
#include "masterdata/CategoryStore.h"

#include "store/Cp949.h"
#include "store/TdmData.h"

namespace {

const QString kGroupEmpty = QStringLiteral("대분류명을 입력해 주십시오");
const QString kItemEmpty = QStringLiteral("소분류명을 입력해 주십시오");

// Only these entry types carry a category; the others keep account or card texts in the same
// columns, which a category rename must leave alone. Entries take a category's name exactly as
// chosen, so a rename matches it exactly: names differing only in letter case are two
// categories, and the other one keeps its entries.
const QString kCategoryTypes = QStringLiteral("Gubun In (0, 1, 2, 3, 7)");

// The cut counts CP949 bytes, not characters, so a Korean name keeps fewer characters than a Latin
// one. The blank and duplicate checks see the cut name.
QString fitted(const QString& name)
{
    return Cp949::truncated(name, CategoryStore::NameBytes);
}

Refusal nameRefusal(const QString& message)
{
    return Refusal{message, Refusal::Field::Name};
}

} // namespace

CategoryStore::CategoryStore(TdmData& dm) : m_dm(dm) {}

// Since CategoryLists::majors puts the income major first when it exists, checking the front entry
// is enough to set hasIncome. An empty list gives false.
std::vector<CategoryStore::Category> CategoryStore::majors(bool* hasIncome)
{
    std::vector<Category> list = CategoryLists::majors(m_dm.qrItem);
    if (hasIncome)
        *hasIncome = !list.empty() && list.front().name == CategoryLists::IncomeGroup;
    return list;
}

std::vector<CategoryStore::Category> CategoryStore::minors(const QString& majorId)
{
    return CategoryLists::minorsOf(m_dm.qrItem, majorId);
}

Refusal CategoryStore::addMajor(const QString& typed, QString* newId)
{
    const QString name = fitted(typed);
    if (isBlankName(name))
        return nameRefusal(kGroupEmpty);

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrItem;
    // A new name may not be the beginning of an existing one (letter case counts here).
    q.setSql(QStringLiteral("Select Id, Group_Name, Seq From Group_Table "));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (q.text(QStringLiteral("Group_Name")).startsWith(name, Qt::CaseSensitive))
            return {
                QStringLiteral("같은 대분류명이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오")};
    }
    // The new major goes after the last one: with a highest Seq of 4 it gets 5, and in an empty
    // table Coalesce turns the NULL max into 0.
    q.setSql(QStringLiteral("Select Coalesce(Max(Seq) + 1, 0) as NextSeq From Group_Table "));
    q.open();
    const qint64 seq = q.integer(QStringLiteral("NextSeq"));

    q.setSql(QStringLiteral("Insert Into Group_Table (Group_Name, Seq) Values(:tGroup, :tSeq) "));
    q.setText(QStringLiteral("tGroup"), name);
    q.setInt(QStringLiteral("tSeq"), seq);
    q.exec();
    // lastInsertId is read right after the insert on the same query, before anything else runs on
    // it.
    if (newId)
        *newId = QString::number(q.lastInsertId());
    transaction.commit();
    return {};
}

Refusal CategoryStore::renameMajor(const QString& id, const QString& typed)
{
    const QString name = fitted(typed);
    if (isBlankName(name))
        return {kGroupEmpty};

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrItem;
    // Equal ignoring letter case, the row's own unchanged name included.
    q.setSql(QStringLiteral("Select Group_Name From Group_Table Where Group_Name=:tName "));
    q.setText(QStringLiteral("tName"), name);
    q.open();
    if (q.recordCount() > 0)
        return {
            QStringLiteral("같은 대분류명이 이미 존재합니다\r\n\r\n다른 이름으로 시도해 주십시오")};

    // The old name is read before the row is updated, since it is what the Main_Table update
    // matches entries against.
    const QString oldName = majorName(id);
    if (oldName.isEmpty())
        return {}; // the row is gone; nothing to carry over
    Query& main = m_dm.qrMain;
    main.setSql(QStringLiteral("Update Main_Table Set Group_Main=:tin "));
    // Collate Binary makes the match exact, so only entries spelled exactly like the old name
    // follow the rename.
    main.addLine(QStringLiteral("Where Group_Main=:tgroup Collate Binary And ") + kCategoryTypes);
    main.setText(QStringLiteral("tin"), name);
    main.setText(QStringLiteral("tgroup"), oldName);
    main.exec();

    q.setSql(QStringLiteral("Update Group_Table Set Group_Name=:CN1 Where Id=:tid "));
    q.setText(QStringLiteral("CN1"), name);
    q.setText(QStringLiteral("tid"), id);
    q.exec();
    transaction.commit();
    return {};
}

// Only minors are checked here, and deleteMajor does not call it, so callers check before
// deleting.
Refusal CategoryStore::majorDeleteRefusal(const QString& id)
{
    Query& q = m_dm.qrItem;
    q.setSql(QStringLiteral("Select Uniq From Item_Table Where Uniq=:tid "));
    q.setText(QStringLiteral("tid"), id);
    q.open();
    if (q.recordCount() > 0)
        return {QStringLiteral("삭제하려는 대분류에 속한 소분류가 존재합니다\r\n\r\n"
                               "소분류를 먼저 삭제한 후 대분류를 삭제해 주세요")};
    return {};
}

void CategoryStore::deleteMajor(const QString& id)
{
    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrItem;
    q.setSql(QStringLiteral("Delete from Group_Table Where Id=:tid "));
    q.setText(QStringLiteral("tid"), id);
    q.exec();
    transaction.commit();
}

Refusal CategoryStore::addMinor(const QString& majorId, const QString& typed)
{
    const QString name = fitted(typed);
    if (isBlankName(name))
        return nameRefusal(kItemEmpty);

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrItem;
    // Entries find a minor by its name alone, so the check covers the minors of every major.
    q.setSql(QStringLiteral("Select Uniq, Item_Name, Seq From Item_Table "));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (q.text(QStringLiteral("Item_Name")).startsWith(name, Qt::CaseSensitive))
            return {
                QStringLiteral("같은 소분류명이 이미 존재합니다\r\n다른 이름으로 시도해 주십시오")};
    }
    // Unlike majors, a minor's Seq counts only within its own major, through the Uniq filter,
    // while the name check above spans every major.
    q.setSql(QStringLiteral("Select Coalesce(Max(Seq) + 1, 0) as NextSeq From Item_Table "));
    q.addLine(QStringLiteral("Where Uniq = :tuniq"));
    q.setText(QStringLiteral("tuniq"), majorId);
    q.open();
    const qint64 seq = q.integer(QStringLiteral("NextSeq"));

    q.setSql(QStringLiteral("Insert Into Item_Table (Uniq, Item_Name, Seq) "));
    q.addLine(QStringLiteral("Values(:tUniq, :tName, :tSeq) "));
    q.setText(QStringLiteral("tUniq"), majorId);
    q.setText(QStringLiteral("tName"), name);
    q.setInt(QStringLiteral("tSeq"), seq);
    q.exec();
    transaction.commit();
    return {};
}

Refusal CategoryStore::renameMinor(const QString& id, const QString& typed)
{
    const QString name = fitted(typed);
    if (isBlankName(name))
        return {kItemEmpty};

    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrItem;
    q.setSql(QStringLiteral("Select Item_Name From Item_Table Where Item_Name=:tName "));
    q.setText(QStringLiteral("tName"), name);
    q.open();
    if (q.recordCount() > 0)
        return {
            QStringLiteral("같은 소분류명이 이미 존재합니다\r\n\r\n다른 이름으로 시도해 주십시오")};

    const QString oldName = minorName(id);
    if (oldName.isEmpty())
        return {}; // the row is gone; nothing to carry over
    Query& main = m_dm.qrMain;
    main.setSql(QStringLiteral("Update Main_Table Set Item_Main=:tin "));
    main.addLine(QStringLiteral("Where Item_Main=:titem Collate Binary And ") + kCategoryTypes);
    main.setText(QStringLiteral("tin"), name);
    main.setText(QStringLiteral("titem"), oldName);
    main.exec();

    q.setSql(QStringLiteral("Update Item_Table Set Item_Name=:CN1 Where Id=:tid "));
    q.setText(QStringLiteral("CN1"), name);
    q.setText(QStringLiteral("tid"), id);
    q.exec();
    transaction.commit();
    return {};
}

// The name is read inside the transaction and checked against Main_Table entries of every Gubun,
// not just the category types. The refusal both reports and blocks the delete.
Refusal CategoryStore::deleteMinor(const QString& id)
{
    Transaction transaction(m_dm.cnData);
    const QString name = minorName(id);
    Query& main = m_dm.qrMain;
    main.setSql(QStringLiteral("Select Item_Main From Main_Table Where Item_Main=:titem "));
    main.setText(QStringLiteral("titem"), name);
    main.open();
    // The message names the minor so the user sees which one is in use.
    if (main.recordCount() > 0)
        return {QStringLiteral("소분류명 [") + name +
                QStringLiteral("]은(는) 이미 사용중이므로 삭제할 수 없습니다")};

    Query& q = m_dm.qrItem;
    q.setSql(QStringLiteral("Delete from Item_Table Where Id=:tId "));
    q.setText(QStringLiteral("tId"), id);
    q.exec();
    transaction.commit();
    return {};
}

void CategoryStore::saveGroupOrder(const QStringList& majorIds)
{
    Transaction transaction(m_dm.cnData);
    writeGroupOrder(majorIds);
    transaction.commit();
}

void CategoryStore::saveItemOrder(const QStringList& minorIds)
{
    Transaction transaction(m_dm.cnData);
    writeItemOrder(minorIds);
    transaction.commit();
}

// Both orders are written in one transaction, so either both lists' Seq values change or neither
// does.
void CategoryStore::saveOrder(const QStringList& majorIds, const QStringList& minorIds)
{
    Transaction transaction(m_dm.cnData);
    writeGroupOrder(majorIds);
    writeItemOrder(minorIds);
    transaction.commit();
}

// List position i becomes Seq i + 1, so ["7", "3"] gives Id 7 Seq 1 and Id 3 Seq 2. Rows whose Ids
// are not in the list keep their old Seq.
void CategoryStore::writeGroupOrder(const QStringList& majorIds)
{
    Query& q = m_dm.qrItem;
    for (qsizetype i = 0; i < majorIds.size(); ++i) {
        q.setSql(QStringLiteral("Update Group_Table Set Seq=:tSeq Where Id=:tid "));
        q.setText(QStringLiteral("tSeq"), QString::number(i + 1));
        q.setText(QStringLiteral("tid"), majorIds[i]);
        q.exec();
    }
}

// The numbering runs across the whole list given, so the caller passes the minors of one major in
// their new order.
void CategoryStore::writeItemOrder(const QStringList& minorIds)
{
    Query& q = m_dm.qrItem;
    for (qsizetype i = 0; i < minorIds.size(); ++i) {
        q.setSql(QStringLiteral("Update Item_Table Set Seq=:tSeq Where Id=:tid "));
        q.setText(QStringLiteral("tSeq"), QString::number(i + 1));
        q.setText(QStringLiteral("tid"), minorIds[i]);
        q.exec();
    }
}

// renameMajor takes an empty result as a sign that the row is gone and makes no change.
QString CategoryStore::majorName(const QString& id)
{
    Query& q = m_dm.qrItem;
    q.setSql(QStringLiteral("Select Group_Name From Group_Table Where Id=:tid "));
    q.setText(QStringLiteral("tid"), id);
    q.open();
    return q.text(QStringLiteral("Group_Name"));
}

QString CategoryStore::minorName(const QString& id)
{
    Query& q = m_dm.qrItem;
    q.setSql(QStringLiteral("Select Item_Name From Item_Table Where Id=:tid "));
    q.setText(QStringLiteral("tid"), id);
    q.open();
    return q.text(QStringLiteral("Item_Name"));
}
