/*
 * Keeps deleted ledger rows in Trash_Table and moves them back into the ledger. keep and forget
 * only write rows and run inside a transaction their caller owns. restore opens its own
 * transaction: it reposts the row through EntryPosting and only then deletes the trash row, so a
 * Refusal thrown while reposting skips both the delete and the commit. entries lists the kept rows
 * newest first, and empty and sweep delete in bulk, returning the row count that changes()
 * reports.
 */
#include "ledger/EntryTrash.h"

#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"

#include <QTime>

namespace {

// Reads the current record of an open query that selected Id, Entry_Id, the LedgerRow columns and
// Deleted_At, the column set that both entries and restore select.
TrashedEntry trashedFrom(const Query& q)
{
    TrashedEntry e;
    e.trashId = q.integer(QStringLiteral("Id"));
    e.deletedAt = q.text(QStringLiteral("Deleted_At"));
    e.row = LedgerRow::read(q, QStringLiteral("Entry_Id"));
    return e;
}

} // namespace

void EntryTrash::keep(const LedgerRow& row)
{
    Query q(m_dm.cnData);
    q.clearSql();
    // The trash row repeats every ledger column after Entry_Id, so LedgerRow::columns and
    // LedgerRow::parameters must name the same fields in the same order for bindColumns to fill
    // them.
    q.addLine(QStringLiteral("Insert Into Trash_Table (Entry_Id, %1, Deleted_At) ")
                  .arg(LedgerRow::columns));
    q.addLine(QStringLiteral("Values(:tId, %1, :tAt)").arg(LedgerRow::parameters));
    q.setInt(QStringLiteral("tId"), row.id);
    row.bindColumns(q);
    // The stamp is date text, a space, then HH:mm:ss, so comparing it as text follows time order;
    // both the sort in entries and the cutoff in sweep depend on this.
    q.setText(QStringLiteral("tAt"),
              DateText(Today()) + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    q.exec();
}

void EntryTrash::forget(qint64 entryId)
{
    Query q(m_dm.cnData);
    // One entry can be kept more than once if it is deleted, restored and deleted again, so only
    // the newest copy (largest Id) goes. An entry with no copy deletes nothing.
    q.setSql(QStringLiteral("Delete From Trash_Table Where Id = (Select max(Id) From Trash_Table "
                            "Where Entry_Id = :tId)"));
    q.setInt(QStringLiteral("tId"), entryId);
    q.exec();
}

std::vector<TrashedEntry> EntryTrash::entries()
{
    Query q(m_dm.cnData);
    // Deleted_At has a resolution of one second, so Id Desc orders deletions made within the same
    // second, newest first.
    q.setSql(QStringLiteral("Select Id, Entry_Id, %1, Deleted_At From Trash_Table "
                            "Order By Deleted_At Desc, Id Desc")
                 .arg(LedgerRow::columns));
    q.open();
    std::vector<TrashedEntry> result;
    result.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        result.push_back(trashedFrom(q));
    q.close();
    return result;
}

int EntryTrash::count()
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Select count(*) as n From Trash_Table"));
    q.open();
    const int n = int(q.integer(QStringLiteral("n")));
    q.close();
    return n;
}

Refusal EntryTrash::restore(qint64 trashId, LedgerRow* posted)
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Select Id, Entry_Id, %1, Deleted_At From Trash_Table Where Id = :tId")
                 .arg(LedgerRow::columns));
    q.setInt(QStringLiteral("tId"), trashId);
    q.open();
    // A trashId that no longer exists is refused before anything is written.
    if (q.eof())
        return {QStringLiteral("휴지통에서 그 자료를 찾을 수 없습니다")};
    LedgerRow row = trashedFrom(q).row;
    // The query is closed before it is reused below for the delete.
    q.close();
    try {
        Transaction transaction(m_dm.cnData);
        EntryPosting posting(m_dm);
        // Ids are never handed out twice, but a ledger emptied by a reset starts them over.
        const bool keepId = !posting.storedRow(row.id);
        // putBack returns the Id the row was posted under. When storedRow finds the old Id taken,
        // keepId is false and the returned Id replaces it, so posted reports the Id actually used.
        row.id = posting.putBack(row, keepId);
        // The trash row is deleted only after putBack has returned. A Refusal from putBack jumps
        // past this step and the commit.
        q.setSql(QStringLiteral("Delete From Trash_Table Where Id = :tId"));
        q.setInt(QStringLiteral("tId"), trashId);
        q.exec();
        transaction.commit();
    } catch (const Refusal& refusal) {
        return refusal;
    }
    // posted is written only on success; a refusal leaves it untouched.
    if (posted)
        *posted = row;
    return {};
}

int EntryTrash::empty()
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Delete From Trash_Table"));
    q.exec();
    return q.changes();
}

int EntryTrash::sweep(const QDate& today)
{
    Query q(m_dm.cnData);
    q.setSql(QStringLiteral("Delete From Trash_Table Where Deleted_At < :tFrom"));
    // The cutoff is the date KeepDays days before today, as date text only. For example, a row
    // deleted at 08:00 on the cutoff day reads as the cutoff text plus a time, so it sorts after
    // the cutoff and is kept. Only rows from earlier days are removed.
    q.setText(QStringLiteral("tFrom"), DateText(today.addDays(-KeepDays)));
    q.exec();
    return q.changes();
}
