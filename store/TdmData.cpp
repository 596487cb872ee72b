/*
 * Owns the program's two connections and the queries bound to them. Each connection gets its
 * file's upgrade function, and the pair is opened, closed and reopened together.
 */
#include "store/TdmData.h"

#include "store/Schema.h"

#include <QDir>

// Queries from qrPass to qrDelAll work on the ledger, and qrDelAll2 and qrMemo work on the memo
// file.
TdmData::TdmData()
    : cnData(QStringLiteral("cnData"), Schema::upgradeLedger),
      cnMemo(QStringLiteral("cnMemo"), Schema::upgradeMemo), qrPass(cnData), qrAcc(cnData),
      qrMain(cnData), qrSettleDn(cnData), qrItem(cnData), qrItemSel(cnData), qrSearch(cnData),
      qrChartY(cnData), qrChartM(cnData), qrDelAll(cnData), qrDelAll2(cnMemo), qrMemo(cnMemo)
{
}

void TdmData::openAll(const QString& appDir)
{
    cnData.open(ledgerFile(appDir));
    // If the memo file fails to open, the ledger is closed again before the error passes on, so
    // neither file stays open alone.
    try {
        cnMemo.open(memoFile(appDir));
    } catch (...) {
        cnData.close();
        throw;
    }
}

void TdmData::closeAll()
{
    // Buffered rows would show data of files about to be replaced.
    for (Query* query : {&qrPass, &qrAcc, &qrMain, &qrSettleDn, &qrItem, &qrItemSel, &qrSearch,
                         &qrChartY, &qrChartM, &qrDelAll, &qrDelAll2, &qrMemo})
        query->close();
    cnData.close();
    cnMemo.close();
}

void TdmData::reopenAll()
{
    // The queries are closed first so that neither connection is reopened with an open result.
    closeAll();
    cnData.reopen();
    try {
        cnMemo.reopen();
    } catch (...) {
        cnData.close();
        throw;
    }
}

QString TdmData::ledgerFile(const QString& appDir)
{
    // Both paths are resolved under appDir.
    return QDir(appDir).filePath(QStringLiteral("Data/Jb-Data.mdb"));
}

QString TdmData::memoFile(const QString& appDir)
{
    return QDir(appDir).filePath(QStringLiteral("Data/Mm-Data.mdb"));
}
