/*
 * Clears the ledger's data after first taking a safety copy: four tables are emptied through
 * cnData in one transaction, then Memo_Table through cnMemo in another, and both connections are
 * reopened at the end.
 */
#include "maintenance/DataReset.h"

#include "maintenance/SafetyCopy.h"
#include "store/TdmData.h"

void ResetData(TdmData& dm)
{
    // This comes first, so a failing copy raises before any row is deleted.
    TakeSafetyCopy(SafetyReason::Reset);
    {
        Transaction transaction(dm.cnData);
        for (const QString& table : {QStringLiteral("Main_Table"), QStringLiteral("Tong_Table"),
                                     QStringLiteral("Card_Table"), QStringLiteral("CardK_Table")}) {
            // The one query object is reused for each table, so it is closed before its SQL
            // changes.
            dm.qrDelAll.close();
            dm.qrDelAll.setSql(QStringLiteral("Delete from %1 ").arg(table));
            dm.qrDelAll.exec();
        }
        // This is reached only after all four deletes have run.
        transaction.commit();
    }
    {
        Transaction transaction(dm.cnMemo);
        dm.qrDelAll2.close();
        dm.qrDelAll2.setSql(QStringLiteral("Delete from Memo_Table "));
        dm.qrDelAll2.exec();
        transaction.commit();
    }
    dm.reopenAll();
}
